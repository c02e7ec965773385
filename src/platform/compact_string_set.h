#pragma once

#include <QtGlobal>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// A set of short byte strings, by the hundred thousand, in as little memory as exactness allows,
// and with an insert that seldom waits for memory. The strings lie one after the other in one
// buffer, each after its length. An open-addressed table finds them: one byte per slot for a
// piece of the string's hash (small enough to stay in the cache, so that a probe for a string
// not in the set reads nothing else), and beside it, in a table of its own, the string's place in
// the buffer. Strings whose pieces are equal are compared whole, so no string is ever taken for
// another.
class CompactStringSet {
public:
    // Room for this many strings before the table grows.
    void reserve(std::size_t count);
    // Adds the string; false when the set held it already. Throws std::length_error when the
    // strings would pass 4 GiB.
    bool insert(std::string_view text);
    std::size_t size() const { return m_count; }

private:
    void rehash(std::size_t capacity);
    std::string_view textAt(quint32 offset) const;
    std::size_t home(quint64 hash) const;
    std::size_t nextSlot(std::size_t slot) const { return slot + 1 == m_tags.size() ? 0 : slot + 1; }

    std::string m_texts;
    // 0: an empty slot; a string's tag is never 0.
    std::vector<quint8> m_tags;
    std::vector<quint32> m_offsets;
    std::size_t m_count = 0;
};
