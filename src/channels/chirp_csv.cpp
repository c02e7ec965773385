#include "channels/chirp_csv.h"

#include "channels/great_circle.h"
#include "channels/repeater_values.h"
#include "logbook/logbook_export_format.h"

#include <QStringList>
#include <cmath>

namespace {

// The columns in the order CHIRP writes them itself; its generic CSV driver reads them by name.
constexpr char kHeader[] = "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,"
                           "DtcsPolarity,Mode,TStep,Skip,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE";

// What most handhelds show of a memory's name; CHIRP cuts longer names to the radio's own length
// when it uploads, so a longer callsign would lose its end there instead of here, unseen.
constexpr qsizetype kNameLength = 8;

// CHIRP's tone columns always hold a tone; the one written where none is used is its own default.
constexpr double kUnusedTone = 88.5;

// A frequency as CHIRP formats it: MHz with six decimals, exact to the hertz.
QString megahertz(qint64 hertz)
{
    return QString::asprintf("%lld.%06lld", static_cast<long long>(hertz / 1'000'000),
                             static_cast<long long>(hertz % 1'000'000));
}

// The callsign in the characters CHIRP lets a radio name hold (printable ASCII).
QString memoryName(const QString& callsign)
{
    QString name;
    for (const QChar c : callsign) {
        if (c.unicode() >= 0x20 && c.unicode() <= 0x7e)
            name += c;
        if (name.size() == kNameLength)
            break;
    }
    return name;
}

// The tuning step that reaches the frequency, as CHIRP's required_step() picks it; CHIRP's default
// for a frequency off every step, which a radio can still be set to directly.
// A channel on the 12.5 kHz raster that transmits off the 5 kHz one is 12.5 kHz apart from its
// neighbours: a radio's 5 kHz steps would reach the output but not the input.
QString tuningStep(const NearbyRepeater& repeater)
{
    const qint64 hertz = repeater.outputHz;
    if (hertz % 12'500 == 0 && repeater.inputHz % 5'000 != 0 && repeater.inputHz % 12'500 == 0)
        return QStringLiteral("12.50");
    if (hertz % 5'000 == 0)
        return QStringLiteral("5.00");
    if (hertz % 12'500 == 0)
        return QStringLiteral("12.50");
    if (hertz % 6'250 == 0)
        return QStringLiteral("6.25");
    if (hertz % 2'500 == 0)
        return QStringLiteral("2.50");
    return QStringLiteral("5.00");
}

struct Duplex {
    QString direction;
    qint64 offsetHz = 0;
};

// A shift within the band as "+" or "-" and its size; a repeater listening in another band as
// CHIRP's "split", whose offset column then holds the transmit frequency itself.
Duplex duplexOf(const NearbyRepeater& repeater)
{
    const qint64 shift = repeater.inputHz - repeater.outputHz;
    if (shift == 0)
        return {};
    if (!RepeaterValues::inSameAmateurBand(repeater.outputHz, repeater.inputHz))
        return {QStringLiteral("split"), repeater.inputHz};
    return {shift > 0 ? QStringLiteral("+") : QStringLiteral("-"), std::abs(shift)};
}

struct Tones {
    QString mode;
    double transmit = kUnusedTone;
    double receive = kUnusedTone;
    QString dcsCode = QStringLiteral("023");
    QString dcsPolarity = QStringLiteral("NN");
    // What the repeater sends where the memory does not listen for it, for the comment.
    QString downTone;
};

QString dcsName(const DcsCode& dcs)
{
    return QStringLiteral("D%1").arg(dcs.code, 3, 10, QLatin1Char('0')) +
           QLatin1Char(dcs.inverted ? 'I' : 'N');
}

QString toneName(const NearbyRepeater& repeater)
{
    if (repeater.squelchToneHz)
        return QString::number(*repeater.squelchToneHz, 'f', 1) + QLatin1String(" Hz");
    return repeater.squelchDcs ? dcsName(*repeater.squelchDcs) : QString();
}

// CHIRP's tone modes: "Tone" sends rToneFreq; "TSQL" sends and listens for cToneFreq; "DTCS" sends
// and listens for the DCS code. A repeater that sends a tone but wants none is programmed to open
// on any carrier. Different tones up and down would be CHIRP's "Cross", which few radios take:
// the access tone alone opens the repeater on every radio, and the comment names the other.
Tones tonesOf(const NearbyRepeater& repeater)
{
    Tones tones;
    if (repeater.accessToneHz) {
        const double access = *repeater.accessToneHz;
        if (repeater.squelchToneHz == access) {
            tones.mode = QStringLiteral("TSQL");
            tones.transmit = tones.receive = access;
            return tones;
        }
        tones.mode = QStringLiteral("Tone");
        tones.transmit = access;
        tones.downTone = toneName(repeater);
        return tones;
    }
    if (repeater.accessDcs) {
        const DcsCode& access = *repeater.accessDcs;
        tones.mode = QStringLiteral("DTCS");
        tones.dcsCode = QStringLiteral("%1").arg(access.code, 3, 10, QLatin1Char('0'));
        const bool listensInverted = repeater.squelchDcs ? repeater.squelchDcs->inverted : access.inverted;
        tones.dcsPolarity =
            QString(QLatin1Char(access.inverted ? 'R' : 'N')) + QLatin1Char(listensInverted ? 'R' : 'N');
        if (repeater.squelchToneHz || (repeater.squelchDcs && repeater.squelchDcs->code != access.code))
            tones.downTone = toneName(repeater);
    }
    return tones;
}

QString comment(const NearbyRepeater& repeater, const Tones& tones)
{
    QString text = QString::number(std::lround(repeater.distanceKm)) + QLatin1String(" km ") +
                   QLatin1String(compassPoint(repeater.bearingDegrees));
    if (!repeater.place.isEmpty())
        text = repeater.place + QLatin1Char(' ') + text;
    if (!tones.downTone.isEmpty())
        text += QLatin1String(", down tone ") + tones.downTone;
    return text;
}

QString memoryLine(int location, const NearbyRepeater& repeater)
{
    const Duplex duplex = duplexOf(repeater);
    const Tones tones = tonesOf(repeater);
    const QStringList fields{QString::number(location),
                             csvField(memoryName(repeater.callsign)),
                             megahertz(repeater.outputHz),
                             duplex.direction,
                             megahertz(duplex.offsetHz),
                             tones.mode,
                             QString::number(tones.transmit, 'f', 1),
                             QString::number(tones.receive, 'f', 1),
                             tones.dcsCode,
                             tones.dcsPolarity,
                             QStringLiteral("FM"),
                             tuningStep(repeater),
                             QString(),
                             csvField(comment(repeater, tones)),
                             QString(),
                             QString(),
                             QString(),
                             QString()};
    return fields.join(QLatin1Char(','));
}

} // namespace

QByteArray chirpCsv(const QList<NearbyRepeater>& repeaters)
{
    // Lines end in CR LF, as CHIRP's own files (Python's csv module) and RFC 4180 have them.
    QByteArray csv = QByteArray(kHeader) + "\r\n";
    int location = 0;
    for (const NearbyRepeater& repeater : repeaters) {
        if (!repeater.fm)
            continue;
        csv += memoryLine(++location, repeater).toUtf8();
        csv += "\r\n";
    }
    return csv;
}
