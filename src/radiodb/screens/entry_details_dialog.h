#pragma once

#include "ui/details_dialog.h"

#include <QUrl>

class CallsignPhotoView;
class HttpClient;

// The details of one directory entry: the operator's photo (or the stand-in picture) above one
// line per field. The caller chooses the lines, so every screen that shows an operator uses the
// same dialog.
class EntryDetailsDialog : public DetailsDialog {
    Q_OBJECT
public:
    EntryDetailsDialog(const QString& title, const QStringList& lines, const QUrl& photoUrl, HttpClient& http,
                       QWidget* parent);

    CallsignPhotoView* photo() const { return m_photo; }

private:
    CallsignPhotoView* m_photo;
};
