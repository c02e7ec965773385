#pragma once

#include "channels/dmr_radios.h"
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
// It holds no more than the radio does: past its first full list, the farther repeaters are left
// out (see codeplugSize).
QByteArray qdmrCodeplug(const QList<NearbyRepeater>& repeaters, const Place& place,
                        const CodeplugOwner& owner, const DmrRadio& radio = everyDmrRadio());

// How large the codeplug of these repeaters is, for telling the user before it is written, and
// how many repeaters a limit of the radio left out ("1024 channels", "76 group lists").
struct CodeplugSize {
    int channels = 0;
    int zones = 0;
    int repeatersCut = 0;
    QString cuttingLimit;
};
CodeplugSize codeplugSize(const QList<NearbyRepeater>& repeaters, const DmrRadio& radio = everyDmrRadio());
