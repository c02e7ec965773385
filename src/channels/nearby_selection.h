#pragma once

#include "channels/nearby_repeater.h"
#include "channels/place.h"
#include "channels/radio_bands.h"

#include <QFuture>
#include <QList>
#include <optional>

class DatabaseHelper;

// Which repeaters a channel list is made of: those near the place, within the radius and/or the
// nearest count, from one map table or both. Neither limit means every programmable repeater.
struct NearbyQuery {
    Place place;
    std::optional<double> radiusKm;
    std::optional<int> maxCount;
    QList<RepeaterSource> sources{RepeaterSource::RadioId, RepeaterSource::RepeaterBook};
    // Only repeaters with analogue FM (for a CHIRP list), so that the nearest count is filled with
    // channels the file can hold. Others are not asked for, so not counted as left out.
    bool fmOnly = false;
    // The bands the radio transmits on, both of a repeater's frequencies within them; nothing for
    // any amateur band.
    std::optional<QList<RadioBand>> bands;
    // Whether a repeater that listens in another band than it sends on is chosen: most radios
    // cannot hold one in a memory.
    bool crossBand = true;
};

// The rows that could not be programmed and were left out, by reason. Rows without a position are
// counted over the whole table, as no limit can place them; the others only where they would have
// been chosen: within the radius and no farther than the farthest repeater chosen.
struct SkippedRepeaters {
    int noPosition = 0;
    int noFrequency = 0;
    int offAir = 0;
    int outOfBand = 0;
    // The same callsign on the same output frequency in both tables: listed once.
    int duplicate = 0;
    // Only modes a channel list cannot hold (D-STAR, P25, ...): neither FM nor DMR.
    int noMode = 0;
    // In the amateur bands, but not in those of the radio.
    int outsideRadioBands = 0;
    int crossBand = 0;
    int total() const
    {
        return noPosition + noFrequency + offAir + outOfBand + duplicate + noMode + outsideRadioBands +
               crossBand;
    }
};

// The chosen repeaters nearest first, and what was left out among the rows looked at.
struct NearbySelection {
    QList<NearbyRepeater> repeaters;
    SkippedRepeaters skipped;
};

// The selection in the app's words, for the dialog's live count and the CLI: "12 repeaters within
// 30 km of JO22; left out: 3 off the air, 1 outside the amateur bands".
QString nearbySelectionSummary(const NearbyQuery& query, const NearbySelection& selection);

// Reads the chosen tables on the store's worker and selects. A table missing from the database
// file fails the future with SQLite's error, as every read of it does.
QFuture<NearbySelection> selectNearbyRepeaters(DatabaseHelper& store, const NearbyQuery& query);
