// How soon the search tab shows a large result: from the rows in hand to the first frame of the
// result list drawn, with the app's own model and list.
//
//   bench-search-first-frame DOCUMENTS_DIR REPEATS
//
// Takes every radioid row (the search for "*"), then REPEATS times hands them to an emptied list
// and waits for its next paint; prints the median milliseconds, the row count, and the median
// frame after a jump to the middle of the list.
#include "platform/app_config.h"
#include "platform/http_client.h"
#include "radiodb/database_helper.h"
#include "radiodb/screens/search_result_list.h"
#include "radiodb/search_result_model.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QScrollBar>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Times the first paint of the viewport after start(): the paint itself runs inside the filter so
// that the time includes drawing the cards, not only the request to draw.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget* viewport)
        : m_viewport(viewport)
    {
        viewport->installEventFilter(this);
    }

    void start()
    {
        m_done = false;
        m_timer.start();
    }
    bool done() const { return m_done; }
    double milliseconds() const { return m_ms; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_viewport || event->type() != QEvent::Paint || m_done || m_inside)
            return false;
        m_inside = true;
        QCoreApplication::sendEvent(m_viewport, event);
        m_inside = false;
        m_ms = double(m_timer.nsecsElapsed()) / 1e6;
        m_done = true;
        return true;
    }

private:
    QWidget* m_viewport;
    QElapsedTimer m_timer;
    bool m_done = true;
    bool m_inside = false;
    double m_ms = 0;
};

void waitUntil(const std::function<bool()>& ready)
{
    while (!ready())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: bench-search-first-frame DOCUMENTS_DIR REPEATS\n");
        return 2;
    }
    const int repeats = std::max(1, args[2].toInt());

    HttpClient http;
    DatabaseHelper store(args[1], http);
    QFuture<RowSet> search = store.searchRadioID(QStringLiteral("callsign"), QStringLiteral("%"));
    waitUntil([&] { return search.isFinished(); });
    const RowSet rows = search.result();

    SearchResultModel model(SearchResultCard::SpecialCallsigns::from(AppConfig::defaults()));
    SearchResultList list;
    list.setModel(&model);
    list.resize(420, 560);
    list.show();
    waitUntil([&] { return list.windowHandle() && list.windowHandle()->isExposed(); });
    FirstPaint paint(list.viewport());

    std::vector<double> first;
    std::vector<double> jump;
    for (int i = 0; i < repeats; ++i) {
        model.setRows(RowSet());
        QCoreApplication::processEvents();
        // The rows arrive: the screen hands them over and the list draws its first screenful.
        paint.start();
        model.setRows(rows);
        list.scrollToTop();
        waitUntil([&] { return paint.done(); });
        first.push_back(paint.milliseconds());

        // A jump of the scroll bar to the middle: the frame scrolling costs at its worst.
        paint.start();
        list.verticalScrollBar()->setValue(list.verticalScrollBar()->maximum() / 2);
        waitUntil([&] { return paint.done(); });
        jump.push_back(paint.milliseconds());
    }
    std::printf("%.3f %lld %.3f\n", median(first), static_cast<long long>(rows.size()), median(jump));
    return 0;
}
