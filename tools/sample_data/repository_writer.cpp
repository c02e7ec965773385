/*
 * Writes the generated tables as a directory tree that a plain file server can offer to the app:
 * JSON tables, release files, canned service answers and the database. Small JSON documents are
 * assembled by hand, with the text passed through appendJsonString, while whole tables go through
 * writeTableJson. Each directory is created before the files in it. The database at the top must
 * be written before the two copies made from it.
 */
#include "repository_writer.h"

#include "database_writer.h"
#include "json_writer.h"
#include "output_file.h"
#include "random.h"

#include <numeric>
#include <string>

namespace sampledata {

namespace {

constexpr std::string_view ReleaseVersion = "1.4.2 (42)\n";

// Returns the row indexes 0 to rows - 1, each exactly once, in an order that depends only on the
// seed and the row count. The table itself is not touched. The stream has its own name, so
// shuffling leaves the generated data as it was.
std::vector<std::size_t> shuffledOrder(std::size_t rows, std::uint64_t seed)
{
    std::vector<std::size_t> order(rows);
    std::iota(order.begin(), order.end(), 0);
    Random random = Random::forStream(seed, "radioid-order");
    // Walks down from the end and swaps each place with one at or below it. below(i) can return i
    // - 1, leaving an element where it is, and an even shuffle needs that. With 3 rows it draws
    // from 3 places and then from 2; with 0 or 1 rows it does nothing. std::shuffle would not
    // promise the same order in every standard library.
    for (std::size_t i = rows; i > 1; --i) {
        std::swap(order[i - 1], order[random.below(i)]);
    }
    return order;
}

// The caller writes the opening brace; the last member writes the closing one. Values always
// become JSON strings, so numbers and flags appear as "1" and "true".
void appendMember(std::string& out, std::string_view name, std::string_view value, bool last = false)
{
    appendJsonString(out, name);
    out += ':';
    appendJsonString(out, value);
    out += last ? "}" : ",";
}

std::string countJson(const SampleData& data)
{
    // Pointers avoid copying whole tables, and the array fixes the order of the keys. The key
    // "repeaters" counts the rptrs table.
    const std::pair<std::string_view, const Table*> counts[] = {{"radioid", &data.radioid},
                                                                {"hamvoip", &data.hamvoip},
                                                                {"dapnet", &data.dapnet},
                                                                {"nxdn", &data.nxdn},
                                                                {"repeaters", &data.rptrs},
                                                                {"radioidmaps", &data.radioidmaps},
                                                                {"repeaterbookmaps", &data.repeaterbookmaps},
                                                                {"hackerspaces", &data.hackerspaces}};
    std::string json = "{";
    for (const auto& [name, table] : counts) {
        // The text holds just the opening brace before the first entry, so a length above 1 means
        // that a comma is due.
        if (json.size() > 1) {
            json += ',';
        }
        appendJsonString(json, name);
        // Counts are bare JSON numbers, unlike the values appendMember writes.
        json += ':' + std::to_string(table->rowCount());
    }
    return json + "}\n";
}

// The news text is an owned string because one item is put together from row counts. The
// string_view members must point at text that outlives the list, as the literals below do.
struct NewsItem {
    std::string header;
    std::string news;
    std::string_view order;
    std::string_view shownews;
    std::string_view urgent;
    std::string_view category;
    std::string_view date;
};

// The row counts come from the same data as count.json, so the two agree. The items stand in
// neither date nor order sequence: the one with order "5" follows the draft, and its date is later
// than its neighbours'.
std::vector<NewsItem> newsItems(const SampleData& data)
{
    const std::string users = std::to_string(data.radioid.rowCount());
    const std::string repeaters = std::to_string(data.rptrs.rowCount());
    return {
        {"Welcome to the sample data",
         "This repository holds generated data for trying Vornalix without touching the live directories. "
         "Every name and callsign in it is invented.",
         "1", "true", "false", "general", "2026-11-30"},
        {"Database refreshed",
         "The radio database now lists " + users + " DMR users, " + repeaters + " DMR repeaters and " +
             std::to_string(data.hackerspaces.rowCount()) + " hackerspaces, from \"Łukasz\" to \"Zoë\".",
         "2", "true", "false", "database", "2026-11-28"},
        {"Version 1.4.2 released",
         "A faster first import and a fixed repeater map filter. Read the details at "
         "https://example.org/vornalix-news",
         "3", "true", "false", "release", "2026-11-20"},
        {"Sample server maintenance",
         "The sample server is offline on 2026-12-06 between 02:00 and 04:00 UTC; updates will fail "
         "meanwhile.",
         "4", "true", "true", "service", "2026-11-18"},
        // Hidden, and with an order that is no number: the app must pass over it unharmed.
        {"Draft: winter activity weekend",
         "This item is not ready yet and stays hidden until shownews is switched on.", "soon", "false",
         "false", "community", "2026-11-15"},
        {"Net tonight", "Join the net at 20:00 UTC, details on https://www.example.net/net", "5", "true",
         "false", "community", "2026-11-29"},
        {"Activity weekend winners",
         "Congratulations to the three winners of the autumn activity weekend; their calls are on the "
         "winners "
         "list in the app.",
         "6", "true", "false", "community", "2026-10-02"},
    };
}

std::string newsJson(const SampleData& data)
{
    std::string json = "[";
    for (const NewsItem& item : newsItems(data)) {
        // Puts each object on its own line, with a comma before all but the first.
        json += json.size() > 1 ? ",\n{" : "\n{";
        appendMember(json, "header", item.header);
        appendMember(json, "news", item.news);
        appendMember(json, "order", item.order);
        appendMember(json, "shownews", item.shownews);
        appendMember(json, "urgent", item.urgent);
        appendMember(json, "category", item.category);
        appendMember(json, "date", item.date, true);
    }
    return json + "\n]\n";
}

std::string winnersJson()
{
    // Dates here are day first, as 27-09-2025 shows, unlike the year-first dates in the news.
    const std::string_view winners[][3] = {
        {"PE1QXZ", "Most repeaters worked in one evening", "05-03-2025"},
        {"DK5ZRW", "Best logbook of the autumn activity weekend", "12-06-2025"},
        {"M0XQJ", "First to contact all twelve provinces", "27-09-2025"},
    };
    std::string json = "[";
    for (const auto& winner : winners) {
        json += json.size() > 1 ? ",\n{" : "\n{";
        appendMember(json, "callsign", winner[0]);
        appendMember(json, "comment", winner[1]);
        appendMember(json, "date", winner[2], true);
    }
    return json + "\n]\n";
}

// The code-hosting service's answer to the list of commits that touched the database file, newest
// first; the app reads the first commit's committer date (UTC).
std::string commitListJson()
{
    // Each row is hash, date and message. The newest commit has to stay on top, since the first
    // entry is the one that gets read.
    const std::string_view commits[][3] = {
        {"5f2c9a17e4b3d8a06c1e9f72b4d5a8c3e1f09b64", "2026-11-30T23:30:00Z", "Refresh the radio database"},
        {"a81d4e6c2f9b07d35e8c1a4f6b2d9e0c7a3f5b18", "2026-11-23T06:15:42Z", "Add the autumn repeaters"},
    };
    std::string json = "[";
    for (const auto& commit : commits) {
        json += json.size() > 1 ? ",\n{" : "\n{";
        appendMember(json, "sha", commit[0]);
        json += "\"commit\":{\"committer\":{";
        appendMember(json, "name", "Sample Data Bot");
        // Marking the date as last closes only the committer object, so the comma before the
        // message is added by hand. The message then closes the commit object, and the final brace
        // closes the list entry.
        appendMember(json, "date", commit[1], true);
        json += ',';
        appendMember(json, "message", commit[2], true);
        json += '}';
    }
    return json + "\n]\n";
}

// The app's store page as far as the app reads it: the description block with the version and a
// note between asterisks.
constexpr std::string_view StorePage =
    "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Vornalix (sample)</title></head><body>\n"
    "<div class=\"SfzRHd\"><h2>What's new</h2>\n"
    "<div itemprop=\"description\">Version 1.4.2.42<br>*A faster first import and a fixed repeater map "
    "filter.*</div>\n</div>\n</body></html>\n";

// Copies under a temporary name and then renames, so the target name never shows a half-written
// file and keeps its old content if the copy throws. The rename needs both paths on the same file
// system.
void copyFile(const std::filesystem::path& from, const std::filesystem::path& to)
{
    const std::filesystem::path temporary = temporaryPathFor(to);
    // Overwriting lets a run succeed when an interrupted one has left its temporary file behind;
    // otherwise copy_file would throw.
    std::filesystem::copy_file(from, temporary, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::rename(temporary, to);
}

void writeMain(const std::filesystem::path& main, const SampleData& data, const RepositoryOptions& options)
{
    std::filesystem::create_directories(main);
    // Declared outside the branch because its address is passed to the writer further down.
    std::vector<std::size_t> order;
    if (options.shuffleRadioid) {
        order = shuffledOrder(data.radioid.rowCount(), options.seed);
    }
    // A null order is passed when shuffling is off, so the empty vector is never mistaken for an
    // order. Only this table can be shuffled.
    writeTableJson(main / "radioid.json", data.radioid, options.shuffleRadioid ? &order : nullptr);
    writeTableJson(main / "hamvoip.json", data.hamvoip);
    writeTableJson(main / "dapnet.json", data.dapnet);
    writeTableJson(main / "rptrs.json", data.rptrs);
    writeTableJson(main / "nxdn.json", data.nxdn);
    writeTableJson(main / "radioidmaps.json", data.radioidmaps);
    writeTableJson(main / "hackerspaces.json", data.hackerspaces);
    writeFile(main / "count.json", countJson(data));
    writeFile(main / "news.json", newsJson(data));
}

} // namespace

// Can run again over an existing directory, because create_directories accepts folders that are
// already there.
void writeRepository(const std::filesystem::path& directory, const SampleData& data,
                     const RepositoryOptions& options)
{
    writeMain(directory / "main", data, options);

    const std::filesystem::path release = directory / "refs" / "heads" / "main";
    std::filesystem::create_directories(release);
    writeFile(release / "release_version", ReleaseVersion);
    writeFile(release / "winners.json", winnersJson());

    // What a local server answers for the code-hosting service's API and the store page.
    const std::filesystem::path commits = directory / "api" / "repos" / "sample" / "vornalix-data";
    std::filesystem::create_directories(commits);
    // The file has no extension because its name is the last part of the request path, as with
    // "details" below.
    writeFile(commits / "commits", commitListJson());
    std::filesystem::create_directories(directory / "store");
    writeFile(directory / "store" / "details", StorePage);

    // Built once and copied, so both places serve byte-identical files.
    writeDatabase(directory / "radio_database.db", data.tables());
    // Copying comes after writeDatabase has returned, so the source is the finished file.
    copyFile(directory / "radio_database.db", release / "radio_database.db");

    // The repository's web page publishes the whole file below "raw/": serving this directory as
    // both the raw base and the page lets the app's download and network test run against it.
    const std::filesystem::path pageRaw = directory / "raw" / "refs" / "heads" / "main";
    std::filesystem::create_directories(pageRaw);
    copyFile(directory / "radio_database.db", pageRaw / "radio_database.db");
}

} // namespace sampledata
