#pragma once

#include "logbook/qso_model.h"

#include <QList>
#include <QPair>
#include <QString>

// How the logbook screens word a contact.
namespace QsoDisplay {
// "PA3XYZ (SSB - 20m)": the view's card title.
QString viewTitle(const QSO& qso);
// "2024-12-06 at 14:00": the view's card subtitle.
QString viewSubtitle(const QSO& qso);
// "Date: 2024-12-06, Band: 20m": the edit list's card subtitle.
QString listSubtitle(const QSO& qso);
// The details dialog's rows: date, time, band and mode always, then each of frequency, power,
// operator, grid square and comment that is present and not empty.
QList<QPair<QString, QString>> detailRows(const QSO& qso);
} // namespace QsoDisplay
