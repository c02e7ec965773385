/*
 * Collects output in memory, writes it in large pieces to a temporary file beside the target, and
 * renames that file over the target on commit. Commit must be the last call on an OutputFile; one
 * destroyed without it discards its temporary file.
 */
#include "output_file.h"

#include <stdexcept>

namespace sampledata {

std::filesystem::path temporaryPathFor(const std::filesystem::path& path)
{
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    return temporary;
}

OutputFile::OutputFile(std::filesystem::path path)
    : m_path(std::move(path))
    , m_temporaryPath(temporaryPathFor(m_path))
{
    m_file = std::fopen(m_temporaryPath.c_str(), "wb");
    if (m_file == nullptr) {
        throw std::runtime_error("cannot write " + m_temporaryPath.string());
    }
    // The extra room lets a small write cross the flush threshold without a reallocation.
    m_buffer.reserve(FlushSize + 4096);
}

OutputFile::~OutputFile()
{
    if (m_file != nullptr) {
        // Not committed: an exception is on its way; leave no stray temporary behind.
        std::fclose(m_file);
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove(m_temporaryPath, ignored);
    }
}

void OutputFile::flush()
{
    if (!m_buffer.empty() && std::fwrite(m_buffer.data(), 1, m_buffer.size(), m_file) != m_buffer.size()) {
        throw std::runtime_error("cannot write " + m_temporaryPath.string());
    }
    m_buffer.clear();
}

void OutputFile::commit()
{
    flush();
    const bool closed = std::fclose(m_file) == 0;
    // fclose ends the stream even when it fails, so the pointer is cleared before the throw to
    // keep the destructor from closing it twice.
    m_file = nullptr;
    if (!closed) {
        throw std::runtime_error("cannot write " + m_temporaryPath.string());
    }
    std::filesystem::rename(m_temporaryPath, m_path);
}

void writeFile(const std::filesystem::path& path, std::string_view content)
{
    OutputFile file(path);
    file.write(content);
    file.commit();
}

} // namespace sampledata
