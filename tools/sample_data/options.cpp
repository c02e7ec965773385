/*
 * Turns the argument list into an Options value, leaving the defaults in place for whatever is not
 * given. Arguments are read once from left to right, so a repeated option takes its last value.
 * Each problem is reported as std::invalid_argument with a message that names the option or says
 * what is lacking.
 */
#include "options.h"

#include <charconv>
#include <stdexcept>
#include <string_view>

namespace sampledata {

namespace {

// Accepts the text only if the whole of it is a number that fits the type. For the unsigned types
// used here, -5 and an empty text fail at once, 12x fails because parsing stops before the x, and
// a number too large fails with a range error.
template <typename Number> Number parseNumber(std::string_view option, std::string_view text)
{
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) {
        throw std::invalid_argument(std::string(option) + " expects a non-negative number, not '" +
                                    std::string(text) + "'");
    }
    return value;
}

} // namespace

const char* usage()
{
    return "usage: vornalix-sampledata [--db FILE] [--repo DIR] [--users N] [--repeaters N] [--shuffle] "
           "[--seed S]\n"
           "\n"
           "Writes invented sample data for Vornalix; the same options always give the same bytes.\n"
           "  --db FILE    write a radio database file\n"
           "  --repo DIR   write a sample data repository directory\n"
           "  --users N    DMR users in the radioid table (default 20000, at most 400000)\n"
           "  --repeaters N  repeaters in the repeaterbookmaps table (default 3000)\n"
           "  --shuffle    write radioid.json in random id order instead of ascending\n"
           "  --seed S     change the generated data (default 20260101)\n";
}

Options parseOptions(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        // Moves i on to the value it returns, so the loop does not see that argument as an option.
        // Call it once per option, and only for those that take a value. The next argument is
        // taken as it stands, even if it starts with dashes.
        const auto value = [&]() -> std::string_view {
            if (i + 1 >= argc) {
                throw std::invalid_argument(std::string(option) + " needs a value");
            }
            return argv[++i];
        };
        if (option == "--db") {
            options.databasePath = std::string(value());
        } else if (option == "--repo") {
            options.repositoryDirectory = std::string(value());
        } else if (option == "--users") {
            options.users = parseNumber<std::size_t>(option, value());
        } else if (option == "--repeaters") {
            options.repeaterbookEntries = parseNumber<std::size_t>(option, value());
        } else if (option == "--seed") {
            options.seed = parseNumber<std::uint64_t>(option, value());
        } else if (option == "--shuffle") {
            options.shuffle = true;
        } else if (option == "--help" || option == "-h") {
            options.help = true;
        } else {
            throw std::invalid_argument("unknown option " + std::string(option));
        }
    }
    // Checked after the loop because the outputs may come in any order. Help is exempt, as it
    // writes no files, but an unknown option next to --help still throws.
    if (!options.help && !options.databasePath && !options.repositoryDirectory) {
        throw std::invalid_argument("nothing to do: give --db FILE and/or --repo DIR");
    }
    return options;
}

} // namespace sampledata
