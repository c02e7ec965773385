#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

// The map tables a channel list is made from.
enum class RepeaterSource { RadioId, RepeaterBook };

// A talkgroup linked on one timeslot of a DMR repeater ("TS1 TG202" gives {1, 202}).
struct LinkedTalkgroup {
    int timeslot = 1;
    quint32 talkgroup = 0;
    bool operator==(const LinkedTalkgroup&) const = default;
};

// A DCS code as radios take it: the octal digits read as a decimal number (023 is 23), and whether
// the code is sent inverted.
struct DcsCode {
    int code = 23;
    bool inverted = false;
    bool operator==(const DcsCode&) const = default;
};

// A repeater that a radio can be programmed for, read from a map table and checked: every value
// here is one a programming tool accepts. Frequencies are whole hertz so that no channel is off
// by a rounding of the stored decimal text.
struct NearbyRepeater {
    RepeaterSource source = RepeaterSource::RadioId;
    QString callsign;
    // Where it stands, as the table names it ("Utrecht"); may be empty.
    QString place;
    // What the radio receives, and what it transmits on (equal for a simplex entry).
    qint64 outputHz = 0;
    qint64 inputHz = 0;
    // The tone the repeater wants to hear, and the tone it sends (tone squelch), in hertz.
    std::optional<double> accessToneHz;
    std::optional<double> squelchToneHz;
    // A DCS code in place of either tone.
    std::optional<DcsCode> accessDcs;
    std::optional<DcsCode> squelchDcs;
    // The modes a channel can be made for: DMR with its colour code and linked talkgroups, and
    // analogue FM.
    bool dmr = false;
    bool fm = false;
    int colourCode = 1;
    QList<LinkedTalkgroup> talkgroups;
    // From the chosen place, along the great circle, and the initial bearing (0 = north,
    // clockwise, in [0, 360)).
    double distanceKm = 0;
    double bearingDegrees = 0;
};
