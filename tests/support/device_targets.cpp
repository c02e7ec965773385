/*
 * Makes the special files that tests write to and tells file types apart, straight through POSIX
 * calls on the encoded path.
 */
#include "support/device_targets.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

// Without O_NONBLOCK this open would wait for a writer. If either call fails, m_fd stays -1 and
// isValid() is false.
FifoReader::FifoReader(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    if (::mkfifo(native.constData(), 0600) == 0)
        m_fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK);
}

FifoReader::~FifoReader()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

QByteArray FifoReader::readAll()
{
    QByteArray bytes;
    char buffer[4096];
    // Zero (no writer left) and EAGAIN (a writer is open but silent) both end the loop with what
    // was gathered so far.
    for (;;) {
        const ssize_t got = ::read(m_fd, buffer, sizeof buffer);
        if (got > 0)
            bytes.append(buffer, qsizetype(got));
        else if (got < 0 && errno == EINTR)
            continue;
        else
            return bytes;
    }
}

namespace {

// stat follows symbolic links, so a link to a FIFO counts as one; a missing path is simply false.
bool hasType(const QString& path, mode_t type)
{
    struct stat info = {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && (info.st_mode & S_IFMT) == type;
}

} // namespace

bool isFifo(const QString& path)
{
    return hasType(path, S_IFIFO);
}

bool isCharacterDevice(const QString& path)
{
    return hasType(path, S_IFCHR);
}

QString fullDevice(const QString& folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("full"));
    // 1,7 is the full device on Linux.
    if (::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0600, makedev(1, 7)) == 0)
        return path;
    return QStringLiteral("/dev/full");
}
