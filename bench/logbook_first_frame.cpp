// How soon a large logbook shows: from opening the view screen to its list's first frame drawn,
// and the peak memory that opening adds.
//
//   bench-logbook-first-frame fill DOCUMENTS_DIR QSOS   writes a logbook.db of QSOS contacts
//   bench-logbook-first-frame open DOCUMENTS_DIR        opens the view screen over it, prints
//                                                       "MILLISECONDS ADDED_KIB ROWS"
//
// Filling and opening are separate processes, so the opening one holds nothing but the app: its
// main window is up, as when a user opens the view, and the screen opens over it. The time runs
// to the first frame of the list; the memory is the peak until every row is in the list.
#include "logbook/logbook_data.h"
#include "logbook/qso_list_model.h"
#include "logbook/screens/logbook_view_screen.h"
#include "logbook/screens/qso_card_list.h"
#include "platform/app_config.h"
#include "platform/app_context.h"
#include "platform/preferences.h"
#include "radiodb/database_helper.h"
#include "shell/my_app.h"
#include "ui/desktop_url_launcher.h"
#include "ui/navigator.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QWindow>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <cstdio>
#include <sys/resource.h>

namespace {

// Contacts of a busy station: a few calls an hour over the years, every third with a comment.
void fill(const QString& dir, int count)
{
    QDir().mkpath(dir);
    const QString path = QDir(dir).filePath(QLatin1String(LogbookData::kFileName));
    QFile::remove(path);
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    LogbookData::createDB(db);
    db.exec("PRAGMA user_version = " + std::to_string(LogbookData::kSchemaVersion));
    SQLite::Transaction transaction(db);
    SQLite::Statement insert(db, "INSERT INTO qsos (callsign, date, time, band, mode, frequency, power, "
                                 "operator, gridSquare, comment) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const char* bands[] = {"20m", "40m", "2m", "70cm", "15m"};
    const char* modes[] = {"SSB", "CW", "FT8", "FM", "FT4"};
    char text[64];
    for (int i = 0; i < count; ++i) {
        std::snprintf(text, sizeof text, "PA%dV%c%c", i % 10, 'A' + (i / 10) % 26, 'A' + (i / 260) % 26);
        insert.bind(1, text);
        const int day = i / 40;
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", 2010 + day / 336, 1 + day / 28 % 12, 1 + day % 28);
        insert.bind(2, text);
        std::snprintf(text, sizeof text, "%02d:%02d", i % 24, (i * 7) % 60);
        insert.bind(3, text);
        insert.bind(4, bands[i % 5]);
        insert.bind(5, modes[i % 5]);
        insert.bind(6, "14.074");
        insert.bind(7, "100W");
        insert.bind(8, "Anna");
        insert.bind(9, "JO22");
        if (i % 3 == 0)
            insert.bind(10, "Good signal, 59 both ways");
        else
            insert.bind(10);
        insert.exec();
        insert.reset();
    }
    transaction.commit();
}

// The CPU time the process has used, every thread together, in milliseconds.
double cpuMilliseconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// A field of /proc/self/status in KiB.
long statusKib(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').first().toLong();
    }
    return 0;
}

// The peak so far starts again at the present size (Linux keeps it in VmHWM).
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// Stamps the end of the first paint of the viewport that shows rows: the paint runs inside the
// filter, so the time includes drawing the cards, not only the request to draw.
class FirstFrame : public QObject {
public:
    explicit FirstFrame(QAbstractItemView* list)
        : m_list(list)
    {
        list->viewport()->installEventFilter(this);
    }
    bool done() const { return m_done; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || m_done || m_inside || !m_list->model() ||
            m_list->model()->rowCount() == 0)
            return false;
        m_inside = true;
        QCoreApplication::sendEvent(watched, event);
        m_inside = false;
        m_done = true;
        return true;
    }

private:
    QAbstractItemView* m_list;
    bool m_done = false;
    bool m_inside = false;
};

int open(const QString& dir)
{
    AppContext context(AppConfig::defaults(), dir,
                       std::make_unique<Preferences>(QDir(dir).filePath(QStringLiteral("preferences.ini"))),
                       std::make_unique<DesktopUrlLauncher>());
    DatabaseHelper::configure(context);
    LogbookData::configure(context);
    MyApp window(context, 0);
    window.resize(412, 860);
    window.show();
    while (!window.windowHandle() || !window.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    QCoreApplication::processEvents();

    const long before = statusKib("VmRSS");
    resetPeak();
    const double cpuBefore = cpuMilliseconds();
    QElapsedTimer timer;
    timer.start();
    auto* view = new LogbookViewScreen(context, window.navigator());
    const double built = double(timer.nsecsElapsed()) / 1e6;
    double loadedAt = 0;
    QObject::connect(qobject_cast<const QsoListModel*>(view->list()->model()), &QsoListModel::loaded,
                     [&] { loadedAt = double(timer.nsecsElapsed()) / 1e6; });
    FirstFrame frame(view->list());
    window.navigator().push(view);
    while (!frame.done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    const double cpu = cpuMilliseconds() - cpuBefore;
    // Where the time went, for a look when the figure is off: the screen built, its first rows in the
    // model, the frame drawn, and the CPU time all threads spent until then (on a busy machine the
    // wall time also holds the waits for a core).
    std::fprintf(stderr, "screen built %.1f ms, first rows %.1f ms, first frame %.1f ms, CPU %.1f ms\n",
                 built, loadedAt, ms, cpu);
    const auto* model = qobject_cast<const QsoListModel*>(view->list()->model());
    while (!model->isComplete())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    QCoreApplication::processEvents();
    const long added = statusKib("VmHWM") - before;
    std::printf("%.1f %ld %d\n", ms, added, model->rowCount());
    window.navigator().pop();
    LogbookData::resetInstance();
    DatabaseHelper::resetInstance();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && QByteArray(argv[1]) == "fill") {
        fill(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]));
        return 0;
    }
    if (argc != 3 || QByteArray(argv[1]) != "open") {
        std::fprintf(stderr, "usage: bench-logbook-first-frame fill DIR QSOS | open DIR\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MyApp::applyTheme(app);
    return open(QString::fromLocal8Bit(argv[2]));
}
