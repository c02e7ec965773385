#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

// The amateur bands a handheld or mobile radio for repeaters transmits on.
enum class RadioBand {
    SixMetres,
    TwoMetres,
    OneAndAQuarterMetres,
    SeventyCentimetres,
    TwentyThreeCentimetres
};

// Every band, lowest first.
const QList<RadioBand>& radioBands();

// What most dual-band handhelds have, and what a CHIRP list is made for unless told otherwise.
QList<RadioBand> defaultRadioBands();

// "6m", "2m", "1.25m", "70cm", "23cm": the band's name in the command line and the settings.
QString radioBandKey(RadioBand band);
// The same written for reading: "6 m", "1.25 m", "70 cm".
QString radioBandLabel(RadioBand band);
std::optional<RadioBand> radioBandOfKey(const QString& key);

// The band holding the frequency, edges included; nothing outside all of them.
std::optional<RadioBand> radioBandOf(qint64 hertz);
