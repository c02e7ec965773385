/*
 * Splits an ADI file's bytes into records in one forward pass, with fields as views into those
 * bytes. The constructor settles the encoding for the whole file; next then walks from '<' to '<',
 * gathers fields until an <EOR>, and asks valueEnd where a value stops. The position and record
 * count carry over between calls, so records come in file order. The views hold raw bytes, which
 * text and appendUtf8 turn into text by the encoding settled at the start.
 */
#include "logbook/adi_reader.h"

#include <cstring>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isNameChar(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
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

bool hasHighByte(const char* data, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i) {
        if (static_cast<unsigned char>(data[i]) >= 0x80)
            return true;
    }
    return false;
}

} // namespace

bool isValidUtf8(std::string_view bytes)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    std::size_t i = 0;
    while (i < size) {
        // Most of a log is ASCII: eight bytes at a time while no high bit is set.
        if (i + 8 <= size) {
            // Copied, not cast, because data + i need not be aligned for a 64-bit read. The mask
            // is the same in either byte order.
            quint64 word;
            std::memcpy(&word, data + i, 8);
            if ((word & 0x8080808080808080ULL) == 0) {
                i += 8;
                continue;
            }
        }
        const unsigned char lead = data[i];
        const int length = sequenceLength(lead);
        // A sequence the end of the bytes cuts short is invalid; checking here also keeps the
        // reads below in range.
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

bool adiNameIs(std::string_view name, std::string_view upperName)
{
    if (name.size() != upperName.size())
        return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        // Only name is folded, and only its ASCII letters, so upperName must come in upper case
        // already.
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
        if (c != upperName[i])
            return false;
    }
    return true;
}

AdiReader::AdiReader(std::string_view bytes)
    : m_bytes(bytes)
    , m_encoding(isValidUtf8(bytes) ? AdiEncoding::Utf8 : AdiEncoding::Latin1)
{
    // Skipping the mark moves the position, not the view, so offsets still count from the file's
    // first byte.
    if (m_encoding == AdiEncoding::Utf8 && bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        m_pos = kByteOrderMark.size();
}

QString AdiReader::text(std::string_view value) const
{
    if (m_encoding == AdiEncoding::Utf8)
        return QString::fromUtf8(value.data(), qsizetype(value.size()));
    return QString::fromLatin1(value.data(), qsizetype(value.size()));
}

void AdiReader::appendUtf8(std::string& out, std::string_view value) const
{
    if (m_encoding == AdiEncoding::Utf8 || !hasHighByte(value.data(), value.size())) {
        out.append(value);
        return;
    }
    for (const char byte : value) {
        const auto c = static_cast<unsigned char>(byte);
        if (c < 0x80) {
            out.push_back(char(c));
        } else {
            // A Latin-1 byte is its own code point, and from 0x80 up it takes two UTF-8 bytes:
            // 0xE9 becomes 0xC3 0xA9.
            out.push_back(char(0xC0 | (c >> 6)));
            out.push_back(char(0x80 | (c & 0x3F)));
        }
    }
}

std::size_t AdiReader::valueEnd(std::size_t start, std::size_t length) const
{
    // The caller has checked that start + length lies within the file. In "<NAME:4>José<EOR>" four
    // bytes end inside the two-byte é, so the value is measured again as four characters, which
    // gives five bytes and ends at the '<'.
    const std::size_t byteEnd = start + length;
    if (m_encoding == AdiEncoding::Latin1 || !hasHighByte(m_bytes.data() + start, length))
        return byteEnd;
    // Where a value ends well: on a character's first byte, with nothing but blanks before the next
    // tag or the end of the file.
    const auto endsWell = [this](std::size_t end) {
        if (end < m_bytes.size() && isContinuation(static_cast<unsigned char>(m_bytes[end])))
            return false;
        while (end < m_bytes.size() && isBlank(static_cast<unsigned char>(m_bytes[end])))
            ++end;
        return end == m_bytes.size() || m_bytes[end] == '<';
    };
    // The byte count is tried first, so characters are counted only when it ends badly.
    if (endsWell(byteEnd))
        return byteEnd;
    // The same number of characters, for a writer that counted those.
    std::size_t charEnd = start;
    for (std::size_t count = 0; count < length && charEnd < m_bytes.size(); ++count) {
        const int step = sequenceLength(static_cast<unsigned char>(m_bytes[charEnd]));
        charEnd += std::size_t(step > 0 ? step : 1);
    }
    // When neither count ends well, the byte count stands.
    return charEnd <= m_bytes.size() && endsWell(charEnd) ? charEnd : byteEnd;
}

bool AdiReader::next(AdiRecord& record)
{
    // Clearing keeps the vector's capacity for the next record.
    record.fields.clear();
    record.damage.clear();
    record.offset = 0;
    const std::size_t size = m_bytes.size();
    const char* data = m_bytes.data();
    while (m_pos < size) {
        const void* found = std::memchr(data + m_pos, '<', size - m_pos);
        if (!found) {
            m_pos = size;
            break;
        }
        const std::size_t open = std::size_t(static_cast<const char*>(found) - data);
        std::size_t at = open + 1;
        while (at < size && isNameChar(static_cast<unsigned char>(data[at])))
            ++at;
        const std::string_view name(data + open + 1, at - open - 1);
        // A '<' that starts no tag is text between fields.
        if (name.empty() || at >= size || (data[at] != ':' && data[at] != '>')) {
            // Resuming right behind this '<' and not at the stopping point lets "<<CALL:4>" still
            // yield its tag.
            m_pos = open + 1;
            continue;
        }
        if (data[at] == '>') {
            m_pos = at + 1;
            if (adiNameIs(name, "EOR")) {
                // An <EOR> with no fields before it makes no record and takes no number.
                if (record.fields.empty())
                    continue;
                record.number = ++m_records;
                return true;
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
            // The flag stays set once raised, so further digits that wrap length around cannot
            // hide an oversized number.
            lengthTooLarge = lengthTooLarge || length > size;
            ++digitsEnd;
        }
        std::size_t close = digitsEnd;
        if (close < size && data[close] == ':') {
            ++close;
            while (close < size && isNameChar(static_cast<unsigned char>(data[close])))
                ++close;
        }
        // "<NAME:>" has no digits and is treated as plain text, as is a tag without its '>'.
        if (digitsEnd == at + 1 || close >= size || data[close] != '>') {
            m_pos = open + 1;
            continue;
        }
        const std::size_t start = close + 1;
        // Fields dropped at an <EOH> leave the list empty, so the offset is set again by the first
        // field after the header.
        if (record.fields.empty())
            record.offset = qint64(open);
        // Testing the flag first keeps a wrapped length out of the sum.
        if (lengthTooLarge || start + length > size) {
            record.damage = QStringLiteral("the length of %1 runs past the end of the file")
                                .arg(QString::fromLatin1(name.data(), qsizetype(name.size())));
            record.damageOffset = qint64(open);
            if (record.fields.empty())
                record.offset = qint64(open);
            record.number = ++m_records;
            // With this length unusable, the rest is given up: fields read before it stay in the
            // record, and the next call returns false.
            m_pos = size;
            return true;
        }
        const std::size_t end = valueEnd(start, length);
        record.fields.push_back({name, std::string_view(data + start, end - start), qint64(open)});
        // Going on behind the value keeps a '<' inside it from being read as a tag.
        m_pos = end;
    }
    if (record.fields.empty())
        return false;
    // The last record of a file cut short after its last field, or written without its <EOR>.
    record.number = ++m_records;
    return true;
}
