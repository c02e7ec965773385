#pragma once

#include "platform/row_set.h"

#include <QString>
#include <QStringList>
#include <string_view>

// What a repeater's details dialog shows for one row of either repeater table.
namespace RepeaterDetails {

// The row's callsign, or "No Callsign" when it has none.
QString title(const RowSet& rows, qsizetype row);

// "Label: value" for every detail the row has and the value tests let through, in dialog order.
QStringList lines(const RowSet& rows, qsizetype row);

// Whether a value's text earns a line: not empty, no "No" anywhere in it (so None and Yes/No
// flags that read No stay hidden, a lower-case no does not), and not exactly "0".
bool isShown(std::string_view text);

} // namespace RepeaterDetails
