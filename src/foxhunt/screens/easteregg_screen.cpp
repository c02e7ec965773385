/*
 * Shows the ten eggs as cards under a counter and keeps them in step with the preferences. Drawing
 * uses only m_progress, a copy in memory: a step that changes the preferences while the page is
 * open changes the copy too and then redraws. The constructor builds the widgets first, then loads
 * the progress, counts egg 1, loads again and asks whether the stored callsign is a winner's. That
 * last answer comes later, perhaps after the page has closed.
 */
#include "foxhunt/screens/easteregg_screen.h"

#include "foxhunt/screens/foxhunt_page.h"
#include "foxhunt/screens/reward_screens.h"
#include "foxhunt/winners_list.h"
#include "platform/app_context.h"
#include "platform/http_client.h"
#include "platform/preference_keys.h"
#include "platform/preferences.h"
#include "ui/action_button.h"
#include "ui/animated_picture.h"
#include "ui/app_theme.h"
#include "ui/link_card.h"
#include "ui/material_icons.h"
#include "ui/message_dialog.h"
#include "ui/plain_label.h"
#include "ui/scroll_column.h"
#include "ui/text_colour.h"
#include "ui/title_bar.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// "View Winners" appears once this many Foxes are found.
constexpr int kFoundForWinners = 3;

} // namespace

EasterEggScreen::EasterEggScreen(AppContext& context, Navigator& navigator, QWidget* parent)
    : Screen(QStringLiteral("Foxhunt Page"), BackArrow::Shown, parent)
    , m_context(context)
    , m_navigator(navigator)
    , m_foundLine(plainLabel())
    , m_viewWinners(actionButton(QStringLiteral("viewWinnersButton"), QStringLiteral("View Winners"),
                                 QStringLiteral("emoji_events"), AppTheme::primaryBlue(), 44))
{
    setObjectName(QStringLiteral("easterEggScreen"));
    auto* reset = TitleBar::quietIconButton(QStringLiteral("foxhuntReset"), QStringLiteral("refresh"),
                                            Qt::white, QStringLiteral("Reset the Foxhunt"));
    reset->setToolTip(QStringLiteral("Reset"));
    reset->setFocusPolicy(Qt::TabFocus);
    connect(reset, &QToolButton::clicked, this, &EasterEggScreen::_confirmReset);
    setTitleBarTrailing(reset);

    QLabel* picture =
        animatedPicture(QStringLiteral("foxhuntPicture"), QStringLiteral(":/images/foxhunt.gif"));

    m_foundLine->setObjectName(QStringLiteral("foxesFound"));
    m_foundLine->setFont(AppTheme::font(18, true));
    m_foundLine->setAlignment(Qt::AlignCenter);
    setTextColour(m_foundLine, Qt::black);

    auto* list = new ScrollColumn;
    const QStringList hints = Foxhunt::hints();
    // Card, hint and mark share one index from 0: index 3 is "Fox 4", hints[3] and marks[3]. The
    // hints must therefore number at least kEggCount.
    for (int index = 0; index < Foxhunt::kEggCount; ++index) {
        auto* card = new LinkCard(QStringLiteral("radio_button_unchecked"),
                                  QStringLiteral("Fox %1").arg(index + 1), hints[index]);
        card->setObjectName(QStringLiteral("foxCard%1").arg(index + 1));
        // The index is captured by value, since the loop variable is gone by the time a card is
        // tapped.
        connect(card, &LinkCard::activated, this, [this, index] { _onCardTap(index); });
        list->addWidget(card);
        m_cards << card;
    }

    connect(m_viewWinners, &QPushButton::clicked, this,
            [this] { openWinnersScreen(m_context, m_navigator); });

    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 12, 0, 12);
    layout->setSpacing(8);
    layout->addWidget(picture);
    layout->addWidget(m_foundLine);
    layout->addWidget(list, 1);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(16, 0, 16, 0);
    buttonRow->addWidget(m_viewWinners);
    layout->addLayout(buttonRow);

    // Has to come last: redraw reads m_cards by index, so all ten must exist, and a button made
    // visible before the layout gives it a parent could open as a window of its own.
    _initializeEasterEggs();
}

void EasterEggScreen::_initializeEasterEggs()
{
    // The preferences answer at once, so each step's writes are there for the next one's reads.
    _loadFoundEasterEggs();
    _loadFoundEasterEgg();
    // Replaces the adjusted copy with what the preferences now hold.
    _loadFoundEasterEggs();
    _checkWinnersAndUnlock();
}

void EasterEggScreen::_loadFoundEasterEggs()
{
    m_progress = Foxhunt::readProgress(m_context.preferences());
    redraw();
}

void EasterEggScreen::_loadFoundEasterEgg()
{
    // On a first visit this takes the counter from 0 to 1. On later visits countEgg returns false
    // and the copy stays as loaded.
    if (Foxhunt::countEgg(m_context.preferences(), Foxhunt::Egg::FoxhuntPage)) {
        ++m_progress.found;
        m_progress.marks[0] = true;
        redraw();
    }
}

void EasterEggScreen::_checkWinnersAndUnlock()
{
    // Without a stored callsign there is nothing to look up, and no request is made.
    const std::optional<QString> callsign = m_context.preferences().getString(PreferenceKeys::username());
    if (!callsign)
        return;
    // The answer is stored even when the page has closed meanwhile; only the redraw needs the page.
    // A check that fails changes nothing and says nothing.
    QPointer<EasterEggScreen> page(this);
    // Captured on its own because m_context cannot be reached through a page that has been
    // deleted.
    Preferences* preferences = &m_context.preferences();
    // The HTTP client is the context object, not the page: Qt drops a continuation whose context
    // is destroyed, and closing the page would then lose the unlock. The preferences must stay
    // alive for as long as an answer can arrive.
    Foxhunt::isListedWinner(m_context.http(), m_context.config(), *callsign)
        .then(&m_context.http(), [page, preferences](bool listed) {
            if (!listed)
                return;
            Foxhunt::unlockForWinner(*preferences);
            if (page)
                page->showEveryFoxFound();
        });
}

void EasterEggScreen::showEveryFoxFound()
{
    // A known winner sees all ten marks, though egg 10's flag waits for the registration.
    m_progress.found = Foxhunt::kEggCount;
    m_progress.marks.fill(true);
    redraw();
}

void EasterEggScreen::_onCardTap(int index)
{
    const Foxhunt::Egg egg = Foxhunt::eggNumbered(index + 1);
    // The marks on display decide, not the preferences, so a card opens according to the icon the
    // player sees.
    switch (Foxhunt::cardTarget(egg, m_progress.isFound(egg))) {
    case Foxhunt::CardTarget::Nothing:
        return;
    case Foxhunt::CardTarget::RewardScreen:
    case Foxhunt::CardTarget::PriceScreen:
        return openRewardScreen(egg, m_context, m_navigator);
    }
}

void EasterEggScreen::_confirmReset()
{
    askToConfirm(this, QStringLiteral("Confirm Reset"),
                 QStringLiteral("Are you sure you want to reset all found Foxes?"), QStringLiteral("OK"),
                 [this] { _resetEasterEggs(); });
}

void EasterEggScreen::_resetEasterEggs()
{
    Foxhunt::reset(m_context.preferences());
    m_progress.found = 1;
    m_progress.marks[0] = true;
    // Indices 1 to 8 are eggs 2 to 9. Index 9 is left alone because egg 10 keeps its flag, so its
    // card can stay green while the line reads 1/10.
    for (size_t egg = 1; egg < 9; ++egg)
        m_progress.marks[egg] = false;
    redraw();
}

void EasterEggScreen::redraw()
{
    m_foundLine->setText(QStringLiteral("Foxes Found: %1/%2").arg(m_progress.found).arg(Foxhunt::kEggCount));
    for (int index = 0; index < Foxhunt::kEggCount; ++index) {
        const bool found = m_progress.marks[size_t(index)];
        m_cards[index]->setIcon(found ? QStringLiteral("check_circle")
                                      : QStringLiteral("radio_button_unchecked"),
                                found ? AppTheme::green() : AppTheme::red());
        m_cards[index]->setProperty("found", found);
    }
    // Goes by the counter, not by the marks: the button appears at 3 and hides again when a reset
    // brings the counter back to 1.
    m_viewWinners->setVisible(m_progress.found >= kFoundForWinners);
}
