/*
 * Converts a logbook record to and from the map form keyed by column name. Both directions use the
 * same eleven keys, so a record written by toMap() and read by fromMap() keeps the difference
 * between an absent optional value and an empty one. A key added to one function has to be added
 * to the other and to keys().
 */
#include "logbook/qso_model.h"

namespace {

std::optional<QString> optionalText(const QVariantMap& map, const QString& key)
{
    const auto it = map.constFind(key);
    // A missing key, an invalid variant and a null one all count as absent; an empty text that is
    // not null remains a value.
    if (it == map.cend() || !it->isValid() || it->isNull())
        return std::nullopt;
    return it->toString();
}

QVariant orAbsent(const std::optional<QString>& value)
{
    return value ? QVariant(*value) : QVariant();
}

} // namespace

const QStringList& QSO::keys()
{
    static const QStringList names = {
        QStringLiteral("id"),         QStringLiteral("callsign"), QStringLiteral("date"),
        QStringLiteral("time"),       QStringLiteral("band"),     QStringLiteral("mode"),
        QStringLiteral("frequency"),  QStringLiteral("power"),    QStringLiteral("operator"),
        QStringLiteral("gridSquare"), QStringLiteral("comment"),
    };
    return names;
}

QSO QSO::fromMap(const QVariantMap& map)
{
    QSO qso;
    const QVariant id = map.value(QStringLiteral("id"));
    // toLongLong() answers 0 for text that is no number, so the flag has to decide: "12" gives id
    // 12, while "abc" leaves the id absent instead of 0.
    bool isNumber = false;
    const qint64 number = id.toLongLong(&isNumber);
    if (id.isValid() && !id.isNull() && isNumber)
        qso.id = number;
    qso.callsign = map.value(QStringLiteral("callsign")).toString();
    qso.date = map.value(QStringLiteral("date")).toString();
    qso.time = map.value(QStringLiteral("time")).toString();
    qso.band = map.value(QStringLiteral("band")).toString();
    qso.mode = map.value(QStringLiteral("mode")).toString();
    qso.frequency = optionalText(map, QStringLiteral("frequency"));
    qso.power = optionalText(map, QStringLiteral("power"));
    qso.operatorName = optionalText(map, QStringLiteral("operator"));
    qso.gridSquare = optionalText(map, QStringLiteral("gridSquare"));
    qso.comment = optionalText(map, QStringLiteral("comment"));
    return qso;
}

QVariantMap QSO::toMap() const
{
    return {
        {QStringLiteral("id"), id ? QVariant::fromValue<qint64>(*id) : QVariant()},
        {QStringLiteral("callsign"), callsign},
        {QStringLiteral("date"), date},
        {QStringLiteral("time"), time},
        {QStringLiteral("band"), band},
        {QStringLiteral("mode"), mode},
        {QStringLiteral("frequency"), orAbsent(frequency)},
        {QStringLiteral("power"), orAbsent(power)},
        {QStringLiteral("operator"), orAbsent(operatorName)},
        {QStringLiteral("gridSquare"), orAbsent(gridSquare)},
        {QStringLiteral("comment"), orAbsent(comment)},
    };
}
