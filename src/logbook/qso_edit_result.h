#pragma once

#include "logbook/qso_model.h"

#include <QMetaType>

// What the edit screen did to its QSO once the store took the change: the QSO as now stored, or
// the QSO that is gone.
struct QsoEditResult {
    enum class Kind { Updated, Deleted };
    Kind kind = Kind::Updated;
    QSO qso;
};

Q_DECLARE_METATYPE(QsoEditResult)
