#include "radiodb/radio_schema.h"
#include "support/fixture_server.h"
#include "support/radio_fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <csignal>
#include <functional>
#include <sys/resource.h>

// The command-line tool under faults: killed, out of disk, cut off, stalled or fed a bad file,
// and two of it at once. After every cell the database is sound, the table holds all its old
// rows or all its new ones, and no temporary file is left once the next run has started.

namespace {

constexpr int kOldRows = 50;
constexpr int kNewRows = 400;
// Large enough that the import's write transaction is still open when the test sees its journal.
constexpr int kBigRows = 200000;

const QString kTableRoute = QStringLiteral("/repo/main/radioid.json");
const QString kDatabaseRoute = QStringLiteral("/page/raw/refs/heads/main/radio_database.db");

enum class Body { NewTable, BigTable, Html, Database, TruncatedDatabase, DamagedDatabase };
enum class Fault { None, KillOnceDownloading, KillInTransaction, FileSizeLimit };

// Rows of the radioid table; the callsigns carry the prefix, the names some padding so that the
// rows take room on disk.
QByteArray tableJson(const char* prefix, int count, int firstId)
{
    QByteArray json = "[";
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            json += ",\n";
        json += "{\"CALLSIGN\":\"" + QByteArray(prefix) + QByteArray::number(i) + "\",\"FIRST_NAME\":\"" +
                QByteArray(40, 'n') + "\",\"CITY\":\"" + QByteArray(40, 'c') +
                "\",\"RADIO_ID\":" + QByteArray::number(firstId + i) + "}";
    }
    return json + "]";
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// A published database: every table of the app, radioid holding the new rows.
QByteArray publishedDatabaseBytes(const QString& path)
{
    {
        SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        RadioSchema::createTables(db);
        SQLite::Statement insert(db, "INSERT INTO radioid (CALLSIGN, FIRST_NAME, RADIO_ID) VALUES (?, ?, ?)");
        for (int i = 0; i < kNewRows; ++i) {
            insert.bind(1, "NEW" + std::to_string(i));
            insert.bind(2, std::string(40, 'n'));
            insert.bind(3, 100000 + i);
            insert.exec();
            insert.reset();
        }
    }
    return readAll(path);
}

// The callsign prefixes found in radioid, with their counts: {"OLD", 50} or {"NEW", 400} when
// the table is whole.
QMap<QString, int> prefixes(const QString& database)
{
    QMap<QString, int> counts;
    SQLite::Database db(database.toStdString(), SQLite::OPEN_READONLY);
    SQLite::Statement rows(db, "SELECT substr(CALLSIGN, 1, 3), COUNT(*) FROM radioid GROUP BY 1");
    while (rows.executeStep())
        counts[QString::fromStdString(rows.getColumn(0).getString())] = rows.getColumn(1).getInt();
    return counts;
}

QString integrity(const QString& database)
{
    SQLite::Database db(database.toStdString(), SQLite::OPEN_READONLY);
    return QString::fromStdString(db.execAndGet("PRAGMA integrity_check").getString());
}

// The tool's own error lines; Qt's warnings on stderr are not its words.
QList<QByteArray> errorLines(const QByteArray& err)
{
    QList<QByteArray> lines;
    for (const QByteArray& line : err.split('\n')) {
        if (line.startsWith("vornalix-cli: "))
            lines << line;
    }
    return lines;
}

struct CliRun {
    int exitCode = -1;
    QProcess::ExitStatus exitStatus = QProcess::NormalExit;
    QByteArray out;
    QByteArray err;
};

// One run of the tool against a data directory, with the fixture server as its data repository.
// The server answers in this process, so every wait lets the event loop run.
class CliProcess {
public:
    CliProcess(const QString& dataDir, const QString& configFile, const QStringList& arguments,
               qint64 fileSizeLimit = 0)
    {
        if (fileSizeLimit > 0) {
            m_process.setChildProcessModifier([fileSizeLimit] {
                // A full disk, as far as this process can tell: writes past the limit fail with
                // EFBIG instead of killing it with SIGXFSZ.
                const rlimit limit{rlim_t(fileSizeLimit), rlim_t(fileSizeLimit)};
                setrlimit(RLIMIT_FSIZE, &limit);
                std::signal(SIGXFSZ, SIG_IGN);
            });
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // No packaged database: the directory holds what the test put there.
        environment.insert(QStringLiteral("VORNALIX_ASSETS_DIR"), dataDir + QStringLiteral("/no-assets"));
        m_process.setProcessEnvironment(environment);
        m_process.start(
            QStringLiteral(VORNALIX_CLI_PATH),
            QStringList{QStringLiteral("--data-dir"), dataDir, QStringLiteral("--config"), configFile} +
                arguments);
        m_process.waitForStarted();
    }

    bool running() const { return m_process.state() != QProcess::NotRunning; }
    void kill() { m_process.kill(); }

    CliRun finish()
    {
        if (!QTest::qWaitFor([this] { return !running(); }, 120000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
        return {m_process.exitCode(), m_process.exitStatus(), m_process.readAllStandardOutput(),
                m_process.readAllStandardError()};
    }

private:
    QProcess m_process;
};

} // namespace

class TestFaultMatrix : public QObject {
    Q_OBJECT

    QTemporaryDir m_root;
    FixtureServer m_server;
    QString m_dataDir;
    int m_cell = 0;

    QString databasePath() const { return m_dataDir + QStringLiteral("/radio_database.db"); }

    QString config(int timeoutSeconds)
    {
        const QString path = m_root.filePath(QStringLiteral("timeout-%1.ini").arg(timeoutSeconds));
        writeAll(path, "[vornalix]\ndataRepoRawBase=" + m_server.url(QStringLiteral("repo/")).toUtf8() +
                           "\ndataRepoPage=" + m_server.url(QStringLiteral("page")).toUtf8() +
                           "\nnetworkTimeoutSeconds=" + QByteArray::number(timeoutSeconds) + "\n");
        return path;
    }

    CliRun cli(const QStringList& arguments, int timeoutSeconds = 1, qint64 fileSizeLimit = 0)
    {
        return CliProcess(m_dataDir, config(timeoutSeconds), arguments, fileSizeLimit).finish();
    }

    // A fresh data directory whose radioid table holds the old rows.
    void seedOldRows()
    {
        m_dataDir = m_root.filePath(QStringLiteral("cell-%1").arg(++m_cell));
        QDir().mkpath(m_dataDir);
        const QString seed = m_root.filePath(QStringLiteral("old.json"));
        writeAll(seed, tableJson("OLD", kOldRows, 1));
        const CliRun run = cli({QStringLiteral("update"), QStringLiteral("radioid"), seed});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(prefixes(databasePath()), (QMap<QString, int>{{QStringLiteral("OLD"), kOldRows}}));
    }

    // What holds after every cell: a sound file whose table is either wholly old or wholly new,
    // and no temporary file.
    void verifyState(bool expectNew)
    {
        QCOMPARE(integrity(databasePath()), QStringLiteral("ok"));
        const QMap<QString, int> expected = expectNew ? QMap<QString, int>{{QStringLiteral("NEW"), kNewRows}}
                                                      : QMap<QString, int>{{QStringLiteral("OLD"), kOldRows}};
        QCOMPARE(prefixes(databasePath()), expected);
        QCOMPARE(downloadFiles(m_dataDir), QStringList());
    }

    // Waits until the file the running tool writes exists (and holds bytes), then kills it.
    void killWhen(CliProcess& process, const std::function<bool()>& ready)
    {
        QVERIFY(QTest::qWaitFor([&] { return ready() || !process.running(); }, 60000));
        QVERIFY2(process.running(), "the tool ended before the point at which it was to be killed");
        process.kill();
        const CliRun killed = process.finish();
        QCOMPARE(killed.exitStatus, QProcess::CrashExit);
    }

    bool downloadHasBytes(const QString& prefix) const
    {
        const QStringList files = QDir(m_dataDir).entryList({prefix + QLatin1Char('*')}, QDir::Files);
        for (const QString& name : files) {
            if (!name.endsWith(QLatin1String(".lock")) &&
                QFileInfo(QDir(m_dataDir).filePath(name)).size() > 0)
                return true;
        }
        return false;
    }

private slots:
    void singleRun_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("status");
        QTest::addColumn<Body>("body");
        QTest::addColumn<FixtureServer::Delivery>("delivery");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<int>("exitCode"); // -1: killed
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("expectNew");

        using D = FixtureServer::Delivery;
        const QString update = QStringLiteral("update");
        const QString download = QStringLiteral("download");
        QTest::newRow("update: sound file")
            << update << 200 << Body::NewTable << D::Whole << Fault::None << 0 << "" << true;
        QTest::newRow("update: connection cut half-way")
            << update << 200 << Body::NewTable << D::CutHalfway << Fault::None << 1
            << "the connection ended after" << false;
        QTest::newRow("update: stall half-way") << update << 200 << Body::NewTable << D::StallHalfway
                                                << Fault::None << 1 << "the server sent nothing" << false;
        QTest::newRow("update: 404") << update << 404 << Body::Html << D::Whole << Fault::None << 1
                                     << "Failed to load data" << false;
        QTest::newRow("update: HTML with 200")
            << update << 200 << Body::Html << D::Whole << Fault::None << 1 << "" << false;
        QTest::newRow("update: disk full while writing")
            << update << 200 << Body::NewTable << D::Whole << Fault::FileSizeLimit << 1 << "" << false;
        QTest::newRow("update: killed during the download")
            << update << 200 << Body::NewTable << D::StallHalfway << Fault::KillOnceDownloading << -1 << ""
            << false;
        QTest::newRow("update: killed in the write transaction")
            << update << 200 << Body::BigTable << D::Whole << Fault::KillInTransaction << -1 << "" << false;

        QTest::newRow("download: sound file")
            << download << 200 << Body::Database << D::Whole << Fault::None << 0 << "" << true;
        QTest::newRow("download: connection cut half-way")
            << download << 200 << Body::Database << D::CutHalfway << Fault::None << 1
            << "the connection ended after" << false;
        QTest::newRow("download: stall half-way") << download << 200 << Body::Database << D::StallHalfway
                                                  << Fault::None << 1 << "the server sent nothing" << false;
        QTest::newRow("download: 404")
            << download << 404 << Body::Html << D::Whole << Fault::None << 1 << "status 404" << false;
        QTest::newRow("download: HTML with 200") << download << 200 << Body::Html << D::Whole << Fault::None
                                                 << 1 << "not an SQLite database" << false;
        QTest::newRow("download: truncated file")
            << download << 200 << Body::TruncatedDatabase << D::Whole << Fault::None << 1 << "" << false;
        QTest::newRow("download: damaged file")
            << download << 200 << Body::DamagedDatabase << D::Whole << Fault::None << 1 << "" << false;
        QTest::newRow("download: killed while stalled half-way")
            << download << 200 << Body::Database << D::StallHalfway << Fault::KillOnceDownloading << -1 << ""
            << false;
    }

    void singleRun()
    {
        QFETCH(QString, command);
        QFETCH(int, status);
        QFETCH(Body, body);
        QFETCH(FixtureServer::Delivery, delivery);
        QFETCH(Fault, fault);
        QFETCH(int, exitCode);
        QFETCH(QString, error);
        QFETCH(bool, expectNew);
        seedOldRows();

        QByteArray bytes;
        switch (body) {
        case Body::NewTable:
            bytes = tableJson("NEW", kNewRows, 100000);
            break;
        case Body::BigTable:
            bytes = tableJson("NEW", kBigRows, 100000);
            break;
        case Body::Html:
            bytes = "<html><body>Too many requests</body></html>";
            break;
        case Body::Database:
        case Body::TruncatedDatabase:
        case Body::DamagedDatabase:
            bytes = publishedDatabaseBytes(m_root.filePath(QStringLiteral("published-%1.db").arg(m_cell)));
            if (body == Body::TruncatedDatabase)
                bytes.truncate(bytes.size() / 2);
            if (body == Body::DamagedDatabase)
                bytes.replace(bytes.size() / 3, bytes.size() / 3, QByteArray(bytes.size() / 3, '\x5a'));
            break;
        }
        const QString route = command == QLatin1String("update") ? kTableRoute : kDatabaseRoute;
        m_server.route(route, FixtureServer::Response{status, {}, bytes, delivery});

        qint64 fileSizeLimit = 0;
        if (fault == Fault::FileSizeLimit) {
            // A file of other data makes the database larger than the table file; the limit
            // lets the download through and keeps the database from growing at all, while the
            // new rows need more room than the old ones leave.
            {
                SQLite::Database db(databasePath().toStdString(), SQLite::OPEN_READWRITE);
                db.exec("CREATE TABLE filler (data BLOB); INSERT INTO filler VALUES (randomblob(1000000))");
            }
            fileSizeLimit = QFileInfo(databasePath()).size();
            QVERIFY(bytes.size() < fileSizeLimit);
        }

        const bool killed = fault == Fault::KillOnceDownloading || fault == Fault::KillInTransaction;
        const QStringList arguments = command == QLatin1String("update")
                                          ? QStringList{command, QStringLiteral("radioid")}
                                          : QStringList{command};
        // A run to be killed waits for the server as long as the test needs to catch it.
        CliProcess process(m_dataDir, config(killed ? 60 : 1), arguments, fileSizeLimit);
        if (fault == Fault::KillOnceDownloading) {
            const QString prefix = command == QLatin1String("update")
                                       ? QStringLiteral("table_download_")
                                       : QStringLiteral("temp_radio_database_");
            killWhen(process, [&] { return downloadHasBytes(prefix); });
        } else if (fault == Fault::KillInTransaction) {
            const QString journal = databasePath() + QStringLiteral("-journal");
            killWhen(process, [&] { return QFile::exists(journal); });
        }
        if (QTest::currentTestFailed())
            return;

        if (killed) {
            // The next start clears what the killed run left, and the journal is rolled back.
            const CliRun next = cli({QStringLiteral("count"), QStringLiteral("radioid")});
            QCOMPARE(next.exitCode, 0);
        } else {
            const CliRun run = process.finish();
            QCOMPARE(run.exitStatus, QProcess::NormalExit);
            QCOMPARE(run.exitCode, exitCode);
            if (exitCode != 0) {
                const QList<QByteArray> lines = errorLines(run.err);
                QVERIFY2(lines.size() == 1, run.err.constData());
                QVERIFY2(lines[0].contains(error.toUtf8()), run.err.constData());
            }
        }
        verifyState(expectNew);
    }

    void exportWithTheDiskFull()
    {
        seedOldRows();
        const QString out = m_root.filePath(QStringLiteral("export-%1.csv").arg(m_cell));
        writeAll(out, "the earlier export");
        const CliRun run =
            cli({QStringLiteral("export"), QStringLiteral("All"), QStringLiteral("--out"), out}, 1, 1024);
        QCOMPARE(run.exitStatus, QProcess::NormalExit);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(errorLines(run.err).size() == 1, run.err.constData());
        QVERIFY2(errorLines(run.err)[0].contains("cannot write"), run.err.constData());
        // The earlier file stays whole, and no half-written one lies beside it.
        QCOMPARE(readAll(out), QByteArray("the earlier export"));
        QCOMPARE(QDir(m_root.path())
                     .entryList({QStringLiteral("export-%1.csv*").arg(m_cell)}, QDir::Files | QDir::Hidden),
                 QStringList{QFileInfo(out).fileName()});
        verifyState(false);
    }

    void twoDownloadsAtOnce()
    {
        seedOldRows();
        m_server.route(kDatabaseRoute, 200, publishedDatabaseBytes(m_root.filePath(QStringLiteral("two.db"))),
                       "application/octet-stream");
        m_server.hold(kDatabaseRoute);
        const int before = int(m_server.requestsFor(kDatabaseRoute).size());
        CliProcess first(m_dataDir, config(60), {QStringLiteral("download")});
        QTRY_COMPARE_WITH_TIMEOUT(int(m_server.requestsFor(kDatabaseRoute).size()), before + 1, 30000);
        const CliRun second = cli({QStringLiteral("download")}, 60);
        QCOMPARE(second.exitCode, 1);
        QCOMPARE(second.err, QByteArray("vornalix-cli: a database download is already running\n"));
        QCOMPARE(int(m_server.requestsFor(kDatabaseRoute).size()), before + 1);
        m_server.release(kDatabaseRoute);
        const CliRun done = first.finish();
        QCOMPARE(done.exitCode, 0);
        verifyState(true);
    }

    void twoUpdatesAtOnce()
    {
        seedOldRows();
        m_server.route(kTableRoute, 200, tableJson("NEW", kNewRows, 100000));
        CliProcess first(m_dataDir, config(60), {QStringLiteral("update"), QStringLiteral("radioid")});
        CliProcess second(m_dataDir, config(60), {QStringLiteral("update"), QStringLiteral("radioid")});
        const CliRun one = first.finish();
        const CliRun two = second.finish();
        QVERIFY2(one.exitCode == 0, one.err.constData());
        QVERIFY2(two.exitCode == 0, two.err.constData());
        verifyState(true);
    }

    void searchDuringAnUpdate()
    {
        seedOldRows();
        m_server.route(kTableRoute, 200, tableJson("NEW", kBigRows, 100000));
        CliProcess update(m_dataDir, config(60), {QStringLiteral("update"), QStringLiteral("radioid")});
        const QString journal = databasePath() + QStringLiteral("-journal");
        QVERIFY(QTest::qWaitFor([&] { return QFile::exists(journal) || !update.running(); }, 60000));
        const CliRun search = cli({QStringLiteral("search"), QStringLiteral("radioid"),
                                   QStringLiteral("callsign"), QStringLiteral("OLD*")},
                                  60);
        QCOMPARE(search.exitCode, 0);
        // The search sees the table before the update or after it, never half of it.
        const qsizetype found = search.out.isEmpty() ? 0 : search.out.trimmed().split('\n').size();
        QVERIFY2(found == kOldRows || found == 0, qPrintable(QString::number(found)));
        const CliRun updated = update.finish();
        QCOMPARE(updated.exitCode, 0);
        QCOMPARE(integrity(databasePath()), QStringLiteral("ok"));
        QCOMPARE(prefixes(databasePath()), (QMap<QString, int>{{QStringLiteral("NEW"), kBigRows}}));
        QCOMPARE(downloadFiles(m_dataDir), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestFaultMatrix)
#include "tst_fault_matrix.moc"
