#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A length written before a text, so that texts laid one after another read back apart whatever
// bytes they hold: seven bits to a byte, low bits first, every byte but the last with its high bit.
inline void appendLength(std::string& out, std::size_t length)
{
    for (; length > 0x7F; length >>= 7)
        out.push_back(char(0x80 | (length & 0x7F)));
    out.push_back(char(length));
}

// The length appendLength() wrote at `at`; `at` moves past it.
inline std::size_t readLength(const char*& at)
{
    std::size_t length = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(*at++);
        length |= std::size_t(byte & 0x7F) << shift;
        if (!(byte & 0x80))
            return length;
    }
}

// The text after its length.
inline void appendWithLength(std::string& out, std::string_view text)
{
    appendLength(out, text.size());
    out.append(text);
}
