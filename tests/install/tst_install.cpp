/*
 * Installs the built program into a temporary prefix with cmake --install, then tests it from
 * outside by reading the installed files and starting the installed programs as child processes.
 * initTestCase fills the prefix that the other slots rely on. Qt Test runs the slots in
 * declaration order, which matters here: the second row of the search test renames the prefix and
 * updates m_prefix, so the tests after it work on the moved copy. The manual and completion tests
 * take the programs' own help and error messages as their reference.
 */
#include "support/cli_runner.h"
#include "support/test_files.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// Every run starts from a fresh data directory and reads the packaged files the install put in
// place, never those of the build tree.
class TestInstall : public QObject {
    Q_OBJECT

private:
    // Holds the install prefix and the data directories. QTemporaryDir deletes the whole tree when
    // the test object is destroyed.
    QTemporaryDir m_root;
    // Set by initTestCase and changed once, when the install is moved. Paths must be built through
    // installed() at the time of use, since one kept from before the move points at nothing.
    QString m_prefix;

    QString installed(const QString& relative) const { return m_prefix + '/' + relative; }
    CliRun run(const QString& program, const QStringList& arguments)
    {
        // The full path makes sure the installed program is started, not one of the same name on
        // PATH. The offscreen platform lets the graphical program run without a display.
        return runCli(installed("bin/" + program), arguments, {},
                      {{"VORNALIX_ASSETS_DIR", QString()},
                       {"VORNALIX_DATA_DIR", QString()},
                       {"VORNALIX_CONFIG", QString()},
                       {"QT_QPA_PLATFORM", "offscreen"}});
    }
    // Only builds a path and creates nothing, so the program under test meets a directory that
    // does not exist yet. Each test needs a name of its own: "app" gives data-app, and reusing it
    // would let one test see the database another left behind.
    QString freshDataDir(const QString& name) const { return m_root.filePath("data-" + name); }
    static QString text(const QByteArray& bytes) { return QString::fromUtf8(bytes); }
    // A gzipped manual page as plain text, roff's escaped minus signs as typed.
    QString manualPage(const QString& name)
    {
        const CliRun page = runCli("gzip", {"-dc", installed("share/man/man1/" + name + ".1.gz")});
        return text(page.out).replace("\\-", "-");
    }
    // The words after "label" in a message, split at commas, up to the end of its line or of its
    // sentence (a usage hint may follow on the same line).
    static QStringList listAfter(const QByteArray& message, const QString& label)
    {
        // The label is escaped so that it matches literally. With the label "tables: ", the
        // message 'tables: "a", b; see --help' captures '"a", b' and yields a and b. A message
        // without the label captures nothing and gives an empty list.
        const QRegularExpression pattern(QRegularExpression::escape(label) + "([^\n;]*)");
        const QString list = pattern.match(text(message)).captured(1);
        QStringList names;
        for (QString name : list.split(',', Qt::SkipEmptyParts))
            names << name.trimmed().remove('"');
        return names;
    }
    // What the installed bash completion offers for the words typed so far (the last is the one
    // being completed).
    QStringList completions(const QStringList& words)
    {
        // Each word goes in single quotes so that an empty last word still counts as a word and
        // spaces survive, as in the "moved prefix" path. A word must not contain a single quote
        // itself.
        QString typed;
        for (const QString& word : words)
            typed += " '" + word + "'";
        // COMP_WORDS starts with the program, so the index of the last typed word equals the
        // number of words: {"clear", ""} gives three entries and COMP_CWORD=2. The function is
        // called directly, as no interactive shell is there to trigger it.
        const QString script = "source '" + installed("share/bash-completion/completions/vornalix-cli") +
                               "'; COMP_WORDS=('" + installed("bin/vornalix-cli") + "'" + typed +
                               "); COMP_CWORD=" + QString::number(words.size()) +
                               "; _vornalix_cli; printf '%s\\n' \"${COMPREPLY[@]}\"";
        const CliRun shell = runCli("bash", {"-c", script});
        // Backslashes are dropped so that shell-escaped names compare equal to the plain ones from
        // the messages. With no completions printf still prints one empty line, which
        // SkipEmptyParts removes.
        return text(shell.out).remove('\\').split('\n', Qt::SkipEmptyParts);
    }
    QStringList commands()
    {
        const QString help = text(run("vornalix-cli", {"--help"}).out);
        QStringList names;
        // Takes the block between the "Commands:" heading and the next blank line, and the first
        // word of each line in it, so "  search  Find rows" gives "search". Without the heading
        // the result is one empty name, not an empty list.
        for (const QString& line : help.section("Commands:\n", 1).section("\n\n", 0, 0).split('\n'))
            names << line.trimmed().section(' ', 0, 0);
        return names;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        m_prefix = m_root.filePath("prefix");
        // cmake --install copies what is already built and does not build, so the build directory
        // must be complete beforehand. If this slot fails, Qt Test runs none of the tests.
        const CliRun install =
            runCli(VORNALIX_CMAKE_COMMAND, {"--install", VORNALIX_BUILD_DIR, "--prefix", m_prefix});
        QVERIFY2(install.exitCode == 0, install.err.constData());
    }

    void filesLieWhereTheDesktopLooks_data()
    {
        QTest::addColumn<QString>("path");
        const QString id = VORNALIX_APP_ID;
        const QStringList paths = {"bin/vornalix",
                                   "bin/vornalix-cli",
                                   "share/vornalix/radio_database.db",
                                   "share/applications/" + id + ".desktop",
                                   "share/metainfo/" + id + ".metainfo.xml",
                                   "share/icons/hicolor/scalable/apps/" + id + ".svg",
                                   "share/icons/hicolor/16x16/apps/" + id + ".png",
                                   "share/icons/hicolor/48x48/apps/" + id + ".png",
                                   "share/icons/hicolor/256x256/apps/" + id + ".png",
                                   "share/man/man1/vornalix.1.gz",
                                   "share/man/man1/vornalix-cli.1.gz",
                                   "share/bash-completion/completions/vornalix-cli",
                                   "share/doc/vornalix/copyright"};
        for (const QString& path : paths)
            QTest::newRow(qPrintable(path)) << path;
    }
    void filesLieWhereTheDesktopLooks()
    {
        QFETCH(QString, path);
        // QFileInfo reports size 0 for a file that does not exist, so this one check catches both
        // missing and empty files.
        QVERIFY2(QFileInfo(installed(path)).size() > 0, qPrintable(path));
    }

    void desktopEntryAndAppStreamNameTheAppId()
    {
        const QString id = VORNALIX_APP_ID;
        const QString entry = text(readFile(installed("share/applications/" + id + ".desktop")));
        // The line breaks on both sides make the whole line match, so an icon name with a suffix
        // or a path would fail.
        QVERIFY(entry.contains("\nIcon=" + id + "\n"));
        QVERIFY(entry.contains("\nExec=vornalix\n"));
        const QString component = text(readFile(installed("share/metainfo/" + id + ".metainfo.xml")));
        QVERIFY(component.contains("<id>" + id + "</id>"));
        QVERIFY(component.contains("<launchable type=\"desktop-id\">" + id + ".desktop</launchable>"));
        // VORNALIX_VERSION is joined to its neighbours by the preprocessor and so must be a string
        // literal. The closing quote keeps 1.2 from matching a release 1.2.1.
        QVERIFY(component.contains("<release version=\"" VORNALIX_VERSION "\""));
    }

    // Whoever receives the package learns under which licence they may share it: from the
    // copyright file Debian reads, the data software centres show, and either program.
    void everyInstalledPlaceNamesTheLicence()
    {
        const QString id = VORNALIX_APP_ID;
        const QString copyright = text(readFile(installed("share/doc/vornalix/copyright")));
        QVERIFY(copyright.startsWith(
            "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"));
        QVERIFY(copyright.contains("Files: *\nCopyright: 2026 The Vornalix developers"));
        QVERIFY(copyright.contains("\nLicense: GPL-3+\n"));
        QVERIFY(copyright.contains("/usr/share/common-licenses/GPL-3"));
        const QString component = text(readFile(installed("share/metainfo/" + id + ".metainfo.xml")));
        QVERIFY(component.contains("<project_license>GPL-3.0-or-later</project_license>"));
        QVERIFY(!component.contains("githubusercontent"));
        for (const QString& program : {QString("vornalix"), QString("vornalix-cli")}) {
            const CliRun version =
                runCli(installed("bin/" + program), {"--version"}, {}, {{"QT_QPA_PLATFORM", "offscreen"}});
            QCOMPARE(version.exitCode, 0);
            const QString printed = text(version.out);
            QVERIFY2(printed.startsWith(program + " " VORNALIX_VERSION "\n"), qPrintable(printed));
            QVERIFY2(printed.contains("License GPL-3.0-or-later"), qPrintable(printed));
        }
    }

    // The installed tool installs the packaged database into a fresh data directory and finds
    // rows in it; so does a copy of the whole install moved elsewhere.
    void installedCliSearchesAFreshDataDirectory_data()
    {
        QTest::addColumn<bool>("moved");
        QTest::newRow("installed") << false;
        // This row must stay last, because it takes the prefix away from where the first row
        // expects it.
        QTest::newRow("moved elsewhere") << true;
    }
    void installedCliSearchesAFreshDataDirectory()
    {
        QFETCH(bool, moved);
        if (moved) {
            const QString elsewhere = m_root.filePath("moved prefix");
            // A rename leaves nothing at the old path, so a program that looked for its files
            // under the first prefix would not find them. The space in the new name also tests the
            // quoting of paths.
            QVERIFY(QDir().rename(m_prefix, elsewhere));
            m_prefix = elsewhere;
        }
        const QString data = freshDataDir(moved ? QString("moved") : QString("installed"));
        const CliRun search =
            run("vornalix-cli", {"--data-dir", data, "search", "radioid", "callsign", "PD*"});
        QVERIFY2(search.exitCode == 0, search.err.constData());
        const QList<QByteArray> rows = search.out.split('\n');
        // Output of one line with its line break splits into two parts, and empty output into one,
        // so this demands at least one complete line.
        QVERIFY(rows.size() > 1);
        QVERIFY(rows.first().startsWith("{"));
        QVERIFY(rows.first().contains("\"CALLSIGN\":\"PD"));
        QVERIFY(QFileInfo(data + "/radio_database.db").size() > 0);
    }

    void installedAppStartsOnAFreshDataDirectory()
    {
        const QString data = freshDataDir("app");
        // The test judges the exit code, so the graphical program has to end by itself;
        // VORNALIX_EXIT_AT_FIRST_FRAME is passed for that.
        const CliRun app = runCli(installed("bin/vornalix"), {"--data-dir", data}, {},
                                  {{"VORNALIX_ASSETS_DIR", QString()},
                                   {"QT_QPA_PLATFORM", "offscreen"},
                                   {"VORNALIX_EXIT_AT_FIRST_FRAME", "1"}});
        QVERIFY2(app.exitCode == 0, app.err.constData());
        QVERIFY(QFileInfo(data + "/radio_database.db").size() > 0);
    }

    // The manual pages name every command and option the programs' --help lists.
    void manualPagesCoverTheHelp()
    {
        const QString cliPage = manualPage("vornalix-cli");
        // Matches long options whole, such as --data-dir, and passes over short ones such as -h.
        const QRegularExpression option("--[a-z][a-z-]*");
        // Gaps are collected and reported together at the end, so one run shows them all, for
        // example "export --out".
        QStringList missing;
        const QStringList names = commands();
        // Guards the loop below: if the help could not be parsed, commands() would hold no real
        // names and the loop would check nothing useful.
        QVERIFY(names.contains("search"));
        for (const QString& command : names) {
            // The line break after the name demands a heading of exactly this command, so "search"
            // is not satisfied by a longer name that starts with it.
            if (!cliPage.contains(".SS " + command + "\n"))
                missing << command;
            // Only the first line of the command's help is searched for options.
            const QString usage = text(run("vornalix-cli", {command, "--help"}).out).section('\n', 0, 0);
            for (const auto& match : option.globalMatch(usage)) {
                if (!cliPage.contains(match.captured()))
                    missing << command + " " + match.captured();
            }
        }
        const QString appPage = manualPage("vornalix");
        const QString appHelp = text(run("vornalix", {"--help"}).out);
        for (const auto& match : option.globalMatch(appHelp)) {
            if (match.captured() != "--help-all" && !appPage.contains(match.captured()))
                missing << "vornalix " + match.captured();
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
    }

    void completionOffersTheToolsNames()
    {
        // The lists are compared in order, so completion must offer the commands in the same
        // sequence as --help.
        QCOMPARE(completions({""}), commands());
        const QString data = freshDataDir("names");
        // Nothing here creates this directory. The runs below are made for the names they print on
        // stderr, not for data.
        const QHash<QString, QString> noAssets = {{"VORNALIX_ASSETS_DIR", m_root.filePath("no-assets")}};
        const QString cli = installed("bin/vornalix-cli");

        // "?" stands in for a table name, to draw out the message that lists the accepted ones.
        const CliRun clear = runCli(cli, {"--data-dir", data, "clear", "?"}, {}, noAssets);
        // Completion must offer "all" after the tables of the message: for "tables: a, b" the
        // expected list is a, b, all.
        QCOMPARE(completions({"clear", ""}), listAfter(clear.err, "tables: ") << "all");
        const CliRun exports = runCli(cli, {"--data-dir", data, "export", "?"}, {}, noAssets);
        QCOMPARE(completions({"export", ""}), listAfter(exports.err, "exports: "));
        // Each directory that completion offers is fed back to the tool, and the search fields
        // completion then suggests must equal those in the tool's own message.
        for (const QString& directory : completions({"search", ""})) {
            const CliRun search =
                runCli(cli, {"--data-dir", data, "search", directory, "?", "x"}, {}, noAssets);
            QCOMPARE(completions({"search", directory, ""}), listAfter(search.err, "is searched by "));
        }
        // Also keeps the loop above from passing unnoticed when completion offers no directory at
        // all.
        QVERIFY(completions({"search", ""}).contains("lazy"));
        QVERIFY(completions({"export", "All", "--"}).contains("--out"));
    }
};

// Starts the test with a QCoreApplication, which is enough because the graphical program runs in a
// process of its own.
QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
