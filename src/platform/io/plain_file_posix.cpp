/*
 * Reads and writes through a bare descriptor, turning failed system calls into exceptions that
 * carry the reason alone. Both directions move the descriptor's own position, so each call goes on
 * where the last one stopped.
 */
#include "platform/io/plain_file.h"
#include "platform/system_error_text.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void failWithError(int error)
{
    throw std::runtime_error(systemErrorText(error));
}

} // namespace

struct PlainFile::Handle {
    int fd = -1;
    // Also closes the descriptor when a check after open() throws, since m_handle is already built
    // by then.
    ~Handle()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

PlainFile::PlainFile(const QString& path, Mode mode)
    : m_handle(std::make_unique<Handle>())
{
    const int flags = mode == Mode::Read ? O_RDONLY : O_WRONLY | O_TRUNC;
    m_handle->fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (m_handle->fd < 0)
        failWithError(errno);
    struct stat info {};
    if (::fstat(m_handle->fd, &info) != 0)
        failWithError(errno);
    // open() accepts a folder for reading, so it has to be refused here.
    if (S_ISDIR(info.st_mode))
        failWithError(EISDIR);
    if (S_ISREG(info.st_mode))
        m_regularSize = qint64(info.st_size);
}

PlainFile::~PlainFile() = default;

std::size_t PlainFile::read(char* into, std::size_t size)
{
    for (;;) {
        const ssize_t got = ::read(m_handle->fd, into, size);
        if (got >= 0)
            return std::size_t(got);
        if (errno != EINTR)
            failWithError(errno);
    }
}

void PlainFile::writeAll(const char* bytes, std::size_t size)
{
    while (size > 0) {
        const ssize_t put = ::write(m_handle->fd, bytes, size);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            failWithError(errno);
        }
        // A write may take only part: 4 of 10 bytes leaves 6 for the next turn.
        bytes += put;
        size -= std::size_t(put);
    }
}
