#pragma once

#include "platform/row_set.h"
#include "radiodb/database_helper.h"
#include "support/future_wait.h"
#include "support/test_context.h"
#include "support/test_files.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QTemporaryDir>
#include <QTest>
#include <QVariant>

// Shared by the export suites: rows built by hand, and a radioid table filled through the store.

// A row set from plain values: an invalid QVariant is NULL, a number an integer, the rest text.
inline RowSet rowSet(const QStringList& columns, const QList<QVariantList>& rows)
{
    RowSetBuilder set(columns);
    for (const QVariantList& row : rows) {
        for (const QVariant& value : row) {
            if (!value.isValid())
                set.appendNull();
            else if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong)
                set.appendInteger(value.toLongLong());
            else
                set.appendText(value.toString().toStdString());
        }
    }
    return set.finish();
}

// A radioid row as the JSON table file has it; an invalid QVariant becomes null.
inline QJsonObject user(qint64 id, const QVariant& callsign, const QVariant& firstName,
                        const QVariant& city = {}, const QVariant& country = {},
                        const QVariant& lastName = {}, const QVariant& state = {})
{
    const auto json = [](const QVariant& value) {
        return value.isValid() ? QJsonValue(value.toString()) : QJsonValue();
    };
    return {{"RADIO_ID", id},
            {"CALLSIGN", json(callsign)},
            {"FIRST_NAME", json(firstName)},
            {"LAST_NAME", json(lastName)},
            {"CITY", json(city)},
            {"STATE", json(state)},
            {"COUNTRY", json(country)}};
}

// Users whose values try every rule of the layouts: a comma, quotes, a line end and a tab inside a
// value, NULLs, letters beyond ASCII, ids given out of order.
inline QJsonArray awkwardUsers()
{
    QJsonArray users{
        user(3100300, "K1ABC", "Jan, Jr.", QVariant(), "United States", "O\"Brien", "MA"),
        user(2041001, "PD1ABC", "Zo\u00eb", "Utrecht", "Netherlands", "de Vries"),
        user(2621003, "DL2XYZ", "J\u00fcrgen", "M\u00fcnchen\nOst", "Germany", "M\u00fcller", "Bayern"),
        user(2341004, "G4OAK", QVariant(), "Leeds", "United Kingdom", "O'Neill", ""),
        user(4401005, "JA1AA", "\u592a\u90ce", "\u6771\u4eac", "Japan"),
        user(2081006, "F4TAB", "Tab\there", "Paris,  Centre", "France", "\"Quoted\""),
        user(1, "N0CALL", "", "", ""),
    };
    // A plain run of users, so that numbering and line joins are checked over more than a handful.
    for (int i = 0; i < 40; ++i)
        users.append(user(5000000 + (i * 7919) % 1000, QStringLiteral("VK%1XY").arg(i),
                          QStringLiteral("Name%1").arg(i), QStringLiteral("City %1").arg(i), "Australia"));
    return users;
}

// Fills radioid through the store from a JSON table file, as an update does.
inline void seedRadioId(TestContext& context, const QJsonArray& users)
{
    const QString path = context.documentPath(QStringLiteral("seed.json"));
    QVERIFY(writeFile(path, QJsonDocument(users).toJson(QJsonDocument::Compact)));
    QCOMPARE(failureOf(DatabaseHelper::instance().updateDatabaseFromFile(QStringLiteral("radioid"), path)),
             QString());
}
