#pragma once

#include <QString>
#include <QtGlobal>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

// An open file read or written a piece at a time, without a buffer of its own: the callers bring
// theirs. Every failure throws std::runtime_error with the system's reason alone, in English
// whatever the locale (see system_error_text.h); the caller adds which file and what for.
class PlainFile {
public:
    enum class Mode {
        Read,
        // An existing file, emptied first.
        Overwrite,
    };
    // A folder is refused as the system would refuse to read it ("Is a directory").
    PlainFile(const QString& path, Mode mode);
    ~PlainFile();
    PlainFile(const PlainFile&) = delete;
    PlainFile& operator=(const PlainFile&) = delete;

    // The size of a regular file when it was opened; none for a pipe or a device.
    std::optional<qint64> regularSize() const { return m_regularSize; }
    // Up to size bytes; 0 only at the end.
    std::size_t read(char* into, std::size_t size);
    void writeAll(const char* bytes, std::size_t size);

private:
    struct Handle;
    std::unique_ptr<Handle> m_handle;
    std::optional<qint64> m_regularSize;
};
