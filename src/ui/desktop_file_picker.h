#pragma once

#include "platform/file_picker.h"

#include <QPointer>
#include <QWidget>

// Choosing a file on the desktop: the platform's open dialog, window-modal over the app's window,
// so that the app keeps drawing while it is open.
class DesktopFilePicker final : public FilePicker {
public:
    // The dialog opens over this window (the active window when none is given or it is gone).
    explicit DesktopFilePicker(QWidget* window = nullptr);

    QFuture<QString> openFile(const QString& title, const QString& filter) override;

private:
    QPointer<QWidget> m_window;
};
