#include "logbook/adi_reader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Every byte of every tag passes here: one look-up rather than four comparisons.
constexpr std::array<bool, 256> kNameChars = [] {
    std::array<bool, 256> chars{};
    for (int c = 0; c < 256; ++c)
        chars[std::size_t(c)] =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    return chars;
}();

// Where the run of name characters from `from` ends.
std::size_t nameEnd(const char* data, std::size_t from, std::size_t size)
{
    const char* at = data + from;
    const char* const end = data + size;
    while (at != end && kNameChars[static_cast<unsigned char>(*at)])
        ++at;
    return std::size_t(at - data);
}

bool isDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

bool isBlank(unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isContinuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// The length of the UTF-8 sequence a lead byte starts; 0 for a byte no sequence starts with.
int sequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    // 0xC0 and 0xC1 are left out because they could start only overlong forms of ASCII characters.
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

constexpr quint64 kHighBits = 0x8080808080808080ULL;

bool hasHighByte(const char* data, std::size_t size)
{
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        quint64 word;
        std::memcpy(&word, data + i, 8);
        if (word & kHighBits)
            return true;
    }
    for (; i < size; ++i) {
        if (static_cast<unsigned char>(data[i]) >= 0x80)
            return true;
    }
    return false;
}

// The first '<' in [from, to), or `to`; whether a byte before it is past ASCII is added to `high`.
// Every value passes here, eight bytes at a time: a short value's word may be read past `to` as
// far as `readable`, and what lies past `to` is masked off.
inline const char* nextOpenIn(const char* from, const char* to, const char* readable, bool& high)
{
    constexpr quint64 kOnes = 0x0101010101010101ULL;
    constexpr quint64 kOpens = kOnes * quint64('<');
    while (from < to) {
        const std::size_t left = std::size_t(to - from);
        quint64 word = 0;
        if (left >= 8 || readable - from >= 8)
            std::memcpy(&word, from, 8);
        else
            std::memcpy(&word, from, left);
        if (left < 8)
            word &= (quint64(1) << (8 * left)) - 1;
        // A byte of `differs` is zero where the word has a '<'; the lowest flag marks the first.
        const quint64 differs = word ^ kOpens;
        const quint64 opens = (differs - kOnes) & ~differs & kHighBits;
        if (opens) {
            const int at = std::countr_zero(opens) / 8;
            const quint64 before = at == 0 ? 0 : ~quint64(0) >> (64 - 8 * at);
            high = high || (word & before & kHighBits) != 0;
            return from + at;
        }
        high = high || (word & kHighBits) != 0;
        from += std::min<std::size_t>(left, 8);
    }
    return to;
}

// The next '<' from `from`, or null. Fields stand one after the other or a blank apart, so two
// looks spare most searches.
const char* nextTag(const char* from, const char* end)
{
    if (from < end && *from == '<')
        return from;
    if (from + 1 < end && from[1] == '<')
        return from + 1;
    return static_cast<const char*>(std::memchr(from, '<', std::size_t(end - from)));
}

// More bytes than any file holds, and few enough that a length of more digits cannot wrap.
constexpr std::size_t kNoKnownEnd = std::size_t(1) << 48;

// valueEnd() when the window ends before the value can be told to end well.
constexpr std::size_t kNotInWindow = std::size_t(-1);

// Longer than any field a logger writes, and short enough that the window holding one stays small:
// a longer value is a length gone wrong, and the reader does not wait for its bytes.
constexpr std::size_t kLongestValue = std::size_t(1) << 20;

// Where a run of the characters a tag starts with ("<NAME", "<NAME:12", "<NAME:12:S") ends, from
// the name's first byte.
std::size_t tagLikeEnd(const char* data, std::size_t from, std::size_t size)
{
    std::size_t at = nameEnd(data, from, size);
    if (at == from || at >= size || data[at] != ':')
        return at;
    ++at;
    while (at < size && isDigit(static_cast<unsigned char>(data[at])))
        ++at;
    if (at < size && data[at] == ':')
        at = nameEnd(data, at + 1, size);
    return at;
}

// A record of a thousand times any logger's is no record: it is not held whole, so that input
// without an <EOR> (a device, a damaged file) costs no more memory than this.
constexpr qint64 kLongestRecord = qint64(16) << 20;

QString nameText(std::string_view name)
{
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

} // namespace

bool isValidUtf8(std::string_view bytes)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    std::size_t i = 0;
    while (i < size) {
        // Most of a log is ASCII: 32 or 8 bytes at a time while no high bit is set.
        if (i + 32 <= size) {
            quint64 words[4];
            std::memcpy(words, data + i, sizeof words);
            if (((words[0] | words[1] | words[2] | words[3]) & kHighBits) == 0) {
                i += 32;
                continue;
            }
        }
        if (i + 8 <= size) {
            quint64 word;
            std::memcpy(&word, data + i, 8);
            if ((word & kHighBits) == 0) {
                i += 8;
                continue;
            }
        }
        const unsigned char lead = data[i];
        const int length = sequenceLength(lead);
        if (length == 0 || i + std::size_t(length) > size)
            return false;
        for (int k = 1; k < length; ++k) {
            if (!isContinuation(data[i + std::size_t(k)]))
                return false;
        }
        // Overlong three- and four-byte forms, surrogates and code points past U+10FFFF.
        if ((lead == 0xE0 && data[i + 1] < 0xA0) || (lead == 0xED && data[i + 1] >= 0xA0) ||
            (lead == 0xF0 && data[i + 1] < 0x90) || (lead == 0xF4 && data[i + 1] >= 0x90))
            return false;
        i += std::size_t(length);
    }
    return true;
}

bool adiIsLatin1(std::string_view value)
{
    return hasHighByte(value.data(), value.size()) && !isValidUtf8(value);
}

QString adiText(std::string_view value, bool latin1)
{
    if (!latin1)
        return QString::fromUtf8(value.data(), qsizetype(value.size()));
    return QString::fromLatin1(value.data(), qsizetype(value.size()));
}

std::string_view adiUtf8(std::string_view value, bool latin1, std::string& storage)
{
    if (!latin1)
        return value;
    storage.clear();
    for (const char byte : value) {
        const auto c = static_cast<unsigned char>(byte);
        if (c < 0x80) {
            storage.push_back(char(c));
        } else {
            storage.push_back(char(0xC0 | (c >> 6)));
            storage.push_back(char(0x80 | (c & 0x3F)));
        }
    }
    return storage;
}

// What a value's length runs over: the first well-formed tag it takes in (the value then ends
// before it), or the start of one that is not well-formed and that the length ends inside.
struct AdiReader::Overrun {
    enum Kind { None, IntoTag, IntoBrokenTag, NotKnownYet } kind = None;
    std::size_t at = 0;
    // Whether a byte before `at` (or the end, for None) is past ASCII.
    bool highByte = false;
};

AdiReader::AdiReader(std::string_view bytes)
    : m_window(bytes)
{
    start();
}

AdiReader::AdiReader(const QString& path, qint64 largest)
    : m_window(path, largest)
{
    start();
}

void AdiReader::start()
{
    const std::string_view bytes = m_window.bytes();
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"))
        m_window.refuse("the file is UTF-16; save it as UTF-8 to import it");
    // Text in UTF-16 without a byte order mark: every other byte of its ASCII is NUL.
    const std::size_t looked = std::min<std::size_t>(bytes.size(), 64) & ~std::size_t(1);
    if (looked >= 4) {
        // The NUL bytes at even and at odd places.
        std::size_t zeros[2] = {0, 0};
        for (std::size_t i = 0; i < looked; ++i)
            zeros[i % 2] += bytes[i] == 0 ? 1 : 0;
        const std::size_t half = looked / 2;
        if ((zeros[0] == half && zeros[1] == 0) || (zeros[1] == half && zeros[0] == 0))
            m_window.refuse("the file is UTF-16; save it as UTF-8 to import it");
    }
    if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        m_pos = kByteOrderMark.size();
}

std::size_t AdiReader::valueEnd(std::size_t start, std::size_t length) const
{
    const std::string_view bytes = m_window.bytes();
    const std::size_t size = bytes.size();
    const bool whole = m_window.reachesEnd();
    const std::size_t byteEnd = start + length;
    // Where a value ends well: on a character's first byte, with nothing but blanks before the next
    // tag or the end of the file. Most values do, and are taken without looking at their bytes.
    enum class Fit { Well, Badly, NotKnownYet };
    const auto fit = [&](std::size_t end) {
        if (end < size && isContinuation(static_cast<unsigned char>(bytes[end])))
            return Fit::Badly;
        while (end < size && isBlank(static_cast<unsigned char>(bytes[end])))
            ++end;
        if (end == size)
            return whole ? Fit::Well : Fit::NotKnownYet;
        return bytes[end] == '<' ? Fit::Well : Fit::Badly;
    };
    const Fit byBytes = fit(byteEnd);
    if (byBytes == Fit::Well || !hasHighByte(bytes.data() + start, length))
        return byteEnd;
    if (byBytes == Fit::NotKnownYet)
        return kNotInWindow;
    // The same number of characters, for a writer that counted those.
    std::size_t charEnd = start;
    std::size_t count = 0;
    for (; count < length && charEnd < size; ++count) {
        const int step = sequenceLength(static_cast<unsigned char>(bytes[charEnd]));
        charEnd += std::size_t(step > 0 ? step : 1);
    }
    if (!whole && (count < length || charEnd > size))
        return kNotInWindow;
    if (charEnd > size)
        return byteEnd;
    switch (fit(charEnd)) {
    case Fit::Well:
        return isValidUtf8(bytes.substr(start, charEnd - start)) ? charEnd : byteEnd;
    case Fit::NotKnownYet:
        return kNotInWindow;
    case Fit::Badly:
        break;
    }
    return byteEnd;
}

AdiReader::Tag AdiReader::tagAt(std::size_t open) const
{
    const std::string_view bytes = m_window.bytes();
    const char* data = bytes.data();
    const std::size_t size = bytes.size();
    const Tag cut = m_window.reachesEnd() ? Tag::None : Tag::NotKnownYet;
    const std::size_t at = nameEnd(data, open + 1, size);
    if (at >= size)
        return cut;
    if (at == open + 1)
        return Tag::None;
    if (data[at] == '>') {
        const std::string_view name(data + open + 1, at - open - 1);
        return adiNameIs(name, "EOR") || adiNameIs(name, "EOH") ? Tag::WellFormed : Tag::None;
    }
    if (data[at] != ':')
        return Tag::None;
    std::size_t close = at + 1;
    while (close < size && isDigit(static_cast<unsigned char>(data[close])))
        ++close;
    if (close == at + 1)
        return close >= size ? cut : Tag::None;
    if (close < size && data[close] == ':')
        close = nameEnd(data, close + 1, size);
    if (close >= size)
        return cut;
    return data[close] == '>' ? Tag::WellFormed : Tag::None;
}

AdiReader::Overrun AdiReader::overrun(std::size_t start, std::size_t end) const
{
    const char* data = m_window.bytes().data();
    const std::size_t size = m_window.bytes().size();
    Overrun over;
    for (std::size_t from = start; from < end;) {
        const std::size_t open =
            std::size_t(nextOpenIn(data + from, data + end, data + size, over.highByte) - data);
        if (open == end)
            break;
        over.at = open;
        switch (tagAt(open)) {
        case Tag::WellFormed:
            over.kind = Overrun::IntoTag;
            return over;
        case Tag::NotKnownYet:
            over.kind = Overrun::NotKnownYet;
            return over;
        case Tag::None:
            break;
        }
        const std::size_t tagEnd = tagLikeEnd(data, open + 1, size);
        if (tagEnd > open + 1 && tagEnd > end) {
            over.kind =
                tagEnd >= size && !m_window.reachesEnd() ? Overrun::NotKnownYet : Overrun::IntoBrokenTag;
            return over;
        }
        from = open + 1;
    }
    over.kind = Overrun::None;
    return over;
}

AdiReader::Read AdiReader::next(AdiRecord& record)
{
    for (;;) {
        const Scan result = scan(record);
        if (result != Scan::NeedMore)
            return result == Scan::Record ? Read::Record : Read::End;
        // The record goes on past the window: read on, keeping it from its first field, and read
        // it again from there.
        const std::size_t resumeAt = m_inRecord ? std::size_t(record.offset - m_window.offset()) : m_pos;
        m_window.slide(resumeAt);
        m_pos = 0;
    }
}

// Moves past the next <EOR>; false when the window holds none, and is then passed over but for
// what may be the start of one.
bool AdiReader::skipToEnd()
{
    const std::string_view bytes = m_window.bytes();
    constexpr std::size_t kTag = 5;
    for (;;) {
        const auto* found =
            static_cast<const char*>(std::memchr(bytes.data() + m_pos, '<', bytes.size() - m_pos));
        if (!found) {
            m_pos = bytes.size();
            return false;
        }
        const std::size_t open = std::size_t(found - bytes.data());
        if (bytes.size() - open < kTag) {
            m_pos = m_window.reachesEnd() ? bytes.size() : open;
            return false;
        }
        m_pos = open + 1;
        if (adiNameIs(bytes.substr(open + 1, 3), "EOR") && bytes[open + 4] == '>') {
            m_pos = open + kTag;
            m_skippingToEnd = false;
            return true;
        }
    }
}

AdiReader::Scan AdiReader::scan(AdiRecord& record)
{
    record.fields.clear();
    record.damage.clear();
    record.offset = 0;
    m_inRecord = false;
    m_latin1InRecord = 0;
    if (m_finished)
        return Scan::End;
    if (m_skippingToEnd && !skipToEnd())
        return m_window.reachesEnd() ? Scan::End : Scan::NeedMore;
    const std::string_view bytes = m_window.bytes();
    const std::size_t size = bytes.size();
    const char* data = bytes.data();
    const bool whole = m_window.reachesEnd();
    const qint64 base = m_window.offset();
    // The bytes of the file from the window's start: the window's at the end, else as the file's
    // size has them; a source of no size (a pipe) may hold any length a file could.
    const qint64 left = m_window.sourceSize() - base;
    const std::size_t known = whole ? size : left > qint64(size) ? std::size_t(left) : kNoKnownEnd;
    const auto damage = [&](const QString& problem, std::size_t at) {
        if (record.damage.isEmpty()) {
            record.damage = problem;
            record.damageOffset = base + qint64(at);
        }
    };
    const auto finish = [&] {
        record.number = ++m_records;
        m_latin1Values += m_latin1InRecord;
        return Scan::Record;
    };
    const auto tooLong = [&](std::size_t at) {
        return m_inRecord && base + qint64(at) - record.offset > kLongestRecord;
    };
    const auto passOver = [&](std::size_t at) {
        damage(QStringLiteral("the record is longer than 16 MB"), std::size_t(record.offset - base));
        record.fields.clear();
        m_latin1InRecord = 0;
        m_pos = at;
        m_skippingToEnd = true;
        return finish();
    };
    const auto needMore = [&](std::size_t from) {
        if (tooLong(from))
            return passOver(from);
        m_pos = from;
        return Scan::NeedMore;
    };
    for (;;) {
        if (m_pos >= size) {
            if (!whole)
                return needMore(size);
            break;
        }
        const char* found = nextTag(data + m_pos, data + size);
        if (!found) {
            if (!whole)
                return needMore(size);
            m_pos = size;
            break;
        }
        const std::size_t open = std::size_t(found - data);
        if (tooLong(open))
            return passOver(open);
        const std::size_t at = nameEnd(data, open + 1, size);
        if (at >= size && !whole)
            return needMore(open);
        const std::string_view name(data + open + 1, at - open - 1);
        // A '<' that starts no tag is text between fields.
        if (name.empty() || at >= size || (data[at] != ':' && data[at] != '>')) {
            m_pos = open + 1;
            continue;
        }
        if (data[at] == '>') {
            m_pos = at + 1;
            if (adiNameIs(name, "EOR")) {
                if (!m_inRecord)
                    continue;
                return finish();
            }
            // Whatever came before an <EOH> that precedes every record was the header.
            if (adiNameIs(name, "EOH") && m_records == 0) {
                record.fields.clear();
                record.damage.clear();
                m_inRecord = false;
                m_latin1InRecord = 0;
            }
            continue;
        }
        // <NAME:LENGTH> or <NAME:LENGTH:TYPE>
        std::size_t digitsEnd = at + 1;
        std::size_t length = 0;
        while (digitsEnd < size && isDigit(static_cast<unsigned char>(data[digitsEnd]))) {
            // Past any file's size the count stops: it has said all it can.
            if (length <= kNoKnownEnd)
                length = length * 10 + std::size_t(data[digitsEnd] - '0');
            ++digitsEnd;
        }
        std::size_t close = digitsEnd;
        if (close < size && data[close] == ':') {
            close = nameEnd(data, close + 1, size);
        }
        if (close >= size && !whole)
            return needMore(open);
        if (digitsEnd == at + 1 || close >= size || data[close] != '>') {
            m_pos = open + 1;
            continue;
        }
        const std::size_t start = close + 1;
        if (!m_inRecord) {
            record.offset = base + qint64(open);
            m_inRecord = true;
        }
        // A value is looked at no further than a value may reach, so a length gone wrong never
        // makes the reader hold more than that.
        const std::size_t declaredEnd = start + std::min(length, kLongestValue + 1);
        const std::size_t searchEnd = std::min(declaredEnd, size);
        // Most values hold no '<' at all, and are passed over here.
        bool highByte = false;
        Overrun over = nextOpenIn(data + start, data + searchEnd, data + size, highByte) == data + searchEnd
                           ? Overrun{Overrun::None, 0, highByte}
                           : overrun(start, searchEnd);
        if (over.kind == Overrun::NotKnownYet)
            return needMore(open);
        if (over.kind == Overrun::None && declaredEnd > size) {
            if (!whole)
                return needMore(open);
            damage(QStringLiteral("the length of %1 runs past the end of the file").arg(nameText(name)),
                   open);
            m_finished = true;
            return finish();
        }
        if (over.kind == Overrun::None && length > kLongestValue) {
            if (start + length > known) {
                damage(QStringLiteral("the length of %1 runs past the end of the file").arg(nameText(name)),
                       open);
                m_finished = true;
                return finish();
            }
            // What follows the tag is read as if the value were not there: the record's <EOR> is
            // found again, and the next record is read whole.
            damage(QStringLiteral("the length of %1 is more than 1 MB").arg(nameText(name)), open);
            m_pos = start;
            continue;
        }
        std::size_t end = start + length;
        if (over.kind == Overrun::None) {
            end = valueEnd(start, length);
            if (end == kNotInWindow)
                return needMore(open);
            // Read by its characters, the value takes in more bytes than its length.
            if (end > declaredEnd) {
                over = overrun(declaredEnd, end);
                if (over.kind == Overrun::NotKnownYet)
                    return needMore(open);
            }
        }
        if (over.kind == Overrun::IntoBrokenTag) {
            damage(QStringLiteral("the length of %1 runs into the next field").arg(nameText(name)), open);
            m_pos = over.at;
            continue;
        }
        if (over.kind == Overrun::IntoTag)
            end = over.at;
        m_pos = end;
        if (!record.damage.isEmpty())
            continue;
        const std::string_view value(data + start, end - start);
        // A value taken whole was looked at for bytes past ASCII already.
        const bool latin1 = (end == start + length && !over.highByte) ? false : adiIsLatin1(value);
        m_latin1InRecord += latin1 ? 1 : 0;
        record.fields.push_back({name, value, base + qint64(open), latin1});
    }
    if (!m_inRecord)
        return Scan::End;
    // The last record of a file cut short after its last field, or written without its <EOR>.
    return finish();
}
