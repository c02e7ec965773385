#pragma once

#include <QString>
#include <QtGlobal>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

// A window onto a run of bytes that a scanner reads through from start to end: a file read a piece
// at a time into one buffer of about a megabyte, so a file of any size costs the same memory and
// no page of it is faulted in twice; or bytes already in memory, which are one window from the
// start. A file that another program cuts short while it is read ends early, rather than killing
// the process as a mapping of it would; a regular file is read only as far as it reached when it
// was opened, so a log that another program appends to meanwhile is read as it stood.
class ByteWindow {
public:
    // Bytes held by the caller, which must outlive the window.
    explicit ByteWindow(std::string_view bytes);
    // A file from its start, of at most `largest` bytes: a device or a pipe has no size to refuse
    // it by beforehand, so the bytes are counted as they come. Throws std::runtime_error ("cannot
    // read PATH: why"), then or in slide() once more than `largest` bytes came.
    explicit ByteWindow(const QString& path, qint64 largest = std::numeric_limits<qint64>::max());
    ~ByteWindow();
    ByteWindow(const ByteWindow&) = delete;
    ByteWindow& operator=(const ByteWindow&) = delete;

    // The bytes in the window; valid until the next slide().
    std::string_view bytes() const { return {m_data, m_size}; }
    // The bytes of the source before the window.
    qint64 offset() const { return m_offset; }
    // Whether the window ends where the source does.
    bool reachesEnd() const { return m_atEnd; }
    // The length of the source: for a regular file, its size when it was opened, until reading
    // finds it ends sooner; for another kind (a pipe), 0 until reading reaches its end.
    qint64 sourceSize() const { return m_sourceSize; }

    // Drops the first `consumed` bytes of the window and reads on after the rest, growing the
    // buffer when what is kept fills most of it, until the window is full or reaches the end.
    // Throws std::runtime_error when the file cannot be read.
    void slide(std::size_t consumed);
    // Throws std::runtime_error for a source that cannot be read as it is: "cannot read PATH: why"
    // for a file, the reason alone for bytes in memory.
    [[noreturn]] void refuse(const std::string& why) const;

private:
    struct File;

    void fill();

    std::unique_ptr<File> m_file;
    const char* m_data = nullptr;
    std::size_t m_size = 0;
    qint64 m_offset = 0;
    qint64 m_sourceSize = 0;
    bool m_atEnd = false;
};
