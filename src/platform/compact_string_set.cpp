#include "platform/compact_string_set.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <stdexcept>

namespace {

// At most seven slots in ten are taken: linear probing stays short, the table small.
constexpr std::size_t kLoadTenths = 7;
constexpr std::size_t kSmallestTable = 64;

quint64 hashOf(std::string_view text)
{
    return quint64(std::hash<std::string_view>()(text));
}

quint32 tagOf(quint64 hash)
{
    return quint32(hash >> 32) | 1U;
}

std::size_t tableFor(std::size_t count)
{
    return std::max(kSmallestTable, count * 10 / kLoadTenths + 1);
}

} // namespace

void CompactStringSet::reserve(std::size_t count)
{
    if (tableFor(count) > m_slots.size())
        rehash(tableFor(count));
    // Strings of a few dozen bytes. Room the strings never take is never faulted in.
    constexpr std::size_t kTypicalBytes = 24;
    m_texts.reserve(count * kTypicalBytes);
}

// The slot a hash starts its probe at: the hash's low half scaled to the table, which needs no
// power-of-two size.
std::size_t CompactStringSet::home(quint64 hash) const
{
    return std::size_t((quint64(quint32(hash)) * m_slots.size()) >> 32);
}

// A string's length comes first, seven bits to a byte, the last byte without its high bit.
std::string_view CompactStringSet::textAt(quint32 offset) const
{
    const char* at = m_texts.data() + offset;
    std::size_t length = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(*at++);
        length |= std::size_t(byte & 0x7F) << shift;
        if (!(byte & 0x80))
            break;
    }
    return {at, length};
}

bool CompactStringSet::insert(std::string_view text)
{
    if ((m_count + 1) * 10 > m_slots.size() * kLoadTenths)
        rehash(tableFor((m_count + 1) * 2));
    const quint64 hash = hashOf(text);
    const quint32 tag = tagOf(hash);
    std::size_t i = home(hash);
    for (;; i = i + 1 == m_slots.size() ? 0 : i + 1) {
        const Slot slot = m_slots[i];
        if (slot.tag == 0)
            break;
        if (slot.tag == tag && textAt(slot.offset) == text)
            return false;
    }
    if (m_texts.size() + text.size() + 10 > std::numeric_limits<quint32>::max())
        throw std::length_error("too many keys to compare");
    m_slots[i] = {tag, quint32(m_texts.size())};
    for (std::size_t length = text.size();; length >>= 7) {
        const auto low = static_cast<unsigned char>(length & 0x7F);
        m_texts.push_back(char(length > 0x7F ? low | 0x80 : low));
        if (length <= 0x7F)
            break;
    }
    m_texts.insert(m_texts.end(), text.begin(), text.end());
    ++m_count;
    return true;
}

void CompactStringSet::rehash(std::size_t capacity)
{
    std::vector<Slot> old(capacity);
    old.swap(m_slots);
    for (const Slot& slot : old) {
        if (slot.tag == 0)
            continue;
        std::size_t i = home(hashOf(textAt(slot.offset)));
        while (m_slots[i].tag != 0)
            i = i + 1 == m_slots.size() ? 0 : i + 1;
        m_slots[i] = slot;
    }
}
