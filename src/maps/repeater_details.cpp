/*
 * Turns one repeater row into the texts of its details dialog. A fixed table pairs each label with
 * a column name, and lines() walks it in order, looking every column up by name, so one table
 * serves row sets with different columns. Columns that are absent, null or rejected by isShown()
 * leave no line.
 */
#include "maps/repeater_details.h"

#include <array>

namespace {

// The order of these entries is the order of the dialog's lines. Adding a detail takes one more
// entry and a larger array size.
struct DetailRow {
    // Carries its own colon and blank, because lines() joins it to the value as it stands.
    const char* label;
    const char* column;
};

// RadioID's table fills some of these, RepeaterBook's most of the rest.
constexpr std::array<DetailRow, 46> kDetailRows{{
    {"City: ", "city"},
    {"Nearest City: ", "nearest_city"},
    {"Landmark: ", "landmark"},
    {"Region: ", "region"},
    {"State: ", "state"},
    {"Country: ", "country"},
    {"State ID: ", "state_id"},
    {"Latitude: ", "lat"},
    {"Longitude: ", "lng"},
    {"Precise: ", "precise"},
    {"Frequency: ", "frequency"},
    {"Input Frequency: ", "input_freq"},
    {"Repeater ID: ", "rptr_id"},
    {"PL: ", "pl"},
    {"TSQ: ", "tsq"},
    {"Color Code: ", "color_code"},
    {"Offset: ", "offset"},
    {"Status: ", "status"},
    {"Trustee: ", "trustee"},
    {"Operational Status: ", "operational_status"},
    {"Assigned: ", "assigned"},
    {"TS Linked: ", "ts_linked"},
    {"Allstar Node: ", "allstar_node"},
    {"EchoLink Node: ", "echolink_node"},
    {"IRLP Node: ", "irlp_node"},
    {"Wires Node: ", "wires_node"},
    {"FM Analog: ", "fm_analog"},
    {"FM Bandwidth: ", "fm_bandwidth"},
    {"DMR: ", "dmr"},
    {"DMR Color Code: ", "dmr_color_code"},
    {"DMR ID: ", "dmr_id"},
    {"D-Star: ", "d_star"},
    {"NXDN: ", "nxdn"},
    {"APCO P25: ", "apco_p25"},
    {"P25 NAC: ", "p_25_nac"},
    {"M17: ", "m17"},
    {"M17 CAN: ", "m17_can"},
    {"TETRA: ", "tetra"},
    {"TETRA MCC: ", "tetra_mcc"},
    {"TETRA MNC: ", "tetra_mnc"},
    {"System Fusion: ", "system_fusion"},
    {"Notes: ", "notes"},
    {"Last Update: ", "last_update"},
    {"Locator: ", "locator"},
    {"Map Info: ", "map_info"},
    {"IPSC Network: ", "ipsc_network"},
}};

// The view need not end in a zero byte, so the length is passed along with the pointer.
QString textOf(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

namespace RepeaterDetails {

QString title(const RowSet& rows, qsizetype row)
{
    const int column = rows.columnIndex(QLatin1String("callsign"));
    // The column test comes first, since a negative index must not reach isNull() or utf8(). A
    // missing column, a null and an empty text all give the same fallback.
    if (column < 0 || rows.isNull(row, column) || rows.utf8(row, column).size() == 0)
        return QStringLiteral("No Callsign");
    return textOf(rows.utf8(row, column));
}

QStringList lines(const RowSet& rows, qsizetype row)
{
    QStringList shown;
    for (const DetailRow& detail : kDetailRows) {
        const int column = rows.columnIndex(QLatin1String(detail.column));
        if (column < 0 || rows.isNull(row, column))
            continue;
        const CellText text = rows.utf8(row, column);
        // The test runs on the raw bytes, so a QString is built just for values that are shown.
        if (isShown(text))
            shown << QLatin1String(detail.label) + textOf(text);
    }
    return shown;
}

bool isShown(std::string_view text)
{
    // The search respects case and the zero test wants the whole text: "None" and "0" are hidden,
    // while "none", "0.6" and "10" pass.
    return !text.empty() && text.find("No") == std::string_view::npos && text != "0";
}

} // namespace RepeaterDetails
