#pragma once

#include "platform/app_config.h"

#include <QString>
#include <memory>

class FilePicker;
class HttpClient;
class Preferences;
class ShareSheet;
class UrlLauncher;

// Everything a screen or a command needs from the platform, made once at start and handed down.
// Services that tests replace are interfaces; the context owns whatever it is given.
class AppContext {
public:
    AppContext(AppConfig config, QString documentsDir, std::unique_ptr<Preferences> preferences,
               std::unique_ptr<UrlLauncher> urlLauncher);
    ~AppContext();
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    const AppConfig& config() const { return m_config; }
    // The application-documents directory, created when missing.
    const QString& documentsDir() const { return m_documentsDir; }
    QString documentPath(const QString& fileName) const;

    Preferences& preferences() const { return *m_preferences; }
    HttpClient& http() const { return *m_http; }
    UrlLauncher& urlLauncher() const { return *m_urlLauncher; }
    ShareSheet& shareSheet() const { return *m_shareSheet; }
    FilePicker& filePicker() const { return *m_filePicker; }

    // Platform services that only the app has; the defaults do nothing (command line).
    void setShareSheet(std::unique_ptr<ShareSheet> shareSheet);
    void setFilePicker(std::unique_ptr<FilePicker> filePicker);

private:
    AppConfig m_config;
    QString m_documentsDir;
    std::unique_ptr<Preferences> m_preferences;
    std::unique_ptr<HttpClient> m_http;
    std::unique_ptr<UrlLauncher> m_urlLauncher;
    std::unique_ptr<ShareSheet> m_shareSheet;
    std::unique_ptr<FilePicker> m_filePicker;
};
