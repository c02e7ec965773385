#include "logbook/adi_reader.h"

#include <algorithm>
#include <array>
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

// The bytes of a window up to a character that its end cuts in two, which the next window holds
// whole.
std::size_t wholeCharacters(std::string_view bytes)
{
    const std::size_t size = bytes.size();
    for (std::size_t back = 1; back <= 3 && back <= size; ++back) {
        const auto c = static_cast<unsigned char>(bytes[size - back]);
        if (isContinuation(c))
            continue;
        const int length = sequenceLength(c);
        return length > int(back) ? size - back : size;
    }
    return size;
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

AdiReader::AdiReader(std::string_view bytes)
    : m_window(bytes)
{
    start();
}

AdiReader::AdiReader(const QString& path)
    : m_window(path)
{
    start();
}

void AdiReader::start()
{
    m_pos = 0;
    m_records = 0;
    m_finished = false;
    if (!newBytesAreUtf8())
        return;
    if (m_window.bytes().substr(0, kByteOrderMark.size()) == kByteOrderMark)
        m_pos = kByteOrderMark.size();
}

// The bytes the window holds that were not checked yet, up to a character its end cuts in two.
// False, and the file Latin-1 from then on, when they are not UTF-8.
bool AdiReader::newBytesAreUtf8()
{
    if (m_encoding == AdiEncoding::Latin1)
        return false;
    const std::string_view bytes = m_window.bytes();
    const std::size_t from = std::size_t(std::max<qint64>(0, m_checkedTo - m_window.offset()));
    const std::size_t to = m_window.reachesEnd() ? bytes.size() : wholeCharacters(bytes);
    if (to <= from)
        return true;
    if (!isValidUtf8(bytes.substr(from, to - from))) {
        m_encoding = AdiEncoding::Latin1;
        return false;
    }
    m_checkedTo = m_window.offset() + qint64(to);
    return true;
}

QString AdiReader::text(std::string_view value) const
{
    if (m_encoding == AdiEncoding::Utf8)
        return QString::fromUtf8(value.data(), qsizetype(value.size()));
    return QString::fromLatin1(value.data(), qsizetype(value.size()));
}

std::string_view AdiReader::utf8(std::string_view value, std::string& storage) const
{
    if (m_encoding == AdiEncoding::Utf8 || !hasHighByte(value.data(), value.size()))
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

std::size_t AdiReader::valueEnd(std::size_t start, std::size_t length) const
{
    const std::string_view bytes = m_window.bytes();
    const std::size_t size = bytes.size();
    const bool whole = m_window.reachesEnd();
    const std::size_t byteEnd = start + length;
    if (m_encoding == AdiEncoding::Latin1)
        return byteEnd;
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
        return charEnd;
    case Fit::NotKnownYet:
        return kNotInWindow;
    case Fit::Badly:
        break;
    }
    return byteEnd;
}

AdiReader::Read AdiReader::next(AdiRecord& record)
{
    for (;;) {
        const Scan result = scan(record);
        if (result != Scan::NeedMore)
            return result == Scan::Record ? Read::Record : Read::End;
        // The record goes on past the window: read on, keeping it from its first field, and read
        // it again from there. Bytes not checked yet stay too, so a character is checked whole.
        const std::size_t resumeAt =
            record.fields.empty() ? m_pos : std::size_t(record.offset - m_window.offset());
        const std::size_t checked = std::size_t(std::max<qint64>(0, m_checkedTo - m_window.offset()));
        const std::size_t keep = m_encoding == AdiEncoding::Utf8 ? std::min(resumeAt, checked) : resumeAt;
        m_window.slide(keep);
        m_pos = resumeAt - keep;
        if (m_encoding == AdiEncoding::Utf8 && !newBytesAreUtf8() && m_records > 0) {
            m_window.restart();
            start();
            record.fields.clear();
            return Read::StartedOver;
        }
    }
}

AdiReader::Scan AdiReader::scan(AdiRecord& record)
{
    record.fields.clear();
    record.damage.clear();
    record.offset = 0;
    if (m_finished)
        return Scan::End;
    const std::string_view bytes = m_window.bytes();
    const std::size_t size = bytes.size();
    const char* data = bytes.data();
    const bool whole = m_window.reachesEnd();
    const qint64 base = m_window.offset();
    // The bytes of the file from the window's start: the window's at the end, else as the file's
    // size has them; a source of no size (a pipe) may hold any length a file could.
    const qint64 left = m_window.sourceSize() - base;
    const std::size_t known = whole ? size : left > qint64(size) ? std::size_t(left) : kNoKnownEnd;
    const auto needMore = [this](std::size_t from) {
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
                if (record.fields.empty())
                    continue;
                record.number = ++m_records;
                return Scan::Record;
            }
            // Whatever came before an <EOH> that precedes every record was the header.
            if (adiNameIs(name, "EOH") && m_records == 0)
                record.fields.clear();
            continue;
        }
        // <NAME:LENGTH> or <NAME:LENGTH:TYPE>
        std::size_t digitsEnd = at + 1;
        std::size_t length = 0;
        bool lengthTooLarge = false;
        while (digitsEnd < size && isDigit(static_cast<unsigned char>(data[digitsEnd]))) {
            length = length * 10 + std::size_t(data[digitsEnd] - '0');
            lengthTooLarge = lengthTooLarge || length > known;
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
        if (record.fields.empty())
            record.offset = base + qint64(open);
        if (lengthTooLarge || start + length > known) {
            record.damage = QStringLiteral("the length of %1 runs past the end of the file")
                                .arg(QString::fromLatin1(name.data(), qsizetype(name.size())));
            record.damageOffset = base + qint64(open);
            record.number = ++m_records;
            m_finished = true;
            return Scan::Record;
        }
        if (start + length > size)
            return needMore(open);
        const std::size_t end = valueEnd(start, length);
        if (end == kNotInWindow)
            return needMore(open);
        record.fields.push_back({name, std::string_view(data + start, end - start), base + qint64(open)});
        m_pos = end;
    }
    if (record.fields.empty())
        return Scan::End;
    // The last record of a file cut short after its last field, or written without its <EOR>.
    record.number = ++m_records;
    return Scan::Record;
}
