#pragma once

#include <QString>

// A number with "," between groups of three digits ("1,204"), as every count is shown, whatever
// the user's locale.
QString groupedNumber(qint64 number);
