#pragma once

#include <QFuture>
#include <QString>

// Hands one file with an accompanying text to the platform's sharing (a dialog on desktop).
// The future completes when the user is done with it.
class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    virtual QFuture<void> share(const QString& filePath, const QString& text) = 0;
};

// For places without a desktop: sharing completes at once and does nothing.
class NoShareSheet final : public ShareSheet {
public:
    QFuture<void> share(const QString&, const QString&) override { return QtFuture::makeReadyFuture(); }
};
