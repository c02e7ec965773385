#include "ui/desktop_share_sheet.h"

#include "ui/share_sheet_dialog.h"

#include <QApplication>
#include <QPromise>
#include <memory>

DesktopShareSheet::DesktopShareSheet(QWidget* window)
    : m_window(window)
{
}

QFuture<void> DesktopShareSheet::share(const QString& filePath, const QString& text)
{
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QFuture<void> future = promise->future();
    QWidget* parent = m_window ? m_window.data() : QApplication::activeWindow();
    auto* dialog = new ShareSheetDialog(filePath, text, parent);
    // Done when the dialog goes, whether closed by the user or with the window it belongs to.
    QObject::connect(dialog, &QObject::destroyed, dialog, [promise] { promise->finish(); });
    dialog->open();
    return future;
}
