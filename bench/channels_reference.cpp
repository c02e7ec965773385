// The plainest fast way to write the FM repeaters nearest a point as a CHIRP CSV file: one
// prepared statement over repeaterbookmaps stepped to its end, the haversine value computed in C
// for every row, the nearest N kept in a heap (a row farther than the farthest kept is not read
// past its position), then sorted and written with fprintf. Same rules and same bytes as the
// app's `vornalix-cli channels --format chirp`, which is measured against it: rows off the air,
// without FM, with an unreadable frequency or outside the amateur bands are left out.
//
// usage: bench-channels-reference DBFILE LATITUDE LONGITUDE COUNT OUTFILE

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <optional>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr double kEarthRadiusKm = 6371.0088;
// Degrees to radians when multiplied, radians back to degrees when divided; everything
// trigonometric below works in radians.
constexpr double kDegree = std::numbers::pi / 180.0;

// One row that passed every filter. The strings are copies because the row's own text does not
// outlive the next sqlite3_step.
struct Repeater {
    // The haversine term, 0 at the search point and 1 at the opposite side of the globe, not
    // kilometres; main turns it into a distance only when writing.
    double rank = 0;
    // Latitude and longitude are held in radians, already converted from the table's degrees.
    double lat = 0;
    double lng = 0;
    std::string callsign;
    std::string place;
    std::int64_t outputHz = 0;
    std::int64_t inputHz = 0;
    double accessTone = 0; // 0: none
    double squelchTone = 0;
};

// The view points into memory owned by the statement, so it must be used or copied before the next
// step or finalize. NULL becomes an empty view, which callers treat the same as an empty string.
// The text is fetched before its byte count, so the count belongs to the UTF-8 form.
std::string_view text(sqlite3_stmt* row, int column)
{
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return bytes ? std::string_view(bytes, static_cast<std::size_t>(sqlite3_column_bytes(row, column)))
                 : std::string_view();
}

// Only the first argument is folded, so the second must already be lower case. The cast to
// unsigned char is needed because std::tolower is undefined for negative values.
bool sameWord(std::string_view a, std::string_view lower)
{
    if (a.size() != lower.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != lower[i])
            return false;
    }
    return true;
}

// Decimal MHz with up to six decimals, in hertz.
std::optional<std::int64_t> megahertz(std::string_view s)
{
    std::int64_t whole = 0, fraction = 0;
    std::size_t i = 0;
    int decimals = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
        whole = whole * 10 + (s[i] - '0');
    const std::size_t wholeDigits = i;
    if (i < s.size() && s[i] == '.') {
        for (++i; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
            // Digits past the sixth are accepted only if zero, so nothing is silently rounded:
            // "146.5200000" passes, "146.5200001" gives nullopt.
            if (decimals < 6) {
                fraction = fraction * 10 + (s[i] - '0');
                ++decimals;
            } else if (s[i] != '0') {
                return std::nullopt;
            }
        }
    }
    // Rejects trailing characters, an empty string and a lone "."; "146." and ".5" still pass.
    if (i != s.size() || (wholeDigits == 0 && decimals == 0))
        return std::nullopt;
    // Scales the fraction to millionths: "146.52" leaves 52 after two decimals, four more rounds
    // make it 520000, and the result is 146520000.
    for (; decimals < 6; ++decimals)
        fraction *= 10;
    return whole * 1'000'000 + fraction;
}

// A signed shift in hertz. Without a sign the direction is unknown, so only zero is accepted:
// "-0.6" gives -600000, "0" gives 0, "0.6" and an empty string give nullopt.
std::optional<std::int64_t> offset(std::string_view s)
{
    int sign = 0;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        sign = s[0] == '-' ? -1 : 1;
        s.remove_prefix(1);
    }
    const std::optional<std::int64_t> size = megahertz(s);
    if (!size || (sign == 0 && *size != 0))
        return std::nullopt;
    return sign * *size;
}

// Returns the table's own double, or 0 for anything that is not a listed tone. Since both tones of
// a repeater come from this table, main can compare them with == exactly.
double ctcss(std::string_view s)
{
    static constexpr std::array<double, 60> tones{
        56.0,  57.0,  58.0,  59.0,  60.0,  61.0,  62.0,  62.5,  63.0,  64.0,  67.0,  69.3,
        71.9,  74.4,  77.0,  79.7,  82.5,  85.4,  88.5,  91.5,  94.8,  97.4,  100.0, 103.5,
        107.2, 110.9, 114.8, 118.8, 123.0, 127.3, 131.8, 136.5, 141.3, 146.2, 151.4, 156.7,
        159.8, 162.2, 165.5, 167.9, 171.3, 173.8, 177.3, 179.9, 183.5, 186.2, 189.9, 192.8,
        196.6, 199.5, 203.5, 206.5, 210.7, 218.1, 225.7, 229.1, 233.6, 241.8, 250.3, 254.1};
    // megahertz serves here as a plain decimal parser. Comparing in whole tenths avoids
    // floating-point equality: "88.5" becomes 88500000, then 885, which matches llround(88.5 *
    // 10).
    const std::optional<std::int64_t> millionths = megahertz(s);
    if (s.empty() || !millionths || *millionths % 100'000 != 0)
        return 0;
    for (const double tone : tones) {
        if (std::llround(tone * 10) == *millionths / 100'000)
            return tone;
    }
    return 0;
}

// The index is used only to tell bands apart, with -1 for outside all of them. Edges are in kHz
// and both ends are included.
int band(std::int64_t hz)
{
    static constexpr std::int64_t edges[][2] = {{28'000, 29'700},      {50'000, 54'000},   {144'000, 148'000},
                                                {219'000, 225'000},    {420'000, 450'000}, {902'000, 928'000},
                                                {1'240'000, 1'300'000}};
    for (int i = 0; i < 7; ++i) {
        if (hz >= edges[i][0] * 1000 && hz <= edges[i][1] * 1000)
            return i;
    }
    return -1;
}

// Accepts numbers stored as REAL, INTEGER or TEXT. Text must be consumed to its end and be finite,
// so "41.5N", "nan" and an empty string are refused, as are NULL and blobs.
std::optional<double> degrees(sqlite3_stmt* row, int column)
{
    switch (sqlite3_column_type(row, column)) {
    case SQLITE_FLOAT:
    case SQLITE_INTEGER:
        return sqlite3_column_double(row, column);
    case SQLITE_TEXT: {
        char* end = nullptr;
        const char* start = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
        const double value = std::strtod(start, &end);
        return end != start && *end == '\0' && std::isfinite(value) ? std::optional<double>(value)
                                                                    : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

void writeField(std::FILE* out, std::string_view value)
{
    if (value.find_first_of(",\"\r\n") == std::string_view::npos) {
        std::fwrite(value.data(), 1, value.size(), out);
        return;
    }
    std::fputc('"', out);
    for (const char c : value) {
        if (c == '"')
            std::fputc('"', out);
        std::fputc(c, out);
    }
    std::fputc('"', out);
}

// Adding 22.5 centres each 45-degree sector on its point, and the modulo wraps the last half
// sector to north: 350 gives 372.5 / 45, floor 8, index 0. The bearing must not be negative.
const char* compass(double bearing)
{
    static const char* points[] = {"N", "NE", "E", "SE", "S", "SW", "W", "NW"};
    return points[static_cast<int>(std::floor((bearing + 22.5) / 45.0)) % 8];
}

// The order decides, since a multiple of 12.5 kHz also divides by 6.25 and 2.5. 443.0125 MHz fails
// the 5 kHz test and gets "12.50"; 443.00625 MHz falls through to "6.25".
const char* step(std::int64_t hz)
{
    if (hz % 5'000 == 0)
        return "5.00";
    if (hz % 12'500 == 0)
        return "12.50";
    if (hz % 6'250 == 0)
        return "6.25";
    if (hz % 2'500 == 0)
        return "2.50";
    return "5.00";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 6) {
        std::fprintf(stderr, "usage: %s DBFILE LATITUDE LONGITUDE COUNT OUTFILE\n", argv[0]);
        return 2;
    }
    const double lat0 = std::atof(argv[2]) * kDegree;
    const double lng0 = std::atof(argv[3]) * kDegree;
    const double cosLat0 = std::cos(lat0);
    const auto count = static_cast<std::size_t>(std::atoi(argv[4]));

    sqlite3* db = nullptr;
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "cannot open %s\n", argv[1]);
        return 1;
    }
    sqlite3_stmt* row = nullptr;
    // The column numbers passed to text and degrees below are positions in this list, so the two
    // must change together.
    if (sqlite3_prepare_v2(db,
                           "SELECT lat, lng, callsign, nearest_city, frequency, input_freq, offset, pl, tsq,"
                           " operational_status, fm_analog, dmr FROM repeaterbookmaps",
                           -1, &row, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        return 1;
    }
    // Ordering by smaller rank makes the heap a max-heap, with the farthest kept row at front();
    // the same comparison later sorts nearest first.
    const auto farther = [](const Repeater& a, const Repeater& b) { return a.rank < b.rank; };
    std::vector<Repeater> kept;
    kept.reserve(count + 1);
    while (sqlite3_step(row) == SQLITE_ROW) {
        const std::optional<double> lat = degrees(row, 0), lng = degrees(row, 1);
        if (!lat || !lng || std::abs(*lat) > 90 || std::abs(*lng) > 180)
            continue;
        const double phi = *lat * kDegree;
        const double halfLat = std::sin((phi - lat0) / 2), halfLng = std::sin((*lng * kDegree - lng0) / 2);
        // The square root and arcsine are left out because they do not change the order. Clamping
        // keeps rounding errors from pushing the value outside the range that sqrt and asin accept
        // later.
        const double rank =
            std::clamp(halfLat * halfLat + cosLat0 * std::cos(phi) * halfLng * halfLng, 0.0, 1.0);
        // The zero test must come first: with count 0 the sizes match and front() would be called
        // on an empty vector. A row that merely ties with the farthest kept one is dropped.
        if (count == 0 || (kept.size() == count && rank >= kept.front().rank))
            continue;
        const std::string_view status = text(row, 9);
        if (sameWord(status, "no") || sameWord(status, "off-air") || sameWord(status, "off air"))
            continue;
        const std::optional<std::int64_t> output = megahertz(text(row, 4));
        if (!output)
            continue;
        std::optional<std::int64_t> input;
        // A non-empty input frequency takes precedence, and if it is unreadable the row is dropped
        // rather than falling back to the offset.
        if (!text(row, 5).empty()) {
            input = megahertz(text(row, 5));
        } else if (const std::optional<std::int64_t> shift = offset(text(row, 6))) {
            input = *output + *shift;
        }
        if (!input || band(*output) < 0 || band(*input) < 0)
            continue;
        const std::string_view fm = text(row, 10);
        const bool dmr = sameWord(text(row, 11), "yes");
        // An empty fm_analog counts as FM unless dmr is "yes"; any other value must be "yes".
        if (!(fm.empty() ? !dmr : sameWord(fm, "yes")))
            continue;
        // Eviction waits until the new row has passed every filter, otherwise a rejected row would
        // cost a valid one its place.
        if (kept.size() == count) {
            std::pop_heap(kept.begin(), kept.end(), farther);
            kept.pop_back();
        }
        kept.push_back({rank, phi, *lng * kDegree, std::string(text(row, 2)), std::string(text(row, 3)),
                        *output, *input, ctcss(text(row, 7)), ctcss(text(row, 8))});
        std::push_heap(kept.begin(), kept.end(), farther);
    }
    sqlite3_finalize(row);
    sqlite3_close(db);
    std::stable_sort(kept.begin(), kept.end(), farther);

    std::FILE* out = std::fopen(argv[5], "wb");
    if (!out)
        return 1;
    std::fputs(
        "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,Mode,TStep,"
        "Skip,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\r\n",
        out);
    int location = 0;
    for (const Repeater& r : kept) {
        std::string name;
        // Keeps the first eight printable ASCII characters; other bytes are skipped and do not
        // count towards the eight.
        for (const char c : r.callsign) {
            if (c >= 0x20 && c <= 0x7e)
                name += c;
            if (name.size() == 8)
                break;
        }
        const std::int64_t shift = r.inputHz - r.outputHz;
        const char* duplex = shift == 0                            ? ""
                             : band(r.outputHz) != band(r.inputHz) ? "split"
                             : shift > 0                           ? "+"
                                                                   : "-";
        // For a split pair this column carries the whole input frequency, otherwise the size of
        // the shift: output 146.94 with input 146.34 gives "-" and 0.600000.
        const std::int64_t offsetHz = shift == 0                            ? 0
                                      : band(r.outputHz) != band(r.inputHz) ? r.inputHz
                                                                            : std::abs(shift);
        // Without an access tone the mode stays empty even if a squelch tone is known, and both
        // tone columns hold the 88.5 filler.
        const char* mode = "";
        double transmit = 88.5, receive = 88.5;
        if (r.accessTone > 0) {
            transmit = r.accessTone;
            mode = r.squelchTone == 0 ? "Tone" : r.squelchTone == r.accessTone ? "TSQL" : "Cross";
            if (r.squelchTone > 0)
                receive = r.squelchTone;
        }
        const double km = 2 * kEarthRadiusKm * std::asin(std::sqrt(r.rank));
        const double y = std::sin(r.lng - lng0) * std::cos(r.lat);
        const double x =
            std::cos(lat0) * std::sin(r.lat) - std::sin(lat0) * std::cos(r.lat) * std::cos(r.lng - lng0);
        // atan2 gives -180 to 180 degrees; the shift and fmod make it non-negative for compass, so
        // -90 becomes 270, west.
        double bearing = std::fmod(std::atan2(y, x) / kDegree + 360.0, 360.0);
        if (bearing >= 360.0)
            bearing = 0;
        std::fprintf(out, "%d,", ++location);
        writeField(out, name);
        // Splitting hertz with integer division and padding to six digits prints the frequency
        // exactly, without a floating-point step.
        std::fprintf(out, ",%lld.%06lld,%s,%lld.%06lld,%s,%.1f,%.1f,023,NN,FM,%s,,",
                     static_cast<long long>(r.outputHz / 1'000'000),
                     static_cast<long long>(r.outputHz % 1'000'000), duplex,
                     static_cast<long long>(offsetHz / 1'000'000),
                     static_cast<long long>(offsetHz % 1'000'000), mode, transmit, receive, step(r.outputHz));
        std::string comment = r.place.empty() ? std::string() : r.place + ' ';
        comment += std::to_string(std::lround(km)) + " km " + compass(bearing);
        writeField(out, comment);
        std::fputs(",,,,\r\n", out);
    }
    // Buffered data may only reach the disk here, so a failed close must fail the run.
    return std::fclose(out) == 0 ? 0 : 1;
}
