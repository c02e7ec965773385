#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

// One logbook contact as the screens pass it around. Required texts are always present (possibly
// empty); the optional ones and the identity may be absent, which is not the same as empty.
struct QSO {
    std::optional<qint64> id;
    QString callsign;
    QString date;
    QString time;
    QString band;
    QString mode;
    std::optional<QString> frequency;
    std::optional<QString> power;
    // Stored under the key "operator", which C++ keeps for itself.
    std::optional<QString> operatorName;
    std::optional<QString> gridSquare;
    std::optional<QString> comment;

    // The column names, which are also the keys of the map form, in the record's field order.
    static const QStringList& keys();

    // A record from a row or a written map: "id" as an integer or absent, the five required keys as
    // text (empty when missing), the five optional keys as text or absent (missing or null).
    static QSO fromMap(const QVariantMap& map);
    // All eleven keys, "id" included; an absent value is an invalid QVariant (NULL in the store).
    QVariantMap toMap() const;

    friend bool operator==(const QSO&, const QSO&) = default;
};

Q_DECLARE_METATYPE(QSO)
