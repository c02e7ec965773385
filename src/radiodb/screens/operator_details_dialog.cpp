/*
 * Puts the photo view at the top of a details dialog and requests the photo; lines or rows added
 * later follow beneath.
 */
#include "radiodb/screens/operator_details_dialog.h"

#include "radiodb/screens/callsign_photo_view.h"

OperatorDetailsDialog::OperatorDetailsDialog(const QString& title, const QUrl& photoUrl, HttpClient& http,
                                             QWidget* parent)
    : DetailsDialog(title, parent)
    , m_photo(new CallsignPhotoView(http))
{
    setObjectName(QStringLiteral("operatorDetailsDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumContentWidth(CallsignPhotoView::kWidth);
    addWidget(m_photo, Qt::AlignHCenter);
    addSpacing(10);

    // A taller photo than the stand-in makes the dialog grow to show it.
    connect(m_photo, &CallsignPhotoView::settled, this, [this] {
        if (isVisible())
            fitToWindow();
    });
    // Comes last, so the handler above is in place however soon the photo settles.
    m_photo->setPhotoUrl(photoUrl);
}
