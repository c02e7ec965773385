/*
 * Defines the name, column order, types and keys of each sample table. Every accessor builds its
 * schema on the first call, keeps it in a function-local static and returns a reference to that
 * one object. Table stores a pointer to the schema instead of a copy, so these objects have to
 * outlive the tables made from them. Column order also fixes the cell order within a row and the
 * order of names and placeholders in the generated SQL.
 */
#include "schema.h"

namespace sampledata::schema {

namespace {

constexpr auto Text = ColumnType::Text;
constexpr auto Integer = ColumnType::Integer;
constexpr auto Real = ColumnType::Real;
// Third member of a Column initializer; entries that leave it out get primaryKey = false.
constexpr bool Key = true;

// Shared by radioid and nxdn, so an edit here changes both tables. RADIO_ID is the key in each,
// which is why their generators must never emit the same id twice.
std::vector<Column> userColumns()
{
    return {{"CALLSIGN", Text},   {"CITY", Text},      {"COUNTRY", Text},
            {"FIRST_NAME", Text}, {"LAST_NAME", Text}, {"RADIO_ID", Integer, Key},
            {"STATE", Text}};
}

// Assembled in steps because nearly all columns are Text: 13 names, then lat and lng, then 29 more
// names, then rptr_id and last_update, 46 columns in total. None is marked as a key, so this
// layout does not itself demand unique values in any column.
std::vector<Column> repeaterbookColumns()
{
    std::vector<Column> columns;
    for (const char* name : {"callsign", "frequency", "input_freq", "offset", "pl", "tsq", "nearest_city",
                             "landmark", "region", "state", "state_id", "country", "county"}) {
        columns.push_back({name, Text});
    }
    // Counted from zero, these land at positions 13 and 14, between the two runs of Text columns;
    // pushing them elsewhere would change the published order.
    columns.push_back({"lat", Real});
    columns.push_back({"lng", Real});
    for (const char* name : {"precise",
                             "use",
                             "operational_status",
                             "ares",
                             "races",
                             "skywarn",
                             "canwarn",
                             "allstar_node",
                             "echolink_node",
                             "irlp_node",
                             "wires_node",
                             "fm_analog",
                             "dmr",
                             "dmr_color_code",
                             "dmr_id",
                             "d_star",
                             "nxdn",
                             "apco_p_25",
                             "p_25_nac",
                             "m17",
                             "m17_can",
                             "tetra",
                             "tetra_mcc",
                             "tetra_mnc",
                             "system_fusion",
                             "ysf_dg_id_uplink",
                             "ysf_dg_is_downlink",
                             "ysf_dsc",
                             "notes"}) {
        columns.push_back({name, Text});
    }
    columns.push_back({"rptr_id", Integer});
    columns.push_back({"last_update", Text});
    return columns;
}

} // namespace

const TableSchema& radioid()
{
    // Initialized once, even if several threads make the first call together, and its address
    // stays the same until the program ends.
    static const TableSchema table{"radioid", userColumns()};
    return table;
}

const TableSchema& hamvoip()
{
    // Extension is a Text key although its values are digits, so makeHamvoipTable stores strings
    // and sorts them as strings.
    static const TableSchema table{"hamvoip",
                                   {{"Extension", Text, Key},
                                    {"City", Text},
                                    {"Country", Text},
                                    {"Callsign", Text},
                                    {"Name", Text},
                                    {"State", Text}}};
    return table;
}

const TableSchema& dapnet()
{
    // The key is the callsign itself; makeDapnetTable keeps callsigns unique even when letter case
    // is ignored.
    static const TableSchema table{"dapnet",
                                   {{"callsign", Text, Key},
                                    {"city", Text},
                                    {"country", Text},
                                    {"first_name", Text},
                                    {"last_name", Text},
                                    {"state", Text}}};
    return table;
}

const TableSchema& rptrs()
{
    // Here id is the key and locator a plain Integer column, whereas radioidmaps has no id and
    // uses locator as a Text key. Code that fills both tables must pick the RowBuilder overload
    // per table, because set stores whatever type it is given without checking it against the
    // column.
    static const TableSchema table{"rptrs",
                                   {{"id", Integer, Key},
                                    {"assigned", Text},
                                    {"callsign", Text},
                                    {"city", Text},
                                    {"color_code", Integer},
                                    {"country", Text},
                                    {"frequency", Text},
                                    {"ipsc_network", Text},
                                    {"locator", Integer},
                                    {"map", Integer},
                                    {"map_info", Text},
                                    {"offset", Text},
                                    {"state", Text},
                                    {"trustee", Text},
                                    {"ts_linked", Text}}};
    return table;
}

const TableSchema& nxdn()
{
    // Same columns as radioid but a separate object, so the table name in the generated SQL
    // differs.
    static const TableSchema table{"nxdn", userColumns()};
    return table;
}

const TableSchema& radioidmaps()
{
    // Holds the rptrs columns without id, plus status, lat and lng. The column order differs too,
    // so rows cannot be copied between the two tables by position.
    static const TableSchema table{"radioidmaps",
                                   {{"locator", Text, Key},
                                    {"assigned", Text},
                                    {"callsign", Text},
                                    {"city", Text},
                                    {"color_code", Integer},
                                    {"country", Text},
                                    {"frequency", Text},
                                    {"ipsc_network", Text},
                                    {"map", Integer},
                                    {"map_info", Text},
                                    {"offset", Text},
                                    {"state", Text},
                                    {"status", Text},
                                    {"trustee", Text},
                                    {"ts_linked", Text},
                                    {"lat", Real},
                                    {"lng", Real}}};
    return table;
}

const TableSchema& hackerspaces()
{
    static const TableSchema table{"hackerspaces",
                                   {{"id", Integer, Key},
                                    {"name", Text},
                                    {"url", Text},
                                    {"address", Text},
                                    {"lat", Real},
                                    {"lng", Real},
                                    {"contact_email", Text},
                                    {"contact_wiki", Text},
                                    {"contact_ml", Text},
                                    {"contact_irc", Text}}};
    return table;
}

const TableSchema& repeaterbookmaps()
{
    // The only schema here without a primary key, so its CREATE TABLE statement has no PRIMARY KEY
    // clause.
    static const TableSchema table{"repeaterbookmaps", repeaterbookColumns()};
    return table;
}

std::vector<const TableSchema*> all()
{
    // The pointers refer to the statics above and stay valid after the vector is gone. The order
    // matches SampleData::tables(), so a new table belongs at the same position in both lists.
    return {&radioid(), &hamvoip(),     &dapnet(),       &rptrs(),
            &nxdn(),    &radioidmaps(), &hackerspaces(), &repeaterbookmaps()};
}

} // namespace sampledata::schema
