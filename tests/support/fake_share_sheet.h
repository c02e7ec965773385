#pragma once

#include "platform/share_sheet.h"

#include <QList>
#include <QPromise>
#include <stdexcept>

// Records what the app shares; completes at once, or fails with the failure text when one is set.
class FakeShareSheet final : public ShareSheet {
public:
    struct Shared {
        QString filePath;
        QString text;
    };
    QList<Shared> shared;
    QString failure;

    QFuture<void> share(const QString& filePath, const QString& text) override
    {
        if (failure.isEmpty()) {
            shared.append({filePath, text});
            return QtFuture::makeReadyFuture();
        }
        QPromise<void> promise;
        promise.start();
        promise.setException(std::make_exception_ptr(std::runtime_error(failure.toStdString())));
        promise.finish();
        return promise.future();
    }
};
