#pragma once

#include "channels/nearby_repeater.h"

#include <QByteArray>
#include <QList>

// The repeaters as the CSV file CHIRP's generic CSV driver reads, one memory per FM repeater,
// numbered from 1 in the given order (nearest first); repeaters with no FM are left out.
QByteArray chirpCsv(const QList<NearbyRepeater>& repeaters);
