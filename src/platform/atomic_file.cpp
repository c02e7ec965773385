#include "platform/atomic_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <memory>
#include <stdexcept>

namespace {

[[noreturn]] void failWith(const QString& reason)
{
    throw std::runtime_error(reason.toStdString());
}

// A pipe or a device has no folder entry of its own to replace: its bytes go straight in.
bool isSpecialFile(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && !info.isFile() && !info.isDir();
}

// The file being written: a temporary file renamed into place, or the special file itself. Either
// way a failed write is reported, so a full device is an error and not a short file.
class TargetFile {
public:
    explicit TargetFile(const QString& path)
    {
        if (isSpecialFile(path)) {
            m_file = std::make_unique<QFile>(path);
            // Unbuffered: a device's refusal surfaces at the write that it refused.
            if (!m_file->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
                failWith(m_file->errorString());
        } else {
            auto saveFile = std::make_unique<QSaveFile>(path);
            m_saveFile = saveFile.get();
            m_file = std::move(saveFile);
            if (!m_file->open(QIODevice::WriteOnly))
                failWith(m_file->errorString());
        }
    }

    void write(const QByteArray& bytes)
    {
        if (m_file->write(bytes) != bytes.size())
            abandon(m_file->errorString());
    }

    // Drops the temporary file, so the target stays as it was.
    [[noreturn]] void abandon(const QString& reason)
    {
        if (m_saveFile)
            m_saveFile->cancelWriting();
        failWith(reason);
    }

    void commit()
    {
        if (m_saveFile) {
            // A small file sits in the write buffer until commit(), and Qt 6.4's commit() does
            // not notice a write that fails while it empties the buffer (a full disk): it would
            // put a truncated file in place of the earlier one. Emptying the buffer first
            // reports that failure.
            if (!m_saveFile->flush())
                abandon(m_saveFile->errorString());
            if (!m_saveFile->commit())
                failWith(m_saveFile->errorString());
            return;
        }
        const bool flushed = m_file->flush();
        m_file->close();
        if (!flushed || m_file->error() != QFileDevice::NoError)
            failWith(m_file->errorString());
    }

private:
    std::unique_ptr<QFileDevice> m_file;
    QSaveFile* m_saveFile = nullptr; // m_file when it is a temporary file to rename
};

} // namespace

void writeFileAtomically(const QString& path, const QByteArray& bytes)
{
    TargetFile file(path);
    file.write(bytes);
    file.commit();
}

void copyFileAtomically(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        failWith(in.errorString());
    TargetFile out(target);
    constexpr qint64 kChunk = 1 << 20;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(kChunk);
        if (in.error() != QFileDevice::NoError)
            out.abandon(in.errorString());
        out.write(chunk);
    }
    out.commit();
}
