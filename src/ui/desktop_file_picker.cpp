#include "ui/desktop_file_picker.h"

#include <QApplication>
#include <QFileDialog>
#include <QPromise>
#include <QStandardPaths>
#include <memory>

DesktopFilePicker::DesktopFilePicker(QWidget* window)
    : m_window(window)
{
}

QFuture<QString> DesktopFilePicker::openFile(const QString& title, const QString& filter)
{
    auto promise = std::make_shared<QPromise<QString>>();
    promise->start();
    QFuture<QString> future = promise->future();
    QWidget* parent = m_window ? m_window.data() : QApplication::activeWindow();
    auto* dialog = new QFileDialog(parent, title,
                                   QStandardPaths::writableLocation(QStandardPaths::HomeLocation), filter);
    dialog->setObjectName(QStringLiteral("openFileDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    // A chosen file is followed by the dialog's going, and a future takes one answer only: the
    // first one stands.
    const auto answer = [promise](const QString& path) {
        if (promise->future().isFinished())
            return;
        promise->addResult(path);
        promise->finish();
    };
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog, answer);
    // Closed without a choice (Cancel, Escape, or with the window it belongs to): no file.
    QObject::connect(dialog, &QObject::destroyed, dialog, [answer] { answer(QString()); });
    dialog->open();
    return future;
}
