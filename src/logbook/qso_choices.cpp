/*
 * Holds the band, mode and power texts that a contact may carry. Each function builds its list on
 * the first call and hands out a reference to that same list afterwards. validateQsoEntry() looks
 * values up here by exact, case-sensitive text, so rewording an entry makes contacts stored with
 * the old text fail as unknown.
 */
#include "logbook/qso_choices.h"

namespace QsoChoices {

const QStringList& bands()
{
    // Longest wavelength first. The unit is part of the text: "1.25m" and "1.25cm" are two
    // different bands.
    static const QStringList list = {
        QStringLiteral("160m"), QStringLiteral("80m"),  QStringLiteral("40m"),  QStringLiteral("30m"),
        QStringLiteral("20m"),  QStringLiteral("17m"),  QStringLiteral("15m"),  QStringLiteral("12m"),
        QStringLiteral("10m"),  QStringLiteral("6m"),   QStringLiteral("2m"),   QStringLiteral("1.25m"),
        QStringLiteral("70cm"), QStringLiteral("33cm"), QStringLiteral("23cm"), QStringLiteral("13cm"),
        QStringLiteral("9cm"),  QStringLiteral("6cm"),  QStringLiteral("3cm"),  QStringLiteral("1.25cm"),
    };
    return list;
}

const QStringList& modes()
{
    static const QStringList list = {
        QStringLiteral("CW"),      QStringLiteral("SSB"),           QStringLiteral("FM"),
        QStringLiteral("AM"),      QStringLiteral("RTTY"),          QStringLiteral("PSK31"),
        QStringLiteral("FT8"),     QStringLiteral("FT4"),           QStringLiteral("JT65"),
        QStringLiteral("SSTV"),    QStringLiteral("Digital Voice"), QStringLiteral("PACTOR"),
        QStringLiteral("Winlink"),
    };
    return list;
}

const QStringList& powers()
{
    // Rising power, kept by hand: sorted as text, "10W" would come before "2W" and "1kW" before
    // "5W".
    static const QStringList list = {
        QStringLiteral("0.5W"),  QStringLiteral("1W"),   QStringLiteral("2W"),   QStringLiteral("5W"),
        QStringLiteral("10W"),   QStringLiteral("20W"),  QStringLiteral("50W"),  QStringLiteral("100W"),
        QStringLiteral("200W"),  QStringLiteral("400W"), QStringLiteral("600W"), QStringLiteral("1kW"),
        QStringLiteral("1.5kW"),
    };
    return list;
}

} // namespace QsoChoices
