/*
 * Both functions take a plain-text message box from one helper, add their own buttons and show it
 * with open(), which returns at once. The answer comes later through a callback tied to parent, so
 * code that depends on it belongs in that callback and not after the call.
 */
#include "ui/message_dialog.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

// A dialog that deletes itself once closed. The text may be a server's own words: it is shown as
// it is, never as markup.
QMessageBox* plainTextDialog(QWidget* parent, const QString& title, const QString& text, const QString& name)
{
    auto* dialog = new QMessageBox(QMessageBox::NoIcon, title, text, QMessageBox::NoButton, parent);
    dialog->setObjectName(name);
    dialog->setTextFormat(Qt::PlainText);
    // The box is freed after it closes, so no caller may keep the pointer beyond that.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    return dialog;
}

} // namespace

void showMessage(QWidget* parent, const QString& title, const QString& text, const QString& buttonText,
                 std::function<void()> onClosed)
{
    QMessageBox* dialog = plainTextDialog(parent, title, text, QStringLiteral("messageDialog"));
    QPushButton* button = dialog->addButton(buttonText, QMessageBox::AcceptRole);
    button->setObjectName(QStringLiteral("messageDialogButton"));
    dialog->setDefaultButton(button);
    dialog->setEscapeButton(button);
    // The parent is the context of this connection: it must not be null if onClosed is to run.
    if (onClosed)
        QObject::connect(dialog, &QDialog::finished, parent,
                         [onClosed = std::move(onClosed)] { onClosed(); });
    dialog->open();
}

void askToConfirm(QWidget* parent, const QString& title, const QString& text, const QString& confirmText,
                  std::function<void()> onConfirm)
{
    QMessageBox* dialog = plainTextDialog(parent, title, text, QStringLiteral("confirmDialog"));
    QPushButton* cancel = dialog->addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    QPushButton* confirm = dialog->addButton(confirmText, QMessageBox::AcceptRole);
    cancel->setObjectName(QStringLiteral("confirmCancel"));
    confirm->setObjectName(QStringLiteral("confirmAccept"));
    // Cancel is both the default and the escape button, so Enter pressed straight away declines as
    // Escape does.
    dialog->setDefaultButton(cancel);
    dialog->setEscapeButton(cancel);
    // Tied to this button's click rather than to finished, which other ways of closing emit too.
    QObject::connect(confirm, &QPushButton::clicked, parent,
                     [onConfirm = std::move(onConfirm)] { onConfirm(); });
    dialog->open();
}
