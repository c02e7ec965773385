#include "radiodb/radio_schema.h"
#include "support/fixture_server.h"
#include "support/radio_fixtures.h"
#include "support/small_disk.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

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
    return readFile(path);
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

// What a run of the tool is given beyond its arguments.
struct CliLimits {
    qint64 fileSize = 0; // RLIMIT_FSIZE, 0 for none
    qint64 memory = 0;   // RLIMIT_AS, 0 for none
    QString assetsDir;   // where its packaged database lies; none when empty
};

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
               const CliLimits& limits = {})
    {
        m_process.setChildProcessModifier([limits] {
            if (limits.fileSize > 0) {
                // A full disk, as far as this process can tell: writes past the limit fail with
                // EFBIG instead of killing it with SIGXFSZ.
                const rlimit limit{rlim_t(limits.fileSize), rlim_t(limits.fileSize)};
                setrlimit(RLIMIT_FSIZE, &limit);
                std::signal(SIGXFSZ, SIG_IGN);
            }
            if (limits.memory > 0) {
                // A run that reads without bound fails its allocation here instead of taking
                // the machine's memory.
                const rlimit limit{rlim_t(limits.memory), rlim_t(limits.memory)};
                setrlimit(RLIMIT_AS, &limit);
            }
        });
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // No packaged database unless the test gives one: the directory holds what it put there.
        environment.insert(QStringLiteral("VORNALIX_ASSETS_DIR"), limits.assetsDir.isEmpty()
                                                                      ? dataDir + QStringLiteral("/no-assets")
                                                                      : limits.assetsDir);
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

// A record of an ADI log with the fields every QSO needs and those given after them.
QByteArray adifRecord(const QByteArray& call, const QByteArray& extra = {})
{
    return "<CALL:" + QByteArray::number(call.size()) + '>' + call +
           "<QSO_DATE:8>20240305<TIME_ON:4>0915<BAND:3>20m<MODE:2>CW" + extra + "<EOR>\n";
}

// What a run that holds no more than a window of its input may take, in KiB; a sanitized build
// keeps the buffers it freed in quarantine, and its shadow memory beside them.
#if defined(__SANITIZE_ADDRESS__)
constexpr qint64 kLargestResident = 400 * 1024;
#else
constexpr qint64 kLargestResident = 100 * 1024;
#endif

// A run of the tool whose peak memory is watched while it runs.
struct MeasuredRun {
    int exitCode = -1;
    QByteArray err;
    // KiB.
    qint64 peakResident = 0;
};

// The peak resident memory of a running process so far, in KiB; 0 once it has ended. The kernel's
// count at the end (wait4's ru_maxrss) would not do: it includes the memory of the process that
// started it, which a child shares until it runs the tool.
qint64 peakResidentOf(pid_t pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

extern "C" char** environ;

// The tool's peak memory shows whether it held what it read.
MeasuredRun measuredCli(const QString& dataDir, const QString& configFile, const QStringList& arguments,
                        const QString& errFile)
{
    QList<QByteArray> words{QByteArray(VORNALIX_CLI_PATH), "--data-dir", dataDir.toUtf8(), "--config",
                            configFile.toUtf8()};
    for (const QString& argument : arguments)
        words << argument.toUtf8();
    std::vector<char*> argv;
    for (QByteArray& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const QByteArray assets = "VORNALIX_ASSETS_DIR=" + dataDir.toUtf8() + "/no-assets";
    std::vector<char*> envp;
    for (char** variable = environ; *variable; ++variable) {
        if (!QByteArray(*variable).startsWith("VORNALIX_ASSETS_DIR="))
            envp.push_back(*variable);
    }
    envp.push_back(const_cast<char*>(assets.constData()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, QFile::encodeName(errFile).constData(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    MeasuredRun run;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return run;
    int status = 0;
    const auto ended = [&] {
        run.peakResident = std::max(run.peakResident, peakResidentOf(pid));
        return waitpid(pid, &status, WNOHANG) == pid;
    };
    if (!QTest::qWaitFor(ended, 120000)) {
        ::kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.err = readFile(errFile);
    return run;
}

// Writes a beginning into a FIFO, then bytes for as long as a reader takes them.
class FifoWriter {
public:
    FifoWriter(const QString& path, const QByteArray& start)
        : m_path(QFile::encodeName(path))
        , m_thread([this, start] {
            const int fd = ::open(m_path.constData(), O_WRONLY | O_CLOEXEC);
            if (fd < 0)
                return;
            const QByteArray filler(1 << 16, 'x');
            bool writing = ::write(fd, start.constData(), std::size_t(start.size())) == start.size();
            while (writing && !m_stop)
                writing = ::write(fd, filler.constData(), std::size_t(filler.size())) > 0;
            ::close(fd);
        })
    {
    }
    ~FifoWriter()
    {
        m_stop = true;
        // A writer still waiting for a reader gets one, and ends.
        const int fd = ::open(m_path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        m_thread.join();
        if (fd >= 0)
            ::close(fd);
    }

private:
    QByteArray m_path;
    std::atomic<bool> m_stop = false;
    std::thread m_thread;
};

// Writes the bytes into the FIFO once a reader has opened it (opening blocks until then).
void feedFifo(const QByteArray& path, const QByteArray& bytes)
{
    // A reader that has gone makes a write fail with EPIPE rather than end the test.
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
    const int fd = ::open(path.constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    for (qsizetype sent = 0; sent < bytes.size();) {
        const ssize_t got = ::write(fd, bytes.constData() + sent, size_t(bytes.size() - sent));
        if (got <= 0)
            break;
        sent += got;
    }
    ::close(fd);
}

} // namespace

class TestFaultMatrix : public QObject {
    Q_OBJECT

    QTemporaryDir m_root;
    FixtureServer m_server;
    QString m_dataDir;
    int m_cell = 0;

    QString databasePath() const { return m_dataDir + QStringLiteral("/radio_database.db"); }

    // rateWindowSeconds, when above 0, is how long a server may send less than 1 KB/s.
    QString config(int timeoutSeconds, int rateWindowSeconds = 0)
    {
        const QString path =
            m_root.filePath(QStringLiteral("timeout-%1-%2.ini").arg(timeoutSeconds).arg(rateWindowSeconds));
        QByteArray ini = "[vornalix]\ndataRepoRawBase=" + m_server.url(QStringLiteral("repo/")).toUtf8() +
                         "\ndataRepoPage=" + m_server.url(QStringLiteral("page")).toUtf8() +
                         "\nnetworkTimeoutSeconds=" + QByteArray::number(timeoutSeconds) + "\n";
        if (rateWindowSeconds > 0)
            ini += "networkRateWindowSeconds=" + QByteArray::number(rateWindowSeconds) + "\n";
        if (!writeFile(path, ini))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    CliRun cli(const QStringList& arguments, int timeoutSeconds = 1, const CliLimits& limits = {})
    {
        return CliProcess(m_dataDir, config(timeoutSeconds), arguments, limits).finish();
    }

    QString nextCellDir() { return m_root.filePath(QStringLiteral("cell-%1").arg(++m_cell)); }

    // A fresh data directory (or the one given) whose radioid table holds the old rows.
    void seedOldRows(const QString& dataDir = {})
    {
        m_dataDir = dataDir.isEmpty() ? nextCellDir() : dataDir;
        QDir().mkpath(m_dataDir);
        const QString seed = m_root.filePath(QStringLiteral("old.json"));
        QVERIFY(writeFile(seed, tableJson("OLD", kOldRows, 1)));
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

        CliLimits limits;
        if (fault == Fault::FileSizeLimit) {
            // A file of other data makes the database larger than the table file; the limit
            // lets the download through and keeps the database from growing at all, while the
            // new rows need more room than the old ones leave.
            {
                SQLite::Database db(databasePath().toStdString(), SQLite::OPEN_READWRITE);
                db.exec("CREATE TABLE filler (data BLOB); INSERT INTO filler VALUES (randomblob(1000000))");
            }
            limits.fileSize = QFileInfo(databasePath()).size();
            QVERIFY(bytes.size() < limits.fileSize);
        }

        const bool killed = fault == Fault::KillOnceDownloading || fault == Fault::KillInTransaction;
        const QStringList arguments = command == QLatin1String("update")
                                          ? QStringList{command, QStringLiteral("radioid")}
                                          : QStringList{command};
        // A run to be killed waits for the server as long as the test needs to catch it.
        CliProcess process(m_dataDir, config(killed ? 60 : 1), arguments, limits);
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
        QVERIFY(writeFile(out, "the earlier export"));
        const CliRun run =
            cli({QStringLiteral("export"), QStringLiteral("All"), QStringLiteral("--out"), out}, 1,
                {1024, 0, {}});
        QCOMPARE(run.exitStatus, QProcess::NormalExit);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(errorLines(run.err).size() == 1, run.err.constData());
        QVERIFY2(errorLines(run.err)[0].contains("cannot write"), run.err.constData());
        // The earlier file stays whole, and no half-written one lies beside it.
        QCOMPARE(readFile(out), QByteArray("the earlier export"));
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

    // A disk that runs out of space while the new rows go in: the import ends, and the table is
    // the old one, not the old rows with a slice of the new beside them.
    void outOfSpaceDuringAnUpdate_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("localFile");
        QTest::newRow("update from a file") << QStringList{"update", "radioid", "FILE"} << true;
        QTest::newRow("update --merge from a file")
            << QStringList{"update", "radioid", "FILE", "--merge"} << true;
        QTest::newRow("update from the repository") << QStringList{"update", "radioid"} << false;
        QTest::newRow("update all") << QStringList{"update", "all"} << false;
    }

    void outOfSpaceDuringAnUpdate()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, localFile);
        const QByteArray table = tableJson("NEW", kBigRows, 100000);
        // Room for the old database and the downloaded file beside it, not for the new rows.
        const SmallDisk disk(nextCellDir(), 4 * 1024 * 1024 + (localFile ? 0 : table.size()));
        if (!disk.mounted())
            QSKIP("mounting a small tmpfs needs root");
        seedOldRows(m_root.filePath(QStringLiteral("cell-%1").arg(m_cell)));
        const QString file = m_root.filePath(QStringLiteral("big-%1.json").arg(m_cell));
        QVERIFY(writeFile(file, table));
        arguments.replaceInStrings(QStringLiteral("FILE"), file);
        m_server.route(kTableRoute, 200, table);

        const CliRun run = cli(arguments, 30);
        QCOMPARE(run.exitStatus, QProcess::NormalExit);
        QCOMPARE(run.exitCode, 1);
        const QByteArray full = databasePath().toUtf8() + ": database or disk is full";
        QVERIFY2(run.err.contains(full), run.err.constData());
        verifyState(false);
    }

    // A folder that takes no files: each failure says what is wrong with it, naming it.
    void readOnlyDataFolder_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");
        QTest::newRow("download") << QStringList{"download"} << "cannot write in DIR: Read-only file system";
        QTest::newRow("update") << QStringList{"update", "radioid"}
                                << "cannot write in DIR: Read-only file system";
        QTest::newRow("export") << QStringList{"export", "All"}
                                << "cannot write DIR/exported_data.csv: Read-only file system";
        QTest::newRow("clear") << QStringList{"clear", "nxdn"}
                               << "DIR/radio_database.db: attempt to write a readonly database";
    }

    void readOnlyDataFolder()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        const SmallDisk disk(nextCellDir(), 8 * 1024 * 1024);
        if (!disk.mounted())
            QSKIP("mounting a small tmpfs needs root");
        seedOldRows(m_root.filePath(QStringLiteral("cell-%1").arg(m_cell)));
        QVERIFY(disk.remount(QStringLiteral("ro")));
        m_server.route(kTableRoute, 200, tableJson("NEW", kNewRows, 100000));
        const CliRun run = cli(arguments);
        QCOMPARE(run.exitCode, 1);
        const QList<QByteArray> lines = errorLines(run.err);
        QVERIFY2(lines.size() == 1, run.err.constData());
        // The system's reason is in English, as the rest of the line, whatever the locale.
        QVERIFY2(lines[0].contains(error.replace(QStringLiteral("DIR"), m_dataDir).toUtf8()),
                 run.err.constData());
        verifyState(false);
    }

    // A first start without room for the packaged database reports it and leaves no file behind,
    // so that the start after, with room, installs it.
    void firstStartWithoutRoomForThePackagedDatabase()
    {
        m_dataDir = nextCellDir();
        const QString assets = m_root.filePath(QStringLiteral("assets-%1").arg(m_cell));
        QDir().mkpath(assets);
        QVERIFY(
            writeFile(assets + QStringLiteral("/radio_database.db"),
                      publishedDatabaseBytes(m_root.filePath(QStringLiteral("packaged-%1.db").arg(m_cell)))));
        // Room for an empty database (which must not be made), not for the packaged one.
        const CliRun full =
            cli({QStringLiteral("count"), QStringLiteral("radioid")}, 1, {64 * 1024, 0, assets});
        QCOMPARE(full.exitCode, 1);
        QVERIFY2(errorLines(full.err).size() == 1 &&
                     errorLines(full.err)[0].contains("cannot install the packaged database"),
                 full.err.constData());
        QCOMPARE(QDir(m_dataDir).entryList(QDir::Files | QDir::Hidden), QStringList());

        const CliRun later = cli({QStringLiteral("count"), QStringLiteral("radioid")}, 1, {0, 0, assets});
        QCOMPARE(later.exitCode, 0);
        QCOMPARE(later.out.trimmed(), QByteArray::number(kNewRows));
    }

    // Input that never ends (a device, a pipe) obeys the same size limit as a download.
    void updateFromAnEndlessDevice()
    {
        seedOldRows();
        const CliRun run =
            cli({QStringLiteral("update"), QStringLiteral("radioid"), QStringLiteral("/dev/zero")}, 1,
                {0, qint64(3) * 1024 * 1024 * 1024, {}});
        QCOMPARE(run.exitStatus, QProcess::NormalExit);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains("cannot read /dev/zero: the file is larger than 512 MB"),
                 run.err.constData());
        verifyState(false);
    }

    // Input that gives no size beforehand (a device, a FIFO) is copied into a work file within
    // the limit, as a download is, and imported from there: the tool never holds it in memory.
    void tableUpdateFromAStream_data()
    {
        QTest::addColumn<bool>("fifo");
        QTest::addColumn<QByteArray>("error");
        QTest::addColumn<bool>("expectNew");

        QTest::newRow("a device that never ends")
            << false << QByteArray("cannot read /dev/zero: the file is larger than 512 MB") << false;
        QTest::newRow("a FIFO fed a table") << true << QByteArray() << true;
    }

    void tableUpdateFromAStream()
    {
        QFETCH(bool, fifo);
        QFETCH(QByteArray, error);
        QFETCH(bool, expectNew);

        seedOldRows();
        QString source = QStringLiteral("/dev/zero");
        std::thread feeder;
        if (fifo) {
            source = m_root.filePath(QStringLiteral("table-%1.fifo").arg(m_cell));
            QCOMPARE(::mkfifo(QFile::encodeName(source).constData(), 0600), 0);
            feeder = std::thread(feedFifo, QFile::encodeName(source), tableJson("NEW", kNewRows, 100000));
        }
        const MeasuredRun run =
            measuredCli(m_dataDir, config(1), {QStringLiteral("update"), QStringLiteral("radioid"), source},
                        m_root.filePath(QStringLiteral("update-%1.err").arg(m_cell)));
        if (feeder.joinable()) {
            // A tool that ended without opening the FIFO leaves the feeder waiting for a reader.
            const int unblock =
                ::open(QFile::encodeName(source).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            if (unblock >= 0)
                ::close(unblock);
            feeder.join();
        }
        QCOMPARE(run.exitCode, expectNew ? 0 : 1);
        if (!error.isEmpty())
            QVERIFY2(run.err.contains(error), run.err.constData());
        QVERIFY2(run.peakResident > 0 && run.peakResident < kLargestResident,
                 qPrintable(QStringLiteral("peak %1 KiB").arg(run.peakResident)));
        verifyState(expectNew);
    }

    // An export's --out that lands on a store the app keeps is wrong usage: nothing is written.
    void storeAsExportOutput_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("out");
        QTest::addColumn<bool>("throughALink");
        const QStringList contacts{"export", "Pi-Star", "--out"};
        const QStringList logbook{"logbook", "export", "csv", "--out"};
        QTest::newRow("contacts onto the database") << contacts << "radio_database.db" << false;
        QTest::newRow("contacts onto its journal") << contacts << "radio_database.db-journal" << false;
        QTest::newRow("contacts through a link") << contacts << "radio_database.db" << true;
        QTest::newRow("logbook onto its database") << logbook << "logbook.db" << false;
        QTest::newRow("logbook onto its WAL file") << logbook << "logbook.db-wal" << false;
        QTest::newRow("logbook through a link") << logbook << "logbook.db" << true;
    }

    void storeAsExportOutput()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, out);
        QFETCH(bool, throughALink);
        seedOldRows();
        QCOMPARE(cli({QStringLiteral("logbook"), QStringLiteral("samples")}).exitCode, 0);
        const QString logbook = m_dataDir + QStringLiteral("/logbook.db");
        const QByteArray logbookBefore = readFile(logbook);
        QString target = m_dataDir + QLatin1Char('/') + out;
        if (throughALink) {
            const QString link = m_root.filePath(QStringLiteral("link-%1").arg(m_cell));
            QVERIFY(QFile::link(target, link));
            target = link;
        }
        const CliRun run = cli(arguments << target);
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains("would overwrite the app's own"), run.err.constData());
        QCOMPARE(readFile(logbook), logbookBefore);
        QCOMPARE(QFileInfo::exists(m_dataDir + QLatin1Char('/') + out), !out.contains(QLatin1Char('-')));
        verifyState(false);
    }

    // The download of a table fills the disk: the failure says so, naming the file.
    void outOfSpaceDuringTheDownload()
    {
        const SmallDisk disk(nextCellDir(), 2 * 1024 * 1024);
        if (!disk.mounted())
            QSKIP("mounting a small tmpfs needs root");
        seedOldRows(m_root.filePath(QStringLiteral("cell-%1").arg(m_cell)));
        m_server.route(kTableRoute, 200, tableJson("NEW", kBigRows, 100000));
        const CliRun run = cli({QStringLiteral("update"), QStringLiteral("radioid")}, 30);
        QCOMPARE(run.exitCode, 1);
        const QList<QByteArray> lines = errorLines(run.err);
        const QByteArray workFile = "cannot write " + m_dataDir.toUtf8() + "/table_download_";
        QVERIFY2(lines.size() == 1 && lines[0].contains(workFile) &&
                     lines[0].endsWith(": No space left on device"),
                 run.err.constData());
        verifyState(false);
    }

    // Servers that answer, but never usefully: each request ends by a rule of the client, with
    // the table as it was and no work file left.
    void hostileServer_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("route");
        QTest::addColumn<FixtureServer::Response>("response");
        QTest::addColumn<QString>("error");
        using D = FixtureServer::Delivery;
        const QByteArray table = tableJson("NEW", kNewRows, 100000);
        QTest::newRow("test-network, a page trickling byte by byte")
            << QStringList{"test-network"} << "/page"
            << FixtureServer::Response{200, {}, QByteArray(4096, 'x'), D::Trickle, 200}
            << "the server sent less than 1 KB/s for 1 seconds";
        QTest::newRow("update dapnet, a table trickling byte by byte")
            << QStringList{"update", "dapnet"} << "/repo/main/dapnet.json"
            << FixtureServer::Response{200,
                                       {},
                                       "[{\"callsign\":\"X\"}]" + QByteArray(4096, ' '),
                                       D::Trickle,
                                       200}
            << "the server sent less than 1 KB/s for 1 seconds";
        QTest::newRow("update radioid, an encoding not asked for")
            << QStringList{"update", "radioid"} << kTableRoute
            << FixtureServer::Response{200, {{"Content-Encoding", "compress"}}, table, D::Whole, 0}
            << "did not ask for (compress)";
    }

    void hostileServer()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, route);
        QFETCH(FixtureServer::Response, response);
        QFETCH(QString, error);
        seedOldRows();
        m_server.route(route, response);
        const CliRun run = CliProcess(m_dataDir, config(30, 1), arguments).finish();
        QCOMPARE(run.exitStatus, QProcess::NormalExit);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(error.toUtf8()), run.err.constData());
        verifyState(false);
    }

    // An import from input that never ends (a device, a FIFO whose writer goes on) stops at the
    // size limit of a file, holding no more than a window of it.
    void importFromAnEndlessInput_data()
    {
        QTest::addColumn<bool>("fifo");
        QTest::addColumn<QByteArray>("start");
        QTest::newRow("/dev/zero") << false << QByteArray();
        QTest::newRow("FIFO with a length of 100 GB") << true << QByteArray("<CALL:99999999999>");
        QTest::newRow("FIFO with records, then one without end")
            << true << adifRecord("K1AB") + "<CALL:4>K2CD<COMMENT:5>";
    }

    void importFromAnEndlessInput()
    {
        QFETCH(bool, fifo);
        QFETCH(QByteArray, start);
        m_dataDir = nextCellDir();
        QDir().mkpath(m_dataDir);
        QString input = QStringLiteral("/dev/zero");
        std::optional<FifoWriter> writer;
        if (fifo) {
            input = m_root.filePath(QStringLiteral("fifo-%1").arg(m_cell));
            QCOMPARE(::mkfifo(QFile::encodeName(input).constData(), 0600), 0);
            std::signal(SIGPIPE, SIG_IGN);
            writer.emplace(input, start);
        }
        const MeasuredRun run = measuredCli(m_dataDir, config(1), {"logbook", "import", input},
                                            m_root.filePath(QStringLiteral("err-%1").arg(m_cell)));
        writer.reset();
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(
                     QByteArray("cannot read " + input.toUtf8() + ": the file is larger than 1024 MB")),
                 run.err.constData());
        QVERIFY2(run.peakResident > 0 && run.peakResident < kLargestResident,
                 QByteArray::number(run.peakResident).constData());
    }

    // Files that went wrong in other programs, imported by the tool: what it says and its exit code.
    void importOfOddFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("said");
        QByteArray names;
        for (int i = 0; i < 160000; ++i)
            names += "<N" + QByteArray::number(i) + ":0>";
        QTest::newRow("160,000 names without a place")
            << adifRecord("K1AB", names) << 0 << QByteArray("N100002 (1), N100003 (1), and 159,990 more\n");
        QTest::newRow("a length running over the EOR")
            << adifRecord("K1AB", "<COMMENT:12>Bob") + adifRecord("W1AW") << 0
            << QByteArray("Imported 2 QSOs\n");
        QByteArray mixed;
        for (int i = 0; i < 3000; ++i)
            mixed += adifRecord("K" + QByteArray::number(i), "<COMMENT:7>Grüße");
        QTest::newRow("UTF-8 with one Latin-1 value")
            << mixed + adifRecord("DL1AB", "<COMMENT:4>J\xF6rg") << 0
            << QByteArray("Imported 3,001 QSOs; 1 value read as Latin-1\n");
        QTest::newRow("UTF-16 with a byte order mark")
            << QByteArray("\xFF\xFE<\0C\0A\0L\0L\0:\0\x34\0>\0K\0\x31\0A\0B\0", 26) << 1
            << QByteArray(": the file is UTF-16; save it as UTF-8 to import it\n");
        QTest::newRow("UTF-16 without one")
            << QByteArray("<\0C\0A\0L\0L\0:\0\x34\0>\0K\0\x31\0A\0B\0", 24) << 1
            << QByteArray(": the file is UTF-16; save it as UTF-8 to import it\n");
        QTest::newRow("no record") << QByteArray("Generated by Vornalix App\n<EOH>\n") << 1
                                   << QByteArray("vornalix-cli: no QSO records found in ");
    }

    void importOfOddFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, said);
        m_dataDir = nextCellDir();
        QDir().mkpath(m_dataDir);
        const QString file = m_root.filePath(QStringLiteral("odd-%1.adi").arg(m_cell));
        QVERIFY(writeFile(file, bytes));
        const CliRun run = cli({QStringLiteral("logbook"), QStringLiteral("import"), file});
        QCOMPARE(run.exitStatus, QProcess::NormalExit);
        QVERIFY2(run.out.contains(said) || run.err.contains(said), QByteArray(run.out + run.err).constData());
        QCOMPARE(run.exitCode, exitCode);
    }
};

QTEST_GUILESS_MAIN(TestFaultMatrix)
#include "tst_fault_matrix.moc"
