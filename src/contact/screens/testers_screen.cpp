/*
 * Builds the thanks page once, in the constructor: two lines of white text, then a card for each
 * group. A card picks its members out of the screen's own list by the group's stage and gives each
 * a row followed by a thin line. The groups always come from Testers::groups(), whereas the
 * testers can be passed in, so another list changes the rows but not the cards.
 */
#include "contact/screens/testers_screen.h"

#include "radiodb/screens/search_result_delegate.h"
#include "ui/app_theme.h"
#include "ui/card.h"
#include "ui/plain_label.h"
#include "ui/scroll_column.h"
#include "ui/text_colour.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int kReadableWidth = 760;
constexpr int kCrownSize = 24;

// The amber crown of the search results, here as a widget beside a group's title.
class CrownIcon : public QWidget {
public:
    // A bare widget gives a layout no size to go by, so the crown fixes its own.
    CrownIcon() { setFixedSize(kCrownSize, kCrownSize); }

protected:
    // The badge is drawn by the same function the search results use, stretched over the widget's
    // 24 by 24 area, so both crowns stay alike.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        SearchResultDelegate::paintBadge(&painter, QRectF(rect()), SearchResultCard::Badge::AmberCrown);
    }
};

// Makes a new line on each call, since a widget can stand in only one place. The line is simply a
// filled strip one pixel high.
QWidget* divider()
{
    auto* line = new QFrame;
    line->setObjectName(QStringLiteral("testerDivider"));
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: #E0E0E0;"));
    return line;
}

} // namespace

// The list is copied into m_testers before the body runs; _buildTesterCard reads it from there.
TestersScreen::TestersScreen(const QList<Testers::Tester>& testers, QWidget* parent)
    : Screen(QStringLiteral("Thank you to all testers"), BackArrow::Shown, parent)
    , m_testers(testers)
{
    setObjectName(QStringLiteral("testersScreen"));
    ScrollColumn* column = scrollingBody();

    QLabel* thanks = textLabel(QStringLiteral("A Huge Thank You!"), 32, Qt::white, true);
    thanks->setAlignment(Qt::AlignCenter);
    thanks->setWordWrap(true);
    column->addWidget(thanks);
    QLabel* intro = textLabel(QStringLiteral("To our amazing testers:"), 20, Qt::white);
    intro->setAlignment(Qt::AlignCenter);
    intro->setContentsMargins(0, 4, 0, 20);
    column->addWidget(intro);

    // The cards stand centred on a wide window and take the whole width up to a readable limit.
    for (const Testers::Group& group : Testers::groups())
        column->addCentred(_buildTesterCard(group));
}

Card* TestersScreen::_buildTesterCard(const Testers::Group& group)
{
    QVBoxLayout* content = nullptr;
    Card* card = Card::withColumn(12, 6, content);
    card->setObjectName(QStringLiteral("testerCard"));
    // The cards share one object name, so the accessible name is what tells them apart.
    card->setAccessibleName(group.title);
    card->setMaximumWidth(kReadableWidth);

    auto* head = new QHBoxLayout;
    head->setSpacing(8);
    head->addWidget(new CrownIcon);
    QLabel* title = textLabel(group.title, 20, AppTheme::crownAmber(), true);
    title->setObjectName(QStringLiteral("testerGroupTitle"));
    // The stretch gives the title all the remaining width and keeps the crown at the left edge
    // beside it.
    head->addWidget(title, 1);
    content->addLayout(head);

    QLabel* description = textLabel(group.description, 14, AppTheme::subtitleGrey());
    description->setWordWrap(true);
    content->addWidget(description);
    // The asterisks are part of the text: "*done*" reads as typed.
    QLabel* stage = textLabel(group.stageLine, 14, AppTheme::subtitleGrey());
    stage->setObjectName(QStringLiteral("testerStageLine"));
    QFont italic = stage->font();
    italic.setItalic(true);
    stage->setFont(italic);
    content->addWidget(stage);
    content->addSpacing(4);

    // The match is on the stage, not on the title: the card "Beta Testers" collects those whose
    // stages contain "Beta Tester".
    const QList<Testers::Tester> members = Testers::membersOf(m_testers, group.stage);
    if (members.isEmpty()) {
        QLabel* none = textLabel(QStringLiteral("No testers yet."), 15, AppTheme::darkText());
        none->setObjectName(QStringLiteral("noTesters"));
        none->setContentsMargins(0, 8, 0, 4);
        content->addWidget(none);
    }
    // Does nothing for an empty group, where the message above stands alone. The last row gets a
    // line below it too.
    for (const Testers::Tester& member : members) {
        content->addWidget(_buildMemberRow(member));
        content->addWidget(divider());
    }
    return card;
}

// The second line names all the tester's stages, not just the card's own, so someone in both
// groups has the same row on both cards.
QWidget* TestersScreen::_buildMemberRow(const Testers::Tester& tester)
{
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("testerRow"));
    auto* layout = new QVBoxLayout(row);
    layout->setContentsMargins(0, 6, 0, 6);
    layout->setSpacing(2);
    QLabel* name = textLabel(tester.name, 16, AppTheme::darkText());
    name->setObjectName(QStringLiteral("testerName"));
    name->setWordWrap(true);
    QLabel* stages = textLabel(tester.stagesLine(), 14, AppTheme::subtitleGrey());
    stages->setObjectName(QStringLiteral("testerStages"));
    layout->addWidget(name);
    layout->addWidget(stages);
    return row;
}
