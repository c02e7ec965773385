/*
 * Turns the text typed for a channel list into a search query and a file request, or into one
 * sentence saying what is wrong. The fields are checked in a fixed order and the first bad one
 * ends the parsing, so only one problem is reported at a time. The query is filled in once the
 * search fields pass, the request only when a codeplug's owner passes too. queryForFormat then
 * fits a copy of the query to the bands and modes the chosen format can use.
 */
#include "channels/channel_list_input.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

// Half the way round the earth: every point lies within it.
constexpr double kLargestRadiusKm = 20000;
constexpr int kMostRepeaters = 10000;
// A DMR ID is 24 bits.
constexpr quint32 kLargestDmrId = 16777215;
// What every radio's start-up line shows in full.
constexpr int kLongestCallsign = 10;

bool isBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

std::optional<double> radius(const QString& text)
{
    bool ok = false;
    // The C locale reads "2.5" the same way whatever language the system is set to.
    const double km = QLocale::c().toDouble(text.trimmed(), &ok);
    // Written as !(km > 0) so that NaN is refused along with zero and negative numbers; km <= 0
    // would let it through.
    if (!ok || !(km > 0) || km > kLargestRadiusKm)
        return std::nullopt;
    return km;
}

std::optional<int> repeaterCount(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < 1 || value > kMostRepeaters)
        return std::nullopt;
    return value;
}

std::optional<quint32> dmrId(const QString& text)
{
    // Eight digits at most keep the number below 100000000, so toUInt cannot overflow, and a sign
    // is refused. 16777216 still matches and is turned away by the range check.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,8}$"));
    const QString trimmed = text.trimmed();
    if (!digits.match(trimmed).hasMatch())
        return std::nullopt;
    const quint32 id = trimmed.toUInt();
    if (id < 1 || id > kLargestDmrId)
        return std::nullopt;
    return id;
}

bool isCallsign(const QString& text)
{
    static const QRegularExpression callsign(QStringLiteral("^[A-Za-z0-9/]{3,%1}$").arg(kLongestCallsign));
    // The second test asks for at least one digit: "A1B" passes, "ABC" does not.
    return callsign.match(text).hasMatch() && text.contains(QRegularExpression(QStringLiteral("[0-9]")));
}

} // namespace

ParsedChannelListInput parseChannelListInput(const ChannelListInput& input, const Place& centrePin)
{
    ParsedChannelListInput parsed;
    NearbyQuery query;
    if (isBlank(input.place)) {
        query.place = centrePin;
    } else if (const std::optional<Place> place = parsePlace(input.place)) {
        query.place = *place;
    } else {
        parsed.problem = QStringLiteral("The place is neither a locator (such as JO22 or JO22NC) nor a "
                                        "latitude and longitude (such as 52.09, 5.12).");
        return parsed;
    }
    // A blank radius or count is no error: the query keeps the value it was created with.
    if (!isBlank(input.radiusKm)) {
        query.radiusKm = radius(input.radiusKm);
        if (!query.radiusKm) {
            parsed.problem = QStringLiteral("The radius is a distance in km, more than 0 and at most 20000.");
            return parsed;
        }
    }
    if (!isBlank(input.maxCount)) {
        query.maxCount = repeaterCount(input.maxCount);
        if (!query.maxCount) {
            parsed.problem = QStringLiteral("The most repeaters is a whole number from 1 to 10000.");
            return parsed;
        }
    }
    // Emptied first so that just the sources chosen in the input are searched, whatever a new
    // query starts with.
    query.sources.clear();
    if (input.radioId)
        query.sources.append(RepeaterSource::RadioId);
    if (input.repeaterBook)
        query.sources.append(RepeaterSource::RepeaterBook);
    if (query.sources.isEmpty()) {
        parsed.problem = QStringLiteral("Choose RadioID, RepeaterBook or both.");
        return parsed;
    }
    DmrRadio radio = everyDmrRadio();
    // The radio matters to a codeplug alone, so an unknown one does not stop a CHIRP list. Left
    // blank, everyDmrRadio() stands.
    if (input.format == ChannelListFormat::Qdmr && !input.radio.trimmed().isEmpty()) {
        const std::optional<DmrRadio> named = dmrRadioOfKey(input.radio);
        if (!named) {
            parsed.problem = QStringLiteral("The radio is not one a codeplug is made for.");
            return parsed;
        }
        radio = *named;
    }
    if (input.format == ChannelListFormat::Chirp && input.bands.isEmpty()) {
        parsed.problem = QStringLiteral("Choose at least one band.");
        return parsed;
    }
    // Set before the owner is checked, so a missing DMR ID or callsign returns a problem together
    // with a usable query.
    parsed.query = query;

    ChannelListRequest request{queryForFormat(query, input), input.format, {}, radio};
    if (input.format == ChannelListFormat::Qdmr) {
        const std::optional<quint32> id = dmrId(input.dmrId);
        if (!id) {
            parsed.problem = QStringLiteral("A codeplug needs your DMR ID, a number from 1 to 16777215.");
            return parsed;
        }
        // Upper-cased before the check, and it is this form that goes into the request.
        const QString callsign = input.callsign.trimmed().toUpper();
        if (!isCallsign(callsign)) {
            parsed.problem =
                QStringLiteral("A codeplug needs your callsign: letters, digits and /, at most 10.");
            return parsed;
        }
        request.owner = {*id, callsign};
    }
    parsed.request = request;
    return parsed;
}

NearbyQuery queryForFormat(NearbyQuery query, const ChannelListInput& input)
{
    query.fmOnly = input.format == ChannelListFormat::Chirp;
    query.crossBand = input.crossBand;
    if (input.format == ChannelListFormat::Chirp) {
        query.bands = input.bands;
    } else {
        // A key that matches no radio falls back to the bands of everyDmrRadio() and reports
        // nothing; parseChannelListInput has refused unknown keys before it calls this.
        const std::optional<DmrRadio> named = dmrRadioOfKey(input.radio);
        query.bands = named ? named->bands : everyDmrRadio().bands;
    }
    return query;
}
