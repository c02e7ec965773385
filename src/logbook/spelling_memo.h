#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What each spelling of a value maps to, remembered: a log spells its few bands, modes and powers
// over and over, so each spelling is mapped once and then found by its bytes. Past a few dozen
// spellings, which no log has, the others are mapped each time. A mapped value stays valid as long
// as the memo, or for one past those spellings until the next is mapped.
class SpellingMemo {
public:
    SpellingMemo() { m_known.reserve(kRemembered); }

    template <typename Map> const std::string& mapped(std::string_view spelling, Map map)
    {
        for (const auto& [known, value] : m_known) {
            if (known == spelling)
                return value;
        }
        if (m_known.size() == kRemembered) {
            m_unremembered = map(spelling);
            return m_unremembered;
        }
        m_known.emplace_back(std::string(spelling), map(spelling));
        return m_known.back().second;
    }

private:
    static constexpr std::size_t kRemembered = 64;
    std::vector<std::pair<std::string, std::string>> m_known;
    std::string m_unremembered;
};
