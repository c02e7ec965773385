#include "ui/desktop_url_launcher.h"

#include <QDesktopServices>

bool DesktopUrlLauncher::platformCanOpen(const QUrl&) const
{
    // Desktops do not say beforehand whether a handler exists; every desktop the app runs on has
    // a browser, and openUrl() reports the rare one without.
    return true;
}

bool DesktopUrlLauncher::platformOpen(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}
