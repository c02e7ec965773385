#include "platform/loaded_file.h"

#include "platform/file_descriptor.h"
#include "platform/huge_page_allocator.h"
#include "platform/system_error_text.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t kChunk = std::size_t(1) << 20;

[[noreturn]] void failWith(const QString& path, const std::string& why)
{
    throw std::runtime_error("cannot read " + path.toStdString() + ": " + why);
}

} // namespace

LoadedFile::LoadedFile(const QString& path, std::size_t padding, std::size_t maxBytes)
    : m_padding(padding)
{
    const FileDescriptor fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0)
        failWith(path, systemErrorText(errno));
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0)
        failWith(path, systemErrorText(errno));
    if (S_ISDIR(info.st_mode))
        failWith(path, systemErrorText(EISDIR));
    // A regular file's length is only a first guess: it may grow or shrink while it is read.
    const std::size_t expected = S_ISREG(info.st_mode) ? std::size_t(info.st_size) : 0;
    grow(std::min(expected, maxBytes) + kChunk);
    const std::string tooLarge =
        "the file is larger than " + std::to_string(maxBytes / (1024 * 1024)) + " MB";
    for (;;) {
        if (m_size > maxBytes)
            failWith(path, tooLarge);
        if (m_capacity - m_padding - m_size < kChunk / 2)
            grow(std::min((m_capacity - m_padding) * 2, maxBytes + kChunk));
        const ssize_t got = ::read(fd.get(), m_data + m_size, m_capacity - m_padding - m_size);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            failWith(path, systemErrorText(errno));
        }
        if (got == 0)
            break;
        m_size += std::size_t(got);
    }
    if (m_size > maxBytes)
        failWith(path, tooLarge);
    std::memset(m_data + m_size, 0, m_capacity - m_size);
}

LoadedFile::~LoadedFile()
{
    HugePageAllocator<char>().deallocate(m_data, m_capacity);
}

void LoadedFile::grow(std::size_t capacity)
{
    HugePageAllocator<char> allocator;
    char* larger = allocator.allocate(capacity + m_padding);
    if (m_size > 0)
        std::memcpy(larger, m_data, m_size);
    if (m_data)
        allocator.deallocate(m_data, m_capacity);
    m_data = larger;
    m_capacity = capacity + m_padding;
}
