#include "platform/byte_window.h"

#include "platform/io/plain_file.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace {

// Large enough that a read costs little next to scanning what it brought, small enough to stay
// in the caches while it is scanned.
constexpr std::size_t kFirstCapacity = std::size_t(256) << 10;

} // namespace

struct ByteWindow::File {
    QString path;
    PlainFile plain;
    char* buffer = nullptr;
    std::size_t capacity = 0;
    // How far the file has been read, and how far it may be: its size when it was opened, so
    // that what another program appends meanwhile is not read.
    qint64 readTo = 0;
    qint64 limit = std::numeric_limits<qint64>::max();
    // More than this many bytes read is refused.
    qint64 largest = std::numeric_limits<qint64>::max();

    File(const QString& name, qint64 most)
        : path(name)
        , plain(opened(name))
        , largest(most)
    {
    }
    ~File() { std::free(buffer); }

    static PlainFile opened(const QString& name)
    {
        try {
            return PlainFile(name, PlainFile::Mode::Read);
        } catch (const std::runtime_error& error) {
            throw std::runtime_error("cannot read " + name.toStdString() + ": " + error.what());
        }
    }
    // A step of the file's own, its failure named after the file.
    template <typename Step> auto named(Step step)
    {
        try {
            return step();
        } catch (const std::runtime_error& error) {
            fail(error.what());
        }
    }

    [[noreturn]] void fail(const std::string& why) const
    {
        throw std::runtime_error("cannot read " + path.toStdString() + ": " + why);
    }

    void reserve(std::size_t size, std::size_t kept)
    {
        char* larger = static_cast<char*>(std::malloc(size));
        if (!larger)
            throw std::bad_alloc();
        if (kept > 0)
            std::memcpy(larger, buffer, kept);
        std::free(buffer);
        buffer = larger;
        capacity = size;
    }
};

ByteWindow::ByteWindow(std::string_view bytes)
    : m_data(bytes.data())
    , m_size(bytes.size())
    , m_sourceSize(qint64(bytes.size()))
    , m_atEnd(true)
{
}

ByteWindow::ByteWindow(const QString& path, qint64 largest)
{
    m_file = std::make_unique<File>(path, largest);
    if (const std::optional<qint64> size = m_file->plain.regularSize()) {
        m_sourceSize = *size;
        m_file->limit = m_sourceSize;
    }
    m_file->reserve(kFirstCapacity, 0);
    m_data = m_file->buffer;
    fill();
}

ByteWindow::~ByteWindow() = default;

void ByteWindow::slide(std::size_t consumed)
{
    consumed = std::min(consumed, m_size);
    m_offset += qint64(consumed);
    if (!m_file) {
        m_data += consumed;
        m_size -= consumed;
        return;
    }
    m_size -= consumed;
    if (m_size > 0 && consumed > 0)
        std::memmove(m_file->buffer, m_file->buffer + consumed, m_size);
    // What is kept is one item that does not fit yet (a record, a long value): room for it and
    // as much again, so a record of any length is read whole in a few doublings.
    if (m_size > m_file->capacity / 2)
        m_file->reserve(m_file->capacity * 2, m_size);
    m_data = m_file->buffer;
    fill();
}

void ByteWindow::refuse(const std::string& why) const
{
    if (m_file)
        m_file->fail(why);
    throw std::runtime_error(why);
}

void ByteWindow::fill()
{
    File& file = *m_file;
    while (!m_atEnd && m_size < file.capacity) {
        // One byte past the largest tells a source that is too large from one that just fits.
        if (file.readTo > file.largest)
            file.fail("the file is larger than " + std::to_string(file.largest >> 20) + " MB");
        const qint64 past =
            file.largest < std::numeric_limits<qint64>::max() ? file.largest + 1 : file.largest;
        const qint64 allowed = std::min(file.limit, past) - file.readTo;
        const std::size_t room = std::size_t(std::min<qint64>(qint64(file.capacity - m_size), allowed));
        const std::size_t got =
            room > 0 ? file.named([&] { return file.plain.read(file.buffer + m_size, room); }) : 0;
        if (got == 0) {
            m_atEnd = true;
            m_sourceSize = file.readTo;
            break;
        }
        m_size += got;
        file.readTo += qint64(got);
    }
}
