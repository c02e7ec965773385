/*
 * Reads the text columns of repeater rows into exact numbers and codes, and gives nothing, or a
 * plain false for the yes-or-no questions, when the text does not fit. Frequencies, shifts and
 * tones share one decimal reader that works in whole millionths, so no value passes through binary
 * rounding. Tones and DCS codes must then also be found in a fixed table. The talkgroup reader is
 * more lenient: it scans free text and picks out what it recognises. No function keeps state
 * between calls.
 */
#include "channels/repeater_values.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace RepeaterValues {

namespace {

constexpr qint64 kMegahertz = 1'000'000;

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Only the text is folded to lower case, so the word must be given in lower case or it never
// matches.
bool equalsIgnoringCase(std::string_view text, std::string_view word)
{
    if (text.size() != word.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? char(text[i] - 'A' + 'a') : text[i];
        if (c != word[i])
            return false;
    }
    return true;
}

// Drops a unit written after the number ("145.600 MHz", "88.5Hz"), in any case.
std::string_view withoutUnit(std::string_view text, std::string_view unit)
{
    // Trimming again after the cut matters: "145.600 MHz" leaves "145.600 " and unsignedMegahertz
    // refuses a trailing blank.
    if (text.size() >= unit.size() && equalsIgnoringCase(text.substr(text.size() - unit.size()), unit))
        return trimmed(text.substr(0, text.size() - unit.size()));
    return text;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// An unsigned decimal number of MHz in hertz, exactly: no binary rounding on the way.
std::optional<qint64> unsignedMegahertz(std::string_view text)
{
    qint64 whole = 0;
    std::size_t i = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        // Checked before the next digit is added, so whole never exceeds 10'000'009 and the
        // multiplication into hertz below stays far inside 64 bits.
        if (whole > 1'000'000)
            return std::nullopt;
        whole = whole * 10 + (text[i] - '0');
    }
    const std::size_t wholeDigits = i;
    qint64 fraction = 0;
    int fractionDigits = 0;
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && isDigit(text[i]); ++i) {
            // Six decimals reach down to one hertz. Later digits may only be zeros: "145.6000000"
            // is read, "145.6000001" is refused instead of being rounded.
            if (fractionDigits < 6) {
                fraction = fraction * 10 + (text[i] - '0');
                ++fractionDigits;
            } else if (text[i] != '0') {
                return std::nullopt;
            }
        }
    }
    // The whole text must have been used and must hold at least one digit: "5." and ".5" are read,
    // "." and "145.6x" are not.
    if (i != text.size() || (wholeDigits == 0 && fractionDigits == 0))
        return std::nullopt;
    // Scales a short fraction up to millionths: "145.6" arrives with fraction 6 and one digit,
    // becomes 600'000 and gives 145'600'000 Hz.
    for (; fractionDigits < 6; ++fractionDigits)
        fraction *= 10;
    return whole * kMegahertz + fraction;
}

} // namespace

std::optional<qint64> parseMegahertz(std::string_view text)
{
    return unsignedMegahertz(withoutUnit(trimmed(text), "mhz"));
}

std::optional<qint64> parseOffsetMegahertz(std::string_view text)
{
    // The unit goes first and the sign second, because unsignedMegahertz accepts neither. "-0.6
    // MHz" becomes "-0.6", then sign -1 and magnitude 600'000, so the result is -600'000 Hz.
    text = withoutUnit(trimmed(text), "mhz");
    int sign = 0;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        sign = text.front() == '-' ? -1 : 1;
        text.remove_prefix(1);
    }
    const std::optional<qint64> magnitude = unsignedMegahertz(text);
    // Zero is the one magnitude that may come without a sign, since it lies on neither side.
    if (!magnitude || (sign == 0 && *magnitude != 0))
        return std::nullopt;
    return sign * *magnitude;
}

std::optional<double> parseCtcssTone(std::string_view text)
{
    // The tones radios send, as CHIRP lists them: the 50 of the EIA table and the low extras some
    // radios have.
    static constexpr std::array<double, 60> tones{
        56.0,  57.0,  58.0,  59.0,  60.0,  61.0,  62.0,  62.5,  63.0,  64.0,  67.0,  69.3,
        71.9,  74.4,  77.0,  79.7,  82.5,  85.4,  88.5,  91.5,  94.8,  97.4,  100.0, 103.5,
        107.2, 110.9, 114.8, 118.8, 123.0, 127.3, 131.8, 136.5, 141.3, 146.2, 151.4, 156.7,
        159.8, 162.2, 165.5, 167.9, 171.3, 173.8, 177.3, 179.9, 183.5, 186.2, 189.9, 192.8,
        196.6, 199.5, 203.5, 206.5, 210.7, 218.1, 225.7, 229.1, 233.6, 241.8, 250.3, 254.1};
    text = withoutUnit(trimmed(text), "hz");
    if (text.empty() || !isDigit(text.front()))
        return std::nullopt;
    // Read exactly, in millionths; the table's tones all end at the tenth.
    const std::optional<qint64> millionths = unsignedMegahertz(text);
    // Anything finer than a tenth of a hertz cannot be in the table. "88.5" reads as 88'500'000
    // millionths and passes as 885 tenths; "88.55" leaves a remainder of 50'000 and is refused.
    if (!millionths || *millionths % 100'000 != 0)
        return std::nullopt;
    const qint64 tenths = *millionths / 100'000;
    for (const double tone : tones) {
        // The table's doubles are rounded to whole tenths before comparing, because a tone such as
        // 69.3 has no exact binary form.
        if (std::llround(tone * 10) == tenths)
            return tone;
    }
    return std::nullopt;
}

namespace {

bool startsWithIgnoringCase(std::string_view text, std::string_view word)
{
    return text.size() >= word.size() && equalsIgnoringCase(text.substr(0, word.size()), word);
}

bool endsWithIgnoringCase(std::string_view text, std::string_view word)
{
    return text.size() >= word.size() && equalsIgnoringCase(text.substr(text.size() - word.size()), word);
}

} // namespace

// Peels the text from the outside in: the mark in front, the mark behind, then the polarity
// letter, until only digits are left. "D754I" loses its D, then its I, which sets inverted, and
// 754 is looked up in the table.
std::optional<DcsCode> parseDcsCode(std::string_view text)
{
    // The codes radios send, as CHIRP lists them.
    static constexpr std::array<int, 104> codes{
        23,  25,  26,  31,  32,  36,  43,  47,  51,  53,  54,  65,  71,  72,  73,  74,  114, 115,
        116, 122, 125, 131, 132, 134, 143, 145, 152, 155, 156, 162, 165, 172, 174, 205, 212, 223,
        225, 226, 243, 244, 245, 246, 251, 252, 255, 261, 263, 265, 266, 271, 274, 306, 311, 315,
        325, 331, 332, 343, 346, 351, 356, 364, 365, 371, 411, 412, 413, 423, 431, 432, 445, 446,
        452, 454, 455, 462, 464, 465, 466, 503, 506, 516, 523, 526, 532, 546, 565, 606, 612, 624,
        627, 631, 632, 654, 662, 664, 703, 712, 723, 731, 732, 734, 743, 754};
    text = trimmed(text);
    bool marked = false;
    // "dcs" has to be tried before the single "d"; otherwise "DCS 023" would lose only its first
    // letter and "CS 023" would be refused.
    if (startsWithIgnoringCase(text, "dcs")) {
        text = trimmed(text.substr(3));
        marked = true;
    } else if (startsWithIgnoringCase(text, "d")) {
        text = text.substr(1);
        marked = true;
    }
    if (endsWithIgnoringCase(text, "dcs")) {
        text = trimmed(text.substr(0, text.size() - 3));
        marked = true;
    }
    bool inverted = false;
    // One letter may remain after the digits. No letter means the normal polarity, and any letter
    // other than these makes the whole text unreadable.
    if (!text.empty() && !isDigit(text.back())) {
        const char polarity = text.back();
        if (polarity == 'i' || polarity == 'I' || polarity == 'r' || polarity == 'R')
            inverted = true;
        else if (polarity != 'n' && polarity != 'N')
            return std::nullopt;
        text.remove_suffix(1);
    }
    // A bare number is refused here because it could as well be a tone or something else in the
    // column.
    if (!marked || text.empty() || text.size() > 3)
        return std::nullopt;
    int code = 0;
    for (const char c : text) {
        if (c < '0' || c > '7')
            return std::nullopt;
        // The octal digits are gathered as if they were decimal, since the table holds the codes
        // as they are written: "023" becomes 23, not the octal value 19.
        code = code * 10 + (c - '0');
    }
    if (std::find(codes.begin(), codes.end(), code) == codes.end())
        return std::nullopt;
    return DcsCode{code, inverted};
}

bool saysOffAir(std::string_view status)
{
    // An empty or unfamiliar status answers false, so such a repeater does not count as off the
    // air.
    status = trimmed(status);
    return equalsIgnoringCase(status, "off-air") || equalsIgnoringCase(status, "off air") ||
           equalsIgnoringCase(status, "no");
}

bool saysYes(std::string_view text)
{
    return equalsIgnoringCase(trimmed(text), "yes");
}

std::optional<int> parseColourCode(std::string_view text)
{
    text = trimmed(text);
    // Two characters are enough for 0 to 15, and the limit keeps the sum small. "07" gives 7, "16"
    // fails the range check below.
    if (text.empty() || text.size() > 2)
        return std::nullopt;
    int code = 0;
    for (const char c : text) {
        if (!isDigit(c))
            return std::nullopt;
        code = code * 10 + (c - '0');
    }
    if (code > 15)
        return std::nullopt;
    return code;
}

namespace {

// The index of the band holding the frequency, or -1.
int amateurBandOf(qint64 hertz)
{
    struct Band {
        qint64 lowKilohertz;
        qint64 highKilohertz;
    };
    static constexpr std::array<Band, 7> bands{{{28'000, 29'700},
                                                {50'000, 54'000},
                                                {144'000, 148'000},
                                                {219'000, 225'000},
                                                {420'000, 450'000},
                                                {902'000, 928'000},
                                                {1'240'000, 1'300'000}}};
    // The bands do not overlap, so the first match is the only one, and its index can stand for
    // the band when two frequencies are compared.
    for (std::size_t i = 0; i < bands.size(); ++i) {
        if (hertz >= bands[i].lowKilohertz * 1'000 && hertz <= bands[i].highKilohertz * 1'000)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace

bool inAmateurBand(qint64 hertz)
{
    return amateurBandOf(hertz) >= 0;
}

bool inSameAmateurBand(qint64 first, qint64 second)
{
    const int band = amateurBandOf(first);
    // Two frequencies outside all bands both give -1 and would compare as equal, so the first must
    // be in a band at all.
    return band >= 0 && band == amateurBandOf(second);
}

// Walks through the text once, with the current timeslot carried along until another is named.
// "TS1 TG91, TG262 TS2 TG9 local" gives 91 and 262 on timeslot 1 and 9 on timeslot 2; commas and
// words in between are stepped over one character at a time.
QList<LinkedTalkgroup> parseLinkedTalkgroups(std::string_view text)
{
    QList<LinkedTalkgroup> linked;
    int timeslot = 1;
    std::size_t i = 0;
    const auto startsWord = [&](std::string_view word) {
        // At least one character must follow the word. The caller's loop keeps i below the text's
        // size, so the subtraction cannot wrap around.
        if (text.size() - i < word.size() + 1 || !equalsIgnoringCase(text.substr(i, word.size()), word))
            return false;
        // A word of its own: "TS1" but not the "TS" inside a name.
        // ASCII only, whatever the locale calls a letter.
        const char before = i == 0 ? ' ' : text[i - 1];
        return !((before >= 'a' && before <= 'z') || (before >= 'A' && before <= 'Z') ||
                 (before >= '0' && before <= '9'));
    };
    while (i < text.size()) {
        const bool slot = startsWord("ts");
        const bool group = !slot && startsWord("tg");
        if (!slot && !group) {
            ++i;
            continue;
        }
        i += 2;
        quint64 number = 0;
        std::size_t digits = 0;
        // Ten digits at most are taken, which a 64-bit number holds easily; the range check below
        // then refuses what is too large before it is narrowed to 32 bits.
        for (; i < text.size() && isDigit(text[i]) && digits < 10; ++i, ++digits)
            number = number * 10 + static_cast<quint64>(text[i] - '0');
        // A "TS" or "TG" without a number right after it is dropped, and i already stands behind
        // it, so the scan still moves on.
        if (digits == 0)
            continue;
        if (slot && (number == 1 || number == 2)) {
            timeslot = static_cast<int>(number);
        } else if (group && number > 0 && number <= 16'777'215) {
            const LinkedTalkgroup talkgroup{timeslot, static_cast<quint32>(number)};
            if (!linked.contains(talkgroup))
                linked.append(talkgroup);
        }
    }
    return linked;
}

} // namespace RepeaterValues
