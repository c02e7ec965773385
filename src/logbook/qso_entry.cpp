/*
 * Carries a contact between the stored record, the text fields of a form and the column maps for
 * the store. fromQso() fills an entry, value() and setValue() reach its members by field,
 * validateQsoEntry() lists what is wrong, and insertMap() or updateMap() produces the row to
 * write. The maps do not validate, so a caller has to check the entry first. qsoFields() drives
 * the validation and both maps, so a new field must be added there as well as to each switch.
 */
#include "logbook/qso_entry.h"

#include "logbook/qso_choices.h"
#include "logbook/qso_model.h"

#include <QRegularExpression>

namespace {

// Meant for Band, Mode and Power only: any other field falls into the default and gets the power
// list.
const QStringList& choicesOf(QsoField field)
{
    switch (field) {
    case QsoField::Band:
        return QsoChoices::bands();
    case QsoField::Mode:
        return QsoChoices::modes();
    default:
        return QsoChoices::powers();
    }
}

// The pattern fixes the shape and the parse checks the calendar: "2024-2-3" fails the first,
// "2024-02-30" the second. Both end dates of the range are accepted.
bool isPickerDate(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    if (!form.match(text).hasMatch())
        return false;
    const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    return date.isValid() && date >= firstPickableDate() && date <= lastPickableDate();
}

// "9:05" fails the pattern for its single digit; "24:00" passes it but is no valid QTime.
bool isPickerTime(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^\\d{2}:\\d{2}$"));
    return form.match(text).hasMatch() && QTime::fromString(text, QStringLiteral("HH:mm")).isValid();
}

} // namespace

QString qsoFieldLabel(QsoField field)
{
    switch (field) {
    case QsoField::Callsign:
        return QStringLiteral("Callsign");
    case QsoField::Date:
        return QStringLiteral("Date (UTC)");
    case QsoField::Time:
        return QStringLiteral("Time (UTC)");
    case QsoField::Band:
        return QStringLiteral("Band");
    case QsoField::Mode:
        return QStringLiteral("Mode");
    case QsoField::Power:
        return QStringLiteral("Power");
    case QsoField::Frequency:
        return QStringLiteral("Frequency");
    case QsoField::Operator:
        return QStringLiteral("Operator");
    case QsoField::GridSquare:
        return QStringLiteral("Grid Square");
    case QsoField::Comment:
        return QStringLiteral("Comment");
    }
    // Reached only by a value outside the enum. With no default in the switch, a compiler can warn
    // when a new field is not handled.
    return {};
}

// The keys serve as column names in LogbookData's insertQSO() and updateQSO(), so they must match
// the table's spelling, capitals included as written here. They are separate from the labels,
// which may be reworded freely.
QString qsoFieldKey(QsoField field)
{
    switch (field) {
    case QsoField::Callsign:
        return QStringLiteral("callsign");
    case QsoField::Date:
        return QStringLiteral("date");
    case QsoField::Time:
        return QStringLiteral("time");
    case QsoField::Band:
        return QStringLiteral("band");
    case QsoField::Mode:
        return QStringLiteral("mode");
    case QsoField::Power:
        return QStringLiteral("power");
    case QsoField::Frequency:
        return QStringLiteral("frequency");
    case QsoField::Operator:
        return QStringLiteral("operator");
    case QsoField::GridSquare:
        return QStringLiteral("gridSquare");
    case QsoField::Comment:
        return QStringLiteral("comment");
    }
    return {};
}

const QList<QsoField>& qsoFields()
{
    // This order is also the order in which validateQsoEntry() reports problems. It does not
    // affect the maps, since QVariantMap sorts by key.
    static const QList<QsoField> fields = {
        QsoField::Callsign, QsoField::Date,      QsoField::Time,     QsoField::Band,       QsoField::Mode,
        QsoField::Power,    QsoField::Frequency, QsoField::Operator, QsoField::GridSquare, QsoField::Comment};
    return fields;
}

// An absent optional becomes an empty string, so the entry can no longer tell the two apart. The
// designated initializers have to follow the order in which the members are declared.
QsoEntry QsoEntry::fromQso(const QSO& qso)
{
    return {.callsign = qso.callsign,
            .date = qso.date,
            .time = qso.time,
            .band = qso.band,
            .mode = qso.mode,
            .power = qso.power.value_or(QString()),
            .frequency = qso.frequency.value_or(QString()),
            .operatorName = qso.operatorName.value_or(QString()),
            .gridSquare = qso.gridSquare.value_or(QString()),
            .comment = qso.comment.value_or(QString())};
}

QString QsoEntry::value(QsoField field) const
{
    switch (field) {
    case QsoField::Callsign:
        return callsign;
    case QsoField::Date:
        return date;
    case QsoField::Time:
        return time;
    case QsoField::Band:
        return band;
    case QsoField::Mode:
        return mode;
    case QsoField::Power:
        return power;
    case QsoField::Frequency:
        return frequency;
    case QsoField::Operator:
        return operatorName;
    case QsoField::GridSquare:
        return gridSquare;
    case QsoField::Comment:
        return comment;
    }
    return {};
}

void QsoEntry::setValue(QsoField field, const QString& value)
{
    switch (field) {
    case QsoField::Callsign:
        callsign = value;
        break;
    case QsoField::Date:
        date = value;
        break;
    case QsoField::Time:
        time = value;
        break;
    case QsoField::Band:
        band = value;
        break;
    case QsoField::Mode:
        mode = value;
        break;
    case QsoField::Power:
        power = value;
        break;
    case QsoField::Frequency:
        frequency = value;
        break;
    case QsoField::Operator:
        operatorName = value;
        break;
    case QsoField::GridSquare:
        gridSquare = value;
        break;
    case QsoField::Comment:
        comment = value;
        break;
    }
}

QVariantMap QsoEntry::insertMap() const
{
    QVariantMap map;
    for (const QsoField field : qsoFields()) {
        // Typed texts lose their outer spaces, so " PA3XYZ " is stored as "PA3XYZ". Choices go in
        // untouched because they are list entries, compared as exact text.
        const bool choice = field == QsoField::Band || field == QsoField::Mode || field == QsoField::Power;
        map.insert(qsoFieldKey(field), choice ? value(field) : value(field).trimmed());
    }
    return map;
}

// Unlike insertMap(), keeps every text as it stands, outer spaces included. All fields are
// written, so an emptied one overwrites its old value.
QVariantMap QsoEntry::updateMap() const
{
    QVariantMap map;
    for (const QsoField field : qsoFields())
        map.insert(qsoFieldKey(field), value(field));
    return map;
}

// Goes through all fields instead of stopping at the first fault, and reports at most one problem
// for each. An empty list means the entry passed.
QList<QsoEntryProblem> validateQsoEntry(const QsoEntry& entry, BlankTexts blanks)
{
    using Kind = QsoEntryProblem::Kind;
    QList<QsoEntryProblem> problems;
    for (const QsoField field : qsoFields()) {
        const QString value = entry.value(field);
        const QString label = qsoFieldLabel(field);
        switch (field) {
        case QsoField::Date:
            // Empty is tested first, so a blank date asks for a selection and does not complain
            // about the form. The three texts go into one arg() call because chained calls would
            // also replace a "%2" typed into the value.
            if (value.isEmpty())
                problems.append({field, Kind::Missing, QStringLiteral("Please select a date")});
            else if (!isPickerDate(value))
                problems.append({field, Kind::Malformed,
                                 QStringLiteral("Date '%1' is not a date as YYYY-MM-DD from %2 to %3")
                                     .arg(value, pickerDateText(firstPickableDate()),
                                          pickerDateText(lastPickableDate()))});
            break;
        case QsoField::Time:
            if (value.isEmpty())
                problems.append({field, Kind::Missing, QStringLiteral("Please select a time")});
            else if (!isPickerTime(value))
                problems.append({field, Kind::Malformed,
                                 QStringLiteral("Time '%1' is not a 24-hour time as HH:MM").arg(value)});
            break;
        case QsoField::Band:
        case QsoField::Mode:
        case QsoField::Power:
            // The label is lowered for the middle of the sentence: band "11m" gives "Unknown band
            // '11m'; one of: 160m, 80m, ...".
            if (value.isEmpty())
                problems.append({field, Kind::Missing, QLatin1String("Please select ") + label});
            else if (!choicesOf(field).contains(value))
                problems.append(
                    {field, Kind::Unknown,
                     QStringLiteral("Unknown %1 '%2'; one of: %3")
                         .arg(label.toLower(), value, choicesOf(field).join(QStringLiteral(", ")))});
            break;
        default:
            // Every typed text is required, frequency and comment included. Three spaces count as
            // filled under BlankTexts::Pass and as missing otherwise.
            if (blanks == BlankTexts::Pass ? value.isEmpty() : value.trimmed().isEmpty())
                problems.append({field, Kind::Missing, QLatin1String("Please enter ") + label});
        }
    }
    return problems;
}

// Inclusive lower bound, used by both the check and its message. Moving it later makes contacts
// stored with earlier dates fail validation.
QDate firstPickableDate()
{
    return QDate(2024, 1, 1);
}

QDate lastPickableDate()
{
    return QDate(2100, 1, 1);
}

// Gives the form isPickerDate() accepts. With zero padding and the year first, text order equals
// date order, which the newest-first reads by stored text rely on. An invalid date gives an empty
// string, which validation reports as missing.
QString pickerDateText(QDate date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

// Seconds are cut off, not rounded: 14:00:59 becomes "14:00".
QString pickerTimeText(QTime time)
{
    return time.toString(QStringLiteral("HH:mm"));
}
