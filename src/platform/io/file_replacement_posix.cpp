#include "platform/atomic_file.h"
#include "platform/io/file_replacement.h"
#include "platform/system_error_text.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

[[noreturn]] void failWith(const QString& reason)
{
    throw std::runtime_error(reason.toStdString());
}

[[noreturn]] void failWithError(int error)
{
    failWith(QString::fromStdString(systemErrorText(error)));
}

void writeAll(int descriptor, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            failWithError(errno);
        }
        bytes.remove_prefix(size_t(written));
    }
}

// The file being written: a temporary file renamed into place, or the special file itself. Every
// write is checked as it is made, so a full device is an error and not a short file.
class PosixReplacement final : public FileReplacement {
public:
    PosixReplacement(const QString& path, Durability durability)
        : m_durability(durability)
    {
        const QString target = followLinks(path);
        const QFileInfo existing(target);
        m_finalPath = QFile::encodeName(target);
        if (existing.exists() && !existing.isFile()) {
            if (existing.isDir())
                failWithError(EISDIR);
            openInPlace();
            return;
        }
        if (existing.exists() && !existing.isWritable())
            failWithError(EACCES);
        openTemporary();
        if (existing.exists())
            keepPermissionsOfTheTarget();
    }

    ~PosixReplacement() override
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
        if (!m_temporaryPath.isEmpty())
            ::unlink(m_temporaryPath.constData());
    }

    void write(std::string_view bytes) override
    {
        writeAll(m_descriptor, bytes);
        m_written += qint64(bytes.size());
        startWriteBack();
    }

    void commit() override
    {
        if (!m_inPlace && m_durability == Durability::OnDisk && ::fdatasync(m_descriptor) != 0)
            failWithError(errno);
        if (!m_inPlace && m_temporaryPath.isEmpty())
            nameTheUnnamedFile();
        const int descriptor = std::exchange(m_descriptor, -1);
        // A network file system may report a failed write only now.
        if (::close(descriptor) != 0 && errno != EINTR)
            failWithError(errno);
        if (m_inPlace)
            return;
        if (::rename(m_temporaryPath.constData(), m_finalPath.constData()) != 0)
            failWithError(errno);
        m_temporaryPath.clear();
    }

private:
    // A pipe or a device has no folder entry of its own to replace: its bytes go straight in.
    void openInPlace()
    {
        m_inPlace = true;
        m_descriptor = ::open(m_finalPath.constData(), O_WRONLY | O_CLOEXEC);
        if (m_descriptor < 0)
            failWithError(errno);
    }

    // Where the file system can, the file has no name until it is complete, so that a process
    // killed half-way leaves nothing behind; elsewhere (FAT cards) it has a name of its own.
    void openTemporary()
    {
#ifdef O_TMPFILE
        // The name is given through /proc at the end; without it the file could never be named.
        if (::access("/proc/self/fd", X_OK) == 0) {
            const QByteArray folder =
                QFile::encodeName(QFileInfo(QFile::decodeName(m_finalPath)).absolutePath());
            m_descriptor = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
            if (m_descriptor >= 0)
                return;
        }
#endif
        for (int attempt = 0; attempt < 100 && m_descriptor < 0; ++attempt) {
            const QByteArray name = uniqueName();
            // 0666 less the umask, as any new file gets.
            m_descriptor = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (m_descriptor >= 0)
                m_temporaryPath = name;
            else if (errno != EEXIST)
                failWithError(errno);
        }
        if (m_descriptor < 0)
            failWithError(EEXIST);
    }

    // Gives a file opened without a name the name that rename() then moves into place.
    void nameTheUnnamedFile()
    {
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_descriptor);
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QByteArray name = uniqueName();
            if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0) {
                m_temporaryPath = name;
                return;
            }
            if (errno != EEXIST)
                failWithError(errno);
        }
        failWithError(EEXIST);
    }

    QByteArray uniqueName() const
    {
        return m_finalPath + '.' + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
    }

    void keepPermissionsOfTheTarget()
    {
        struct stat status {};
        if (::stat(m_finalPath.constData(), &status) == 0)
            ::fchmod(m_descriptor, status.st_mode & 07777);
    }

    // commit() waits until the file is on the disk before renaming it into place. Asking the
    // kernel to start writing each megabyte as it comes lets the disk work while the rest is
    // still being made, so that wait covers only the tail instead of the whole file.
    void startWriteBack()
    {
#ifdef Q_OS_LINUX
        constexpr qint64 kWriteBackStep = 1 << 20;
        if (m_inPlace || m_durability != Durability::OnDisk || m_written - m_writtenBack < kWriteBackStep)
            return;
        ::sync_file_range(m_descriptor, m_writtenBack, m_written - m_writtenBack, SYNC_FILE_RANGE_WRITE);
        m_writtenBack = m_written;
#endif
    }

    Durability m_durability;
    QByteArray m_finalPath;
    QByteArray m_temporaryPath; // empty while the file has no name, and once it has been renamed
    int m_descriptor = -1;
    bool m_inPlace = false;
    qint64 m_written = 0;
    qint64 m_writtenBack = 0;
};

} // namespace

std::unique_ptr<FileReplacement> openFileReplacement(const QString& path, Durability durability)
{
    return std::make_unique<PosixReplacement>(path, durability);
}

std::string moveFileOver(const QString& from, const QString& to)
{
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return {};
    return systemErrorText(errno);
}
