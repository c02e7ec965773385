#pragma once

#include "platform/share_sheet.h"

#include <QPointer>
#include <QWidget>

// Sharing on the desktop: a dialog over the app's window that names the file and shows the text,
// with "Open Folder", "Copy Path" and "Save a Copy…". Sharing completes when the dialog closes.
class DesktopShareSheet final : public ShareSheet {
public:
    // The dialog opens over this window (the active window when none is given or it is gone).
    explicit DesktopShareSheet(QWidget* window = nullptr);

    QFuture<void> share(const QString& filePath, const QString& text) override;

private:
    QPointer<QWidget> m_window;
};
