/*
 * Turns a list of QSOs into the bytes of an export, either ADIF or CSV. For ADIF, the stored date,
 * time, mode and power each pass through a converter, and every value is then written as a tag
 * that carries its own length. CSV takes the stored texts as they are, apart from quoting. A text
 * that a converter does not recognise is kept rather than dropped: date, time and mode come back
 * as stored, and power moves to an application-defined field. The functions share no changing
 * state, so they can be called in any order.
 */
#include "logbook/logbook_export_format.h"

#include "logbook/adif_modes.h"

#include <QDate>
#include <QRegularExpression>
#include <cstring>

namespace {

void appendAdifField(QByteArray& out, const char* tag, const QString& value)
{
    // The length in the tag counts UTF-8 bytes, not characters, so it must be taken after the
    // conversion: "Zoë" is written with length 4. An empty value gives a field of length 0.
    const QByteArray utf8 = value.toUtf8();
    out += '<';
    out += tag;
    out += ':';
    out += QByteArray::number(utf8.size());
    out += '>';
    out += utf8;
    out += '\n';
}

// Moves the decimal point of a non-negative decimal number by `shift` places, exactly (no binary
// floating point), and writes it without leading zeros or trailing fractional zeros.
QString shiftDecimal(const QString& integerDigits, const QString& fractionDigits, int shift)
{
    QString digits = integerDigits + fractionDigits;
    // The point is an index into the joined digits. "1" and "5" shifted by 3 give digits "15" and
    // point 4, padded below to "1500"; "5" shifted by -3 gives point -2, so two zeros go in front
    // and the result is "0.005".
    qsizetype point = integerDigits.size() + shift;
    if (point < 0) {
        digits.prepend(QString(-point, QLatin1Char('0')));
        point = 0;
    }
    if (point > digits.size())
        digits.append(QString(point - digits.size(), QLatin1Char('0')));
    QString whole = digits.left(point);
    QString fraction = digits.mid(point);
    // Stops at one digit, so that a value of zero keeps its "0".
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    return fraction.isEmpty() ? whole : whole + QLatin1Char('.') + fraction;
}

} // namespace

QString logbookExportFileName(LogbookExportFormat format)
{
    return format == LogbookExportFormat::Adif ? QStringLiteral("logbook_export.adi")
                                               : QStringLiteral("logbook_export.csv");
}

QString adifDate(const QString& stored)
{
    static const QRegularExpression form(QStringLiteral("^([0-9]{4})-([0-9]{1,2})-([0-9]{1,2})$"));
    const QRegularExpressionMatch match = form.match(stored.trimmed());
    if (!match.hasMatch())
        return stored;
    // The pattern checks only the shape; QDate rejects days that do not exist. "2024-3-5" becomes
    // "20240305", while "2024-02-30" is returned as stored.
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    return date.isValid() ? date.toString(QStringLiteral("yyyyMMdd")) : stored;
}

QString adifTime(const QString& stored)
{
    // Localized 12-hour forms put a plain, a no-break or a narrow no-break space before AM and PM.
    static const QRegularExpression form(
        QStringLiteral("^([0-9]{1,2}):([0-9]{2})(?:[ \\x{00A0}\\x{202F}]*([AaPp])\\.?[ ]?[Mm]\\.?)?$"));
    const QRegularExpressionMatch match = form.match(stored.trimmed());
    if (!match.hasMatch())
        return stored;
    int hour = match.captured(1).toInt();
    const int minute = match.captured(2).toInt();
    const QString half = match.captured(3).toUpper();
    if (minute > 59)
        return stored;
    if (half.isEmpty()) {
        if (hour > 23)
            return stored;
    } else {
        if (hour < 1 || hour > 12)
            return stored;
        // The remainder turns 12 into 0 before the half day is added: "12:05 AM" gives "0005",
        // "12:05 PM" gives "1205" and "2:05 PM" gives "1405".
        hour = hour % 12 + (half == QLatin1String("P") ? 12 : 0);
    }
    return QStringLiteral("%1%2").arg(hour, 2, 10, QLatin1Char('0')).arg(minute, 2, 10, QLatin1Char('0'));
}

std::optional<QString> adifTxPower(const QString& stored)
{
    static const QRegularExpression form(QStringLiteral("^([0-9]*)(?:\\.([0-9]+))? ?(kW|KW|kw|W|w|mW|mw)?$"));
    const QRegularExpressionMatch match = form.match(stored.trimmed());
    // Every part of the pattern is optional, so an empty text or a bare "W" matches too; without a
    // digit there is no power to report.
    if (!match.hasMatch() || (match.captured(1).isEmpty() && match.captured(2).isEmpty()))
        return std::nullopt;
    const QString unit = match.captured(3).toLower();
    // The result is in watts: "1.5kW" gives "1500", "500 mW" gives "0.5", and a number without a
    // unit is taken as watts already.
    const int shift = unit == QLatin1String("kw") ? 3 : unit == QLatin1String("mw") ? -3 : 0;
    return shiftDecimal(match.captured(1), match.captured(2), shift);
}

AdifMode adifMode(const QString& stored)
{
    if (stored == QLatin1String("PSK31"))
        return {QStringLiteral("PSK"), QStringLiteral("PSK31")};
    if (stored == QLatin1String("FT4"))
        return {QStringLiteral("MFSK"), QStringLiteral("FT4")};
    if (stored == QLatin1String("Digital Voice"))
        return {QStringLiteral("DIGITALVOICE"), {}};
    if (stored == QLatin1String("PACTOR"))
        return {QStringLiteral("PAC"), {}};
    // PKT alone would lose which mode was stored, so the stored name travels along as the third
    // member and gets a field of its own in generateAdif().
    if (stored == QLatin1String("Winlink"))
        return {QStringLiteral("PKT"), {}, stored};
    // Splits at the first separator: the text before it is the mode, the text after it the
    // submode.
    const qsizetype separator = stored.indexOf(QLatin1String(kModeSubmodeSeparator));
    if (separator >= 0)
        return {stored.left(separator),
                stored.mid(separator + qsizetype(std::strlen(kModeSubmodeSeparator)))};
    // A log kept before both were stored may hold the submode alone ("JS8"), or an import-only
    // mode ("PSK63"): both are written as the submode of their mode.
    const QByteArray upper = stored.toUpper().toUtf8();
    // The view points into the buffer of upper, which must therefore stay alive and unchanged
    // while name is used.
    const std::string_view name(upper.constData(), std::size_t(upper.size()));
    // A name that is a current mode in its own right stays the mode; only other names are looked
    // up as submodes. A name found in neither way is returned with its stored spelling.
    if (!isCurrentAdifMode(name)) {
        const std::string_view mode = adifModeOfSubmode(name);
        if (!mode.empty())
            return {QString::fromLatin1(mode.data(), qsizetype(mode.size())), QString::fromUtf8(upper)};
    }
    return {stored, {}};
}

QByteArray generateAdif(const QList<QSO>& qsos)
{
    // ADIF takes a file that starts with '<' as having no header, so the free text has to come
    // before the <EOH> tag.
    QByteArray out = "Generated by Vornalix App\n<EOH>\n";
    for (const QSO& qso : qsos) {
        appendAdifField(out, "CALL", qso.callsign);
        appendAdifField(out, "QSO_DATE", adifDate(qso.date));
        appendAdifField(out, "TIME_ON", adifTime(qso.time));
        appendAdifField(out, "BAND", qso.band);
        const AdifMode mode = adifMode(qso.mode);
        appendAdifField(out, "MODE", mode.mode);
        if (!mode.submode.isEmpty())
            appendAdifField(out, "SUBMODE", mode.submode);
        if (!mode.appMode.isEmpty())
            appendAdifField(out, "APP_VORNALIX_MODE", mode.appMode);
        if (qso.frequency)
            appendAdifField(out, "FREQ", *qso.frequency);
        // TX_PWR holds only a plain number. Text that adifTxPower() cannot read is kept under the
        // application's own tag, and an empty power writes no field, unlike the optional fields
        // below, which are written even when empty.
        if (qso.power) {
            if (const std::optional<QString> watts = adifTxPower(*qso.power))
                appendAdifField(out, "TX_PWR", *watts);
            else if (!qso.power->isEmpty())
                appendAdifField(out, "APP_VORNALIX_TX_PWR", *qso.power);
        }
        if (qso.operatorName)
            appendAdifField(out, "OPERATOR", *qso.operatorName);
        if (qso.gridSquare)
            appendAdifField(out, "GRIDSQUARE", *qso.gridSquare);
        if (qso.comment)
            appendAdifField(out, "COMMENT", *qso.comment);
        out += "<EOR>\n";
    }
    return out;
}

QString csvField(const QString& value)
{
    const bool needsQuotes = value.contains(QLatin1Char(',')) || value.contains(QLatin1Char('"')) ||
                             value.contains(QLatin1Char('\r')) || value.contains(QLatin1Char('\n'));
    if (!needsQuotes)
        return value;
    QString quoted = value;
    // Inner quotes are doubled before the outer pair is added, or the outer ones would be doubled
    // too: 5" mast becomes "5"" mast".
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QByteArray generateCsv(const QList<QSO>& qsos)
{
    QString out =
        QStringLiteral("Callsign,Date,Time,Band,Mode,Frequency,Power,Operator,GridSquare,Comment\n");
    for (const QSO& qso : qsos) {
        // The order must match the header line above. An absent value still takes its place as an
        // empty column, so later columns do not shift.
        const QStringList fields = {
            qso.callsign,
            qso.date,
            qso.time,
            qso.band,
            qso.mode,
            qso.frequency.value_or(QString()),
            qso.power.value_or(QString()),
            qso.operatorName.value_or(QString()),
            qso.gridSquare.value_or(QString()),
            qso.comment.value_or(QString()),
        };
        QStringList line;
        for (const QString& field : fields)
            line << csvField(field);
        out += line.join(QLatin1Char(',')) + QLatin1Char('\n');
    }
    return out.toUtf8();
}

QByteArray generateLogbookExport(LogbookExportFormat format, const QList<QSO>& qsos)
{
    return format == LogbookExportFormat::Adif ? generateAdif(qsos) : generateCsv(qsos);
}
