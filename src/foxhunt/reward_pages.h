#pragma once

#include <QList>
#include <QString>
#include <optional>

// The rewards of Foxhunt eggs 2 to 9: each egg's page is a picture, a title and a short read about
// the part of the hobby where the egg was hidden. One screen shows any of them from this table.
namespace Foxhunt {

// Every reward picture is shown this wide; the height is the page's own.
inline constexpr int kRewardPictureWidth = 200;

struct RewardPage {
    int egg = 0;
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

// The eight pages in egg order; egg 7's title names the app's maker.
QList<RewardPage> rewardPages(const QString& makerCallsign);

// The page of one egg, none outside 2 to 9.
std::optional<RewardPage> rewardPage(int egg, const QString& makerCallsign);

} // namespace Foxhunt
