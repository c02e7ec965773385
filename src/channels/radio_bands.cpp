/*
 * Describes the amateur bands in one constant table and answers every lookup from it. A band's key
 * and label come straight from its row, while a key or a frequency is matched by scanning the rows
 * from the lowest band up and gives nothing when no row fits. The table never changes, so the
 * calls can come in any order.
 */
#include "channels/radio_bands.h"

#include <array>

namespace {

struct BandEdges {
    RadioBand band;
    qint64 lowKilohertz;
    qint64 highKilohertz;
    const char* key;
    const char* label;
};

// The widest of the three IARU regions' allocations, as in the amateur band check of the tables.
constexpr std::array<BandEdges, 5> kBands{{
    {RadioBand::SixMetres, 50'000, 54'000, "6m", "6 m"},
    {RadioBand::TwoMetres, 144'000, 148'000, "2m", "2 m"},
    {RadioBand::OneAndAQuarterMetres, 219'000, 225'000, "1.25m", "1.25 m"},
    {RadioBand::SeventyCentimetres, 420'000, 450'000, "70cm", "70 cm"},
    {RadioBand::TwentyThreeCentimetres, 1'240'000, 1'300'000, "23cm", "23 cm"},
}};

// The row is found by position, so kBands must keep the order of the RadioBand enumerators. A band
// added to the enum without a row at the same place would index the wrong row or run past the end.
const BandEdges& edgesOf(RadioBand band)
{
    return kBands[static_cast<std::size_t>(band)];
}

} // namespace

const QList<RadioBand>& radioBands()
{
    static const QList<RadioBand> bands{RadioBand::SixMetres, RadioBand::TwoMetres,
                                        RadioBand::OneAndAQuarterMetres, RadioBand::SeventyCentimetres,
                                        RadioBand::TwentyThreeCentimetres};
    return bands;
}

QList<RadioBand> defaultRadioBands()
{
    return {RadioBand::TwoMetres, RadioBand::SeventyCentimetres};
}

QString radioBandKey(RadioBand band)
{
    return QLatin1String(edgesOf(band).key);
}

QString radioBandLabel(RadioBand band)
{
    return QLatin1String(edgesOf(band).label);
}

std::optional<RadioBand> radioBandOfKey(const QString& key)
{
    // Case and outer blanks are forgiven, so " 2M " finds "2m", but the label "2 m" keeps its
    // inner space and matches no key.
    const QString wanted = key.trimmed().toLower();
    for (const BandEdges& edges : kBands) {
        if (wanted == QLatin1String(edges.key))
            return edges.band;
    }
    return std::nullopt;
}

std::optional<RadioBand> radioBandOf(qint64 hertz)
{
    for (const BandEdges& edges : kBands) {
        // Both sides are compared in hertz: 148'000'000 is still in the 2 m band, 148'000'001 is
        // in none.
        if (hertz >= edges.lowKilohertz * 1'000 && hertz <= edges.highKilohertz * 1'000)
            return edges.band;
    }
    return std::nullopt;
}
