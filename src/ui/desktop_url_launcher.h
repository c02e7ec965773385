#pragma once

#include "platform/url_launcher.h"

// Hands addresses to the desktop's browser or mail program.
class DesktopUrlLauncher final : public UrlLauncher {
protected:
    bool platformCanOpen(const QUrl& url) const override;
    bool platformOpen(const QUrl& url) override;
};
