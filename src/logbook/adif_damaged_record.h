#pragma once

#include <QString>

// A record that cannot become a QSO, and where it stands in the file.
struct AdifDamagedRecord {
    qint64 record = 0;
    qint64 byte = 0;
    QString problem;

    friend bool operator==(const AdifDamagedRecord&, const AdifDamagedRecord&) = default;
};
