#include "platform/atomic_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <stdexcept>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#endif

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

} // namespace

// The file being written: a temporary file renamed into place, or the special file itself. Either
// way a failed write is reported, so a full device is an error and not a short file.
class AtomicFileWriter::Target {
public:
    explicit Target(const QString& path)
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

    void write(std::string_view bytes)
    {
        if (m_file->write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()))
            abandon(m_file->errorString());
        m_written += qint64(bytes.size());
        startWriteBack();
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
    // commit() waits until the file is on the disk before renaming it into place. Asking the
    // kernel to start writing each few megabytes as they come lets the disk work while the rest
    // is still being made, so that wait covers only the tail instead of the whole file.
    void startWriteBack()
    {
#ifdef Q_OS_LINUX
        constexpr qint64 kWriteBackStep = 1 << 20;
        if (!m_saveFile || m_written - m_writtenBack < kWriteBackStep || !m_saveFile->flush())
            return;
        ::sync_file_range(m_saveFile->handle(), m_writtenBack, m_written - m_writtenBack,
                          SYNC_FILE_RANGE_WRITE);
        m_writtenBack = m_written;
#endif
    }

    std::unique_ptr<QFileDevice> m_file;
    QSaveFile* m_saveFile = nullptr; // m_file when it is a temporary file to rename
    qint64 m_written = 0;
    qint64 m_writtenBack = 0;
};

AtomicFileWriter::AtomicFileWriter(const QString& path)
    : m_target(std::make_unique<Target>(path))
{
}

// QSaveFile drops its temporary file when it is destroyed uncommitted.
AtomicFileWriter::~AtomicFileWriter() = default;

void AtomicFileWriter::write(std::string_view bytes)
{
    m_target->write(bytes);
}

void AtomicFileWriter::commit()
{
    m_target->commit();
}

void writeFileAtomically(const QString& path, const QByteArray& bytes)
{
    AtomicFileWriter file(path);
    file.write(std::string_view(bytes.constData(), size_t(bytes.size())));
    file.commit();
}

void copyFileAtomically(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        failWith(in.errorString());
    AtomicFileWriter out(target);
    constexpr qint64 kChunk = 1 << 20;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(kChunk);
        if (in.error() != QFileDevice::NoError)
            failWith(in.errorString());
        out.write(std::string_view(chunk.constData(), size_t(chunk.size())));
    }
    out.commit();
}
