/*
 * Reads a whole source into one buffer that ends in zero bytes. The constructor opens it and
 * load() reads until a read gives nothing, while grow() moves the bytes to a larger buffer
 * whenever room runs short. m_capacity includes the padding, so load() subtracts it to find the
 * free room.
 */
#include "platform/loaded_file.h"

#include "platform/huge_page_allocator.h"
#include "platform/io/plain_file.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace {

constexpr std::size_t kChunk = std::size_t(1) << 20;

[[noreturn]] void failWith(const QString& path, const std::string& why)
{
    throw std::runtime_error("cannot read " + path.toStdString() + ": " + why);
}

} // namespace

LoadedFile::LoadedFile(const QString& path, std::size_t padding, std::size_t maxBytes)
    : m_padding(padding)
{
    try {
        PlainFile file(path, PlainFile::Mode::Read);
        load(file, maxBytes);
    } catch (const std::runtime_error& error) {
        // A constructor that throws gets no destructor call, so the buffer is freed here.
        HugePageAllocator<char>().deallocate(m_data, m_capacity);
        failWith(path, error.what());
    }
}

void LoadedFile::load(PlainFile& file, std::size_t maxBytes)
{
    // A regular file's length is only a first guess: it may grow or shrink while it is read.
    const std::size_t expected = std::size_t(file.regularSize().value_or(0));
    grow(std::min(expected, maxBytes) + kChunk);
    const std::string tooLarge =
        "the file is larger than " + std::to_string(maxBytes / (1024 * 1024)) + " MB";
    for (;;) {
        if (m_size > maxBytes)
            throw std::runtime_error(tooLarge);
        // Keeps a read from asking for zero bytes, which would look like the end. At the cap of
        // maxBytes + kChunk a whole chunk is still free, as m_size is at most maxBytes here.
        if (m_capacity - m_padding - m_size < kChunk / 2)
            grow(std::min((m_capacity - m_padding) * 2, maxBytes + kChunk));
        const std::size_t got = file.read(m_data + m_size, m_capacity - m_padding - m_size);
        if (got == 0)
            break;
        m_size += got;
    }
    if (m_size > maxBytes)
        throw std::runtime_error(tooLarge);
    std::memset(m_data + m_size, 0, m_capacity - m_size);
}

LoadedFile::~LoadedFile()
{
    HugePageAllocator<char>().deallocate(m_data, m_capacity);
}

// capacity leaves out the padding, which is added here.
void LoadedFile::grow(std::size_t capacity)
{
    HugePageAllocator<char> allocator;
    char* larger = allocator.allocate(capacity + m_padding);
    if (m_size > 0)
        std::memcpy(larger, m_data, m_size);
    if (m_data)
        allocator.deallocate(m_data, m_capacity);
    m_data = larger;
    m_capacity = capacity + m_padding;
}
