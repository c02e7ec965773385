#include "platform/io/plain_file.h"

#include <QFile>
#include <QFileInfo>
#include <stdexcept>

// Through QFile, unbuffered so that a read is one system read as on POSIX. Its reasons are Qt's
// words, which may follow the locale.

namespace {

[[noreturn]] void failWith(const QString& reason)
{
    throw std::runtime_error(reason.toStdString());
}

} // namespace

struct PlainFile::Handle {
    QFile file;
};

PlainFile::PlainFile(const QString& path, Mode mode)
    : m_handle(std::make_unique<Handle>())
{
    const QFileInfo info(path);
    if (info.isDir())
        failWith(QStringLiteral("Is a directory"));
    m_handle->file.setFileName(path);
    // An existing file only: the Overwrite mode never makes one.
    const QIODevice::OpenMode how =
        mode == Mode::Read ? QIODevice::ReadOnly
                           : QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::ExistingOnly;
    if (!m_handle->file.open(how | QIODevice::Unbuffered))
        failWith(m_handle->file.errorString());
    if (info.isFile())
        m_regularSize = m_handle->file.size();
}

PlainFile::~PlainFile() = default;

std::size_t PlainFile::read(char* into, std::size_t size)
{
    const qint64 got = m_handle->file.read(into, qint64(size));
    if (got < 0)
        failWith(m_handle->file.errorString());
    return std::size_t(got);
}

void PlainFile::writeAll(const char* bytes, std::size_t size)
{
    while (size > 0) {
        const qint64 put = m_handle->file.write(bytes, qint64(size));
        if (put <= 0)
            failWith(m_handle->file.errorString());
        bytes += put;
        size -= std::size_t(put);
    }
}
