#pragma once

#include <QString>

// The keys the app's preferences are stored under, each spelled once. The stored names are what
// earlier installs wrote, so they never change.
namespace PreferenceKeys {

// The user's own callsign, shown in the home screen's title bar.
inline QString username()
{
    return QStringLiteral("username");
}

// How many Foxhunt eggs the player has found.
inline QString foundEasterEggs()
{
    return QStringLiteral("foundEasterEggs");
}

// Whether the player has found Foxhunt egg 1 to 10.
inline QString easterEggFound(int egg)
{
    return QStringLiteral("easterEgg%1Found").arg(egg);
}

// When the radio database last changed (see radiodb/last_update.h for the form of the value).
inline QString lastUpdateDateTime()
{
    return QStringLiteral("lastUpdateDateTime");
}

// Whether optional feature 1 to 6 is switched on.
inline QString featureEnabled(int feature)
{
    return QStringLiteral("feature%1Enabled").arg(feature);
}

// Where the main window was left and how large it was (QWidget::saveGeometry, base64).
inline QString windowGeometry()
{
    return QStringLiteral("windowGeometry");
}

// The users the contact-list exports are narrowed to (see radiodb/export_filter.h); absent for
// the whole directory.
inline QString contactExportFilter()
{
    return QStringLiteral("contactExportFilter");
}

// The user's own DMR ID, written into the codeplugs made for their radio.
inline QString dmrId()
{
    return QStringLiteral("dmrId");
}

// The choices of the last channel list written from a repeater map: the place, radius and most
// repeaters as typed, which tables it was chosen from, and the file ("chirp" or "qdmr").
inline QString channelListPlace()
{
    return QStringLiteral("channelListPlace");
}

inline QString channelListRadiusKm()
{
    return QStringLiteral("channelListRadiusKm");
}

inline QString channelListMaxCount()
{
    return QStringLiteral("channelListMaxCount");
}

inline QString channelListRadioId()
{
    return QStringLiteral("channelListRadioId");
}

inline QString channelListRepeaterBook()
{
    return QStringLiteral("channelListRepeaterBook");
}

inline QString channelListFormat()
{
    return QStringLiteral("channelListFormat");
}

inline QString channelListRadio()
{
    return QStringLiteral("channelListRadio");
}

// The CHIRP list's bands, their keys joined by commas ("2m,70cm").
inline QString channelListBands()
{
    return QStringLiteral("channelListBands");
}

inline QString channelListCrossBand()
{
    return QStringLiteral("channelListCrossBand");
}

} // namespace PreferenceKeys
