/*
 * Stacks a photo view above the given lines, in their order, and asks for the photo once
 * everything is in place.
 */
#include "radiodb/screens/entry_details_dialog.h"

#include "radiodb/screens/callsign_photo_view.h"

EntryDetailsDialog::EntryDetailsDialog(const QString& title, const QStringList& lines, const QUrl& photoUrl,
                                       HttpClient& http, QWidget* parent)
    : DetailsDialog(title, parent)
    , m_photo(new CallsignPhotoView(http))
{
    setObjectName(QStringLiteral("entryDetailsDialog"));
    setMinimumContentWidth(CallsignPhotoView::kWidth);
    addWidget(m_photo, Qt::AlignHCenter);
    addSpacing(10);
    for (const QString& line : lines)
        addLine(line);

    // A taller photo than the stand-in makes the dialog grow to show it.
    connect(m_photo, &CallsignPhotoView::settled, this, [this] {
        if (isVisible())
            fitToWindow();
    });
    // Asked for after the connect above, so even a photo that settles at once reaches the handler.
    m_photo->setPhotoUrl(photoUrl);
}
