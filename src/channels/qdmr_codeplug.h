#pragma once

#include "channels/nearby_repeater.h"
#include "channels/place.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Whose radio the codeplug is for: written into its radio settings.
struct CodeplugOwner {
    quint32 dmrId = 0;
    QString callsign;
};

// The repeaters as a codeplug in the YAML form that qdmr's dmrconf encodes for many radios: a
// digital channel per DMR repeater and timeslot, an analogue channel per FM repeater, group-call
// contacts for the linked talkgroups, and zones "Near <place>" in the given order (nearest first).
QByteArray qdmrCodeplug(const QList<NearbyRepeater>& repeaters, const Place& place,
                        const CodeplugOwner& owner);

// How large the codeplug of these repeaters is, for telling the user before it is written.
struct CodeplugSize {
    int channels = 0;
    int zones = 0;
};
CodeplugSize codeplugSize(const QList<NearbyRepeater>& repeaters);
