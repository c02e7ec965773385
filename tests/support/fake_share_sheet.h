#pragma once

#include "platform/share_sheet.h"

#include <QList>

// Records what the app shares; completes at once.
class FakeShareSheet final : public ShareSheet {
public:
    struct Shared {
        QString filePath;
        QString text;
    };
    QList<Shared> shared;

    QFuture<void> share(const QString& filePath, const QString& text) override
    {
        shared.append({filePath, text});
        return QtFuture::makeReadyFuture();
    }
};
