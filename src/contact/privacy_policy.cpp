/*
 * Holds the wording of the privacy policy and arranges it for display. The text is a flat list of
 * paragraphs, each carrying the titles of its section and sub-section. blocks() walks through that
 * list once and emits a title only where it changes, so the layout follows from the order of the
 * paragraphs alone. The heading and the effective date are separate texts and do not appear among
 * the blocks.
 */
#include "contact/privacy_policy.h"

namespace PrivacyPolicy {

namespace {

// The titles are shared constants because blocks() tells sections apart by the text of their
// titles. A title typed again with a small difference would open a second section.
constexpr char kIntroduction[] = "";
// The number is part of the text and is not computed. Paragraphs refer to "section 1" and "section
// 2" in their wording, so inserting or moving a section means renumbering the titles and
// correcting those references as well.
constexpr char kCollect[] = "1. Information We Collect";
constexpr char kUse[] = "2. How We Use Your Information";
constexpr char kStorage[] = "3. Data Storage";
constexpr char kSharing[] = "4. Data Sharing and Disclosure";
constexpr char kLinks[] = "5. External Links";
constexpr char kSecurity[] = "6. Security of Your Information";
constexpr char kChildren[] = "7. Children's Privacy";
constexpr char kChanges[] = "8. Changes to This Privacy Policy";
constexpr char kContact[] = "9. Contact Us";

constexpr char kNoSubSection[] = "";
// The letter is typed by hand as well, so a new sub-section needs the next letter and a place in
// the list that matches it.
constexpr char kPersonal[] = "a. Personal Information";
// Not "non-personal": a device name is often the owner's own, and a serial number singles out
// one device.
constexpr char kDevice[] = "b. Device Information";

// Each paragraph says what the app really does with the data: what stays on the device, what
// leaves it, to which server, and when.
const QList<Paragraph> kParagraphs{
    {kIntroduction, kNoSubSection,
     "The Vornalix Team respects your privacy and is committed to protecting your personal information. "
     "This Privacy Policy explains what information the Vornalix App (the \"App\") keeps on your device, "
     "what it sends over the internet and to whom, and how that information is used and safeguarded "
     "when you use the App. By using the App, you consent to the practices described in this policy."},

    {kCollect, kPersonal,
     "User Callsign: The App may collect your callsign when inputted for certain features (e.g., Winner "
     "database)."},
    {kCollect, kPersonal,
     "Local Data: The callsign you save in the user settings, the extra features you switch on, the time "
     "of your last database update and the Foxhunt eggs you have found are kept as preferences on your "
     "device. The contacts (QSOs) you enter in the logbook are kept in a database file on your device. "
     "None of this is sent to us or to anyone else, except what section 2 describes for callsign photos "
     "and for the Foxhunt winner registration."},
    {kCollect, kDevice,
     "Device Information: Only when you register as a Foxhunt winner, the App sends a description of "
     "your device along with your registration: its brand, manufacturer, model, hardware name, device "
     "name, system version, a device identifier and, on Android, its serial number, together with a key "
     "made from that identifier or serial number (a SHA-256 hash). The App reads no device information "
     "at any other time."},

    {kUse, kNoSubSection,
     "User Preferences: Your saved callsign greets you on the Home tab and is compared with the published "
     "Foxhunt winners list on your device; the extra features you switch on decide which entries the "
     "Settings tab shows. These preferences are stored locally and never leave your device."},
    {kUse, kNoSubSection,
     "Database Search: Facilitate searching for DMR users and callsigns from local stored databases."},
    {kUse, kNoSubSection,
     "Callsign Photos: When you open the details of a database entry or of a logbook contact, the App "
     "asks the QRZ callsign page for that callsign in order to show the operator's photo, and then loads "
     "the photo from the address that page names. The callsign you look at is therefore sent to QRZ's "
     "server. Nothing else is sent with it, and nothing of the answer is kept beyond the photo on "
     "screen."},
    {kUse, kNoSubSection,
     "Foxhunt Features: Track Foxhunt discoveries for user enjoyment and show hints or status of found "
     "eggs (stored locally). When you finish the Foxhunt and choose to register as a winner, the App "
     "sends the callsign and the comment you enter, together with the device information described in "
     "section 1, to the winner database on our web service. The winner database keeps each winner's "
     "callsign, comment and date of registration, and these three are shown to every user in the "
     "Foxhunt winners list; the device information is not published. Nothing is sent if you do not "
     "register."},
    {kUse, kNoSubSection,
     "Map Tiles: The repeater and hackerspace maps load their map pictures from the OpenStreetMap tile "
     "servers. Each request tells that server which part of the world you are looking at. The markers "
     "on the map come from the database on your device."},
    {kUse, kNoSubSection,
     "Updates and Information: Database downloads, table updates, the published table sizes, the news, "
     "the version for testers and the Foxhunt winners list are fetched from our public data repository on "
     "GitHub or from our web service; the time of the last database upload is read from GitHub, and "
     "the version in the store from the App's Google Play page. These requests only ask for published "
     "files and carry no personal information."},

    {kStorage, kNoSubSection,
     "All preferences and settings (e.g., your callsign, feature switches, found Foxhunt discoveries) and "
     "your logbook are stored locally on your device. Apart from the two cases that section 2 names, the "
     "callsign of a photo lookup and the Foxhunt winner registration, no personal data is transmitted or "
     "stored on external servers."},
    {kStorage, kNoSubSection,
     "Files you export from the logbook or the database are written to the App's documents folder and "
     "leave your device only when you share them yourself. You can clear your saved callsign in the user "
     "settings and empty the logbook in its management screen at any time."},

    {kSharing, kNoSubSection,
     "We do not share, sell, or transfer your personal information to third parties. The App contacts "
     "other services only in the ways section 2 describes: QRZ for callsign photos, the OpenStreetMap "
     "tile servers for map pictures, GitHub for our data repository, and Google Play for the published "
     "version. Like every server on the internet, each of them sees your internet address and the "
     "request it answers, and may collect data under its own privacy policy."},
    {kSharing, kNoSubSection,
     "The App contains no advertising, no analytics and no tracking of any kind, and it reports nothing "
     "about how you use it to us or to anyone else."},

    {kLinks, kNoSubSection,
     "At your request the App opens addresses in your browser or mail application: the contact pages "
     "(feedback form, issue tracker, chat channel and e-mail), the websites of amateur-radio VoIP "
     "services, the BrandMeister Hoseline, hackerspace websites, and links in the news. Once you follow "
     "such a link you leave the App. We are not responsible for the privacy practices of those websites "
     "and services, and advise you to read their privacy policies."},

    {kSecurity, kNoSubSection,
     "We are committed to protecting the security of your data. The App keeps only what its features "
     "need and stores it on your device. The addresses of the services named above are settings, and the "
     "address of a callsign photo comes from the lookup page that names it: the App uses an encrypted "
     "connection (HTTPS) wherever an address asks for one, and a plain one where an address, or a change "
     "you make to the settings, does not. Still, no method of transmission over the internet or of "
     "electronic storage is completely secure, so we cannot guarantee absolute security."},

    {kChildren, kNoSubSection,
     "The App is not intended for children under the age of 13. We do not knowingly collect personal "
     "information from children under 13. If you learn that a child has registered as a Foxhunt winner, "
     "please contact us and we will delete that entry from the winner database."},

    {kChanges, kNoSubSection,
     "We may update this Privacy Policy from time to time to reflect changes in our practices or for "
     "other operational, legal, or regulatory reasons. Changes are posted on this screen with a new "
     "version of the App. The effective date above is the date this policy was first published; it does "
     "not change with later versions, so compare the text itself to see what changed."},

    {kContact, kNoSubSection,
     "If you have any questions or concerns about this Privacy Policy or the practices of the App, please "
     "contact us thru the app."},
};

} // namespace

QString heading()
{
    return QStringLiteral("Vornalix App");
}

QString effectiveDate()
{
    // The paragraph on changes tells the reader that this date is that of the first publication
    // and stays the same in later versions. Editing the policy therefore leaves it alone, unless
    // that paragraph is reworded too.
    return QStringLiteral("Effective Date: 21-09-2024");
}

const QList<Paragraph>& paragraphs()
{
    // Returned by reference to a list that lives as long as the program, so callers may keep the
    // reference. The list is filled during static initialization and must not be used from another
    // source file's static initializers.
    return kParagraphs;
}

// Turns paragraphs into titles, gaps and texts by comparing each one with the section and
// sub-section before it. The three paragraphs of section 1 on their own give six blocks: the
// section title, the title of a, two texts, the title of b and one text. Paragraphs of one section
// must stand next to each other, since a section that is resumed later gets its title a second
// time. An empty list gives no blocks. The parameter hides the function paragraphs(), so the body
// works only on the list it is given.
QList<Block> blocks(const QList<Paragraph>& paragraphs)
{
    QList<Block> result;
    QString section;
    QString subSection;
    // Needed for the gap: "section" starts out empty and cannot show whether a paragraph has come
    // before.
    bool first = true;
    for (const Paragraph& paragraph : paragraphs) {
        const QString paragraphSection = QString::fromUtf8(paragraph.section);
        const QString paragraphSubSection = QString::fromUtf8(paragraph.subSection);
        if (first || paragraphSection != section) {
            // The gap separates two sections, so it comes before the title of the new one and
            // never opens the list. It is added even when the new section has no title to show.
            if (!first)
                result << Block{Block::Kind::SectionGap, {}};
            if (!paragraphSection.isEmpty())
                result << Block{Block::Kind::SectionTitle, paragraphSection};
            section = paragraphSection;
            // Forgets the sub-section of the section just left. Otherwise a new section that began
            // with the same sub-section title, say "a. Personal Information" again, would lose
            // that title.
            subSection.clear();
        }
        // Checked after the section, so a sub-section title always follows its section title. A
        // paragraph without a sub-section adds no title but still resets the memory; if the
        // earlier sub-section comes back after it, its title is shown again.
        if (paragraphSubSection != subSection) {
            if (!paragraphSubSection.isEmpty())
                result << Block{Block::Kind::SubSectionTitle, paragraphSubSection};
            subSection = paragraphSubSection;
        }
        // Added for every paragraph whatever the titles did, so the result holds as many texts as
        // there are paragraphs, in the same order.
        result << Block{Block::Kind::Text, QString::fromUtf8(paragraph.text)};
        first = false;
    }
    return result;
}

} // namespace PrivacyPolicy
