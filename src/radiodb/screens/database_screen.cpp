/*
 * Builds the menu page of the radio database and runs what its cards start: a replacement of the
 * database file, the two table screens and a connection test. A download is handed to the
 * maintenance service, whose stage signal brings the first notices and whose future, passed to
 * _replaceDatabaseFile, brings the closing ones. The continuations are bound to the page, so none
 * of them runs once it is destroyed.
 */
#include "radiodb/screens/database_screen.h"

#include "foxhunt/foxhunt_rules.h"
#include "foxhunt/screens/reward_screens.h"
#include "platform/app_context.h"
#include "platform/http_client.h"
#include "radiodb/database_helper.h"
#include "radiodb/download_errors.h"
#include "radiodb/radio_database_maintenance.h"
#include "radiodb/screens/databasemaint2_screen.h"
#include "radiodb/screens/databasemaint_screen.h"
#include "ui/navigator.h"
#include "ui/pause.h"

// The maintenance service is a child of the page and ends with it. The context and the navigator
// are kept as references and must outlive the page.
DatabaseScreen::DatabaseScreen(AppContext& context, Navigator& navigator, QWidget* parent)
    : MenuScreen(QStringLiteral("Database Settings"), BackArrow::Shown, parent)
    , m_context(context)
    , m_navigator(navigator)
    , m_maintenance(new RadioDatabaseMaintenance(context, DatabaseHelper::instance(), this))
{
    setObjectName(QStringLiteral("databaseScreen"));
    connect(m_maintenance, &RadioDatabaseMaintenance::downloadStageStarted, this,
            &DatabaseScreen::_showDownloadStage);
    addCard(QStringLiteral("download"), QStringLiteral("Update Database"),
            QStringLiteral("Download latest Database from github."), [this] { _downloadDatabase(); });
    addCard(QStringLiteral("autorenew"), QStringLiteral("Database Maintenance"),
            QStringLiteral("Update Database Tables."),
            [this] { m_navigator.push(new DatabaseMaintScreen(m_context, m_navigator)); });
    addCard(QStringLiteral("delete"), QStringLiteral("Database Maintenance"),
            QStringLiteral("Clear Database Tables."),
            [this] { m_navigator.push(new DatabaseMaint2Screen(m_context)); });
    addCard(QStringLiteral("network_check"), QStringLiteral("Test Network Connection"),
            QStringLiteral("Test your Network Connection to Github."), [this] { _testNetworkConnection(); });
}

void DatabaseScreen::_downloadDatabase()
{
    _replaceDatabaseFile(m_maintenance->downloadDatabase());
}

void DatabaseScreen::_showDownloadStage(DatabaseDownloader::Stage stage)
{
    // Any stage other than Downloading falls through to the two notices below, so a stage added to
    // the enum would show them as well.
    if (stage == DatabaseDownloader::Stage::Downloading) {
        notify(QStringLiteral("Downloading new Database"));
        return;
    }
    notify(QStringLiteral("Saving new Database"));
    notify(QStringLiteral("Replace old Database"));
}

// A step that returns a pause gives a future inside a future, and unwrap flattens it so that the
// next step waits until the pause is over. An exception skips the remaining then steps and goes to
// the first onFailed whose type fits. The empty handler takes whatever is left and must stay last.
// With a pause of 1000 ms, the first success notice comes about one second after the file is in
// place and the second about one second later.
void DatabaseScreen::_replaceDatabaseFile(QFuture<void> installed)
{
    // The live database stays in use until the download has been checked. A second download
    // and a refused file are told apart; a failed transfer ends the run silently.
    installed.then(this, [this] { return pause(this, m_pauseMs); })
        .unwrap()
        .then(this,
              [this] {
                  notify(QStringLiteral("New Database installed successful!"));
                  // Does not hold up the chain: the pause and the last notice follow whether or
                  // not an egg is due.
                  _checkForEasterEggs();
                  return pause(this, m_pauseMs);
              })
        .unwrap()
        .then(this, [this] { notify(QStringLiteral("Database successfully updated."), 1000); })
        .onFailed(this,
                  [this](const DownloadBusyError&) {
                      notify(QStringLiteral("A database download is already running."));
                  })
        .onFailed(this,
                  [this](const DatabaseRefusedError&) {
                      notify(QStringLiteral(
                          "The downloaded file is not a valid database; the current one is kept."));
                  })
        .onFailed(this, [] {});
}

void DatabaseScreen::_checkForEasterEggs()
{
    // Reached only after the download's future has succeeded, by which time the service has
    // recorded the change.
    if (Foxhunt::isDatabaseUpdateEggDue(m_context.preferences()))
        openRewardScreen(Foxhunt::Egg::DatabaseUpdate, m_context, m_navigator);
}

void DatabaseScreen::_testNetworkConnection()
{
    // An ordinary GET of the repository's page, whose body is not looked at: only the outcome of
    // the request counts.
    m_context.http()
        .get(QUrl(m_context.config().dataRepoPage))
        .then(this, [this](const HttpResponse& response) {
            // A refusal with status 404 reads "Network test failed: 404". Without any answer there
            // is no status, so the transport's error text takes its place.
            if (response.isOk())
                notify(QStringLiteral("Network test successful!"));
            else
                notify(QStringLiteral("Network test failed: ") +
                       (response.answered() ? QString::number(response.status) : response.transportError));
        });
}
