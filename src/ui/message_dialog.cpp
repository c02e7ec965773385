#include "ui/message_dialog.h"

#include <QMessageBox>
#include <QPushButton>

void showMessage(QWidget* parent, const QString& title, const QString& text, const QString& buttonText,
                 std::function<void()> onClosed)
{
    auto* dialog = new QMessageBox(QMessageBox::NoIcon, title, text, QMessageBox::NoButton, parent);
    dialog->setObjectName(QStringLiteral("messageDialog"));
    // The text may be a server's own words: shown as they are, never as markup.
    dialog->setTextFormat(Qt::PlainText);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton* button = dialog->addButton(buttonText, QMessageBox::AcceptRole);
    button->setObjectName(QStringLiteral("messageDialogButton"));
    dialog->setDefaultButton(button);
    dialog->setEscapeButton(button);
    if (onClosed)
        QObject::connect(dialog, &QDialog::finished, parent,
                         [onClosed = std::move(onClosed)] { onClosed(); });
    dialog->open();
}
