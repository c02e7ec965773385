#pragma once

#include "info/database_counts.h"
#include "platform/http_client.h"
#include "platform/json_body.h"
#include "radiodb/radio_schema.h"

#include <QByteArray>
#include <QString>
#include <QStringEncoder>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Transaction.h>
#include <string>

// A radio database with the given number of rows per count key, as the published file lays it
// out (with repeaterbookmaps) or as the app creates one (without it).
inline void writeRadioDatabase(const QString& path, const CountMap& rows, bool withRepeaterbookmaps = true)
{
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    RadioSchema::createTables(db);
    if (withRepeaterbookmaps)
        db.exec("CREATE TABLE repeaterbookmaps (callsign TEXT, latitude REAL, longitude REAL)");
    SQLite::Transaction transaction(db);
    for (const auto& [key, table] : TableCounts::countedTables()) {
        if (table == QLatin1String("repeaterbookmaps") && !withRepeaterbookmaps)
            continue;
        for (qint64 row = 0; row < rows.value(key); ++row)
            db.exec("INSERT INTO " + table.toStdString() + " DEFAULT VALUES");
    }
    transaction.commit();
}

// An answer as the server would give it.
inline HttpResponse answer(int status, const QByteArray& body, const QByteArray& contentType = {})
{
    HttpResponse response;
    response.status = status;
    response.body = body;
    if (!contentType.isEmpty())
        response.headers.append({QByteArrayLiteral("Content-Type"), contentType});
    return response;
}

inline HttpResponse noAnswer()
{
    HttpResponse response;
    response.transportError = QStringLiteral("Connection refused");
    return response;
}

// A news object; every value a text, as the makers write them.
inline QByteArray newsObject(const char* header, const char* order, const char* urgent = "false",
                             const char* shownews = "true", const char* news = "Some news.")
{
    return QByteArray("{\"shownews\":\"") + shownews + "\",\"header\":\"" + header + "\",\"news\":\"" + news +
           "\",\"order\":\"" + order + "\",\"urgent\":\"" + urgent +
           "\",\"category\":\"general\",\"date\":\"2026-12-01\"}";
}

inline QByteArray newsArray(const QList<QByteArray>& objects)
{
    QByteArray json = "[";
    for (const QByteArray& object : objects)
        json += (json.size() > 1 ? "," : "") + object;
    return json + "]";
}

// The UTF-8 text in another encoding, with or without a byte order mark.
inline QByteArray encoded(const QByteArray& utf8, QStringConverter::Encoding encoding, bool byteOrderMark)
{
    QStringEncoder encoder(encoding, byteOrderMark ? QStringConverter::Flag::WriteBom
                                                   : QStringConverter::Flag::Default);
    return encoder.encode(QString::fromUtf8(utf8));
}

// A JSON text with trailing blanks (still the same JSON) to just past the size a feed may have.
inline QByteArray paddedJson(const QByteArray& json)
{
    return json + QByteArray(JsonBody::kMaxBytes + 1 - json.size(), ' ');
}
