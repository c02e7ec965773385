/*
 * Checks the data behind the Contact tab without building a widget: the tester list with its
 * filtering by stage, and the privacy policy with its division into titles, gaps and text. Some
 * tests run the functions on small lists built here, so that a rule shows in isolation; others
 * read the shipped lists and pin their counts, order and wording. A change to the shipped lists
 * therefore usually needs the numbers here changed with it. The tests share no state and can run
 * in any order.
 */
#include "contact/privacy_policy.h"
#include "contact/testers.h"

#include <QSet>
#include <QTest>

using Block = PrivacyPolicy::Block;
using Kind = PrivacyPolicy::Block::Kind;

// QTest stores and fetches a data column through the meta-type system, so the list of blocks is
// declared to it for the "expected" column.
Q_DECLARE_METATYPE(QList<Block>)

namespace {

// Compared with the name of the last entry in the shipped list, so the two texts must agree to the
// letter.
const QString kInvitation = "Join our Test Team? Mail/Message/Call us";

Testers::Tester tester(const QString& name, const QStringList& stages)
{
    return {name, stages};
}

} // namespace

// A slot whose name ends in _data fills the table for the slot of the same name without it, which
// then runs once per row.
class TestContactContent : public QObject {
    Q_OBJECT

private slots:
    void eachStageListsItsTestersInListOrder_data()
    {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("stagesOfLast");
        QTest::newRow("first testers") << "First Tester" << 4 << "Stages: First Tester";
        // The 25 include the invitation, which is an entry of the list with the stage "Beta
        // Tester" like any other.
        QTest::newRow("beta testers") << "Beta Tester" << 25 << "Stages: Beta Tester";
    }
    void eachStageListsItsTestersInListOrder()
    {
        QFETCH(QString, stage);
        QFETCH(int, count);
        QFETCH(QString, stagesOfLast);
        const QList<Testers::Tester>& all = Testers::all();
        const QList<Testers::Tester> members = Testers::membersOf(all, stage);
        // Comes before last(), which needs a list that is not empty: a failed compare leaves the
        // function here.
        QCOMPARE(members.size(), count);
        QCOMPARE(members.last().stagesLine(), stagesOfLast);
        // In the order of the list: each member stands later in it than the one before.
        qsizetype previous = -1;
        for (const Testers::Tester& member : members) {
            // The lookup goes by name and stops at the first match, so it relies on names being
            // unique. A repeated name would give the same position twice and fail the strict
            // comparison below.
            const auto it = std::find_if(all.begin(), all.end(),
                                         [&](const Testers::Tester& t) { return t.name == member.name; });
            QVERIFY(it != all.end());
            QVERIFY(it - all.begin() > previous);
            previous = it - all.begin();
        }
    }

    void theListHoldsTwentyFivePeopleAndTheInvitationLast()
    {
        const QList<Testers::Tester>& all = Testers::all();
        // The numbers hang together: 4 first testers and 25 beta testers make 29 memberships, and
        // the 3 people in both stages are counted twice, which leaves 26 entries. Adding a tester
        // changes several of them at once.
        QCOMPARE(all.size(), 26);
        QCOMPARE(all.last().name, kInvitation);
        QCOMPARE(all.last().stages, QStringList{"Beta Tester"});
        QSet<QString> names;
        int both = 0;
        for (const Testers::Tester& t : all) {
            names.insert(t.name);
            // An entry without a stage would belong to no group and so never be listed by
            // membersOf().
            QVERIFY(!t.stages.isEmpty());
            // Both stages always read in the order of the test stages.
            if (t.stages.size() == 2) {
                QCOMPARE(t.stages, QStringList({"First Tester", "Beta Tester"}));
                QCOMPARE(t.stagesLine(), "Stages: First Tester, Beta Tester");
                ++both;
            }
        }
        // A set drops duplicates, so 26 names from 26 entries means that none occurs twice.
        QCOMPARE(names.size(), 26);
        QCOMPARE(both, 3);
        // The testers of both stages show in both groups.
        const QList<Testers::Tester> first = Testers::membersOf(all, "First Tester");
        const QList<Testers::Tester> beta = Testers::membersOf(all, "Beta Tester");
        // Counts the overlap a second way, from the results of membersOf() instead of the stages
        // of each entry; both ways must arrive at 3.
        int inBoth = 0;
        for (const Testers::Tester& t : first)
            inBoth +=
                int(std::any_of(beta.begin(), beta.end(), [&](const auto& b) { return b.name == t.name; }));
        QCOMPARE(inBoth, 3);
    }

    void aStageNoTesterTookPartInHasNoMembers()
    {
        const QList<Testers::Tester> onlyBeta{tester("PD2VTB", {"Beta Tester"}),
                                              tester(kInvitation, {"Beta Tester"})};
        QVERIFY(Testers::membersOf(onlyBeta, "First Tester").isEmpty());
        // An empty list of testers is valid input and gives an empty result.
        QVERIFY(Testers::membersOf({}, "Beta Tester").isEmpty());
        // A stage is matched whole, not as part of another.
        QVERIFY(Testers::membersOf(onlyBeta, "Beta").isEmpty());
    }

    void theGroupsAreFirstThenBetaWithTheirStageLines()
    {
        const QList<Testers::Group>& groups = Testers::groups();
        // Guards the indexing below: with fewer than two groups the test ends here.
        QCOMPARE(groups.size(), 2);
        QCOMPARE(groups[0].title, "First Testers");
        // The stage is the key that testers carry, in the singular, while the title is the plural
        // heading; mixing them up would leave a group without members.
        QCOMPARE(groups[0].stage, "First Tester");
        QCOMPARE(groups[0].stageLine, "Development Stage: *done*");
        QCOMPARE(groups[1].title, "Beta Testers");
        QCOMPARE(groups[1].stage, "Beta Tester");
        QCOMPARE(groups[1].stageLine, "Development Stage: running");
    }

    void policyTitlesStandWhereANewSectionOrSubSectionBegins_data()
    {
        QTest::addColumn<QList<PrivacyPolicy::Paragraph>>("paragraphs");
        QTest::addColumn<QList<Block>>("expected");
        // Empty titles produce no title block, so the introduction starts directly with its text.
        // A gap stands before a section title only when something precedes it: here "1. A" gets
        // one, while in the next row it opens the list and gets none.
        QTest::newRow("introduction without a title")
            << QList<PrivacyPolicy::Paragraph>{{"", "", "Intro."}, {"1. A", "", "One."}}
            << QList<Block>{{Kind::Text, "Intro."},
                            {Kind::SectionGap, {}},
                            {Kind::SectionTitle, "1. A"},
                            {Kind::Text, "One."}};
        // Three paragraphs become six blocks: "1. A" appears once, "a. X" once for x1 and x2
        // together, and "b. Y" when the sub-section changes. No gap separates sub-sections.
        QTest::newRow("a sub-section's title once for its paragraphs")
            << QList<PrivacyPolicy::Paragraph>{{"1. A", "a. X", "x1"},
                                               {"1. A", "a. X", "x2"},
                                               {"1. A", "b. Y", "y"}}
            << QList<Block>{{Kind::SectionTitle, "1. A"}, {Kind::SubSectionTitle, "a. X"}, {Kind::Text, "x1"},
                            {Kind::Text, "x2"},           {Kind::SubSectionTitle, "b. Y"}, {Kind::Text, "y"}};
        // The next section starts without the sub-section of the one before, even when the titles
        // are alike.
        QTest::newRow("a new section starts afresh") << QList<PrivacyPolicy::Paragraph>{{"1. A", "a. X", "x"},
                                                                                        {"2. B", "a. X", "b"},
                                                                                        {"3. C", "", "c"}}
                                                     << QList<Block>{{Kind::SectionTitle, "1. A"},
                                                                     {Kind::SubSectionTitle, "a. X"},
                                                                     {Kind::Text, "x"},
                                                                     {Kind::SectionGap, {}},
                                                                     {Kind::SectionTitle, "2. B"},
                                                                     {Kind::SubSectionTitle, "a. X"},
                                                                     {Kind::Text, "b"},
                                                                     {Kind::SectionGap, {}},
                                                                     {Kind::SectionTitle, "3. C"},
                                                                     {Kind::Text, "c"}};
        // No paragraphs give no blocks, not even a gap.
        QTest::newRow("nothing") << QList<PrivacyPolicy::Paragraph>{} << QList<Block>{};
    }
    void policyTitlesStandWhereANewSectionOrSubSectionBegins()
    {
        QFETCH(QList<PrivacyPolicy::Paragraph>, paragraphs);
        QFETCH(QList<Block>, expected);
        QCOMPARE(PrivacyPolicy::blocks(paragraphs), expected);
    }

    void theShippedPolicyHasItsNineSectionsInOrder()
    {
        QStringList sections;
        QStringList subSections;
        int texts = 0;
        for (const Block& block : PrivacyPolicy::blocks(PrivacyPolicy::paragraphs())) {
            if (block.kind == Kind::SectionTitle)
                sections << block.text;
            if (block.kind == Kind::SubSectionTitle)
                subSections << block.text;
            if (block.kind == Kind::Text) {
                ++texts;
                // A shipped paragraph that was cut off or lost its full stop fails here, and the
                // message shows its text.
                QVERIFY2(block.text.endsWith('.'), qPrintable(block.text));
            }
        }
        QCOMPARE(sections,
                 QStringList({"1. Information We Collect", "2. How We Use Your Information",
                              "3. Data Storage", "4. Data Sharing and Disclosure", "5. External Links",
                              "6. Security of Your Information", "7. Children's Privacy",
                              "8. Changes to This Privacy Policy", "9. Contact Us"}));
        QCOMPARE(subSections, QStringList({"a. Personal Information", "b. Device Information"}));
        // Each paragraph yields exactly one text block, so none is lost or merged on the way from
        // paragraphs() to blocks().
        QCOMPARE(texts, PrivacyPolicy::paragraphs().size());
        // The introduction comes first, before any title.
        QCOMPARE(PrivacyPolicy::blocks(PrivacyPolicy::paragraphs()).first().kind, Kind::Text);
    }
};

// No widgets are used, so a main without a GUI application is enough. The .moc include has to
// follow because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestContactContent)
#include "tst_contact_content.moc"
