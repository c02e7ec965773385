#pragma once

#include <cstdint>
#include <iterator>
#include <string_view>
#include <vector>

namespace sampledata {

// SplitMix64 with our own range reduction: the standard distributions are implementation-defined,
// and the sample files must be byte-identical whichever standard library built the generator.
class Random {
public:
    explicit Random(std::uint64_t seed)
        : m_state(seed)
    {
    }

    // An independent stream per table, so growing one table (e.g. --users) leaves the others unchanged.
    static Random forStream(std::uint64_t seed, std::string_view streamName)
    {
        std::uint64_t hash = 1469598103934665603ULL; // FNV-1a
        for (const char c : streamName) {
            hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
        }
        Random mixer(seed ^ hash);
        return Random(mixer.next());
    }

    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    // Uniform in [0, bound). Lemire's multiply-shift with rejection keeps it unbiased.
    std::uint64_t below(std::uint64_t bound)
    {
        if (bound <= 1) {
            return 0;
        }
        const std::uint64_t threshold = -bound % bound;
        for (;;) {
            const unsigned __int128 product = static_cast<unsigned __int128>(next()) * bound;
            if (static_cast<std::uint64_t>(product) >= threshold) {
                return static_cast<std::uint64_t>(product >> 64);
            }
        }
    }

    // Uniform in [low, high], both ends included.
    std::int64_t between(std::int64_t low, std::int64_t high)
    {
        return low + static_cast<std::int64_t>(below(static_cast<std::uint64_t>(high - low) + 1));
    }

    double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

    bool chance(double probability) { return unit() < probability; }

    template <typename Items> const auto& pick(const Items& items) { return items[below(std::size(items))]; }

private:
    std::uint64_t m_state;
};

// Picks items by integer weight; integers keep the choice exact and portable.
template <typename T> class WeightedPicker {
public:
    template <typename Items, typename WeightOf> WeightedPicker(const Items& items, WeightOf weightOf)
    {
        for (const auto& item : items) {
            m_total += weightOf(item);
            m_entries.push_back({m_total, &item});
        }
    }

    const T& pick(Random& random) const
    {
        const std::uint64_t roll = random.below(m_total);
        // Linear scan: the lists are short and this keeps the order obvious.
        for (const Entry& entry : m_entries) {
            if (roll < entry.upperBound) {
                return *entry.item;
            }
        }
        return *m_entries.back().item;
    }

private:
    struct Entry {
        std::uint64_t upperBound;
        const T* item;
    };
    std::vector<Entry> m_entries;
    std::uint64_t m_total = 0;
};

} // namespace sampledata
