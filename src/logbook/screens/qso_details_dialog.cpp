/*
 * Lays out the whole dialog in its constructor: the photo first, then the rows from QsoDisplay,
 * with the window refitted when the photo settles while the dialog is showing.
 */
#include "logbook/screens/qso_details_dialog.h"

#include "logbook/qso_display.h"
#include "radiodb/screens/callsign_photo_view.h"

QsoDetailsDialog::QsoDetailsDialog(const QSO& qso, const QUrl& photoUrl, HttpClient& http, QWidget* parent)
    : DetailsDialog(qso.callsign, parent)
    , m_photo(new CallsignPhotoView(http))
{
    setObjectName(QStringLiteral("qsoDetailsDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumContentWidth(CallsignPhotoView::kWidth);
    addWidget(m_photo, Qt::AlignHCenter);
    addSpacing(10);
    for (const auto& [label, value] : QsoDisplay::detailRows(qso))
        addRow(label, value);

    // A taller photo than the stand-in makes the dialog grow to show it.
    connect(m_photo, &CallsignPhotoView::settled, this, [this] {
        if (isVisible())
            fitToWindow();
    });
    // Set after the connection is made, so that a photo settling during this call is noticed too.
    m_photo->setPhotoUrl(photoUrl);
}
