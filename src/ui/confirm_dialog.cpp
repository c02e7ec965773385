/*
 * Builds a message box on the heap, opens it and returns at once; the answer comes later through
 * the click of the confirming button.
 */
#include "ui/confirm_dialog.h"

#include <QMessageBox>
#include <QPushButton>

void askToConfirm(QWidget* parent, const QString& title, const QString& text, const QString& confirmText,
                  std::function<void()> onConfirm)
{
    auto* dialog = new QMessageBox(QMessageBox::NoIcon, title, text, QMessageBox::NoButton, parent);
    dialog->setObjectName(QStringLiteral("confirmDialog"));
    // Plain text keeps markup in the question from being interpreted.
    dialog->setTextFormat(Qt::PlainText);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton* cancel = dialog->addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    QPushButton* confirm = dialog->addButton(confirmText, QMessageBox::AcceptRole);
    cancel->setObjectName(QStringLiteral("confirmCancel"));
    confirm->setObjectName(QStringLiteral("confirmAccept"));
    dialog->setDefaultButton(cancel);
    dialog->setEscapeButton(cancel);
    // With parent as the connection's context, onConfirm cannot run once parent is gone; the
    // connection needs a parent that is not null.
    QObject::connect(confirm, &QPushButton::clicked, parent,
                     [onConfirm = std::move(onConfirm)] { onConfirm(); });
    dialog->open();
}
