/*
 * Lays the policy out as one column of labels on a single card, all of it in the constructor. The
 * text passes through two steps before it arrives here: the paragraphs are turned into blocks, and
 * each block then becomes a label or a gap. The order and the places of titles are thus decided by
 * the blocks, while this code decides only how each kind looks. Once built, the screen keeps no
 * state of its own.
 */
#include "contact/screens/privacy_screen.h"

#include "contact/privacy_policy.h"
#include "ui/app_theme.h"
#include "ui/card.h"
#include "ui/scroll_column.h"
#include "ui/text_colour.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// Lines much longer than this are hard to follow on a wide window.
constexpr int kReadableWidth = 760;
constexpr int kSectionGap = 16;
} // namespace

PrivacyScreen::PrivacyScreen(QWidget* parent)
    : Screen(QStringLiteral("Privacy Policy"), BackArrow::Shown, parent)
{
    setObjectName(QStringLiteral("privacyScreen"));
    // Filled in by Card::withColumn with the card's inner column; everything below is added to
    // that column, so the card has to be made first.
    QVBoxLayout* content = nullptr;
    Card* card = Card::withColumn(12, 8, content);
    card->setObjectName(QStringLiteral("privacyCard"));
    card->setMaximumWidth(kReadableWidth);

    QLabel* heading = textLabel(PrivacyPolicy::heading(), 24, Qt::black, true);
    heading->setObjectName(QStringLiteral("privacyHeading"));
    content->addWidget(heading);
    QLabel* date = textLabel(PrivacyPolicy::effectiveDate(), 14, AppTheme::detailText());
    // A label's font cannot be changed in place: the copy keeps the size textLabel gave it, gains
    // the italics and is set back.
    QFont italic = date->font();
    italic.setItalic(true);
    date->setFont(italic);
    content->addWidget(date);
    content->addSpacing(8);

    using Kind = PrivacyPolicy::Block::Kind;
    // The blocks are laid out strictly in list order. For example SectionTitle, Text, SectionGap,
    // SectionTitle gives a label, a label, 16 pixels of space and a label.
    for (const PrivacyPolicy::Block& block : PrivacyPolicy::blocks(PrivacyPolicy::paragraphs())) {
        switch (block.kind) {
        case Kind::SectionTitle:
            content->addWidget(_buildSectionTitle(block.text));
            break;
        case Kind::SubSectionTitle:
            content->addWidget(_buildSubSectionTitle(block.text));
            break;
        case Kind::Text:
            content->addWidget(_buildText(block.text));
            break;
        case Kind::SectionGap:
            content->addSpacing(kSectionGap);
            break;
        }
    }

    scrollingBody()->addCentred(card);
}

QLabel* PrivacyScreen::_buildSectionTitle(const QString& text)
{
    QLabel* title = textLabel(text, 19, Qt::black, true);
    // The same object name goes to every section title, so a lookup by name can match several
    // labels.
    title->setObjectName(QStringLiteral("policySection"));
    title->setWordWrap(true);
    return title;
}

QLabel* PrivacyScreen::_buildSubSectionTitle(const QString& text)
{
    QLabel* title = textLabel(text, 16, Qt::black, true);
    title->setObjectName(QStringLiteral("policySubSection"));
    title->setWordWrap(true);
    return title;
}

QLabel* PrivacyScreen::_buildText(const QString& text)
{
    QLabel* paragraph = textLabel(text, 15, AppTheme::darkText());
    paragraph->setObjectName(QStringLiteral("policyText"));
    // A paragraph is one long string; without wrapping, the label would ask for the width of its
    // longest line instead of fitting the card.
    paragraph->setWordWrap(true);
    // Lets the reader select and copy a passage. Setting this flag alone also replaces the label's
    // default one, which makes links clickable.
    paragraph->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return paragraph;
}
