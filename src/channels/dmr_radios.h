#pragma once

#include "channels/radio_bands.h"

#include <QList>
#include <QString>
#include <optional>

// A radio that qdmr's dmrconf encodes a codeplug for, with what dmrconf lets its codeplug hold.
struct DmrRadio {
    // dmrconf's name for it ("d878uv"), as its --radio option takes it; empty for every radio.
    QString key;
    QString name;
    QList<RadioBand> bands;
    int channels = 0;
    int zones = 0;
    int channelsPerZone = 0;
    int contacts = 0;
    int groupLists = 0;
    // Channel, zone, contact and group list names, in UTF-16 units: what dmrconf counts and cuts
    // longer names to, silently.
    int nameLength = 0;
};

// The radios, in the order a list offers them.
const QList<DmrRadio>& dmrRadios();

std::optional<DmrRadio> dmrRadioOfKey(const QString& key);

// What every radio of the list holds: a codeplug within it loads into any of them.
DmrRadio everyDmrRadio();
