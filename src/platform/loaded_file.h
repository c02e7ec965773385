#pragma once

#include <QString>
#include <cstddef>
#include <memory>
#include <string_view>

// A file's bytes read into memory, followed by at least `padding` zero bytes, for parsers that
// read a little past the end (simdjson). Used for files the app did not write itself: a mapping
// of such a file turns its truncation by another program into SIGBUS, while bytes read are ours
// whatever happens to the file afterwards. Pipes and devices are read the same way, and no
// source may give more than maxBytes (/dev/zero never ends). The constructor throws
// std::runtime_error naming the file and the system's reason, or the limit.
class PlainFile;

class LoadedFile {
public:
    LoadedFile(const QString& path, std::size_t padding, std::size_t maxBytes);
    ~LoadedFile();
    LoadedFile(const LoadedFile&) = delete;
    LoadedFile& operator=(const LoadedFile&) = delete;

    const char* data() const { return m_data; }
    std::size_t size() const { return m_size; }
    // Bytes readable from data(): the file and its zero padding.
    std::size_t capacity() const { return m_capacity; }

private:
    void load(PlainFile& file, std::size_t maxBytes);
    void grow(std::size_t capacity);

    char* m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
    std::size_t m_padding = 0;
};
