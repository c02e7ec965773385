#include "platform/io/file_replacement.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <filesystem>
#include <stdexcept>

// Qt's own replacement, for systems without the POSIX calls: QSaveFile writes beside the target
// and renames over it on commit, keeping the target's permissions. It always waits for the disk,
// so Buffered promises no less here; it only costs more.

namespace {

[[noreturn]] void failWith(const QString& reason)
{
    throw std::runtime_error(reason.toStdString());
}

class PortableReplacement final : public FileReplacement {
public:
    explicit PortableReplacement(const QString& path)
    {
        const QString target = followLinks(path);
        const QFileInfo existing(target);
        if (existing.isDir())
            failWith(QStringLiteral("Is a directory"));
        // A pipe or a device has no folder entry of its own to replace: its bytes go straight in.
        if (existing.exists() && !existing.isFile()) {
            m_inPlace = std::make_unique<QFile>(target);
            if (!m_inPlace->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
                failWith(m_inPlace->errorString());
            return;
        }
        if (existing.exists() && !existing.isWritable())
            failWith(QStringLiteral("Permission denied"));
        m_replacement = std::make_unique<QSaveFile>(target);
        // Unbuffered, so a write the file system refuses fails at once, not unseen in a flush.
        if (!m_replacement->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            failWith(m_replacement->errorString());
    }

    void write(std::string_view bytes) override
    {
        QFileDevice& file = device();
        if (file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()))
            failWith(file.errorString());
    }

    void commit() override
    {
        if (m_inPlace) {
            if (!m_inPlace->flush())
                failWith(m_inPlace->errorString());
            m_inPlace->close();
            return;
        }
        if (!m_replacement->commit())
            failWith(m_replacement->errorString());
    }

private:
    QFileDevice& device() const
    {
        if (m_inPlace)
            return *m_inPlace;
        return *m_replacement;
    }

    std::unique_ptr<QFile> m_inPlace;
    std::unique_ptr<QSaveFile> m_replacement;
};

} // namespace

std::unique_ptr<FileReplacement> openFileReplacement(const QString& path, Durability)
{
    return std::make_unique<PortableReplacement>(path);
}

std::string moveFileOver(const QString& from, const QString& to)
{
    // Replaces an existing target on every system, where QFile::rename() refuses one.
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(),
                            error);
    return error ? error.message() : std::string();
}
