/*
 * Turns each ADI record into a QSO in the logbook's forms, or into a damage report with the byte
 * where the trouble stands. next() takes a record from AdiReader and hands it to
 * mapOrExplainDamage(), which sorts the fields by name, checks date and time, and brings band,
 * mode and power to the app's spelling through the helpers above it. Fields without a place are
 * tallied by name over the whole read and listed by unplacedFields(). The QSO handed out is made
 * of views into the current record and this reader's members, so it must be used or converted
 * before the next call. The free functions at the end offer the same conversions for single
 * values.
 */
#include "logbook/adif_qso_reader.h"

#include "logbook/adif_modes.h"
#include "logbook/qso_choices.h"
#include "platform/length_prefix.h"

#include <QDate>
#include <algorithm>
#include <array>
#include <charconv>

namespace {

// Strips blanks and control characters from both ends and returns a view into the same bytes. The
// unsigned cast matters: where char is signed, a byte past ASCII would be negative, count as below
// a blank, and an accented letter at either end would be cut off.
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ')
        text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ')
        text.remove_suffix(1);
    return text;
}

// Changes only a to z, whatever the locale. Bytes past ASCII stay as they are, so inUtf8() can
// still tell Latin-1 from UTF-8 afterwards.
std::string upperAscii(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    }
    return upper;
}

std::string lowerAscii(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return lower;
}

// False for empty text, so callers need no separate check before they read digits.
bool allDigits(std::string_view text)
{
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Expects digits only and does not check for overflow. The callers test allDigits() first and pass
// at most four digits.
int number(std::string_view digits)
{
    int value = 0;
    for (const char c : digits)
        value = value * 10 + (c - '0');
    return value;
}

// A list of the app's choices in UTF-8, with the upper-case form each is found by.
struct Choices {
    std::vector<std::pair<std::string, std::string>> entries;

    // The first of each pair is in capitals because adiNameIs() folds only its first argument and
    // compares it with the second as it stands.
    explicit Choices(const QStringList& list)
    {
        for (const QString& choice : list)
            entries.emplace_back(choice.toUpper().toStdString(), choice.toStdString());
    }
    // The choice spelled this way in any case; empty when none is.
    const std::string* find(std::string_view name) const
    {
        for (const auto& [upper, choice] : entries) {
            if (adiNameIs(name, upper))
                return &choice;
        }
        return nullptr;
    }
};

// Built on the first call and kept for the rest of the program, so the conversion from QString
// happens once and not for each record.
const Choices& bandChoices()
{
    static const Choices choices(QsoChoices::bands());
    return choices;
}

const Choices& modeChoices()
{
    static const Choices choices(QsoChoices::modes());
    return choices;
}

const Choices& powerChoices()
{
    static const Choices choices(QsoChoices::powers());
    return choices;
}

struct BandRange {
    const char* name;
    double lowest;
    double highest;
};

// ADIF's band table, in MHz, edges included.
constexpr std::array<BandRange, 33> kBands = {{
    {"2190m", 0.1357, 0.1378},   {"630m", 0.472, 0.479},      {"560m", 0.501, 0.504},
    {"160m", 1.8, 2.0},          {"80m", 3.5, 4.0},           {"60m", 5.06, 5.45},
    {"40m", 7.0, 7.3},           {"30m", 10.1, 10.15},        {"20m", 14.0, 14.35},
    {"17m", 18.068, 18.168},     {"15m", 21.0, 21.45},        {"12m", 24.89, 24.99},
    {"10m", 28.0, 29.7},         {"8m", 40.0, 45.0},          {"6m", 50.0, 54.0},
    {"5m", 54.000001, 69.9},     {"4m", 70.0, 71.0},          {"2m", 144.0, 148.0},
    {"1.25m", 222.0, 225.0},     {"70cm", 420.0, 450.0},      {"33cm", 902.0, 928.0},
    {"23cm", 1240.0, 1300.0},    {"13cm", 2300.0, 2450.0},    {"9cm", 3300.0, 3500.0},
    {"6cm", 5650.0, 5925.0},     {"3cm", 10000.0, 10500.0},   {"1.25cm", 24000.0, 24250.0},
    {"6mm", 47000.0, 47200.0},   {"4mm", 75500.0, 81000.0},   {"2.5mm", 119980.0, 123000.0},
    {"2mm", 134000.0, 149000.0}, {"1mm", 241000.0, 250000.0}, {"submm", 300000.0, 7500000.0},
}};

bool isPlainDecimal(std::string_view text);

// Only a plain decimal number of MHz, read the same under every locale: no sign, exponent or
// hexadecimal, which no logger writes and which would otherwise land in some band.
const char* bandOfFrequency(std::string_view megahertz)
{
    const std::string_view text = trimmed(megahertz);
    if (!isPlainDecimal(text))
        return nullptr;
    double value = 0;
    // The end pointer must reach the end of the text, so a number read only in part is refused.
    // One too large for a double comes back as an error and has no band either.
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (error != std::errc() || end != text.data() + text.size())
        return nullptr;
    // Both edges belong to the band and the ranges do not overlap: 54.0 is 6m, while 5m begins at
    // 54.000001. A value in a gap, such as 14.5, falls through to null.
    for (const BandRange& band : kBands) {
        if (value >= band.lowest && value <= band.highest)
            return band.name;
    }
    return nullptr;
}

// Digits with at most one '.' among them, and one digit at least.
bool isPlainDecimal(std::string_view text)
{
    // Splitting at the first point leaves a second one in the fraction, where allDigits() refuses
    // it: "1.2.3" fails. "5." and ".5" pass, since one side may be empty, but "." alone does not.
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    return (!whole.empty() || !fraction.empty()) && (whole.empty() || allDigits(whole)) &&
           (fraction.empty() || allDigits(fraction));
}

// A non-negative decimal number in its shortest form ("0100.50" is "100.5"); empty when the text
// is no such number. Digits are moved, never converted to binary, so nothing is rounded.
std::string decimal(std::string_view text)
{
    text = trimmed(text);
    if (!isPlainDecimal(text))
        return {};
    const std::size_t point = text.find('.');
    std::string_view whole = text.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    // One digit is kept, so "000" becomes "0" and not an empty text, which callers take to mean no
    // number.
    while (whole.size() > 1 && whole.front() == '0')
        whole.remove_prefix(1);
    // Trailing zeros go only from the fraction. "10.0" loses its whole fraction and becomes "10",
    // while ".50" becomes "0.5" through the zero supplied below.
    while (!fraction.empty() && fraction.back() == '0')
        fraction.remove_suffix(1);
    std::string result = whole.empty() ? std::string("0") : std::string(whole);
    if (!fraction.empty())
        result.append(".").append(fraction);
    return result;
}

// A decimal number in its shortest form with its point moved by `shift` places ("1.5", 3 gives
// "1500"), digits moved rather than converted so nothing is rounded.
std::string shiftedPoint(const std::string& amount, int shift)
{
    const std::size_t point = amount.find('.');
    std::string digits = amount;
    if (point != std::string::npos)
        digits.erase(point, 1);
    // Counts the digits that stand before the point after the move. For "1.5" and 3 it is 1 + 3 =
    // 4, so "15" is filled up with zeros to "1500".
    std::ptrdiff_t whole = std::ptrdiff_t(point == std::string::npos ? amount.size() : point) + shift;
    // The point would fall before the first digit, so zeros go in front until one digit stands
    // before it. For "5" and -3, whole is -2, three zeros make "0005", and the result is "0.005".
    if (whole < 1) {
        digits.insert(0, std::size_t(1 - whole), '0');
        whole = 1;
    }
    if (std::size_t(whole) > digits.size())
        digits.append(std::size_t(whole) - digits.size(), '0');
    // decimal() drops the zeros the move leaves at either end: "0.5" moved by 3 arrives as "0500."
    // and leaves as "500".
    return decimal(digits.substr(0, std::size_t(whole)) + "." + digits.substr(std::size_t(whole)));
}

// Watts from a power as loggers write it: ADIF's number of watts, or a number with its unit in any
// case, a blank between them or not ("50w", "50 W", "1.5 kW", "500mW"); empty when it is none.
std::string wattsOf(std::string_view power)
{
    power = trimmed(power);
    int shift = 0;
    // The unit must be given in capitals. The text has to be longer than the unit, which keeps the
    // subtraction from wrapping and leaves a bare "W" to be refused as no number.
    const auto endsWith = [&](std::string_view unit) {
        return power.size() > unit.size() && adiNameIs(power.substr(power.size() - unit.size()), unit);
    };
    // KW and MW are tried before W, since both end in it; the other way round "1.5 kW" would leave
    // "1.5 k", which is no number. MW in any case means milliwatts: "500mW" moves the point three
    // places left and gives "0.5".
    if (endsWith("KW"))
        shift = 3, power.remove_suffix(2);
    else if (endsWith("MW"))
        shift = -3, power.remove_suffix(2);
    else if (endsWith("W"))
        power.remove_suffix(1);
    const std::string amount = decimal(power);
    return shift == 0 || amount.empty() ? amount : shiftedPoint(amount, shift);
}

// Tries the amount in watts first, then in kilowatts, so a choice is found however the app writes
// it: 1500 is looked up as "1500W" and then as "1.5KW". With neither among the choices, the text
// in watts is stored.
void setPower(std::string& out, std::string_view written)
{
    const std::string amount = wattsOf(written);
    if (amount.empty()) {
        // No number of watts ("100% EFLW"): kept as written rather than lost.
        out.assign(trimmed(written));
        return;
    }
    const std::string plain = amount + "W";
    if (const std::string* choice = powerChoices().find(plain)) {
        out = *choice;
        return;
    }
    if (const std::string* choice = powerChoices().find(shiftedPoint(amount, -3) + "KW")) {
        out = *choice;
        return;
    }
    out = plain;
}

// ADIF names of the app's modes that the export spells differently.
std::string_view modeAlias(std::string_view upper)
{
    if (upper == "USB" || upper == "LSB")
        return "SSB";
    if (upper == "DIGITALVOICE")
        return "DIGITAL VOICE";
    if (upper == "PAC")
        return "PACTOR";
    return upper;
}

void setMode(std::string& out, std::string_view mode, std::string_view submode, std::string_view appMode)
{
    std::string upperMode = upperAscii(trimmed(mode));
    std::string upperSubmode = upperAscii(trimmed(submode));
    // Checked before anything else, because PKT by itself does not say Winlink; only the app's own
    // mode field does.
    if (upperMode == "PKT" && adiNameIs(trimmed(appMode), "WINLINK")) {
        out = "Winlink";
        return;
    }
    // An import-only mode is read as the submode ADIF writes it as today, which names it exactly.
    if (isImportOnlyAdifMode(upperMode)) {
        // The submode has to be taken before the mode is overwritten. "PSK63" becomes mode "PSK"
        // with submode "PSK63", and a SUBMODE the file gave beside it is replaced.
        upperSubmode = upperMode;
        upperMode = adifModeOfSubmode(upperSubmode);
    }
    // The app's modes keep their one name; the submode names the mode when there is one.
    const std::string& named = upperSubmode.empty() ? upperMode : upperSubmode;
    if (const std::string* choice = modeChoices().find(modeAlias(named))) {
        out = *choice;
        return;
    }
    // Any other keeps both, stored in the one text the logbook has for a mode.
    out = upperMode;
    if (!upperSubmode.empty())
        out.append(kModeSubmodeSeparator).append(upperSubmode);
}

// A blank value counts as absent. The view returned points into the field's bytes or into storage,
// so two values of one QSO must not share a storage slot.
std::optional<std::string_view> optionalValue(const AdiField& field, std::string& storage)
{
    const std::string_view value = trimmed(field.value);
    if (value.empty())
        return std::nullopt;
    return adiUtf8(value, field.latin1, storage);
}

// The fields the logbook has a place for, and those that help to place them.
enum class Field {
    Call,
    QsoDate,
    TimeOn,
    Band,
    Freq,
    Mode,
    Submode,
    AppMode,
    TxPower,
    AppPower,
    Operator,
    GridSquare,
    Comment,
    Notes,
    Other,
};

// Every field of every record is named here: by its length first, which leaves one or two names
// to compare.
[[gnu::always_inline]] inline Field fieldNamed(std::string_view name)
{
    switch (name.size()) {
    case 4:
        if (adiNameIs(name, "CALL"))
            return Field::Call;
        if (adiNameIs(name, "BAND"))
            return Field::Band;
        if (adiNameIs(name, "FREQ"))
            return Field::Freq;
        if (adiNameIs(name, "MODE"))
            return Field::Mode;
        break;
    case 5:
        if (adiNameIs(name, "NOTES"))
            return Field::Notes;
        break;
    case 6:
        if (adiNameIs(name, "TX_PWR"))
            return Field::TxPower;
        break;
    case 7:
        if (adiNameIs(name, "TIME_ON"))
            return Field::TimeOn;
        if (adiNameIs(name, "SUBMODE"))
            return Field::Submode;
        if (adiNameIs(name, "COMMENT"))
            return Field::Comment;
        break;
    case 8:
        if (adiNameIs(name, "QSO_DATE"))
            return Field::QsoDate;
        if (adiNameIs(name, "OPERATOR"))
            return Field::Operator;
        break;
    case 10:
        if (adiNameIs(name, "GRIDSQUARE"))
            return Field::GridSquare;
        break;
    case 17:
        if (adiNameIs(name, "APP_VORNALIX_MODE"))
            return Field::AppMode;
        break;
    case 19:
        if (adiNameIs(name, "APP_VORNALIX_TX_PWR"))
            return Field::AppPower;
        break;
    default:
        break;
    }
    return Field::Other;
}

// Apart from the mapping of every record, which it would only make longer.
[[gnu::noinline]] QString givenTwiceText(std::string_view name)
{
    return QStringLiteral("%1 is given twice").arg(QString::fromStdString(upperAscii(name)));
}

} // namespace

AdifQsoReader::AdifQsoReader(std::string_view bytes)
    : m_reader(bytes)
{
}

AdifQsoReader::AdifQsoReader(const QString& path, qint64 largest)
    : m_reader(path, largest)
{
}

// A damaged record does not end the read; the caller may go on to the next. The QSO is meaningful
// only after Step::Qso, since a record refused halfway leaves a mix of its own values and those of
// the record before.
AdifQsoReader::Step AdifQsoReader::next()
{
    if (m_reader.next(m_record) == AdiReader::Read::End)
        return Step::End;
    const QString problem = mapOrExplainDamage(m_record);
    if (problem.isEmpty())
        return Step::Qso;
    m_damaged.record = m_record.number;
    m_damaged.problem = problem;
    return Step::Damaged;
}

// Returns an empty text when m_qso is complete, else the first problem found. The fields are
// collected in one pass and judged afterwards, so their order in the record does not matter.
QString AdifQsoReader::mapOrExplainDamage(const AdiRecord& record)
{
    // Where the problem stands: at its field, or at the record for a field that is missing.
    m_damaged.byte = record.offset;
    if (!record.damage.isEmpty()) {
        m_damaged.byte = record.damageOffset;
        return record.damage;
    }
    const AdiField* call = nullptr;
    const AdiField* date = nullptr;
    const AdiField* time = nullptr;
    const AdiField* band = nullptr;
    const AdiField* frequency = nullptr;
    const AdiField* notes = nullptr;
    const AdiField* textPower = nullptr;
    std::string_view mode;
    std::string_view submode;
    std::string_view appMode;
    ImportedQso& qso = m_qso;
    // These would otherwise carry over from the record before when a field is absent. The other
    // members are assigned on the way to a successful return.
    qso.power = qso.operatorName = qso.gridSquare = qso.comment = std::nullopt;
    // A second TIME_ON or BAND would silently replace the first; which one is meant is not known.
    unsigned seen = 0;
    const auto givenTwice = [this](const AdiField& field) {
        m_damaged.byte = field.offset;
        return givenTwiceText(field.name);
    };
    for (const AdiField& field : record.fields) {
        const Field named = fieldNamed(field.name);
        if (named == Field::Other) {
            // Unplaced fields are counted even when blank, and also when the record later proves
            // damaged by a missing or invalid value. False means the name was already met in this
            // record.
            if (!countUnplaced(field.name, record.number))
                return givenTwice(field);
            continue;
        }
        const unsigned bit = 1U << unsigned(named);
        if (seen & bit)
            return givenTwice(field);
        // Marked before the blank check, so a blank BAND followed by a filled one still counts as
        // given twice. Past that check a blank field is treated as missing.
        seen |= bit;
        if (trimmed(field.value).empty())
            continue;
        switch (named) {
        case Field::Call:
            call = &field;
            break;
        case Field::QsoDate:
            date = &field;
            break;
        case Field::TimeOn:
            time = &field;
            break;
        case Field::Band:
            band = &field;
            break;
        case Field::Freq:
            frequency = &field;
            break;
        case Field::Mode:
            mode = field.value;
            break;
        case Field::Submode:
            submode = field.value;
            break;
        case Field::AppMode:
            appMode = field.value;
            break;
        case Field::TxPower: {
            // The conversion goes through m_powers under the trimmed bytes of the value, and
            // qso.power is a view of the string it returns by reference.
            const std::string& power = m_powers.mapped(trimmed(field.value), [this](std::string_view watts) {
                std::string app;
                setPower(app, watts);
                return inUtf8(std::move(app));
            });
            qso.power = power.empty() ? std::nullopt : std::optional<std::string_view>(power);
            break;
        }
        case Field::AppPower:
            textPower = &field;
            break;
        case Field::Operator:
            qso.operatorName = optionalValue(field, m_converted[OperatorText]);
            break;
        case Field::GridSquare:
            qso.gridSquare = optionalValue(field, m_converted[GridText]);
            break;
        case Field::Comment:
            qso.comment = optionalValue(field, m_converted[CommentText]);
            break;
        case Field::Notes:
            notes = &field;
            break;
        case Field::Other:
            break;
        }
    }
    // Decided after the loop because either power field may come first. TX_PWR wins, and the app's
    // own field is then counted as unplaced; without TX_PWR its text is stored as written.
    if (textPower) {
        if (qso.power)
            countUnplaced(textPower->name, record.number);
        else
            qso.power = optionalValue(*textPower, m_converted[PowerText]);
    }
    // NOTES fills the comment only when COMMENT is absent or blank. The two can share the
    // CommentText storage because only one of them is ever converted for a record.
    if (notes) {
        if (qso.comment)
            countUnplaced(notes->name, record.number);
        else
            qso.comment = optionalValue(*notes, m_converted[CommentText]);
    }

    const auto quoted = [](const AdiField* field) -> QString {
        return QLatin1Char('\'') + adiText(trimmed(field->value), field->latin1) + QLatin1Char('\'');
    };
    if (!call)
        return QStringLiteral("CALL is missing");
    qso.callsign = adiUtf8(trimmed(call->value), call->latin1, m_converted[CallText]);

    if (!date)
        return QStringLiteral("QSO_DATE is missing");
    const std::string_view day = trimmed(date->value);
    // The length and digit tests come first, so substr() and number() see only what they can
    // handle. QDate then refuses days the calendar lacks: "20240230" has eight digits but is no
    // date.
    if (day.size() != 8 || !allDigits(day) ||
        !QDate(number(day.substr(0, 4)), number(day.substr(4, 2)), number(day.substr(6, 2))).isValid()) {
        m_damaged.byte = date->offset;
        return QStringLiteral("QSO_DATE %1 is not a date").arg(quoted(date));
    }
    // Kept in a member because qso.date is only a view of it. "20240305" becomes "2024-03-05".
    m_date = {day[0], day[1], day[2], day[3], '-', day[4], day[5], '-', day[6], day[7]};
    qso.date = std::string_view(m_date.data(), m_date.size());

    if (!time)
        return QStringLiteral("TIME_ON is missing");
    const std::string_view clock = trimmed(time->value);
    // Seconds are checked when given but not stored: "091559" is kept as "09:15", while "091560"
    // damages the record.
    if ((clock.size() != 4 && clock.size() != 6) || !allDigits(clock) || number(clock.substr(0, 2)) > 23 ||
        number(clock.substr(2, 2)) > 59 || (clock.size() == 6 && number(clock.substr(4, 2)) > 59)) {
        m_damaged.byte = time->offset;
        return QStringLiteral("TIME_ON %1 is not a time").arg(quoted(time));
    }
    m_time = {clock[0], clock[1], ':', clock[2], clock[3]};
    qso.time = std::string_view(m_time.data(), m_time.size());

    qso.frequency = frequency ? optionalValue(*frequency, m_converted[FrequencyText]) : std::nullopt;
    // A written BAND takes precedence, even over a FREQ that lies elsewhere. One not among the
    // app's choices is kept in lower case rather than refused. Only without a BAND must the
    // frequency yield one.
    if (band) {
        qso.band = m_bands.mapped(trimmed(band->value), [this](std::string_view written) {
            const std::string* choice = bandChoices().find(written);
            return choice ? *choice : inUtf8(lowerAscii(written));
        });
    } else if (const char* derived = frequency ? bandOfFrequency(frequency->value) : nullptr) {
        // The name is a literal from kBands, so the view outlasts the record.
        qso.band = derived;
    } else if (frequency) {
        m_damaged.byte = frequency->offset;
        return QStringLiteral("BAND is missing and FREQ %1 is in no band").arg(quoted(frequency));
    } else {
        return QStringLiteral("BAND and FREQ are missing");
    }

    // A SUBMODE alone is not enough, although setMode() names the mode by it when both are there.
    if (trimmed(mode).empty())
        return QStringLiteral("MODE is missing");
    // The three texts form one key for m_modes. The lengths in front of the first two keep
    // different splits apart: without them "AB" with "C" and "A" with "BC" would share a key and
    // so a mode.
    m_modeSpelling.clear();
    appendWithLength(m_modeSpelling, mode);
    appendWithLength(m_modeSpelling, submode);
    m_modeSpelling.append(appMode);
    // The function ignores its argument, the packed key, and works from the three separate texts
    // it captures.
    qso.mode = m_modes.mapped(m_modeSpelling, [&](std::string_view) {
        std::string app;
        setMode(app, mode, submode, appMode);
        return inUtf8(std::move(app));
    });
    return {};
}

// A mode, band or power not among the app's keeps the file's bytes, which are Latin-1 when they
// are not UTF-8.
std::string AdifQsoReader::inUtf8(std::string text)
{
    // ASCII and valid UTF-8 pass through unchanged. A Latin-1 byte such as E9 becomes the two
    // bytes C3 A9.
    if (!adiIsLatin1(text))
        return text;
    std::string converted;
    adiUtf8(text, true, converted);
    return converted;
}

// Must fold letters exactly as NameEqual does: names that compare equal have to hash equal, or
// "rst_sent" and "RST_SENT" would be tallied apart.
std::size_t AdifQsoReader::NameHash::operator()(std::string_view name) const
{
    // FNV-1a over the name in capitals.
    std::size_t hash = 14695981039346656037ULL;
    for (char c : name) {
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    }
    return hash;
}

bool AdifQsoReader::NameEqual::operator()(std::string_view a, std::string_view b) const
{
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return upper(x) == upper(y); });
}

// Adds one to the tally of a name, at most once per record, so the count is the number of records
// that hold it. A second call with the same name and record returns false and changes nothing,
// whatever the case of the letters.
bool AdifQsoReader::countUnplaced(std::string_view name, qint64 record)
{
    std::pair<const std::string, Unplaced>* entry = nullptr;
    // A short scan by exact bytes spares the names met early a hash lookup. The pointers rely on
    // entries of m_unplaced staying in place while it grows.
    for (auto* first : m_firstNames) {
        if (first->first == name) {
            entry = first;
            break;
        }
    }
    if (!entry) {
        auto found = m_unplaced.find(name);
        if (found == m_unplaced.end())
            found = m_unplaced.emplace(upperAscii(name), Unplaced{}).first;
        entry = &*found;
        // Only a name written in capitals joins the list: keys are stored in capitals, so the
        // exact comparison above could not match another spelling.
        if (m_firstNames.size() < kFirstNames && entry->first == name)
            m_firstNames.push_back(entry);
    }
    Unplaced& unplaced = entry->second;
    if (unplaced.lastRecord == record)
        return false;
    unplaced.lastRecord = record;
    ++unplaced.count;
    return true;
}

// Sorts pointers, not entries, and only as far as the names asked for. Asking for more than there
// are gives them all.
QList<AdifUnplacedField> AdifQsoReader::unplacedFields(qsizetype first) const
{
    std::vector<const std::pair<const std::string, Unplaced>*> names;
    names.reserve(m_unplaced.size());
    for (const auto& entry : m_unplaced)
        names.push_back(&entry);
    const auto shown =
        names.begin() + std::ptrdiff_t(std::min<std::size_t>(std::size_t(first), names.size()));
    std::partial_sort(names.begin(), shown, names.end(),
                      [](const auto* a, const auto* b) { return a->first < b->first; });
    QList<AdifUnplacedField> fields;
    for (auto name = names.begin(); name != shown; ++name)
        fields.append({QString::fromLatin1((*name)->first.data(), qsizetype((*name)->first.size())),
                       (*name)->second.count});
    return fields;
}

AdifContents readAdifContents(std::string_view bytes)
{
    AdifContents contents;
    AdifQsoReader reader(bytes);
    for (AdifQsoReader::Step step; (step = reader.next()) != AdifQsoReader::Step::End;) {
        // Converted at once, because the next read reuses the storage the reader's QSO points
        // into.
        if (step == AdifQsoReader::Step::Qso)
            contents.qsos.append(reader.qso().toQso());
        else
            contents.damaged.append(reader.damaged());
    }
    // Asking for as many as there are names lists every one, unlike the import summary, which
    // names only the first few.
    contents.unplaced = reader.unplacedFields(qsizetype(reader.unplacedNames()));
    contents.latin1Values = reader.latin1Values();
    return contents;
}

QString adifBandOfFrequency(std::string_view megahertz)
{
    const char* band = bandOfFrequency(megahertz);
    return band ? QString::fromLatin1(band) : QString();
}

// Unlike a power read from a record, text that holds no number of watts gives an empty result here
// instead of being kept as written.
QString powerFromAdif(std::string_view watts)
{
    if (wattsOf(watts).empty())
        return {};
    std::string power;
    setPower(power, watts);
    return QString::fromStdString(power);
}

QString modeFromAdif(std::string_view mode, std::string_view submode, std::string_view appMode)
{
    std::string result;
    setMode(result, mode, submode, appMode);
    return QString::fromStdString(result);
}
