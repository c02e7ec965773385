#include "foxhunt/screens/reward_screen.h"

#include "foxhunt/foxhunt_rules.h"
#include "platform/app_context.h"
#include "platform/preferences.h"
#include "ui/app_theme.h"
#include "ui/plain_label.h"
#include "ui/scroll_column.h"
#include "ui/text_colour.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

constexpr int kReadingWidth = 760;

// The picture scaled to cover the box and cut to it around its centre, sharp on dense screens.
QPixmap coverPicture(const QString& resource, const QSize& box, qreal pixelRatio)
{
    const QPixmap source(resource);
    if (source.isNull())
        return {};
    const QSize target = box * pixelRatio;
    const QPixmap scaled = source.scaled(target, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    QPixmap cropped = scaled.copy((scaled.width() - target.width()) / 2,
                                  (scaled.height() - target.height()) / 2, target.width(), target.height());
    cropped.setDevicePixelRatio(pixelRatio);
    return cropped;
}

QLabel* bodyText(const QString& text, int pixelSize, bool bold)
{
    QLabel* label = textLabel(text, pixelSize, Qt::black, bold);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

RewardScreen::RewardScreen(const Foxhunt::RewardPage& page, AppContext& context, QWidget* parent)
    : Screen(page.title, BackArrow::Shown, parent)
    , m_page(page)
    , m_context(context)
    , m_foundLine(textLabel({}, 18, Qt::black, true))
{
    setObjectName(QStringLiteral("easterEgg%1Screen").arg(Foxhunt::eggNumber(page.egg)));

    const QSize box(Foxhunt::kRewardPictureWidth, page.pictureHeight);
    auto* picture = plainLabel();
    picture->setObjectName(QStringLiteral("rewardPicture"));
    picture->setFixedSize(box);
    picture->setPixmap(coverPicture(QStringLiteral(":/") + page.picture, box, devicePixelRatioF()));

    m_foundLine->setObjectName(QStringLiteral("foxesFound"));

    // Lines as wide as a desktop window are hard to follow: the page keeps a reading width.
    auto* sheet = new QWidget;
    sheet->setMaximumWidth(kReadingWidth);
    sheet->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(picture, 0, Qt::AlignHCenter);
    column->addWidget(m_foundLine);
    if (!page.heading.isEmpty()) {
        QLabel* heading = bodyText(page.heading, 20, true);
        heading->setObjectName(QStringLiteral("rewardHeading"));
        heading->setAlignment(Qt::AlignHCenter);
        column->addWidget(heading);
        // The heading stands a blank line apart from the text below it.
        column->addSpacing(heading->fontMetrics().lineSpacing());
    }
    QLabel* text = bodyText(page.text, 16, false);
    text->setObjectName(QStringLiteral("rewardText"));
    column->addWidget(text);

    // Margins that only grow once the sheet has its reading width; an aligned sheet would lose the
    // height its wrapped text needs.
    auto* row = new QHBoxLayout;
    row->addSpacerItem(new QSpacerItem(0, 0, QSizePolicy::Preferred));
    row->addWidget(sheet);
    row->addSpacerItem(new QSpacerItem(0, 0, QSizePolicy::Preferred));
    scrollingBody()->addLayout(row);

    _loadFoundEasterEggs();
}

void RewardScreen::_loadFoundEasterEggs()
{
    const Foxhunt::Progress progress = Foxhunt::readProgress(m_context.preferences());
    m_foundCount = progress.found;
    m_found = progress.isFound(m_page.egg);
    redraw();
    if (!m_found)
        _incrementEasterEggCount();
}

void RewardScreen::_incrementEasterEggCount()
{
    if (!Foxhunt::countEgg(m_context.preferences(), m_page.egg))
        return;
    ++m_foundCount;
    m_found = true;
    redraw();
}

void RewardScreen::redraw()
{
    m_foundLine->setText(QStringLiteral("Foxes Found: %1/%2").arg(m_foundCount).arg(Foxhunt::kEggCount));
}
