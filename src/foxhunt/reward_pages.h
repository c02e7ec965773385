#pragma once

#include "foxhunt/egg.h"

#include <QList>
#include <QString>
#include <optional>

// The rewards of Foxhunt eggs 2 to 9: each egg's page is a picture, a title and a short read about
// the part of the hobby where the egg was hidden. One screen shows any of them from this table.
namespace Foxhunt {

// Every reward picture is shown this wide; the height is the page's own.
inline constexpr int kRewardPictureWidth = 200;

struct RewardPage {
    Egg egg = Egg::SavedCallsign;
    QString flagKey;
    QString title;
    // The picture among the packaged assets ("images/…").
    QString picture;
    int pictureHeight = 0;
    // A heading above the text, empty where the page has none.
    QString heading;
    // Plain text: markup signs in it are part of what the player reads.
    QString text;
};

// The eight pages in egg order; the maker's egg names the app's maker in its title.
QList<RewardPage> rewardPages(const QString& makerCallsign);

// The page of one egg; none for the Foxhunt page's own egg and the winner's, which have screens
// of their own.
std::optional<RewardPage> rewardPage(Egg egg, const QString& makerCallsign);

} // namespace Foxhunt
