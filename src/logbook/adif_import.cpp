#include "logbook/adif_import.h"

#include "logbook/grouped_number.h"
#include "logbook/logbook_export_format.h"
#include "platform/compact_string_set.h"
#include "platform/length_prefix.h"
#include "platform/progress_relay.h"
#include "platform/sql_statement.h"

#include <QStringList>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Transaction.h>
#include <optional>
#include <vector>

namespace {

QString counted(qint64 count, const char* one, const char* many)
{
    return groupedNumber(count) + QLatin1Char(' ') + QLatin1String(count == 1 ? one : many);
}

// The named ones, then how many more there are.
QString namedList(const QStringList& named, qint64 count, const QString& separator)
{
    QString list = named.join(separator);
    if (count > named.size())
        list += separator + QStringLiteral("and %1 more").arg(groupedNumber(count - named.size()));
    return list;
}

QString damagedList(const AdifImportSummary& summary)
{
    QStringList named;
    for (const AdifDamagedRecord& damaged : summary.damaged)
        named << adifDamageText(damaged);
    return namedList(named, summary.damagedCount, QStringLiteral("; "));
}

bool hasShape(std::string_view text, std::string_view shape)
{
    if (text.size() != shape.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (shape[i] == '9' ? !digit : text[i] != shape[i])
            return false;
    }
    return true;
}

// The digits of text where shape has a '9', appended to out; false when text has another shape.
bool appendDigits(std::string& out, std::string_view text, std::string_view shape)
{
    if (!hasShape(text, shape))
        return false;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        if (shape[i] == '9')
            out.push_back(text[i]);
    }
    return true;
}

// The key that two QSOs share when one is the other's duplicate: callsign in capitals, the minute,
// band in lower case and mode. A hundred thousand of them are held at once, and fresh memory is
// slow to fault in, so a key is packed: callsign and band after their lengths, the twelve digits
// of date and time two to a byte.
class DuplicateKeys {
public:
    // A QSO of the file, in the forms an import stores ("2024-03-05", "09:15").
    bool insertImported(const ImportedQso& qso)
    {
        const std::string_view d = qso.date;
        const std::string_view t = qso.time;
        const char digits[kDigits] = {d[0], d[1], d[2], d[3], d[5], d[6], d[8], d[9], t[0], t[1], t[3], t[4]};
        return insert(qso.callsign, digits, qso.band, qso.mode);
    }

    // A QSO of the logbook, whose date or time may be in an older form ("2024-3-5", "2:05 PM"),
    // brought to the form an import stores first. One in no form of a date or time is the
    // duplicate of nothing an import adds, and is left out.
    void insertStored(std::string_view callsign, std::string_view date, std::string_view time,
                      std::string_view band, std::string_view mode)
    {
        std::string digits;
        if (!appendDigits(digits, date, "9999-99-99") &&
            !appendDigits(digits,
                          adifDate(QString::fromUtf8(date.data(), qsizetype(date.size()))).toStdString(),
                          "99999999"))
            return;
        if (!appendDigits(digits, time, "99:99") &&
            !appendDigits(digits,
                          adifTime(QString::fromUtf8(time.data(), qsizetype(time.size()))).toStdString(),
                          "9999"))
            return;
        insert(callsign, digits.data(), band, mode);
    }

    void reserve(std::size_t count) { m_keys.reserve(count); }

private:
    static constexpr std::size_t kDigits = 12;

    bool insert(std::string_view callsign, const char* digits, std::string_view band, std::string_view mode)
    {
        m_key.clear();
        appendWithLength(m_key, callsign);
        for (auto c = m_key.end() - std::ptrdiff_t(callsign.size()); c != m_key.end(); ++c)
            *c = *c >= 'a' && *c <= 'z' ? char(*c - 'a' + 'A') : *c;
        for (std::size_t i = 0; i < kDigits; i += 2)
            m_key.push_back(char((digits[i] - '0') * 10 + (digits[i + 1] - '0')));
        appendWithLength(m_key, band);
        for (auto c = m_key.end() - std::ptrdiff_t(band.size()); c != m_key.end(); ++c)
            *c = *c >= 'A' && *c <= 'Z' ? char(*c - 'A' + 'a') : *c;
        m_key.append(mode);
        return m_keys.insert(m_key);
    }

    std::string m_key;
    CompactStringSet m_keys;
};

// Room is made at once for the logbook and for the QSOs the file is likely to hold.
void loadKeys(SQLite::Database& db, DuplicateKeys& keys, std::size_t expectedNew)
{
    SqlStatement count(db.getHandle(), "SELECT count(*) FROM qsos");
    count.step();
    keys.reserve(std::size_t(count.columnInt64(0)) + expectedNew);
    SqlStatement statement(db.getHandle(), "SELECT callsign, date, time, band, mode FROM qsos");
    while (statement.step()) {
        keys.insertStored(statement.columnText(0), statement.columnText(1), statement.columnText(2),
                          statement.columnText(3), statement.columnText(4));
    }
}

void bindOptional(SqlStatement& statement, int index, const std::optional<std::string_view>& text)
{
    if (text)
        statement.bindText(index, *text);
    else
        statement.bindNull(index);
}

} // namespace

QString adifDamageText(const AdifDamagedRecord& damaged)
{
    return QStringLiteral("record %1 (byte %2): %3")
        .arg(groupedNumber(damaged.record), groupedNumber(damaged.byte), damaged.problem);
}

QString otherQsosText(qint64 count)
{
    return count == 1 ? QStringLiteral("the other QSO")
                      : QStringLiteral("the other %1 QSOs").arg(groupedNumber(count));
}

void AdifImportSummary::addDamaged(const AdifDamagedRecord& record)
{
    ++damagedCount;
    if (damaged.size() < kNamed)
        damaged.append(record);
}

QString adifImportSummaryText(const AdifImportSummary& summary)
{
    if (summary.records == 0)
        return QStringLiteral("No QSO records found");
    QStringList parts;
    if (!summary.succeeded()) {
        parts << QStringLiteral("Nothing imported: ") +
                     counted(summary.damagedCount, "damaged record", "damaged records") +
                     QStringLiteral(": ") + damagedList(summary);
    } else {
        const QString qsos = counted(summary.imported, "QSO", "QSOs");
        parts << (summary.options.dryRun ? QStringLiteral("Dry run, nothing changed: would import ") + qsos
                                         : QStringLiteral("Imported ") + qsos);
        if (summary.duplicates > 0)
            parts << counted(summary.duplicates, "duplicate", "duplicates") + QStringLiteral(" skipped");
        if (summary.damagedCount > 0)
            parts << counted(summary.damagedCount, "damaged record", "damaged records") +
                         QStringLiteral(" skipped: ") + damagedList(summary);
    }
    if (summary.latin1Values > 0)
        parts << counted(summary.latin1Values, "value", "values") + QStringLiteral(" read as Latin-1");
    if (summary.unplacedCount > 0) {
        QStringList fields;
        for (const AdifUnplacedField& field : summary.unplaced)
            fields << QStringLiteral("%1 (%2)").arg(field.name, groupedNumber(field.count));
        parts << QStringLiteral("fields without a place: ") +
                     namedList(fields, summary.unplacedCount, QStringLiteral(", "));
    }
    return parts.join(QStringLiteral("; "));
}

AdifImportSummary importAdif(SQLite::Database& db, AdifQsoReader& reader, const AdifImportOptions& options,
                             ProgressCounter* progress)
{
    AdifImportSummary summary;
    summary.options = options;
    if (progress) {
        progress->total = reader.size();
        progress->done = 0;
    }
    // Every check and insert happens inside the one transaction, so the logbook the keys were
    // read from is the one the new rows land in, and an undone import leaves no trace.
    SQLite::Transaction transaction(db);
    DuplicateKeys keys;
    // What a logger's record takes at the least, with the fields every logger writes: an estimate
    // of the QSOs to come that errs on the side of too many.
    constexpr std::size_t kSmallRecord = 160;
    loadKeys(db, keys, std::size_t(reader.size()) / kSmallRecord);
    SqlStatement insert(db.getHandle(),
                        "INSERT INTO qsos (callsign, date, time, band, mode, frequency, power, "
                        "operator, gridSquare, comment) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (AdifQsoReader::Step step; (step = reader.next()) != AdifQsoReader::Step::End;) {
        ++summary.records;
        if (progress)
            progress->done.store(reader.position(), std::memory_order_relaxed);
        if (step == AdifQsoReader::Step::Damaged) {
            summary.addDamaged(reader.damaged());
            continue;
        }
        const ImportedQso& qso = reader.qso();
        if (!keys.insertImported(qso)) {
            ++summary.duplicates;
            continue;
        }
        insert.bindText(1, qso.callsign);
        insert.bindText(2, qso.date);
        insert.bindText(3, qso.time);
        insert.bindText(4, qso.band);
        insert.bindText(5, qso.mode);
        bindOptional(insert, 6, qso.frequency);
        bindOptional(insert, 7, qso.power);
        bindOptional(insert, 8, qso.operatorName);
        bindOptional(insert, 9, qso.gridSquare);
        bindOptional(insert, 10, qso.comment);
        insert.step();
        insert.reset();
        ++summary.imported;
    }
    summary.unplaced = reader.unplacedFields(AdifImportSummary::kNamed);
    summary.unplacedCount = reader.unplacedNames();
    summary.latin1Values = reader.latin1Values();
    if (progress)
        progress->done = reader.size();
    if (summary.succeeded() && !options.dryRun)
        transaction.commit();
    return summary;
}
