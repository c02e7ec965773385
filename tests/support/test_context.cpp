/*
 * Builds a complete AppContext for one test, with its service addresses on a local FixtureServer,
 * its files under m_dir and fakes in place of the platform's launcher, share sheet and file
 * picker. The server comes first because the configuration needs its port. The two singletons are
 * configured last, from the finished context, and reset before it goes.
 */
#include "support/test_context.h"

#include "logbook/logbook_data.h"
#include "platform/preferences.h"
#include "radiodb/database_helper.h"

#include <QDir>

AppConfig TestContext::configFor(const FixtureServer& server)
{
    AppConfig config = AppConfig::defaults();
    config.dataRepoRawBase = server.url(QStringLiteral("repo/"));
    config.dataRepoPage = server.url(QStringLiteral("page"));
    config.codeHostApiBase = server.url(QStringLiteral("api/"));
    config.makerServiceBase = server.url(QStringLiteral("service/"));
    config.qrzLookupBase = server.url(QStringLiteral("qrz/"));
    config.storePageUrl = server.url(QStringLiteral("store"));
    config.hoselineUrl = server.url(QStringLiteral("hoseline"));
    // The braces pass through url() untouched and are left for the map code to fill in.
    config.mapTileUrlTemplate = server.url(QStringLiteral("tiles/{s}/{z}/{x}/{y}.png"));
    return config;
}

TestContext::TestContext()
    : TestContext(QList<QPair<QString, QString>>())
{
}

TestContext::TestContext(const QList<QPair<QString, QString>>& settings)
    : m_server(std::make_unique<FixtureServer>())
{
    AppConfig config = configFor(*m_server);
    // Applied after the fixture addresses, so a test's setting wins over them. An unknown key ends
    // the run, which keeps a misspelt one from going unnoticed.
    for (const auto& [key, value] : settings) {
        if (!config.setValue(key, value))
            qFatal("no setting %s", qPrintable(key));
    }
    auto launcher = std::make_unique<FakeUrlLauncher>();
    // The plain pointer is taken before ownership moves to the context, so tests can still reach
    // the fake.
    m_launcher = launcher.get();
    m_app = std::make_unique<AppContext>(
        std::move(config), QDir(m_dir.path()).filePath(QStringLiteral("documents")),
        std::make_unique<Preferences>(preferencesFile()), std::move(launcher));
    auto shareSheet = std::make_unique<FakeShareSheet>();
    m_shareSheet = shareSheet.get();
    m_app->setShareSheet(std::move(shareSheet));
    auto filePicker = std::make_unique<FakeFilePicker>();
    m_filePicker = filePicker.get();
    m_app->setFilePicker(std::move(filePicker));
    DatabaseHelper::configure(*m_app);
    LogbookData::configure(*m_app);
}

TestContext::~TestContext()
{
    // Reset in the reverse of the order they were configured, while m_app still exists, so the
    // next test starts without this one's instances.
    LogbookData::resetInstance();
    DatabaseHelper::resetInstance();
}

Preferences& TestContext::preferences()
{
    return m_app->preferences();
}

QString TestContext::documentsDir() const
{
    return m_app->documentsDir();
}

QString TestContext::documentPath(const QString& name) const
{
    return m_app->documentPath(name);
}

QString TestContext::preferencesFile() const
{
    return QDir(m_dir.path()).filePath(QStringLiteral("preferences.ini"));
}
