#pragma once

#include <QString>

// A field the logbook has no place for ("RST_SENT"), and how many records had it.
struct AdifUnplacedField {
    QString name;
    qint64 count = 0;

    friend bool operator==(const AdifUnplacedField&, const AdifUnplacedField&) = default;
};
