/*
 * Walks an ADI file from tag to tag and turns it into records, stopping at the first breach of the
 * length rule with a text in error. One position moves through the bytes: past a tag, then past as
 * many bytes as the tag declares. Records finished before an error stay in the result.
 */
#include "adif_reader.h"

#include <QStringDecoder>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

AdifFile readAdif(const QByteArray& bytes)
{
    AdifFile file;
    qsizetype pos = 0;
    // Input that begins with a tag has no header, so its fields and the blanks between them are
    // checked from the first byte.
    bool inHeader = !bytes.startsWith('<');
    AdifRecord record;
    while (true) {
        const qsizetype open = bytes.indexOf('<', pos);
        if (open < 0)
            break;
        // Between fields only blanks may stand in what the app writes: anything else means that a
        // length before it was too short.
        const QByteArray between = bytes.mid(pos, open - pos);
        if (!inHeader) {
            for (const char c : between) {
                if (!isBlank(c)) {
                    file.error = QStringLiteral("stray bytes '%1' at offset %2")
                                     .arg(QString::fromUtf8(between))
                                     .arg(pos);
                    return file;
                }
            }
        } else {
            file.header += between;
        }
        const qsizetype close = bytes.indexOf('>', open);
        if (close < 0) {
            file.error = QStringLiteral("unterminated tag at offset %1").arg(open);
            return file;
        }
        const QList<QByteArray> parts = bytes.mid(open + 1, close - open - 1).split(':');
        const QString name = QString::fromLatin1(parts[0]).toUpper();
        // For "<CALL:4>K1AB" this gives 8, where the value starts; adding the length 4 leads to
        // 12, where the next tag is sought.
        pos = close + 1;
        if (parts.size() == 1) {
            if (name == QLatin1String("EOH")) {
                inHeader = false;
            } else if (name == QLatin1String("EOR")) {
                file.records << record;
                record = {};
            } else {
                file.error = QStringLiteral("tag without length: %1").arg(name);
                return file;
            }
            continue;
        }
        bool ok = false;
        const qsizetype length = parts[1].toLongLong(&ok);
        if (!ok || length < 0 || pos + length > bytes.size()) {
            file.error = QStringLiteral("bad length for %1").arg(name);
            return file;
        }
        // A new decoder for each value, so that no state carries over from the value before.
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString value = utf8(bytes.mid(pos, length));
        if (utf8.hasError()) {
            file.error = QStringLiteral("%1 cuts a UTF-8 sequence").arg(name);
            return file;
        }
        pos += length;
        if (record.values.contains(name)) {
            file.error = QStringLiteral("%1 twice in one record").arg(name);
            return file;
        }
        record.names << name;
        record.values.insert(name, value);
    }
    // EOR empties the record, so names left here belong to one that was never closed.
    if (!record.names.isEmpty())
        file.error = QStringLiteral("record without <EOR>");
    return file;
}
