#pragma once

#include <QUrl>

// Opens an address in another application (browser, mail). Only web and mail addresses are ever
// handed on: an address from outside (a news item, a map entry) must not start arbitrary handlers.
class UrlLauncher {
public:
    virtual ~UrlLauncher() = default;

    // True when the address is of an allowed kind and the platform has an application for it.
    bool canLaunch(const QUrl& url) const;
    // Opens the address when it can be opened; false otherwise.
    bool launch(const QUrl& url);

    static bool isAllowedScheme(const QUrl& url);

protected:
    virtual bool platformCanOpen(const QUrl& url) const = 0;
    virtual bool platformOpen(const QUrl& url) = 0;
};

// For places without a desktop (the command-line companion): nothing can be opened.
class NoUrlLauncher final : public UrlLauncher {
protected:
    bool platformCanOpen(const QUrl&) const override { return false; }
    bool platformOpen(const QUrl&) override { return false; }
};
