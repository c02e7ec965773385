#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace sampledata {

// Writes PATH.tmp and renames it over PATH on commit(), so a reader (or a crashed run) never sees half a
// file. Buffered by hand because the big JSON files are written a few bytes at a time.
class OutputFile {
public:
    explicit OutputFile(std::filesystem::path path);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    void write(std::string_view bytes)
    {
        m_buffer += bytes;
        if (m_buffer.size() >= FlushSize) {
            flush();
        }
    }
    void write(char byte) { m_buffer += byte; }

    void commit();

private:
    static constexpr std::size_t FlushSize = 1 << 20;

    void flush();

    std::filesystem::path m_path;
    std::filesystem::path m_temporaryPath;
    std::FILE* m_file = nullptr;
    std::string m_buffer;
};

void writeFile(const std::filesystem::path& path, std::string_view content);
std::filesystem::path temporaryPathFor(const std::filesystem::path& path);

} // namespace sampledata
