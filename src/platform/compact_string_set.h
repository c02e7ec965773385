#pragma once

#include <QtGlobal>
#include <cstddef>
#include <string_view>
#include <vector>

// A set of short byte strings, by the hundred thousand, in as little memory as exactness allows:
// fresh memory costs more to fault in than the probes that use it. The strings lie one after the
// other in one buffer, each after its length; an open-addressed table of eight-byte slots holds a
// 32-bit piece of each string's hash beside its place in the buffer. Strings whose pieces are
// equal are compared whole, so no string is ever taken for another.
class CompactStringSet {
public:
    // Room for this many strings before the table grows.
    void reserve(std::size_t count);
    // Adds the string; false when the set held it already. Throws std::length_error when the
    // strings would pass 4 GiB.
    bool insert(std::string_view text);
    std::size_t size() const { return m_count; }

private:
    struct Slot {
        quint32 tag = 0; // 0: empty; a string's tag always has its lowest bit set
        quint32 offset = 0;
    };

    void rehash(std::size_t capacity);
    std::string_view textAt(quint32 offset) const;
    std::size_t home(quint64 hash) const;

    std::vector<char> m_texts;
    std::vector<Slot> m_slots;
    std::size_t m_count = 0;
};
