/*
 * Builds the platform services once and owns them until it is destroyed, along with the documents
 * folder that it creates at the start. The share sheet and file picker begin as versions that do
 * nothing and can be swapped later.
 */
#include "platform/app_context.h"

#include "platform/file_picker.h"
#include "platform/http_client.h"
#include "platform/preferences.h"
#include "platform/share_sheet.h"
#include "platform/url_launcher.h"

#include <QDir>

// m_config is declared before m_http, so it is filled by the time HttpClient reads it; the config
// parameter has been moved from by then.
AppContext::AppContext(AppConfig config, QString documentsDir, std::unique_ptr<Preferences> preferences,
                       std::unique_ptr<UrlLauncher> urlLauncher)
    : m_config(std::move(config))
    , m_documentsDir(std::move(documentsDir))
    , m_preferences(std::move(preferences))
    , m_http(std::make_unique<HttpClient>(m_config))
    , m_urlLauncher(std::move(urlLauncher))
    , m_shareSheet(std::make_unique<NoShareSheet>())
    , m_filePicker(std::make_unique<NoFilePicker>())
{
    QDir().mkpath(m_documentsDir);
}

AppContext::~AppContext() = default;

QString AppContext::documentPath(const QString& fileName) const
{
    return QDir(m_documentsDir).filePath(fileName);
}

void AppContext::setShareSheet(std::unique_ptr<ShareSheet> shareSheet)
{
    m_shareSheet = std::move(shareSheet);
}

void AppContext::setFilePicker(std::unique_ptr<FilePicker> filePicker)
{
    m_filePicker = std::move(filePicker);
}
