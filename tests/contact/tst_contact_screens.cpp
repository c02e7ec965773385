/*
 * Drives the Contact tab and its screens as a user would, with mouse clicks on the cards and
 * buttons, and then reads the result from the widgets. Most of the navigation tests start from a
 * fixture that shows the tab in a Navigator; a click pushes a screen, and the test examines the
 * navigator's top, its depth, or the addresses that the launcher of the test context has recorded.
 * The privacy and tester screens are also built alone, since their content needs neither navigator
 * nor context. Widgets are found by object name, accessible name or card title, so renaming one of
 * those breaks the tests that look for it.
 */
#include "contact/privacy_policy.h"
#include "contact/screens/contact_screen.h"
#include "contact/screens/contactonline_screen.h"
#include "contact/screens/contactphone_screen.h"
#include "contact/screens/privacy_screen.h"
#include "contact/screens/service_dialog.h"
#include "contact/screens/testers_screen.h"
#include "foxhunt/screens/easteregg_screen.h"
#include "platform/preferences.h"
#include "shell/main_pages.h"
#include "support/label_texts.h"
#include "support/link_cards.h"
#include "support/test_context.h"
#include "ui/card.h"
#include "ui/link_card.h"
#include "ui/navigator.h"
#include "ui/notice_queue.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

// Expected as the last name on the beta card, so it must match the shipped entry exactly; it also
// serves as a sample entry for a list built here.
const QString kInvitation = "Join our Test Team? Mail/Message/Call us";

void tap(QWidget* within, const QString& title)
{
    // A missing card fails the test with its title as the message. The check returns from this
    // helper only, so the calling test still runs on to its own checks.
    LinkCard* found = cardTitled(within, title);
    QVERIFY2(found, qPrintable(title));
    QTest::mouseClick(found, Qt::LeftButton, {}, found->rect().center());
}

// The Contact tab as the main window shows it, with a navigator to open screens on.
struct ContactFixture {
    // The context is declared before the navigator because members are destroyed in reverse order:
    // the navigator goes first, while the settings and launcher that its screens were given still
    // exist.
    TestContext context;
    Navigator navigator;
    ContactScreen* tab = nullptr;

    ContactFixture()
    {
        // The tab gets the navigator it will push screens on, and is then made its root, so depth
        // 0 means that the tab itself is showing.
        tab = new ContactScreen(context.app(), navigator);
        navigator.setRoot(tab);
        navigator.resize(420, 800);
        navigator.show();
        // Clicks and visibility checks need a window that is really on screen. A failure here is
        // recorded but leaves only the constructor, not the test that made the fixture.
        QVERIFY(QTest::qWaitForWindowExposed(&navigator));
    }

    const AppConfig& config() { return context.app().config(); }
    // Answers a reference to the launcher's own list, so each call sees the addresses opened up to
    // that moment.
    QList<QUrl>& opened() { return context.launcher().opened; }

    // Opens a card of the tab and answers the screen it pushed.
    template <typename T> T* openFromTab(const QString& title)
    {
        // The cast answers null when the top screen is of another type, for example because the
        // tap pushed nothing. Callers therefore check the pointer before using it.
        tap(tab, title);
        return qobject_cast<T*>(navigator.top());
    }
};

// Texts come in the order in which findChildren meets the labels. The tests depend on that order
// when they compare the last name or a whole list of names.
QStringList labelTexts(const QWidget* root, const QString& objectName)
{
    QStringList texts;
    for (const QLabel* label : root->findChildren<QLabel*>(objectName))
        texts << label->text();
    return texts;
}

// The group card with the title, as the testers' screen shows it.
QWidget* groupCard(const QWidget* screen, const QString& title)
{
    // The cards of all groups share one object name, so the accessible name tells them apart. The
    // answer is null when no card carries the title.
    for (Card* found : screen->findChildren<Card*>("testerCard")) {
        if (found->accessibleName() == title)
            return found;
    }
    return nullptr;
}

} // namespace

class TestContactScreens : public QObject {
    Q_OBJECT

private slots:
    void theSixthTabIsTheContactTab()
    {
        TestContext context;
        Navigator navigator;
        // Index 5 is the sixth tab, counting from zero. The page is never handed to the navigator
        // here, so the unique_ptr deletes it, and does so before the navigator and context
        // declared above it go.
        std::unique_ptr<QWidget> page(createMainPage(5, context.app(), navigator));
        auto* contact = qobject_cast<ContactScreen*>(page.get());
        QVERIFY(contact);
        QCOMPARE(contact->title(), "Contact Options");
        // A tab page: no back arrow.
        QVERIFY(!contact->findChild<QToolButton*>("backButton"));
        QStringList titles;
        for (const LinkCard* found : contact->findChildren<LinkCard*>())
            titles << found->title();
        QCOMPARE(titles, QStringList({"Online Contact Info", "Phone Contact Info", "Privacy Policy",
                                      "Thank You to Testers"}));
    }

    void eachCardOpensItsScreenAboveTheTab_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("title");
        QTest::newRow("online") << "Online Contact Info"
                                << "contactOnlineScreen"
                                << "Online Contact Info";
        QTest::newRow("phone") << "Phone Contact Info"
                               << "contactPhoneScreen"
                               << "Phone Contact Info";
        QTest::newRow("privacy") << "Privacy Policy"
                                 << "privacyScreen"
                                 << "Privacy Policy";
        // The one row where the card and its screen have different titles, which is why the two
        // are separate columns.
        QTest::newRow("testers") << "Thank You to Testers"
                                 << "testersScreen"
                                 << "Thank you to all testers";
    }
    void eachCardOpensItsScreenAboveTheTab()
    {
        QFETCH(QString, card);
        QFETCH(QString, screen);
        QFETCH(QString, title);
        ContactFixture f;
        tap(f.tab, card);
        // The root does not count towards the depth: one pushed screen gives 1, and after the back
        // arrow it is 0 again.
        QCOMPARE(f.navigator.depth(), 1);
        QCOMPARE(f.navigator.top()->objectName(), screen);
        QCOMPARE(f.navigator.top()->title(), title);
        // Its back arrow leads back to the tab.
        auto* back = f.navigator.top()->findChild<QToolButton*>("backButton");
        QVERIFY(back);
        QTest::mouseClick(back, Qt::LeftButton);
        QCOMPARE(f.navigator.depth(), 0);
        QCOMPARE(f.navigator.currentWidget(), f.tab);
    }

    void thePawAsksForTheFoxhuntPageOnEveryPress()
    {
        ContactFixture f;
        auto* paw = f.tab->findChild<QToolButton*>("foxhuntPaw");
        QVERIFY(paw);
        QVERIFY(paw->isVisible());
        QSignalSpy requests(f.tab, &ContactScreen::foxhuntPageRequested);
        // Popping at the end of each round brings the tab back, so every press starts from the
        // same state. The spy keeps its signals, so its size must equal the number of the press:
        // 1, 2, then 3.
        for (int press = 1; press <= 3; ++press) {
            QTest::mouseClick(paw, Qt::LeftButton);
            QCOMPARE(requests.size(), press);
            QVERIFY(qobject_cast<EasterEggScreen*>(f.navigator.top()));
            f.navigator.pop();
        }
        // The page counts its own egg, once.
        QCOMPARE(f.context.preferences().getInt("foundEasterEggs"), std::optional<qint64>(1));
    }

    void eachOnlineCardOpensItsTarget_data()
    {
        // Rows name a setting instead of an address. The test looks the value up in the same
        // configuration the screen was built from, so changing an address does not break it.
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("setting");
        QTest::newRow("feedback") << "Give us Feedback"
                                  << "feedbackFormUrl";
        QTest::newRow("issue") << "Report an Issue"
                               << "issueTrackerUrl";
        QTest::newRow("chat") << "Contact us via Discord"
                              << "chatChannelUrl";
        QTest::newRow("email") << "Contact us via Email"
                               << "supportEmail";
    }
    void eachOnlineCardOpensItsTarget()
    {
        QFETCH(QString, card);
        QFETCH(QString, setting);
        ContactFixture f;
        auto* online = f.openFromTab<ContactOnlineScreen>("Online Contact Info");
        QVERIFY(online);
        QVERIFY(hasLabel(online, "Here you can find various ways to get in touch with us."));
        tap(online, card);
        const QString value = f.config().value(setting);
        // The e-mail setting holds a bare address, and the card has to put "mailto:" before it;
        // the other three settings are complete addresses and are opened unchanged.
        const QUrl expected = setting == "supportEmail" ? QUrl("mailto:" + value) : QUrl(value);
        // Comparing the whole list also proves that one tap opens its target once.
        QCOMPARE(f.opened(), QList<QUrl>{expected});
        // The target opens outside: the screen stays as it was.
        QCOMPARE(f.navigator.top(), online);
    }

    void anAddressThatCannotBeOpenedChangesNothing_data()
    {
        QTest::addColumn<bool>("platformAnswer");
        QTest::addColumn<QString>("address");
        // Only this row has a well-formed web address and a platform that refuses it. In the other
        // three the platform would agree, so an empty list there shows that the address itself was
        // turned down.
        QTest::newRow("the platform has no application for it") << false << "https://example.org/feedback";
        QTest::newRow("not a web or mail address") << true << "file:///etc/passwd";
        QTest::newRow("an e-mail address without a recipient") << true << "mailto:";
        QTest::newRow("empty") << true << "";
    }
    void anAddressThatCannotBeOpenedChangesNothing()
    {
        QFETCH(bool, platformAnswer);
        QFETCH(QString, address);
        TestContext context;
        // Set before any tap, since it decides how the launcher's platform answers.
        context.launcher().platformAnswer = platformAnswer;
        Navigator navigator;
        navigator.setRoot(new QWidget);
        navigator.resize(420, 800);
        navigator.show();
        QVERIFY(QTest::qWaitForWindowExposed(&navigator));
        // Built directly with a single link instead of through the tab, so that the address under
        // test takes the place of the configured one.
        auto* online =
            new ContactOnlineScreen(context.launcher(), {{"Give us Feedback", "rate_review", QUrl(address)}});
        navigator.push(online);
        auto* phone =
            new ContactPhoneScreen(context.launcher(), {{"Hamvoip", "4711", "About it.", QUrl(address)}});
        // The phone screen lies on top of the online screen, so its dialog is tried first; popping
        // it then uncovers the online screen for the second tap.
        navigator.push(phone);

        tap(phone, "Hamvoip: 4711");
        auto* dialog = phone->findChild<ServiceDialog*>();
        QVERIFY(dialog);
        QTest::mouseClick(dialog->findChild<QPushButton*>("visitWebsite"), Qt::LeftButton);
        QVERIFY(dialog->isVisible());
        // The failed visit left the dialog open, so it is dismissed before its screen is popped.
        dialog->reject();
        navigator.pop();
        tap(online, "Give us Feedback");

        QVERIFY(context.launcher().opened.isEmpty());
        QCOMPARE(navigator.top(), online);
        // A refused address is silent: no notice is showing and, below, no message dialog has
        // appeared on the online screen.
        QCOMPARE(NoticeQueue::of(&navigator).currentText(), QString());
        QVERIFY(online->findChildren<QDialog*>().isEmpty());
    }

    void eachPhoneCardShowsTheMakersNumberAndOpensItsService_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("website");
        QTest::newRow("hamvoip") << 0 << "Hamvoip: 4711"
                                 << "Hamvoip"
                                 << "A reliable VoIP service for ham radio operators."
                                 << "hamvoipSiteUrl";
        QTest::newRow("hamshack") << 1 << "Hamshack Hotline: 94712"
                                  << "Hamshack Hotline"
                                  << "Free VoIP service for ham radio enthusiasts."
                                  << "hamshackHotlineSiteUrl";
        QTest::newRow("hamsoverip") << 2 << "HamsoverIP: 1471"
                                    << "HamsoverIP"
                                    << "A worldwide VoIP network for ham radio users."
                                    << "hamsoverIpSiteUrl";
        // This service shows a word where the others have a number; the card joins name and number
        // with a colon all the same.
        QTest::newRow("hackerspace") << 3 << "Hackerspace VoIP: *private*"
                                     << "Hackerspace VoIP"
                                     << "Private VoIP service for hackerspace communication."
                                     << "hackerspacesSiteUrl";
    }
    void eachPhoneCardShowsTheMakersNumberAndOpensItsService()
    {
        QFETCH(int, index);
        QFETCH(QString, card);
        QFETCH(QString, name);
        QFETCH(QString, description);
        QFETCH(QString, website);
        ContactFixture f;
        auto* phone = f.openFromTab<ContactPhoneScreen>("Phone Contact Info");
        QVERIFY(phone);
        QVERIFY(hasLabel(phone, "You can also reach us by Phone:"));
        const QList<LinkCard*> cards = phone->findChildren<LinkCard*>();
        // Checked before cards[index] is read, as the rows use the indexes 0 to 3. The index pins
        // the order of the cards, which a lookup by title alone would not.
        QCOMPARE(cards.size(), 4);
        QCOMPARE(cards[index]->title(), card);

        // A tap only opens the dialog: nothing is dialled or opened.
        tap(phone, card);
        // The dialog is found as a child of the phone screen, although it is a window of its own.
        auto* dialog = phone->findChild<ServiceDialog*>();
        QVERIFY(dialog);
        // Retries while events are processed, because the dialog need not be visible the moment
        // the click returns.
        QTRY_VERIFY(dialog->isVisible());
        QVERIFY(f.opened().isEmpty());
        QCOMPARE(dialog->findChild<QLabel*>("serviceName")->text(), name);
        QCOMPARE(dialog->findChild<QLabel*>("serviceDescription")->text(), description);

        // "Visit Website" opens the site and leaves the dialog open, as often as it is pressed.
        const QUrl site(f.config().value(website));
        auto* visit = dialog->findChild<QPushButton*>("visitWebsite");
        QTest::mouseClick(visit, Qt::LeftButton);
        QVERIFY(dialog->isVisible());
        QTest::mouseClick(visit, Qt::LeftButton);
        // Two presses give two entries for the same site: repeated visits are not merged, and the
        // first does not disable the button.
        QCOMPARE(f.opened(), QList<QUrl>({site, site}));
        QVERIFY(dialog->isVisible());

        // A QPointer turns null when its object is destroyed. Waiting for that demands that
        // closing deletes the dialog and does not merely hide it; the plain pointer must not be
        // used after this.
        QPointer<ServiceDialog> closing = dialog;
        QTest::mouseClick(dialog->findChild<QPushButton*>("serviceClose"), Qt::LeftButton);
        QTRY_VERIFY(closing.isNull());
        QCOMPARE(f.navigator.top(), phone);
    }

    void thePolicyShowsEveryEntryInOrderAsPlainText()
    {
        PrivacyScreen screen;
        QCOMPARE(screen.title(), "Privacy Policy");
        QVERIFY(hasLabel(&screen, "Vornalix App"));
        QVERIFY(hasLabel(&screen, "Effective Date: 21-09-2024"));
        QStringList expected;
        QStringList shown;
        for (const PrivacyPolicy::Block& block : PrivacyPolicy::blocks(PrivacyPolicy::paragraphs())) {
            // Gaps are spacing without text and have no label to compare with, so they are left
            // out of the expected list.
            if (block.kind != PrivacyPolicy::Block::Kind::SectionGap)
                expected << block.text;
        }
        // All labels are visited in one pass and filtered by name, which keeps titles and
        // paragraphs in their mixed order. Three searches, one per name, would lose it. Labels
        // such as the date are skipped.
        for (const QLabel* label : screen.findChildren<QLabel*>()) {
            const QString name = label->objectName();
            if (name == "policySection" || name == "policySubSection" || name == "policyText")
                shown << label->text();
        }
        QCOMPARE(shown, expected);
        QVERIFY(richTextLabels(&screen).isEmpty());
        // One card holds the whole policy.
        QCOMPARE(screen.findChildren<Card*>().size(), 1);
    }

    // The date is a fixed text and every address is a setting, some not encrypted: the policy must
    // not promise otherwise.
    void thePolicyPromisesNothingTheAppDoesNotKeep()
    {
        QString policy;
        // The line break keeps paragraphs apart, so a phrase is found only when it stands within a
        // single one.
        for (const PrivacyPolicy::Paragraph& paragraph : PrivacyPolicy::paragraphs())
            policy += QString::fromUtf8(paragraph.text) + '\n';
        QVERIFY(!policy.contains("effective date above shows when the policy last changed"));
        QVERIFY(!policy.contains("talks to the services named above over encrypted connections"));
        QVERIFY(policy.contains("first published"));
        QVERIFY(policy.contains("The addresses of the services named above are settings"));
    }

    void theTesterCardsListTheirGroupsMembers_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("stageLine");
        QTest::addColumn<QString>("lastName");
        QTest::addColumn<QString>("lastStages");
        QTest::newRow("first") << "First Testers" << 4 << "Development Stage: *done*"
                               << "Knobdraaier"
                               << "Stages: First Tester";
        // The count of 25 takes in the invitation, which is shown as the last entry of the beta
        // card.
        QTest::newRow("beta") << "Beta Testers" << 25 << "Development Stage: running" << kInvitation
                              << "Stages: Beta Tester";
    }
    void theTesterCardsListTheirGroupsMembers()
    {
        QFETCH(QString, group);
        QFETCH(int, count);
        QFETCH(QString, stageLine);
        QFETCH(QString, lastName);
        QFETCH(QString, lastStages);
        TestersScreen screen;
        QVERIFY(hasLabel(&screen, "A Huge Thank You!"));
        QVERIFY(hasLabel(&screen, "To our amazing testers:"));
        QWidget* card = groupCard(&screen, group);
        QVERIFY(card);
        QVERIFY(hasLabel(card, group));
        // The asterisks are shown as typed, not taken for emphasis.
        QCOMPARE(card->findChild<QLabel*>("testerStageLine")->text(), stageLine);
        // Names and stage lines could contain characters that look like markup, so no label on the
        // screen may be set to rich text.
        QVERIFY(richTextLabels(&screen).isEmpty());
        const QStringList names = labelTexts(card, "testerName");
        const QStringList stages = labelTexts(card, "testerStages");
        QCOMPARE(names.size(), count);
        QCOMPARE(names.last(), lastName);
        QCOMPARE(stages.last(), lastStages);
        // There are as many dividers as testers, so the last entry has one too, not just the gaps
        // between entries.
        QCOMPARE(card->findChildren<QWidget*>("testerDivider").size(), count);
        QVERIFY(!card->findChild<QLabel*>("noTesters"));
        // The testers of both stages show in both cards, with both stages.
        QCOMPARE(stages.count("Stages: First Tester, Beta Tester"), 3);
    }

    void aGroupWithoutTestersSaysSo()
    {
        // Passing a list replaces the shipped testers, but the screen still shows both groups.
        // With only beta entries the first group is left empty.
        TestersScreen screen({{"PD2VTB", {"Beta Tester"}}, {kInvitation, {"Beta Tester"}}});
        QWidget* first = groupCard(&screen, "First Testers");
        QWidget* beta = groupCard(&screen, "Beta Testers");
        // Both cards must exist even without members; the checks below use the pointers directly.
        QVERIFY(first && beta);
        QVERIFY(first->findChildren<QLabel*>("testerName").isEmpty());
        QCOMPARE(first->findChild<QLabel*>("noTesters")->text(), "No testers yet.");
        QCOMPARE(labelTexts(beta, "testerName"), QStringList({"PD2VTB", kInvitation}));
        // The placeholder belongs to the empty card alone and must not appear beside listed names.
        QVERIFY(!beta->findChild<QLabel*>("noTesters"));
    }
};

// Widgets need a full application object, which this main creates, unlike the GUI-less one used
// for the content tests.
QTEST_MAIN(TestContactScreens)
#include "tst_contact_screens.moc"
