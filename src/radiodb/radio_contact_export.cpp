#include "radiodb/radio_contact_export.h"

#include "radiodb/database_helper.h"

#include <QSaveFile>
#include <QThreadPool>
#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string_view>

namespace {

// Appends into one buffer sized from an estimate of the whole text, so building the file of
// 300,000 users costs one or two allocations and no per-cell strings.
class TextBuffer {
public:
    explicit TextBuffer(qsizetype expected)
    {
        m_bytes.resize(std::max<qsizetype>(expected, 64));
        m_data = m_bytes.data();
    }

    void append(std::string_view text)
    {
        reserveFor(text.size());
        std::memcpy(m_data + m_size, text.data(), text.size());
        m_size += qsizetype(text.size());
    }

    void append(char ch)
    {
        reserveFor(1);
        m_data[m_size++] = ch;
    }

    QByteArray take()
    {
        m_bytes.resize(m_size);
        return std::move(m_bytes);
    }

private:
    void reserveFor(size_t more)
    {
        if (m_size + qsizetype(more) <= m_bytes.size())
            return;
        m_bytes.resize(std::max(m_bytes.size() * 2, m_size + qsizetype(more)));
        m_data = m_bytes.data();
    }

    QByteArray m_bytes;
    char* m_data = nullptr;
    qsizetype m_size = 0;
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

// The text length of the first rows, scaled to the whole set: close enough that the buffer
// rarely grows, cheap enough to be noise.
qsizetype estimatedSize(const RowSet& rows)
{
    const qsizetype sample = std::min<qsizetype>(rows.size(), 512);
    qsizetype bytes = 0;
    for (qsizetype row = 0; row < sample; ++row) {
        for (int column = 0; column < rows.columnCount(); ++column)
            bytes += qsizetype(rows.utf8(row, column).size()) + 1;
        bytes += 1;
    }
    if (sample == 0)
        return 256;
    return bytes / sample * rows.size() + bytes / 8 + 256;
}

void formatCsv(TextBuffer& out, const RowSet& rows)
{
    const QStringList& columns = rows.columns();
    for (int column = 0; column < columns.size(); ++column) {
        if (column > 0)
            out.append(',');
        appendCsvField(out, columns[column].toStdString());
    }
    for (qsizetype row = 0; row < rows.size(); ++row) {
        out.append(std::string_view("\r\n"));
        for (int column = 0; column < rows.columnCount(); ++column) {
            if (column > 0)
                out.append(',');
            appendCsvField(out, rows.utf8(row, column));
        }
    }
}

void formatLines(TextBuffer& out, const RowSet& rows, char separator, const ByteSet& splitters)
{
    for (qsizetype row = 0; row < rows.size(); ++row) {
        if (row > 0)
            out.append('\n');
        for (int column = 0; column < rows.columnCount(); ++column) {
            if (column > 0)
                out.append(separator);
            appendLineField(out, rows.utf8(row, column), splitters);
        }
    }
}

QFuture<RowSet> readRows(DatabaseHelper& store, ContactListSource source)
{
    switch (source) {
    case ContactListSource::All:
        return store.getRadioIdDataALL();
    case ContactListSource::Anytone:
        return store.getRadioIdDataAnytone();
    case ContactListSource::Pistar:
        break;
    }
    return store.getRadioIdDataPistar();
}

} // namespace

const QList<ContactExport>& contactExports()
{
    static const QList<ContactExport> exports = {
        {QStringLiteral("All"), QStringLiteral("exported_data.csv"), ContactListSource::All,
         ContactListLayout::CsvWithHeader},
        {QStringLiteral("Anytone"), QStringLiteral("userat.csv"), ContactListSource::Anytone,
         ContactListLayout::CsvWithHeader},
        {QStringLiteral("Pi-Star"), QStringLiteral("DMRIds.dat"), ContactListSource::Pistar,
         ContactListLayout::TabLines},
        {QStringLiteral("MD380"), QStringLiteral("user.bin"), ContactListSource::Pistar,
         ContactListLayout::CommaLines},
        {QStringLiteral("Ailunce HD1"), QStringLiteral("userhd.csv"), ContactListSource::Pistar,
         ContactListLayout::CsvWithHeader},
        {QStringLiteral("Tytera MD2017"), QStringLiteral("usermd2017.csv"), ContactListSource::Pistar,
         ContactListLayout::CsvWithHeader},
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
    TextBuffer out(estimatedSize(rows));
    switch (layout) {
    case ContactListLayout::CsvWithHeader:
        formatCsv(out, rows);
        break;
    case ContactListLayout::TabLines:
        formatLines(out, rows, '\t', kTabLineSplitters);
        break;
    case ContactListLayout::CommaLines:
        formatLines(out, rows, ',', kLineEnds);
        break;
    }
    return out.take();
}

void writeWholeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    const auto fail = [&] {
        const QString reason = file.errorString();
        file.cancelWriting();
        throw std::runtime_error(QStringLiteral("cannot write %1: %2").arg(path, reason).toStdString());
    };
    if (!file.open(QIODevice::WriteOnly))
        fail();
    if (file.write(bytes) != bytes.size())
        fail();
    // A small file sits in the write buffer until commit(), and commit() does not notice a write
    // that fails while it empties the buffer (a full disk): it would put a truncated file in
    // place of the earlier one. Emptying the buffer first reports that failure.
    if (!file.flush())
        fail();
    if (!file.commit())
        fail();
}

QFuture<ContactExportResult> exportContactList(DatabaseHelper& store, const ContactExport& contactExport,
                                               const QString& path)
{
    const ContactListLayout layout = contactExport.layout;
    // Formatting and writing 300,000 rows is no work for the UI thread.
    return readRows(store, contactExport.source)
        .then(QThreadPool::globalInstance(), [layout, path](const RowSet& rows) {
            if (rows.isEmpty())
                return ContactExportResult{path, 0};
            writeWholeFile(path, formatContactList(rows, layout));
            return ContactExportResult{path, rows.size()};
        });
}
