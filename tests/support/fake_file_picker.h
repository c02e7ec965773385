#pragma once

#include "platform/file_picker.h"

#include <QList>

// Answers every request with the path set (empty: the user chose none), and records the requests.
class FakeFilePicker final : public FilePicker {
public:
    struct Request {
        QString title;
        QString filter;
    };
    QList<Request> requests;
    QString chosenPath;

    QFuture<QString> openFile(const QString& title, const QString& filter) override
    {
        requests.append({title, filter});
        return QtFuture::makeReadyFuture(chosenPath);
    }
};
