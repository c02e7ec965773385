#pragma once

#include "platform/app_context.h"
#include "support/fake_file_picker.h"
#include "support/fake_share_sheet.h"
#include "support/fake_url_launcher.h"
#include "support/fixture_server.h"

#include <QTemporaryDir>
#include <memory>

class Preferences;

// What a test runs against: a fresh documents directory and preferences file, every address
// setting pointing at a local fixture server, fakes for the services that would leave the process,
// and the shared radio database store bound to that directory.
class TestContext {
public:
    TestContext();
    // With some settings changed from the context's own, as an INI file changes them.
    explicit TestContext(const QList<QPair<QString, QString>>& settings);
    ~TestContext();

    AppContext& app() { return *m_app; }
    FixtureServer& server() { return *m_server; }
    FakeUrlLauncher& launcher() { return *m_launcher; }
    FakeShareSheet& shareSheet() { return *m_shareSheet; }
    FakeFilePicker& filePicker() { return *m_filePicker; }
    Preferences& preferences();

    QString documentsDir() const;
    QString documentPath(const QString& name) const;
    QString preferencesFile() const;

    // The configuration the context was made with: each address is the server's URL plus a path
    // naming the setting ("repo/", "qrz/", …).
    static AppConfig configFor(const FixtureServer& server);

private:
    QTemporaryDir m_dir;
    std::unique_ptr<FixtureServer> m_server;
    FakeUrlLauncher* m_launcher;
    FakeShareSheet* m_shareSheet;
    FakeFilePicker* m_filePicker;
    std::unique_ptr<AppContext> m_app;
};
