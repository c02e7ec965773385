/*
 * Builds a card with a fixed-size icon at the left and two labels stacked beside it. The icon and
 * title are set once in the constructor, while the text starts empty until setText() fills it. The
 * labels themselves hold the strings, so title() and text() read them back and there is no second
 * copy to keep in step.
 */
#include "info/screens/info_row_card.h"

#include "ui/accessibility.h"
#include "ui/app_theme.h"
#include "ui/material_icons.h"
#include "ui/plain_label.h"
#include "ui/text_colour.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int kRadius = 12;
constexpr int kElevation = 5;
constexpr int kGap = 8;
} // namespace

InfoRowCard::InfoRowCard(const QString& iconName, const QString& title, QWidget* parent)
    : Card(kRadius, kElevation, QMargins(0, kGap, 0, kGap), parent)
    , m_title(textLabel(title, 16, AppTheme::darkText()))
    , m_text(textLabel({}, 14, AppTheme::subtitleGrey()))
{
    setObjectName(QStringLiteral("infoRowCard"));
    auto* icon = plainLabel();
    Accessibility::hideDecoration(icon);
    icon->setPixmap(MaterialIcons::pixmap(iconName, 24, Qt::black, devicePixelRatioF()));
    icon->setFixedSize(24, 24);
    m_title->setObjectName(QStringLiteral("infoRowTitle"));
    m_text->setObjectName(QStringLiteral("infoRowText"));
    m_text->setWordWrap(true);
    // Paths and versions are worth copying.
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(m_title);
    texts->addWidget(m_text);
    auto* row = new QHBoxLayout(this);
    // kGap repeats the top and bottom margins passed to Card: 8 + 12 puts the contents 20 from the
    // widget's edge, 12 beyond that margin.
    row->setContentsMargins(16, kGap + 12, 16, kGap + 12);
    row->setSpacing(24);
    row->addWidget(icon, 0, Qt::AlignVCenter);
    // Spare width goes to the texts, so they wrap as late as possible and the icon stays at the
    // left.
    row->addLayout(texts, 1);
}

QString InfoRowCard::title() const
{
    return m_title->text();
}

QString InfoRowCard::text() const
{
    return m_text->text();
}

void InfoRowCard::setText(const QString& text)
{
    m_text->setText(text);
}
