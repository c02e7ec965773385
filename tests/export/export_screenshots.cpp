// Renders the export screen and the users-per-country table to PNG files for a look at them
// without a display:
//   QT_QPA_PLATFORM=offscreen export_screenshots OUTPUT_DIR
#include "platform/preferences.h"
#include "radiodb/database_helper.h"
#include "radiodb/export_filter.h"
#include "radiodb/screens/count_screen.h"
#include "radiodb/screens/export_filter_dialog.h"
#include "radiodb/screens/export_screen.h"
#include "shell/my_app.h"
#include "support/future_wait.h"
#include "support/screenshots.h"
#include "support/test_context.h"
#include "support/test_files.h"
#include "ui/navigator.h"
#include "ui/notice_queue.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <SQLiteCpp/Database.h>

namespace {

// Users spread over countries as stored spellings differ: upper case, title case, none at all.
bool seed(TestContext& context)
{
    // The two arrays run in parallel: countries[i] is stored weights[i] times, so an entry added
    // to one needs its partner in the other and a larger bound in the loop below. Four countries
    // come in two spellings; the United States, for one, has 900 + 300 = 1200 users once case is
    // ignored.
    const char* countries[] = {
        "United States",  "UNITED STATES", "Germany",        "GERMANY",     "Netherlands",
        "NETHERLANDS",    "Italy",         "Japan",          "Brazil",      "Australia",
        "CANADA",         "Canada",        "Spain",          "France",      "BOSNIA AND HERZEGOVINA",
        "United Kingdom", "Poland",        "Czech Republic", "New Zealand", "Argentina"};
    // Weights give a believable spread, from thousands down to a handful.
    const int weights[] = {900, 300, 520, 180, 260, 90,  310, 280, 240, 200,
                           60,  150, 210, 170, 12,  330, 140, 95,  40,  120};
    QJsonArray users;
    // Ids run on without a gap. The weights add up to 4607, so these users take 1000000 to 1004606
    // and the 25 without a country 1004607 to 1004631.
    int id = 1000000;
    for (int pick = 0; pick < 20; ++pick) {
        for (int n = 0; n < weights[pick]; ++n) {
            // The braces are evaluated left to right, so the callsign sees the id already counted
            // up: user 1000000 is XX1000001.
            users.append(QJsonObject{{"RADIO_ID", id++},
                                     {"CALLSIGN", QStringLiteral("XX%1").arg(id)},
                                     {"COUNTRY", QString::fromUtf8(countries[pick])}});
        }
    }
    // The COUNTRY key is left out altogether here, not set to null or to an empty text.
    for (int n = 0; n < 25; ++n)
        users.append(QJsonObject{{"RADIO_ID", id++}, {"CALLSIGN", QStringLiteral("XX%1").arg(id)}});
    const QString path = context.documentPath(QStringLiteral("seed.json"));
    if (!writeFile(path, QJsonDocument(users).toJson(QJsonDocument::Compact)))
        return false;
    // An empty failure text counts as success, which main() relies on to stop before any picture
    // is taken.
    return failureOf(DatabaseHelper::instance().updateDatabaseFromFile(QStringLiteral("radioid"), path))
        .isEmpty();
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QString dir = prepareScreenshots(app, argc, argv);

    // Must exist before seed(), which writes its JSON file through it. Being declared before the
    // navigator, it is also destroyed after it.
    TestContext context;
    if (!seed(context))
        return 1;
    Navigator navigator;
    navigator.setRoot(new QWidget);
    navigator.resize(480, 860);
    navigator.show();
    if (!QTest::qWaitForWindowExposed(&navigator))
        return 1;

    auto* exportScreen = new ExportScreen(context.app());
    navigator.push(exportScreen);
    saveScreenshot(navigator, dir, QStringLiteral("export.png"));
    // Started directly instead of through a button; the export runs on while the wait below keeps
    // the event loop turning.
    exportScreen->_exportToCSV(QStringLiteral("Anytone"));
    // The outcome is on the screen once its notice has taken the place of the "One moment" one.
    if (!QTest::qWaitFor([&] {
            return NoticeQueue::of(&navigator).currentText().contains(QLatin1String("exported successfully"));
        }))
        return 1;
    saveScreenshot(navigator, dir, QStringLiteral("export_done.png"));
    navigator.pop();

    // A choice of users made: the cards name it, and the dialog counts it, at phone and desktop width.
    saveExportFilter(context.preferences(),
                     {{"Netherlands", "Germany"}, {"100", "1010"}, true, "1000512", 500});
    // Each width gets a screen of its own, created after the resize, so nothing laid out for the
    // other width carries over.
    for (const int width : {412, 1280}) {
        navigator.resize(width, 860);
        auto* filtered = new ExportScreen(context.app());
        navigator.push(filtered);
        saveScreenshot(navigator, dir, QStringLiteral("export_filtered_%1.png").arg(width));
        // The click returns while the dialog is still open, which is why the dialog can be looked
        // up and grabbed right after it.
        QTest::mouseClick(filtered->findChild<QPushButton*>(QStringLiteral("chooseUsersButton")),
                          Qt::LeftButton);
        auto* dialog = filtered->findChild<ExportFilterDialog*>();
        // Stays null when the click opened no dialog, so the check below ends the run in place of
        // a null access.
        auto* count = dialog ? dialog->findChild<QLabel*>(QStringLiteral("selectedUsers")) : nullptr;
        if (!count || !QTest::qWaitFor([&] { return count->text().endsWith(QStringLiteral("selected")); }))
            return 1;
        QTest::qWait(100);
        dialog->grab().save(QDir(dir).filePath(QStringLiteral("export_filter_dialog_%1.png").arg(width)));
        auto* prefixes = dialog->findChild<QLineEdit*>(QStringLiteral("prefixField"));
        // Typed behind the prefixes already chosen; 20x is not a number, so the field now holds an
        // entry to complain about.
        QTest::keyClicks(prefixes, QStringLiteral(", 20x"));
        QCoreApplication::processEvents();
        dialog->grab().save(QDir(dir).filePath(QStringLiteral("export_filter_problem_%1.png").arg(width)));
        dialog->reject();
        navigator.pop();
    }
    saveExportFilter(context.preferences(), {});
    navigator.resize(480, 860);

    auto* counts = new CountScreen;
    navigator.push(counts);
    // Has to come before the wait, as the loading state is gone once the counts are in.
    saveScreenshot(navigator, dir, QStringLiteral("count_loading.png"));
    if (!QTest::qWaitFor([&] { return !counts->isLoading(); }))
        return 1;
    saveScreenshot(navigator, dir, QStringLiteral("count.png"));
    // The first sort by a column is ascending and the second turns it round, so the descending
    // picture takes two calls.
    counts->_sortData(CountrySortColumn::UserCount);
    counts->_sortData(CountrySortColumn::UserCount);
    saveScreenshot(navigator, dir, QStringLiteral("count_users_desc.png"));
    navigator.pop();

    navigator.resize(400, 560);
    auto* small = new CountScreen;
    navigator.push(small);
    if (!QTest::qWaitFor([&] { return !small->isLoading(); }))
        return 1;
    saveScreenshot(navigator, dir, QStringLiteral("count_small_window.png"));
    navigator.pop();

    // A database without the table: the screen says so instead of turning for ever.
    SQLite::Database(DatabaseHelper::instance().databasePath().toStdString(), SQLite::OPEN_READWRITE)
        .exec("DROP TABLE radioid");
    // A new screen is needed because each one reads the counts for itself. Loading ends on failure
    // too, so the same wait serves here.
    auto* failing = new CountScreen;
    navigator.push(failing);
    if (!QTest::qWaitFor([&] { return !failing->isLoading(); }))
        return 1;
    saveScreenshot(navigator, dir, QStringLiteral("count_failed.png"));
    return 0;
}
