#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <QVariantMap>

struct QSO;

// The fields of the entry and edit forms, top to bottom.
enum class QsoField { Callsign, Date, Time, Band, Mode, Power, Frequency, Operator, GridSquare, Comment };

// The field's label as the forms show it ("Grid Square").
QString qsoFieldLabel(QsoField field);
// The field's column in the logbook table ("gridSquare").
QString qsoFieldKey(QsoField field);
// Every field in form order.
const QList<QsoField>& qsoFields();

// One reason a field cannot be saved. The forms only ever produce Missing problems (their date,
// time and choices come from pickers and lists); the command line can produce all three.
struct QsoEntryProblem {
    enum class Kind { Missing, Unknown, Malformed };
    QsoField field;
    Kind kind;
    QString message;

    friend bool operator==(const QsoEntryProblem&, const QsoEntryProblem&) = default;
};

// The values of a QSO as a form or a command line holds them: seven texts and three choices
// (an empty text is no choice).
struct QsoEntry {
    QString callsign;
    QString date;
    QString time;
    QString band;
    QString mode;
    QString power;
    QString frequency;
    QString operatorName;
    QString gridSquare;
    QString comment;

    // The stored record as the edit form starts from it: an absent optional value is an empty text.
    static QsoEntry fromQso(const QSO& qso);

    QString value(QsoField field) const;
    void setValue(QsoField field, const QString& value);

    // The ten non-identity keys for a new row: texts trimmed, nothing else changed, no "id".
    QVariantMap insertMap() const;
    // The ten non-identity keys for an edited row, every value exactly as held (an emptied field is
    // an empty text, not absent).
    QVariantMap updateMap() const;
};

// Whether a text of blanks alone passes. The form lets it pass (a QSO whose callsign was blanks is
// stored with an empty one); a command line has no such habit to keep, and refuses it.
enum class BlankTexts { Pass, Refused };

// Every problem of the entry at once, in form order. A text field fails when it has length zero,
// or when blanks alone are refused and it has nothing else (it is trimmed before it is stored); a
// choice fails when none is made or when it is not an entry of its list; the date and time fail
// when empty or not in the pickers' forms.
QList<QsoEntryProblem> validateQsoEntry(const QsoEntry& entry, BlankTexts blanks = BlankTexts::Pass);

// The date picker's range and text form: "YYYY-MM-DD" (5 March 2024 gives "2024-03-05"). With
// leading zeros the stored texts sort by date as the newest-first view needs.
QDate firstPickableDate();
QDate lastPickableDate();
QString pickerDateText(QDate date);
// The time picker's text form: 24-hour "HH:MM" (five past two in the afternoon gives "14:05").
QString pickerTimeText(QTime time);
