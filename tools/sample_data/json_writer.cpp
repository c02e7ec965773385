/*
 * Turns tables into JSON text, one object per line. A row is assembled in a reused string from
 * ready-made member prefixes and escaped or formatted cells, then handed to an OutputFile. The
 * target is replaced only by the commit at the very end, so an exception on the way leaves any
 * earlier file in place.
 */
#include "json_writer.h"

#include "output_file.h"

#include <charconv>
#include <stdexcept>

namespace sampledata {

namespace {

constexpr char HexDigits[] = "0123456789abcdef";

bool needsEscape(char c)
{
    // The cast matters where char is signed: bytes of UTF-8 letters would be negative there and be
    // taken for control characters. With it they pass through unescaped.
    return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
}

void appendEscaped(std::string& out, char c)
{
    switch (c) {
    case '"':
        out += "\\\"";
        return;
    case '\\':
        out += "\\\\";
        return;
    case '\n':
        out += "\\n";
        return;
    case '\r':
        out += "\\r";
        return;
    case '\t':
        out += "\\t";
        return;
    default:
        out += "\\u00";
        out += HexDigits[(c >> 4) & 0xF];
        out += HexDigits[c & 0xF];
    }
}

template <typename Number> void appendNumber(std::string& out, Number value)
{
    // Large enough for the longest 64-bit integer, 20 characters with its sign, and for a double
    // in its shortest form.
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    if (error != std::errc{}) {
        throw std::runtime_error("cannot format a number");
    }
    out.append(text, end);
}

// Member names are column names; escaping them once per table keeps the row loop lean.
std::vector<std::string> memberPrefixes(const TableSchema& schema)
{
    std::vector<std::string> prefixes;
    for (std::size_t i = 0; i < schema.columns.size(); ++i) {
        // The opening brace or the comma is part of the prefix: columns id and name give {"id":
        // and ,"name": so that a row needs just a closing brace after its last cell.
        std::string prefix = i == 0 ? "{" : ",";
        appendJsonString(prefix, schema.columns[i].name);
        prefix += ':';
        prefixes.push_back(std::move(prefix));
    }
    return prefixes;
}

} // namespace

void appendJsonString(std::string& out, std::string_view text)
{
    out += '"';
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (needsEscape(text[i])) {
            // Characters that need no escape are copied as whole runs, not one by one. For a"b the
            // run a is copied, then the escaped quote, and the rest after the loop.
            out.append(text.substr(runStart, i - runStart));
            appendEscaped(out, text[i]);
            runStart = i + 1;
        }
    }
    out.append(text.substr(runStart));
    out += '"';
}

void appendJsonCell(std::string& out, const Cell& cell)
{
    if (const auto* text = std::get_if<std::string>(&cell)) {
        appendJsonString(out, *text);
    } else if (const auto* integer = std::get_if<std::int64_t>(&cell)) {
        appendNumber(out, *integer);
    } else if (const auto* real = std::get_if<double>(&cell)) {
        appendNumber(out, *real); // shortest form that reads back to the same double
    } else {
        out += "null";
    }
}

void writeTableJson(const std::filesystem::path& path, const Table& table,
                    const std::vector<std::size_t>* rowOrder)
{
    const std::vector<std::string> prefixes = memberPrefixes(table.schema());
    OutputFile file(path);
    std::string line;
    file.write('[');
    for (std::size_t i = 0; i < table.rowCount(); ++i) {
        // The order is used unchecked, so it must hold at least rowCount() valid indices.
        const auto row = table.row(rowOrder != nullptr ? (*rowOrder)[i] : i);
        // The separator goes in front of each row but the first, which avoids a trailing comma. A
        // table without rows still gives a valid empty array.
        line.assign(i == 0 ? "\n" : ",\n");
        for (std::size_t column = 0; column < row.size(); ++column) {
            line += prefixes[column];
            appendJsonCell(line, row[column]);
        }
        line += '}';
        file.write(line);
    }
    file.write("\n]\n");
    file.commit();
}

} // namespace sampledata
