/*
 * Runs the command line tool: options are parsed, the sample data is built once in memory, and the
 * database, the repository directory or both are written from that same data. Exit code 0 means
 * success or help, 2 an invalid argument and 1 another failure.
 */
#include "database_writer.h"
#include "options.h"
#include "repository_writer.h"
#include "sample_data.h"

#include <cstdio>
#include <exception>
#include <filesystem>

using namespace sampledata;

namespace {

int run(const Options& options)
{
    const SampleData data = makeSampleData(options.seed, options.users, options.repeaterbookEntries);
    if (options.databasePath) {
        const std::filesystem::path path(*options.databasePath);
        // A bare file name has no parent path, hence no directory to create.
        if (path.has_parent_path()) {
            std::filesystem::create_directories(path.parent_path());
        }
        writeDatabase(path, data.tables());
    }
    if (options.repositoryDirectory) {
        writeRepository(*options.repositoryDirectory, data, {options.shuffle, options.seed});
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        const Options options = parseOptions(argc, argv);
        if (options.help) {
            std::fputs(usage(), stdout);
            return 0;
        }
        return run(options);
    } catch (const std::invalid_argument& error) {
        // This handler must stand before the general one, which would also catch
        // std::invalid_argument and drop the usage text.
        std::fprintf(stderr, "vornalix-sampledata: %s\n\n%s", error.what(), usage());
        return 2;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "vornalix-sampledata: %s\n", error.what());
        return 1;
    }
}
