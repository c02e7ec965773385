/*
 * Draws a combo box as plain title text with an arrow, without the style's own frame. The size
 * hint and the painting share the same padding and arrow size, so the two must change together. A
 * change of the chosen entry makes the layout ask for the size again.
 */
#include "ui/title_drop_down.h"

#include "ui/app_theme.h"
#include "ui/material_icons.h"

#include <QAbstractItemView>
#include <QPainter>

namespace {
constexpr int kArrowSize = 20;
constexpr int kPadding = 6;
} // namespace

TitleDropDown::TitleDropDown(QWidget* parent)
    : QComboBox(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFont(AppTheme::font(14));
    setMaxVisibleItems(15);
    view()->setStyleSheet(QStringLiteral("color: #212121; background: white;"));
    connect(this, &QComboBox::currentIndexChanged, this, &QWidget::updateGeometry);
}

QSize TitleDropDown::sizeHint() const
{
    // As wide as the chosen entry, so a long entry elsewhere in the list costs the title no room.
    const int text = fontMetrics().horizontalAdvance(currentText());
    // An entry 50 pixels wide asks for 6 + 50 + 20 + 6 = 82, of which painting leaves the text
    // exactly 50.
    return {kPadding + text + kArrowSize + kPadding, AppTheme::kTitleBarHeight};
}

void TitleDropDown::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // White on the bar's blue, as the bar's buttons mark theirs.
    if (hasFocus()) {
        painter.fillRect(rect(), QColor(255, 255, 255, 40));
        painter.setPen(QPen(Qt::white, AppTheme::kFocusMarkWidth));
        // The pen straddles its path, so half its width inward keeps the whole line inside the
        // widget.
        const qreal inset = AppTheme::kFocusMarkWidth / 2.0;
        painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), 4, 4);
    }
    painter.setPen(Qt::white);
    const QRect text = rect().adjusted(kPadding, 0, -(kArrowSize + kPadding), 0);
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignRight,
                     fontMetrics().elidedText(currentText(), Qt::ElideRight, text.width()));
    painter.drawPixmap(
        width() - kPadding - kArrowSize, (height() - kArrowSize) / 2,
        MaterialIcons::pixmap(QStringLiteral("arrow_drop_down"), kArrowSize, Qt::white, devicePixelRatioF()));
}
