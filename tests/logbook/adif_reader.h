#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

// A small ADI reader for checking what the app writes, kept apart from the writer on purpose: it
// reads the bytes of the file and takes each value by the declared length, counted in UTF-8
// bytes. A length that counted anything else (UTF-16 units, characters) would cut a non-ASCII
// value short or run into the next field, and the reader reports that.
struct AdifRecord {
    // Field names upper-cased, in the order read; values decoded from UTF-8.
    QList<QString> names;
    QMap<QString, QString> values;
};

struct AdifFile {
    QByteArray header;
    QList<AdifRecord> records;
    // Empty when the file followed the length rule everywhere.
    QString error;
};

AdifFile readAdif(const QByteArray& bytes);
