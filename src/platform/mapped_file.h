#pragma once

#include <QString>
#include <cstddef>
#include <string_view>

// A file's bytes mapped read-only into memory, followed by at least `padding` zero bytes that are
// mapped too. Parsers that read a little past the end (simdjson) can then work on the page cache's
// own pages: no copy of the file, and no fresh memory to fault in for it. Only a regular file can
// be mapped; the constructor throws std::runtime_error with the system's reason otherwise.
class MappedFile {
public:
    MappedFile(const QString& path, std::size_t padding);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // Whether path names a file that can be mapped (a regular file, not a pipe or a device).
    static bool canMap(const QString& path);

    const char* data() const { return static_cast<const char*>(m_base); }
    std::size_t size() const { return m_size; }
    // Bytes readable from data(): the file and its zero padding.
    std::size_t capacity() const { return m_capacity; }
    std::string_view bytes() const { return {data(), m_size}; }

private:
    void* m_base = nullptr;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};
