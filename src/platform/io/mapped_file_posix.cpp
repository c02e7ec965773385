/*
 * Maps a regular file read-only, with zero bytes after its end for readers that run past it. The
 * constructor checks the opened descriptor itself, reserves the whole span and lays the file over
 * its start; the destructor releases both in one call. The mapping does not need the descriptor
 * once it is made.
 */
#include "platform/file_descriptor.h"
#include "platform/mapped_file.h"
#include "platform/system_error_text.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void failWith(const QString& path, int error)
{
    throw std::runtime_error("cannot read " + path.toStdString() + ": " + systemErrorText(error));
}

} // namespace

bool MappedFile::canMap(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

MappedFile::MappedFile(const QString& path, std::size_t padding)
{
    const FileDescriptor fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0)
        failWith(path, errno);
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0)
        failWith(path, errno);
    if (!S_ISREG(info.st_mode))
        failWith(path, ENODEV);
    m_size = std::size_t(info.st_size);
    const auto page = std::size_t(::sysconf(_SC_PAGESIZE));
    // Rounded up to whole pages: with 4096-byte pages, a size of 4096 and padding of 64 give 8192,
    // so the padding gets a page of its own.
    m_capacity = (m_size + padding + page - 1) / page * page;
    if (m_capacity == 0)
        m_capacity = page;
    // Zero pages over the whole span first, then the file over its start: the padding past the
    // file's last page is always mapped and always zero, whatever the file's length.
    m_base = ::mmap(nullptr, m_capacity, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m_base == MAP_FAILED) {
        m_base = nullptr;
        failWith(path, errno);
    }
    if (m_size > 0 && ::mmap(m_base, m_size, PROT_READ, MAP_PRIVATE | MAP_FIXED | MAP_POPULATE, fd.get(),
                             0) == MAP_FAILED) {
        // Kept because munmap() may change errno. The span is released by hand, as a constructor
        // that throws never reaches its destructor.
        const int error = errno;
        ::munmap(m_base, m_capacity);
        m_base = nullptr;
        failWith(path, error);
    }
}

MappedFile::~MappedFile()
{
    if (m_base)
        ::munmap(m_base, m_capacity);
}
