#pragma once

#include <QFuture>
#include <QString>

// Lets the user choose a file to open with the platform's own file dialog. The future carries the
// chosen path, or an empty one when the user chose none.
class FilePicker {
public:
    virtual ~FilePicker() = default;
    // title: the dialog's title; filter: the kinds of file offered, as "ADIF files (*.adi *.adif)".
    virtual QFuture<QString> openFile(const QString& title, const QString& filter) = 0;
};

// For places without a desktop: no file is ever chosen.
class NoFilePicker final : public FilePicker {
public:
    QFuture<QString> openFile(const QString&, const QString&) override
    {
        return QtFuture::makeReadyFuture(QString());
    }
};
