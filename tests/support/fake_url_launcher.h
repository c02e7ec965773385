#pragma once

#include "platform/url_launcher.h"

#include <QList>

// Records the addresses the app opens instead of starting a browser.
class FakeUrlLauncher final : public UrlLauncher {
public:
    bool platformAnswer = true;
    QList<QUrl> opened;

protected:
    bool platformCanOpen(const QUrl&) const override { return platformAnswer; }
    bool platformOpen(const QUrl& url) override
    {
        opened << url;
        return true;
    }
};
