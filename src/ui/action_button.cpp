#include "ui/action_button.h"

#include "ui/app_theme.h"
#include "ui/material_icons.h"

#include <QPushButton>

QPushButton* actionButton(const QString& objectName, const QString& text, const QString& icon,
                          const QColor& colour, int height, const QColor& textColour)
{
    auto* button = new QPushButton(MaterialIcons::icon(icon, textColour, 20), text);
    button->setObjectName(objectName);
    button->setFixedHeight(height);
    button->setFont(AppTheme::font(15, true));
    button->setIconSize(QSize(20, 20));
    button->setCursor(Qt::PointingHandCursor);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: %4; border: none; border-radius: "
                       "8px; padding: 0 12px; }"
                       "QPushButton:hover { background: %2; }"
                       "QPushButton:pressed { background: %3; }"
                       "QPushButton:focus { border: 2px solid rgba(0, 0, 0, 70); }")
            .arg(colour.name(), colour.lighter(110).name(), colour.darker(115).name(), textColour.name()));
    return button;
}
