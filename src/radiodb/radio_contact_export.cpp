#include "radiodb/radio_contact_export.h"

#include "platform/atomic_file.h"
#include "platform/huge_page_allocator.h"
#include "platform/row_sink.h"
#include "radiodb/database_helper.h"
#include "radiodb/export_filter.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string_view>

namespace {

// The text being made, in one block reserved up front: an append is a bounds check and a copy,
// with no terminator written after every piece.
class TextBuffer {
public:
    TextBuffer() = default;
    ~TextBuffer()
    {
        if (m_data)
            m_allocator.deallocate(m_data, m_capacity);
    }
    TextBuffer(const TextBuffer&) = delete;
    TextBuffer& operator=(const TextBuffer&) = delete;

    void reserve(size_t bytes)
    {
        if (bytes <= m_capacity)
            return;
        char* moved = m_allocator.allocate(bytes);
        if (m_size > 0)
            std::memcpy(moved, m_data, m_size);
        if (m_data)
            m_allocator.deallocate(m_data, m_capacity);
        m_data = moved;
        m_capacity = bytes;
    }

    void append(std::string_view text)
    {
        // An empty view (a NULL cell) may carry no pointer at all, which memcpy must not see.
        if (text.empty())
            return;
        if (m_capacity - m_size < text.size())
            reserve(std::max(2 * m_capacity, m_size + text.size()));
        std::memcpy(m_data + m_size, text.data(), text.size());
        m_size += text.size();
    }

    void append(char ch)
    {
        if (m_size == m_capacity)
            reserve(std::max<size_t>(2 * m_capacity, 64));
        m_data[m_size++] = ch;
    }

    void clear() { m_size = 0; }
    size_t size() const { return m_size; }
    std::string_view view() const { return {m_data, m_size}; }

private:
    HugePageAllocator<char> m_allocator;
    char* m_data = nullptr;
    size_t m_size = 0;
    size_t m_capacity = 0;
};

// A set of bytes looked up by table: scanning millions of short values this way is several times
// faster than std::string_view::find_first_of, which searches the set once per byte.
class ByteSet {
public:
    constexpr explicit ByteSet(std::string_view bytes)
    {
        for (const char ch : bytes)
            m_member[static_cast<unsigned char>(ch)] = true;
    }

    size_t findIn(std::string_view text, size_t from = 0) const
    {
        for (size_t i = from; i < text.size(); ++i) {
            if (m_member[static_cast<unsigned char>(text[i])])
                return i;
        }
        return std::string_view::npos;
    }

private:
    bool m_member[256] = {};
};

constexpr ByteSet kCsvSpecials(",\"\r\n");
constexpr ByteSet kTabLineSplitters("\t,\r\n");
constexpr ByteSet kLineEnds("\r\n");

// RFC 4180: quote a field only when it holds a separator, a quote or a line end; double its quotes.
void appendCsvField(TextBuffer& out, std::string_view value)
{
    if (kCsvSpecials.findIn(value) == std::string_view::npos) {
        out.append(value);
        return;
    }
    out.append('"');
    size_t start = 0;
    for (size_t quote = value.find('"'); quote != std::string_view::npos; quote = value.find('"', start)) {
        out.append(value.substr(start, quote + 1 - start));
        out.append('"');
        start = quote + 1;
    }
    out.append(value.substr(start));
    out.append('"');
}

// A line layout has no quoting, so a character that the reader splits at would cut the value (or
// the line) in two; it becomes a blank instead.
void appendLineField(TextBuffer& out, std::string_view value, const ByteSet& splitters)
{
    size_t start = 0;
    for (size_t hit = splitters.findIn(value); hit != std::string_view::npos;
         hit = splitters.findIn(value, start)) {
        out.append(value.substr(start, hit - start));
        out.append(' ');
        start = hit + 1;
    }
    out.append(value.substr(start));
}

// Formats rows in a layout as they come: from a statement stepped on the store's worker (an
// export), or from a RowSet (the same bytes either way).
class ContactListWriter : public RowSink {
public:
    explicit ContactListWriter(ContactListLayout layout)
        : m_layout(layout)
    {
    }

    void begin(const QStringList& columns, qint64 storedBytes) override
    {
        m_text.reserve(size_t(std::max<qint64>(storedBytes, kMinimumBytes)));
        if (m_layout != ContactListLayout::CsvWithHeader)
            return;
        for (int column = 0; column < columns.size(); ++column) {
            if (column > 0)
                m_text.append(',');
            appendCsvField(m_text, columns[column].toStdString());
        }
    }

    void beginRow() override
    {
        rowStarting();
        switch (m_layout) {
        case ContactListLayout::CsvWithHeader:
            m_text.append(std::string_view("\r\n"));
            break;
        case ContactListLayout::TabLines:
        case ContactListLayout::CommaLines:
            if (m_rows > 0)
                m_text.append('\n');
            break;
        }
        ++m_rows;
        m_column = 0;
    }

    void field(std::string_view text) override
    {
        switch (m_layout) {
        case ContactListLayout::CsvWithHeader:
            if (m_column > 0)
                m_text.append(',');
            appendCsvField(m_text, text);
            break;
        case ContactListLayout::TabLines:
            if (m_column > 0)
                m_text.append('\t');
            appendLineField(m_text, text, kTabLineSplitters);
            break;
        case ContactListLayout::CommaLines:
            if (m_column > 0)
                m_text.append(',');
            appendLineField(m_text, text, kLineEnds);
            break;
        }
        ++m_column;
    }

    std::string_view text() const { return m_text.view(); }
    qsizetype rows() const { return m_rows; }

protected:
    // Called before each row is added to the text; a writer that hands its text on in pieces
    // does it here, between whole rows.
    virtual void rowStarting() {}
    TextBuffer& textBuffer() { return m_text; }

private:
    static constexpr qint64 kMinimumBytes = 64 * 1024;

    ContactListLayout m_layout;
    TextBuffer m_text;
    qsizetype m_rows = 0;
    int m_column = 0;
};

// Writes the text to its file as it is made, a megabyte at a time from one reused buffer: the
// text of 300,000 users is tens of megabytes, and holding it whole would mean faulting in fresh
// memory for all of it, which costs more than formatting it, while a buffer this size stays in
// the cache. The file is opened with the first piece, so a table without rows leaves no file.
class ContactFileWriter : public ContactListWriter {
public:
    ContactFileWriter(ContactListLayout layout, QString path)
        : ContactListWriter(layout)
        , m_path(std::move(path))
    {
    }

    void begin(const QStringList& columns, qint64) override
    {
        ContactListWriter::begin(columns, kPieceBytes + kPieceBytes / 4);
    }

    // The rest of the text, and the file put in place of any earlier one.
    void finish()
    {
        writePiece();
        if (m_file)
            droppingOnFailure([this] { m_file->commit(); });
    }

protected:
    void rowStarting() override
    {
        if (textBuffer().size() >= kPieceBytes)
            writePiece();
    }

private:
    static constexpr size_t kPieceBytes = 1 << 20;

    void writePiece()
    {
        if (rows() == 0)
            return;
        droppingOnFailure([this] {
            if (!m_file)
                m_file = std::make_unique<AtomicFileWriter>(m_path, Durability::Buffered);
            m_file->write(textBuffer().view());
        });
        textBuffer().clear();
    }

    // A failed write drops the unfinished file at once; the writer's failure already names the file.
    template <typename Step> void droppingOnFailure(Step step)
    {
        try {
            step();
        } catch (const std::exception&) {
            m_file.reset();
            throw;
        }
    }

    QString m_path;
    std::unique_ptr<AtomicFileWriter> m_file;
};

} // namespace
const QList<ContactExport>& contactExports()
{
    static const QList<ContactExport> exports = {
        {QStringLiteral("All"), QStringLiteral("exported_data.csv"), ContactListSource::All,
         ContactListLayout::CsvWithHeader, QStringLiteral("all user data"), false},
        {QStringLiteral("Anytone"), QStringLiteral("userat.csv"), ContactListSource::Anytone,
         ContactListLayout::CsvWithHeader, QStringLiteral("all users for Anytone radios"), false},
        {QStringLiteral("Pi-Star"), QStringLiteral("DMRIds.dat"), ContactListSource::Pistar,
         ContactListLayout::TabLines, QStringLiteral("all users for WPSD/Pi-Star"), true},
        {QStringLiteral("MD380"), QStringLiteral("user.bin"), ContactListSource::Pistar,
         ContactListLayout::CommaLines, QStringLiteral("user data for MD380 radios"), true},
        {QStringLiteral("Ailunce HD1"), QStringLiteral("userhd.csv"), ContactListSource::Pistar,
         ContactListLayout::CsvWithHeader, QStringLiteral("user data for Ailunce HD1 radios"), true},
        {QStringLiteral("Tytera MD2017"), QStringLiteral("usermd2017.csv"), ContactListSource::Pistar,
         ContactListLayout::CsvWithHeader, QStringLiteral("user data for Tytera MD2017 radios"), true},
    };
    return exports;
}

const ContactExport* findContactExport(QStringView name)
{
    for (const ContactExport& candidate : contactExports()) {
        if (QStringView(candidate.name).compare(name, Qt::CaseInsensitive) == 0)
            return &candidate;
    }
    return nullptr;
}

QByteArray formatContactList(const RowSet& rows, ContactListLayout layout)
{
    ContactListWriter writer(layout);
    writer.begin(rows.columns(), 0);
    for (qsizetype row = 0; row < rows.size(); ++row) {
        writer.beginRow();
        for (int column = 0; column < rows.columnCount(); ++column)
            writer.field(rows.utf8(row, column));
    }
    const std::string_view text = writer.text();
    return QByteArray(text.data(), qsizetype(text.size()));
}

QFuture<ContactExportResult> exportContactList(DatabaseHelper& store, const ContactExport& contactExport,
                                               const QString& path, const ExportFilter& filter)
{
    auto writer = std::make_shared<ContactFileWriter>(contactExport.layout, path);
    // The rows are formatted and written on the store's worker as they are stepped; the last
    // piece and the rename go to a pool thread, never to the caller's (the UI) thread.
    return store.streamContactList(contactExport.source, writer, filter)
        .then(QtFuture::Launch::Async, [writer, path](qsizetype rows) {
            writer->finish();
            return ContactExportResult{path, rows};
        });
}

QFuture<ContactExportResult> exportContactList(DatabaseHelper& store, const ContactExport& contactExport,
                                               const QString& path)
{
    return exportContactList(store, contactExport, path, ExportFilter());
}
