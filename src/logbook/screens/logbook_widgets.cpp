#include "logbook/screens/logbook_widgets.h"

#include "ui/app_theme.h"
#include "ui/busy_spinner.h"
#include "ui/card.h"
#include "ui/material_icons.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace LogbookWidgets {

Card* formCard(QVBoxLayout*& content)
{
    auto* card = new Card(12, 4, QMargins(0, 0, 0, 16));
    content = new QVBoxLayout(card);
    content->setContentsMargins(16, 16, 16, 16);
    content->setSpacing(12);
    return card;
}

QPushButton* actionButton(const QString& objectName, const QString& text, const QString& icon,
                          const QColor& colour)
{
    auto* button = new QPushButton(MaterialIcons::icon(icon, Qt::white, 20), text);
    button->setObjectName(objectName);
    button->setFixedHeight(48);
    button->setFont(AppTheme::font(15, true));
    button->setIconSize(QSize(20, 20));
    button->setCursor(Qt::PointingHandCursor);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: "
                       "8px; padding: 0 12px; }"
                       "QPushButton:hover { background: %2; }"
                       "QPushButton:pressed { background: %3; }"
                       "QPushButton:focus { border: 2px solid rgba(0, 0, 0, 70); }")
            .arg(colour.name(), colour.lighter(110).name(), colour.darker(115).name()));
    return button;
}

QLabel* stateMessage(const QString& objectName, const QColor& colour)
{
    auto* label = new QLabel;
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setFont(AppTheme::font(16));
    label->setContentsMargins(16, 16, 16, 16);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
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
