#pragma once

#include "channels/nearby_repeater.h"

#include <QList>
#include <optional>
#include <string_view>

// The values of the map tables' repeater rows, in the forms the published directories write them,
// read into what a programming tool accepts. Each gives nothing for text it cannot read, so that
// a row is left out rather than programmed wrong.
namespace RepeaterValues {

// A frequency in MHz with up to six decimals ("439.02500", "145.6", "145.600 MHz"), in hertz.
// Further decimals are read only when they are zeros: anything finer than a hertz is a typing
// error, not a channel.
std::optional<qint64> parseMegahertz(std::string_view text);

// A repeater's shift in MHz, signed ("+5.000", "-7.600", "-0.6", "-5 MHz"), in hertz. No shift
// ("0", "0.000", "+0.000") is a simplex entry. A shift without its sign gives nothing: the input
// could be on either side.
std::optional<qint64> parseOffsetMegahertz(std::string_view text);

// A CTCSS tone in Hz ("88.5", "100", "100.0 Hz") as the standard tone it names. Nothing for an
// empty value, "CSQ" (carrier squelch), a DCS code ("D023") and any frequency that is not one of
// the standard tones a radio can send.
std::optional<double> parseCtcssTone(std::string_view text);

// A DCS code in a tone column, as the directories write it: "D023", "D023N", "D754I", "023 DCS",
// "DCS 023", in any case; 'N' is the normal code, 'I' (or 'R') the inverted one. Nothing for a
// code without its "D" or "DCS", and for any code that is not one of the 104 standard codes.
std::optional<DcsCode> parseDcsCode(std::string_view text);

// Whether a status column says the repeater is off the air: "Off-Air", "Off-air", "off air", "No"
// (RepeaterBook's operational status), in any case.
bool saysOffAir(std::string_view status);

// A "Yes"/"No" column of RepeaterBook, in any case.
bool saysYes(std::string_view text);

// A DMR colour code 0-15; nothing for other text.
std::optional<int> parseColourCode(std::string_view text);

// Whether a frequency lies in an amateur band that programming tools accept for a channel:
// 10 m (28-29.7 MHz), 6 m (50-54), 2 m (144-148), 1.25 m (219-225), 70 cm (420-450),
// 33 cm (902-928) and 23 cm (1240-1300). Edges included.
bool inAmateurBand(qint64 hertz);
// Whether both lie in the same one of those bands: a repeater that listens in another band is
// programmed as a split channel, not as a shift.
bool inSameAmateurBand(qint64 first, qint64 second);

// The talkgroups linked on each timeslot, as RadioID writes them: "TS1 TG202 TS2 TG9",
// "TS1 TG91, TG262 TS2 TG9 local", "TS1: dynamic only | TS2: TG2620 (static)". A talkgroup
// before any timeslot is on timeslot 1; each pair is listed once, in the order written.
QList<LinkedTalkgroup> parseLinkedTalkgroups(std::string_view text);

} // namespace RepeaterValues
