/*
 * Copies the borrowed UTF-8 views of one imported record into strings the QSO owns, so the result
 * outlives the reader's next step.
 */
#include "logbook/imported_qso.h"

namespace {

QString utf8Text(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

// Absent stays absent, while a present but empty value still yields a string, so the two remain
// distinct.
std::optional<QString> optionalText(const std::optional<std::string_view>& utf8)
{
    return utf8 ? std::optional<QString>(utf8Text(*utf8)) : std::nullopt;
}

} // namespace

QSO ImportedQso::toQso() const
{
    // The id keeps its default, as an imported record carries none.
    QSO qso;
    qso.callsign = utf8Text(callsign);
    qso.date = utf8Text(date);
    qso.time = utf8Text(time);
    qso.band = utf8Text(band);
    qso.mode = utf8Text(mode);
    qso.frequency = optionalText(frequency);
    qso.power = optionalText(power);
    qso.operatorName = optionalText(operatorName);
    qso.gridSquare = optionalText(gridSquare);
    qso.comment = optionalText(comment);
    return qso;
}
