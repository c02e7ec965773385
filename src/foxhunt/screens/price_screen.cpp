#include "foxhunt/screens/price_screen.h"

#include "foxhunt/foxhunt_rules.h"
#include "foxhunt/screens/register_entry.h"
#include "platform/app_context.h"
#include "ui/action_button.h"
#include "ui/animated_picture.h"
#include "ui/app_theme.h"
#include "ui/scroll_column.h"
#include "ui/text_colour.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A counter of exactly this many means the registration has been made.
constexpr int kRegisteredCount = Foxhunt::kEggCount;

} // namespace

PriceScreen::PriceScreen(AppContext& context, Navigator& navigator, std::unique_ptr<SoundPlayer> player,
                         QWidget* parent)
    : Screen(QStringLiteral("Foxhunt Winner"), BackArrow::Shown, parent)
    , m_context(context)
    , m_navigator(navigator)
    , m_player(player ? std::move(player) : makeMediaSoundPlayer())
    , m_register(actionButton(QStringLiteral("registerButton"), QStringLiteral("Register"),
                              QStringLiteral("how_to_reg"), AppTheme::green(), 48, Qt::black))
{
    setObjectName(QStringLiteral("priceScreen"));

    QLabel* picture =
        animatedPicture(QStringLiteral("congratsPicture"), QStringLiteral(":/images/congrats.gif"));

    QLabel* congratulations =
        textLabel(QStringLiteral("🎉 Congratulations! You found all 10 Easter eggs! 🎉"), 26, Qt::black, true);
    congratulations->setObjectName(QStringLiteral("congratulations"));
    congratulations->setAlignment(Qt::AlignCenter);
    congratulations->setWordWrap(true);

    m_register->setMaximumWidth(320);
    connect(m_register, &QPushButton::clicked, this,
            [this] { openRegisterScreenInPlaceOf(m_context, m_navigator); });

    // Centred in the height that the window leaves.
    ScrollColumn* scroll = scrollingBody();
    scroll->setSpacing(20);
    scroll->addStretch(1);
    scroll->addWidget(picture);
    scroll->addWidget(congratulations);
    scroll->addWidget(m_register, Qt::AlignHCenter);

    // Both start together: the applause does not wait for the counter.
    _playApplauseSound();
    _checkEasterEggsFound();
}

PriceScreen::~PriceScreen() = default;

void PriceScreen::_playApplauseSound()
{
    // Readying the audio takes a noticeable moment the first time, and at start-up this is the
    // first screen: the applause starts right after the screen's first frame is on display.
    m_applauseDue = true;
    update();
}

void PriceScreen::paintEvent(QPaintEvent* event)
{
    Screen::paintEvent(event);
    if (!m_applauseDue)
        return;
    m_applauseDue = false;
    QMetaObject::invokeMethod(
        this, [this] { m_player->play(QUrl(QStringLiteral("qrc:/audio/applause.mp3"))); },
        Qt::QueuedConnection);
}

void PriceScreen::_checkEasterEggsFound()
{
    if (Foxhunt::readProgress(m_context.preferences()).found == kRegisteredCount) {
        m_showRegister = false;
        redraw();
    }
}

void PriceScreen::redraw()
{
    m_register->setVisible(m_showRegister);
}
