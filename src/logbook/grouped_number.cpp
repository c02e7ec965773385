#include "logbook/grouped_number.h"

#include <QLocale>

QString groupedNumber(qint64 number)
{
    // The C locale groups by three with ",", but leaves the groups out unless asked.
    QLocale grouping = QLocale::c();
    grouping.setNumberOptions(QLocale::DefaultNumberOptions);
    return grouping.toString(number);
}
