/*
 * Builds the reward pages of eggs 2 to 9 and finds one by its egg. Each long text sits in a
 * function of its own, so the table in rewardPages stays short enough to compare row by row. A
 * small helper fills in the rows, and rewardPage searches the finished list. Nothing is cached: a
 * call builds the pages afresh from the constants here and the maker's callsign, so no order of
 * calls is needed.
 */
#include "foxhunt/reward_pages.h"

namespace Foxhunt {

namespace {

// Takes the values that differ from page to page and derives the flag key from the egg, so a row
// cannot pair one egg with another's key. The heading starts empty; a page that has one sets it
// afterwards.
RewardPage page(Egg egg, const QString& title, const QString& picture, int pictureHeight, const QString& text)
{
    // The values go by position and must follow the order of RewardPage's members. Title, picture,
    // heading and text are all QString, so two swapped values would still compile. The bare {}
    // holds the heading's place.
    return RewardPage{egg, foundKey(egg), title, picture, pictureHeight, {}, text};
}

// Text of egg 2. The compiler joins the adjacent literals with nothing between them, so a piece
// that runs on into the next must end with its own space. The same holds for the texts below.
QString callsignText()
{
    return QStringLiteral(
        "In amateur radio, a callsign is a unique identifier assigned to licensed operators. It is "
        "issued by the licensing authority of the operator's country and is built from three parts: a "
        "prefix of one or two letters or digits that tells the world which country the station "
        "belongs to, a single digit that often points to a region or licence class, and a suffix of "
        "one to four letters that sets this operator apart from every other. On the air the callsign "
        "is your name: you give it at the start and end of every contact and at regular intervals in "
        "between, so that others know who is transmitting, can log the contact and can find you again "
        "in directories such as this app's database. Save yours in the user settings and the app will "
        "greet you with it.");
}

// Text of egg 3. The curly apostrophes in its first sentence are not ASCII while the later
// "radio's" has a plain one, which matters to a search or test that compares the text.
QString settingsText()
{
    return QStringLiteral(
        "When setting up your radio’s codeplug, it’s essential to configure the receive (RX) and "
        "transmit (TX) frequencies and Talkgroup (TG) correctly. A repeater listens on one frequency "
        "and talks on another, so the offset has to match its listing, and on DMR the colour code and "
        "time slot must agree with the repeater as well, or your radio will stay silent. Group your "
        "channels into zones that match the places you travel, and give them names you recognise at a "
        "glance. Keep your codeplug up to date as repeaters move, change frequencies or add talkgroups, "
        "and update your radio's firmware when the manufacturer publishes a new version: updates fix "
        "faults, improve audio and sometimes bring new features. Always save a copy of the working "
        "codeplug before you change anything, so you can go back in a minute.");
}

QString repeaterText()
{
    return QStringLiteral(
        "Repeaters are essential for expanding communication range and improving signal quality. "
        "Placed on a hilltop, a tall building or a mast, a repeater hears a weak handheld far below "
        "and sends the same signal out again on a second frequency with more power and a far better "
        "view of the horizon. Two stations that could never hear each other directly can talk through "
        "it across a whole city or valley. Digital repeaters go one step further: linked over the "
        "internet, they carry a talkgroup to repeaters in other countries, so a handheld on a walk can "
        "reach an operator on another continent. Look up the repeaters near you in the database, "
        "program them into your radio, and remember that a repeater is shared: leave a short pause "
        "between overs so others can join in.");
}

// Text of egg 5, in four paragraphs. Two \n at the end of a paragraph make the empty line between
// them; a space after them would indent the next paragraph.
QString newsText()
{
    return QStringLiteral(
        "Amateur radio, also known as ham radio, remains a vital global hobby and service. When storms, "
        "floods or earthquakes take down power and phone networks, radio amateurs with batteries and "
        "simple antennas are often the first to pass messages for relief services, hospitals and "
        "families. Many of them train for it all year round in emergency communication groups.\n\n"
        "Local clubs are the heart of the hobby. They help newcomers study for their licence, lend "
        "equipment, raise antennas together and meet on weekly nets, where everyone checks in, shares "
        "news and asks questions. Contests add a friendly competition: for a weekend, stations around "
        "the world try to make as many contacts as they can.\n\n"
        "Digital modes have opened new doors. DMR, D-STAR and System Fusion carry clear voice over "
        "linked repeaters, while weak-signal modes let a few watts cross oceans. Hotspots bring these "
        "networks into any home, and software like this app keeps the directories behind them close "
        "at hand.\n\n"
        "If you are not licensed yet, there has never been a better time to join. Find a club nearby, "
        "listen in on a net, and take the exam: a whole world of friendly operators is waiting to "
        "hear your callsign.");
}

// Text of egg 6. It describes the logo's tower, rings and blue in words, so a change to the
// picture needs a change here too.
QString logoText()
{
    return QStringLiteral(
        "The Vornalix Team logo prominently features a radio tower emitting signals, symbolizing the "
        "essence of DMR communication. The tower stands for the repeaters that carry our voices from "
        "town to town, and the rings of signal around its top for the contacts that spread from it "
        "across the network. Its blue is the blue of the sky that every antenna points into, and the "
        "clean lines keep it readable on the smallest phone screen. The logo was sketched, argued over "
        "and polished by three members of the team: PD7VRX, who drew the first tower on the back of a "
        "net log; ON3LGO, who gave it its colours; and DK9TWR, who turned it into the picture you see "
        "in the app today.");
}

// Text of egg 7. Only the page's title carries the maker's callsign; this text is about a
// physicist and needs no argument.
QString scientistText()
{
    return QStringLiteral(
        "Heinrich Hertz (1857–1894) was the German physicist who first proved that radio waves exist. "
        "James Clerk Maxwell had predicted them in his equations, but no one had made or caught one. "
        "In his laboratory at Karlsruhe in 1887 Hertz let a spark jump across the gap of a simple "
        "transmitter and watched a tiny spark appear in a loop of wire across the room: energy had "
        "travelled through the air without any wire. He went on to show that these waves could be "
        "reflected, bent and focused just like light, and he measured their wavelength and speed. "
        "Asked what use his discovery might have, he is said to have answered that it had none. "
        "He died at only 36, a few years before others turned his waves into wireless telegraphy. "
        "Every time you key your radio you use his work, and the unit of frequency, the hertz, "
        "carries his name.");
}

// Text of egg 8. Line breaks are its only real layout: one \n keeps a section's title or list item
// with the line that follows, two set the sections apart.
QString netsText()
{
    return QStringLiteral(
        "**World Net (Saturdays):**\n"
        "Every Saturday evening operators from all over the world check in on the international "
        "talkgroup. The net control station calls for check-ins region by region, so that everyone "
        "gets a turn, whether on a handheld through a local repeater or on a hotspot at home.\n\n"
        "**Dutch Net (Sundays):**\n"
        "On Sunday morning the Dutch net meets on the national talkgroup. It is the place for news "
        "from the clubs, technical questions and a friendly chat, and visitors from abroad are always "
        "welcome to say hello.\n\n"
        "**Advantages:**\n"
        "- **Increased Coverage:** linked repeaters and hotspots carry the net far beyond the reach "
        "of a single station.\n"
        "- **Community Building:** regular meetings turn callsigns into familiar voices and friends.\n"
        "- **Knowledge Sharing:** newcomers and old hands trade tips on radios, codeplugs and "
        "antennas.");
}

// Text of egg 9. "Just as you did here" speaks to a player who has updated the database, which is
// how this egg is won, so the wording depends on where the egg is hidden.
QString databasesText()
{
    return QStringLiteral(
        "The DMR network knows its users by number. Every registered operator receives a unique DMR "
        "ID, and the user directories link each ID to a callsign, a name, a city and a country. Radios "
        "and hotspots only receive numbers over the air; with a directory stored on the device they "
        "can show who is talking instead of a bare ID. Thousands of new operators register every "
        "month and others change their details, so a directory that is not refreshed soon shows "
        "unknown numbers or outdated names. That is why every radio, hotspot and app needs its "
        "directory updated regularly, just as you did here. Thank you for keeping your database "
        "fresh.");
}

} // namespace

// A page's place in the list is not its egg number: egg 2 is at index 0 and egg 9 at index 7. Look
// pages up by their egg field. The titles spell the number out as well, so renumbering an egg
// means editing its title.
QList<RewardPage> rewardPages(const QString& makerCallsign)
{
    RewardPage nets = page(Egg::SundayNetOperator, QStringLiteral("Foxhunt 8 - Weekly Nets"),
                           QStringLiteral("images/operator8.jpg"), 113, netsText());
    // Set before the list is built, because the list takes a copy of nets and a later change would
    // not reach it.
    nets.heading = QStringLiteral("Weekly DMR Nets:");
    // With the shared width of 200, the number in a row sets the picture's shape: 299 makes egg
    // 2's upright, 200 by 299, and 112 makes egg 6's wide, 200 by 112. An image with other
    // proportions needs another number.
    return {
        page(Egg::SavedCallsign, QStringLiteral("Foxhunt 2 - Callsign"),
             QStringLiteral("images/operator2.jpg"), 299, callsignText()),
        page(Egg::SettingsGear, QStringLiteral("Foxhunt 3 - Settings"),
             QStringLiteral("images/operator3.jpg"), 252, settingsText()),
        page(Egg::ClubRepeater, QStringLiteral("Foxhunt 4 - Repeater"),
             QStringLiteral("images/operator4.jpg"), 232, repeaterText()),
        page(Egg::WeekendNews, QStringLiteral("Foxhunt 5 - News"), QStringLiteral("images/operator5.jpg"),
             232, newsText()),
        page(Egg::HomeLogo, QStringLiteral("Foxhunt 6 - Logo"), QStringLiteral("images/operator6.jpg"), 112,
             logoText()),
        page(Egg::Maker, QStringLiteral("Foxhunt 7 - ") + makerCallsign,
             QStringLiteral("images/operator7.jpg"), 156, scientistText()),
        nets,
        // The database egg shares the net operator's picture: both are about the network as a whole.
        page(Egg::DatabaseUpdate, QStringLiteral("Foxhunt 9 - Databases"),
             QStringLiteral("images/operator8.jpg"), 113, databasesText()),
    };
}

// Builds all eight pages and returns the first whose egg matches, so a caller that needs several
// does better to call rewardPages once. The callsign affects only egg 7's title.
std::optional<RewardPage> rewardPage(Egg egg, const QString& makerCallsign)
{
    // The loop keeps the temporary list alive until it ends. The match leaves as a copy inside the
    // optional, so nothing returned refers to the list.
    for (const RewardPage& candidate : rewardPages(makerCallsign)) {
        if (candidate.egg == egg)
            return candidate;
    }
    // Reached for eggs 1 and 10, which have no row, so callers must test the optional before they
    // read it.
    return std::nullopt;
}

} // namespace Foxhunt
