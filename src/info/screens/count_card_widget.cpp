/*
 * Lays out one table's counts as a column of texts with an optional mark at the right. The
 * constructor does the work from the CountCard it is given, and card.status() picks the mark. The
 * labels aren't updated afterwards, so new counts need a new widget. A click on the update button
 * is just passed on as updateRequested(), leaving the update to whoever is connected.
 */
#include "info/screens/count_card_widget.h"

#include "ui/action_button.h"
#include "ui/app_theme.h"
#include "ui/material_icons.h"
#include "ui/plain_label.h"
#include "ui/text_colour.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int kRadius = 12;
constexpr int kElevation = 4;
constexpr int kIconSize = 32;
} // namespace

CountCardWidget::CountCardWidget(const CountCard& card, QWidget* parent)
    : Card(kRadius, kElevation, QMargins(0, 8, 0, 8), parent)
    , m_card(card)
{
    setObjectName(QStringLiteral("countCard"));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto* title = textLabel(card.title, 18, AppTheme::blueAccent(), true);
    title->setObjectName(QStringLiteral("countTitle"));
    texts->addWidget(title);
    texts->addSpacing(8);
    auto* local =
        textLabel(QStringLiteral("Local count: ") + QString::number(card.local), 16, Qt::black, true);
    local->setObjectName(QStringLiteral("localCount"));
    texts->addWidget(local);
    texts->addSpacing(4);
    // Without a server count the line and its spacing are left out, so an unknown count can't be
    // mistaken for 0.
    if (card.server) {
        auto* server = textLabel(QStringLiteral("Server count: ") + QString::number(*card.server), 16,
                                 AppTheme::unselectedGrey(), true);
        server->setObjectName(QStringLiteral("serverCount"));
        texts->addWidget(server);
        texts->addSpacing(4);
    }
    auto* description = textLabel(card.description, 16, AppTheme::unselectedGrey());
    description->setObjectName(QStringLiteral("countDescription"));
    description->setWordWrap(true);
    texts->addWidget(description);

    auto* row = new QHBoxLayout(this);
    // The 8 repeats the top and bottom margins passed to Card, so the texts start 24 from the
    // widget's edge, 16 beyond that margin.
    row->setContentsMargins(16, 8 + 16, 16, 8 + 16);
    row->setSpacing(12);
    // Stretch 1 hands spare width to the texts, which keeps the mark at the right edge.
    row->addLayout(texts, 1);
    switch (card.status()) {
    // No mark is added, so the texts take the full width.
    case CountStatus::LocalOnly:
        break;
    case CountStatus::Outdated: {
        QToolButton* update =
            iconButton(QStringLiteral("updateButton"), QStringLiteral("update"), AppTheme::red(), kIconSize);
        // The button shows just an icon; the title in its name tells the update buttons of several
        // cards apart for a screen reader.
        update->setAccessibleName(QStringLiteral("Update ") + card.title);
        connect(update, &QToolButton::clicked, this, &CountCardWidget::updateRequested);
        row->addWidget(update, 0, Qt::AlignVCenter);
        break;
    }
    case CountStatus::Current: {
        auto* tick = plainLabel();
        tick->setObjectName(QStringLiteral("currentTick"));
        tick->setPixmap(MaterialIcons::pixmap(QStringLiteral("check_circle"), kIconSize, AppTheme::green(),
                                              devicePixelRatioF()));
        // Holds the label at 32 by 32 whatever the screen's pixel ratio.
        tick->setFixedSize(kIconSize, kIconSize);
        row->addWidget(tick, 0, Qt::AlignVCenter);
        break;
    }
    }
}
