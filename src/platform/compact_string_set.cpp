#include "platform/compact_string_set.h"

#include "platform/length_prefix.h"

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

// The hash's top byte, never 0; its low half chooses the slot.
quint8 tagOf(quint64 hash)
{
    return quint8(std::max<quint64>(hash >> 56, 1));
}

std::size_t tableFor(std::size_t count)
{
    return std::max(kSmallestTable, count * 10 / kLoadTenths + 1);
}

} // namespace

void CompactStringSet::reserve(std::size_t count)
{
    if (tableFor(count) > m_tags.size())
        rehash(tableFor(count));
    // Strings of a couple of dozen bytes. Room the strings never take is never faulted in.
    constexpr std::size_t kTypicalBytes = 24;
    m_texts.reserve(count * kTypicalBytes);
}

// The slot a hash starts its probe at: the hash's low half scaled to the table, which needs no
// power-of-two size.
std::size_t CompactStringSet::home(quint64 hash) const
{
    return std::size_t((quint64(quint32(hash)) * m_tags.size()) >> 32);
}

std::string_view CompactStringSet::textAt(quint32 offset) const
{
    const char* at = m_texts.data() + offset;
    const std::size_t length = readLength(at);
    return {at, length};
}

bool CompactStringSet::insert(std::string_view text)
{
    if ((m_count + 1) * 10 > m_tags.size() * kLoadTenths)
        rehash(tableFor((m_count + 1) * 2));
    const quint64 hash = hashOf(text);
    const quint8 tag = tagOf(hash);
    std::size_t slot = home(hash);
    for (; m_tags[slot] != 0; slot = nextSlot(slot)) {
        if (m_tags[slot] == tag && textAt(m_offsets[slot]) == text)
            return false;
    }
    if (m_texts.size() + text.size() + 10 > std::numeric_limits<quint32>::max())
        throw std::length_error("too many keys to compare");
    m_tags[slot] = tag;
    m_offsets[slot] = quint32(m_texts.size());
    appendWithLength(m_texts, text);
    ++m_count;
    return true;
}

void CompactStringSet::rehash(std::size_t capacity)
{
    std::vector<quint8> oldTags(capacity);
    std::vector<quint32> oldOffsets(capacity);
    oldTags.swap(m_tags);
    oldOffsets.swap(m_offsets);
    for (std::size_t old = 0; old < oldTags.size(); ++old) {
        if (oldTags[old] == 0)
            continue;
        std::size_t slot = home(hashOf(textAt(oldOffsets[old])));
        while (m_tags[slot] != 0)
            slot = nextSlot(slot);
        m_tags[slot] = oldTags[old];
        m_offsets[slot] = oldOffsets[old];
    }
}
