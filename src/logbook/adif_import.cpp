#include "logbook/adif_import.h"

#include "logbook/logbook_export_format.h"
#include "platform/huge_page_allocator.h"
#include "platform/progress_relay.h"
#include "platform/sql_statement.h"

#include <QStringList>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Transaction.h>
#include <algorithm>
#include <functional>
#include <vector>

namespace {

// The summary names this many damaged records and counts the rest.
constexpr qsizetype kDamagedNamed = 10;

QString counted(qint64 count, const char* one, const char* many)
{
    return groupedNumber(count) + QLatin1Char(' ') + QLatin1String(count == 1 ? one : many);
}

QString damagedList(const QList<AdifDamagedRecord>& damaged)
{
    QStringList named;
    for (qsizetype i = 0; i < damaged.size() && i < kDamagedNamed; ++i)
        named << adifDamageText(damaged[i]);
    QString list = named.join(QStringLiteral("; "));
    if (damaged.size() > kDamagedNamed)
        list += QStringLiteral("; and %1 more").arg(groupedNumber(damaged.size() - kDamagedNamed));
    return list;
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

// The key that two QSOs share when one is the other's duplicate. A stored date or time in an
// older form ("2024-3-5", "2:05 PM") is brought to the form an import stores first.
class DuplicateKeys {
public:
    bool insert(std::string_view callsign, std::string_view date, std::string_view time,
                std::string_view band, std::string_view mode)
    {
        m_key.clear();
        for (const char c : callsign)
            m_key.push_back(c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c);
        m_key.push_back('\x1f');
        appendDate(date);
        m_key.push_back('\x1f');
        appendTime(time);
        m_key.push_back('\x1f');
        for (const char c : band)
            m_key.push_back(c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c);
        m_key.push_back('\x1f');
        m_key.append(mode);
        return m_keys.insert(m_key);
    }

    void reserve(std::size_t count) { m_keys.reserve(count); }

    // The keys of a hundred thousand QSOs, without a hundred thousand allocations: their texts one
    // after the other in one buffer, found through an open-addressed table of their hashes. Equal
    // hashes are compared by text, so no QSO is ever taken for another.
    class KeySet {
    public:
        bool insert(std::string_view key)
        {
            if ((m_count + 1) * 2 > m_slots.size())
                grow(std::max<std::size_t>(m_slots.size() * 2, 1024));
            const std::size_t hash = std::hash<std::string_view>()(key) | 1;
            for (std::size_t i = hash & (m_slots.size() - 1);; i = (i + 1) & (m_slots.size() - 1)) {
                Slot& slot = m_slots[i];
                if (slot.hash == 0) {
                    slot = {hash, quint32(m_texts.size()), quint32(key.size())};
                    m_texts.append(key);
                    ++m_count;
                    return true;
                }
                if (slot.hash == hash && std::string_view(m_texts).substr(slot.offset, slot.length) == key)
                    return false;
            }
        }

        void reserve(std::size_t count)
        {
            std::size_t size = 1024;
            while (size < count * 2)
                size *= 2;
            if (size > m_slots.size())
                grow(size);
        }

    private:
        // Sixteen bytes: the table of a large logbook stays a few megabytes. The texts of a file
        // read whole (at most LogbookData::kLargestAdifFile) fit a 32-bit offset.
        struct Slot {
            std::size_t hash; // 0: empty; a key's hash always has its lowest bit set
            quint32 offset;
            quint32 length;
        };

        void grow(std::size_t size)
        {
            Slots old(size);
            old.swap(m_slots);
            for (const Slot& slot : old) {
                if (slot.hash == 0)
                    continue;
                std::size_t i = slot.hash & (m_slots.size() - 1);
                while (m_slots[i].hash != 0)
                    i = (i + 1) & (m_slots.size() - 1);
                m_slots[i] = slot;
            }
        }

        // Probes land anywhere in the table: in huge pages they cost a cache miss, not a TLB miss.
        using Slots = std::vector<Slot, HugePageAllocator<Slot>>;
        std::string m_texts;
        Slots m_slots;
        std::size_t m_count = 0;
    };

private:
    void appendDate(std::string_view date)
    {
        if (!hasShape(date, "9999-99-99")) {
            const std::string adif =
                adifDate(QString::fromUtf8(date.data(), qsizetype(date.size()))).toStdString();
            if (hasShape(adif, "99999999")) {
                m_key.append(adif, 0, 4).append("-").append(adif, 4, 2).append("-").append(adif, 6, 2);
                return;
            }
        }
        m_key.append(date);
    }

    void appendTime(std::string_view time)
    {
        if (!hasShape(time, "99:99")) {
            const std::string adif =
                adifTime(QString::fromUtf8(time.data(), qsizetype(time.size()))).toStdString();
            if (hasShape(adif, "9999")) {
                m_key.append(adif, 0, 2).append(":").append(adif, 2, 2);
                return;
            }
        }
        m_key.append(time);
    }

    std::string m_key;
    KeySet m_keys;
};

// Room is made at once for the logbook and for the QSOs the file is likely to hold.
void loadKeys(SQLite::Database& db, DuplicateKeys& keys, std::size_t expectedNew)
{
    SqlStatement count(db.getHandle(), "SELECT count(*) FROM qsos");
    count.step();
    keys.reserve(std::size_t(count.columnInt64(0)) + expectedNew);
    SqlStatement statement(db.getHandle(), "SELECT callsign, date, time, band, mode FROM qsos");
    while (statement.step()) {
        keys.insert(statement.columnText(0), statement.columnText(1), statement.columnText(2),
                    statement.columnText(3), statement.columnText(4));
    }
}

void bindOptional(SqlStatement& statement, int index, bool has, const std::string& text)
{
    if (has)
        statement.bindText(index, std::string_view(text));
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

QString adifImportSummaryText(const AdifImportSummary& summary)
{
    QStringList parts;
    if (!summary.succeeded()) {
        parts << QStringLiteral("Nothing imported: ") +
                     counted(summary.damaged.size(), "damaged record", "damaged records") +
                     QStringLiteral(": ") + damagedList(summary.damaged);
    } else {
        const QString qsos = counted(summary.imported, "QSO", "QSOs");
        parts << (summary.options.dryRun ? QStringLiteral("Dry run, nothing changed: would import ") + qsos
                                         : QStringLiteral("Imported ") + qsos);
        if (summary.duplicates > 0)
            parts << counted(summary.duplicates, "duplicate", "duplicates") + QStringLiteral(" skipped");
        if (!summary.damaged.isEmpty())
            parts << counted(summary.damaged.size(), "damaged record", "damaged records") +
                         QStringLiteral(" skipped: ") + damagedList(summary.damaged);
    }
    if (!summary.unplaced.isEmpty()) {
        QStringList fields;
        for (const AdifUnplacedField& field : summary.unplaced)
            fields << QStringLiteral("%1 (%2)").arg(field.name, groupedNumber(field.count));
        parts << QStringLiteral("fields without a place: ") + fields.join(QStringLiteral(", "));
    }
    return parts.join(QStringLiteral("; "));
}

AdifImportSummary importAdif(SQLite::Database& db, std::string_view bytes, const AdifImportOptions& options,
                             ProgressCounter* progress)
{
    AdifImportSummary summary;
    summary.options = options;
    AdifQsoReader reader(bytes);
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
    loadKeys(db, keys, bytes.size() / kSmallRecord);
    SqlStatement insert(db.getHandle(),
                        "INSERT INTO qsos (callsign, date, time, band, mode, frequency, power, "
                        "operator, gridSquare, comment) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (AdifQsoReader::Step step; (step = reader.next()) != AdifQsoReader::Step::End;) {
        if (progress)
            progress->done.store(reader.position(), std::memory_order_relaxed);
        if (step == AdifQsoReader::Step::Damaged) {
            summary.damaged.append(reader.damaged());
            continue;
        }
        const ImportedQso& qso = reader.qso();
        if (!keys.insert(qso.callsign, qso.date, qso.time, qso.band, qso.mode)) {
            ++summary.duplicates;
            continue;
        }
        insert.bindText(1, std::string_view(qso.callsign));
        insert.bindText(2, std::string_view(qso.date));
        insert.bindText(3, std::string_view(qso.time));
        insert.bindText(4, std::string_view(qso.band));
        insert.bindText(5, std::string_view(qso.mode));
        bindOptional(insert, 6, qso.hasFrequency, qso.frequency);
        bindOptional(insert, 7, qso.hasPower, qso.power);
        bindOptional(insert, 8, qso.hasOperator, qso.operatorName);
        bindOptional(insert, 9, qso.hasGridSquare, qso.gridSquare);
        bindOptional(insert, 10, qso.hasComment, qso.comment);
        insert.step();
        insert.reset();
        ++summary.imported;
    }
    summary.unplaced = reader.unplacedFields();
    if (progress)
        progress->done = reader.size();
    if (summary.succeeded() && !options.dryRun)
        transaction.commit();
    return summary;
}
