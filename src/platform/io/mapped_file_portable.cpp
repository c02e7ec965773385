#include "platform/mapped_file.h"

#include <QFile>
#include <QFileInfo>
#include <cstdlib>
#include <new>
#include <stdexcept>

// Where files cannot be mapped, the bytes are read into zeroed memory of the same span: the
// parsers see the same file and the same padding, at the cost of one copy.

namespace {

[[noreturn]] void failWith(const QString& path, const QString& why)
{
    throw std::runtime_error("cannot read " + path.toStdString() + ": " + why.toStdString());
}

} // namespace

bool MappedFile::canMap(const QString& path)
{
    return QFileInfo(path).isFile();
}

MappedFile::MappedFile(const QString& path, std::size_t padding)
{
    QFile file(path);
    if (!canMap(path))
        failWith(path, QStringLiteral("not a regular file"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        failWith(path, file.errorString());
    m_size = std::size_t(file.size());
    m_capacity = m_size + padding;
    if (m_capacity == 0)
        m_capacity = 1;
    m_base = std::calloc(m_capacity, 1);
    if (!m_base)
        throw std::bad_alloc();
    std::size_t got = 0;
    while (got < m_size) {
        const qint64 read = file.read(static_cast<char*>(m_base) + got, qint64(m_size - got));
        if (read < 0) {
            std::free(m_base);
            m_base = nullptr;
            failWith(path, file.errorString());
        }
        if (read == 0)
            break;
        got += std::size_t(read);
    }
    // A file cut short meanwhile is what it now is, as a mapping of it would show.
    m_size = got;
}

MappedFile::~MappedFile()
{
    std::free(m_base);
}
