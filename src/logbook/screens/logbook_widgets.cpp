#include "logbook/screens/logbook_widgets.h"

#include "ui/app_theme.h"
#include "ui/busy_spinner.h"
#include "ui/plain_label.h"
#include "ui/text_colour.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace LogbookWidgets {

QLabel* stateMessage(const QString& objectName, const QColor& colour)
{
    auto* label = plainLabel();
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setFont(AppTheme::font(16));
    label->setContentsMargins(16, 16, 16, 16);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    setTextColour(label, colour);
    return label;
}

QWidget* spinner()
{
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("loadingSpinner"));
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(new BusySpinner, 0, Qt::AlignCenter);
    return box;
}

void askToConfirm(QWidget* parent, const QString& title, const QString& text, const QString& confirmText,
                  std::function<void()> onConfirm)
{
    auto* dialog = new QMessageBox(QMessageBox::NoIcon, title, text, QMessageBox::NoButton, parent);
    dialog->setObjectName(QStringLiteral("confirmDialog"));
    dialog->setTextFormat(Qt::PlainText);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton* cancel = dialog->addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    QPushButton* confirm = dialog->addButton(confirmText, QMessageBox::AcceptRole);
    cancel->setObjectName(QStringLiteral("confirmCancel"));
    confirm->setObjectName(QStringLiteral("confirmAccept"));
    dialog->setDefaultButton(cancel);
    dialog->setEscapeButton(cancel);
    QObject::connect(confirm, &QPushButton::clicked, parent,
                     [onConfirm = std::move(onConfirm)] { onConfirm(); });
    dialog->open();
}

} // namespace LogbookWidgets
