/*
 * Tests an address's scheme and parts before a platform hook sees it; launch() runs canLaunch()
 * itself.
 */
#include "platform/url_launcher.h"

bool UrlLauncher::isAllowedScheme(const QUrl& url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    // A mail address has no host; its recipient is in the path.
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

bool UrlLauncher::canLaunch(const QUrl& url) const
{
    return isAllowedScheme(url) && platformCanOpen(url);
}

bool UrlLauncher::launch(const QUrl& url)
{
    return canLaunch(url) && platformOpen(url);
}
