#include "info/app_info.h"
#include "logbook/logbook_data.h"
#include "platform/app_config.h"
#include "platform/app_context.h"
#include "platform/http_client.h"
#include "platform/launch_options.h"
#include "platform/preferences.h"
#include "radiodb/database_helper.h"
#include "shell/first_frame_report.h"
#include "shell/my_app.h"
#include "shell/startup.h"
#include "ui/desktop_file_picker.h"
#include "ui/desktop_share_sheet.h"
#include "ui/desktop_url_launcher.h"
#include "ui/message_dialog.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <cstdio>
#include <cstring>

namespace {

void nameTheApplication()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Vornalix"));
    QCoreApplication::setApplicationName(QStringLiteral("Vornalix"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VORNALIX_VERSION));
}

void describeOptions(QCommandLineParser& parser)
{
    parser.setApplicationDescription(
        QStringLiteral("Vornalix: radio directories, maps and logbook for radio amateurs."));
    parser.addHelpOption();
    parser.addVersionOption();
    LaunchOptions::addTo(parser);
}

// --help and --version only print, so they must work where no window can open (a terminal
// without a display, a package check): they are answered before the GUI starts.
bool asksOnlyForText(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0)
            return false;
        for (const char* option : {"-h", "--help", "--help-all", "-v", "--version"}) {
            if (std::strcmp(argv[i], option) == 0)
                return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    if (asksOnlyForText(argc, argv)) {
        QCoreApplication app(argc, argv);
        nameTheApplication();
        QCommandLineParser parser;
        describeOptions(parser);
        if (parser.parse(app.arguments()) && parser.isSet(QStringLiteral("version"))) {
            std::fputs(qPrintable(AppInfo::versionNotice(QStringLiteral("vornalix")) + QLatin1Char('\n')),
                       stdout);
            return 0;
        }
        parser.process(app); // prints the help or the option error and ends the process
        return 0;
    }

    // A sound that cannot be played (no audio server, no decoder) leaves the app silent by design;
    // the media framework's own complaints about it would only be noise on the terminal.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.multimedia*.warning=false"));
    QApplication app(argc, argv);
    nameTheApplication();
    // The window manager finds the desktop entry, and with it the name and icon, by this id.
    QGuiApplication::setDesktopFileName(QStringLiteral(VORNALIX_APP_ID));
    // The installed icon theme's icon, else the copy built in (a run from the build tree).
    QGuiApplication::setWindowIcon(
        QIcon::fromTheme(QStringLiteral(VORNALIX_APP_ID), QIcon(QStringLiteral(":/icons/app.png"))));
    MyApp::applyTheme(app);

    QCommandLineParser parser;
    describeOptions(parser);
    parser.process(app);
    const LaunchOptions options = LaunchOptions::resolve(parser);

    AppConfig config = AppConfig::defaults();
    if (!options.configFile.isEmpty()) {
        // A bad settings file must not keep the app from starting: the settings it could read
        // apply, the compiled-in values stand for the rest.
        QString error;
        if (!config.loadIni(options.configFile, &error))
            std::fprintf(stderr, "vornalix: %s\n", qPrintable(error));
    }

    AppContext context(config, options.documentsDir(),
                       std::make_unique<Preferences>(options.preferencesFile()),
                       std::make_unique<DesktopUrlLauncher>());
    // Map tiles are kept between runs where the platform keeps what can be fetched again.
    const QString cacheDir = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (!cacheDir.isEmpty())
        context.http().setTileCache(cacheDir + QStringLiteral("/tiles"));
    const QString packagedDatabase = packagedDatabasePath();
    QString installProblem;
    const InstallResult installed = installPackagedDatabase(
        packagedDatabase, context.documentPath(QLatin1String(DatabaseHelper::kFileName)), &installProblem);
    // The store tries the install again whenever it opens the missing file, so once there is
    // room the packaged database arrives without an empty one in its way.
    DatabaseHelper::configure(context, packagedDatabase);
    LogbookData::configure(context);

    int code = 0;
    {
        MyApp window(context, readFoundEasterEggs(context.preferences()));
        context.setShareSheet(std::make_unique<DesktopShareSheet>(&window));
        context.setFilePicker(std::make_unique<DesktopFilePicker>(&window));
        FirstFrameReport::watch(&window);
        window.show();
        if (installed == InstallResult::Failed)
            showMessage(&window, QStringLiteral("Database"), installFailureMessage(installProblem),
                        QStringLiteral("OK"));
        code = app.exec();
    }
    LogbookData::resetInstance();
    DatabaseHelper::resetInstance();
    return code;
}
