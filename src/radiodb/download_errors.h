#pragma once

#include <stdexcept>

// Why a whole-file download did not replace the database, where a screen words the cases apart.

// Another download, of this process or another one, is under way in the documents directory.
class DownloadBusyError : public std::runtime_error {
public:
    DownloadBusyError()
        : std::runtime_error("a database download is already running")
    {
    }
};

// The downloaded file failed the check and was removed; the live database stays in use.
class DatabaseRefusedError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
