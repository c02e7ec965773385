/*
 * Joins a contact's stored texts into the strings the screens show. Nothing is parsed or
 * reformatted, so a date or time appears just as it was stored, and an empty field leaves its
 * separators standing.
 */
#include "logbook/qso_display.h"

namespace QsoDisplay {

QString viewTitle(const QSO& qso)
{
    return qso.callsign + QLatin1String(" (") + qso.mode + QLatin1String(" - ") + qso.band + QLatin1Char(')');
}

QString viewSubtitle(const QSO& qso)
{
    return qso.date + QLatin1String(" at ") + qso.time;
}

QString listSubtitle(const QSO& qso)
{
    return QLatin1String("Date: ") + qso.date + QLatin1String(", Band: ") + qso.band;
}

QList<QPair<QString, QString>> detailRows(const QSO& qso)
{
    QList<QPair<QString, QString>> rows = {
        {QStringLiteral("Date (UTC):"), qso.date},
        {QStringLiteral("Time (UTC):"), qso.time},
        {QStringLiteral("Band:"), qso.band},
        {QStringLiteral("Mode:"), qso.mode},
    };
    const QList<QPair<QString, std::optional<QString>>> optional = {
        {QStringLiteral("Frequency:"), qso.frequency},   {QStringLiteral("Power:"), qso.power},
        {QStringLiteral("Operator:"), qso.operatorName}, {QStringLiteral("Grid Square:"), qso.gridSquare},
        {QStringLiteral("Comment:"), qso.comment},
    };
    // An absent value and an empty one are both left out: a contact with power "100W", an empty
    // comment and no other optional value gives five rows, the four fixed ones and "Power:".
    for (const auto& [label, value] : optional) {
        if (value && !value->isEmpty())
            rows.append({label, *value});
    }
    return rows;
}

} // namespace QsoDisplay
