#pragma once

#include "ui/details_dialog.h"

#include <QUrl>

class CallsignPhotoView;
class HttpClient;

// The details of one operator: the photo (or the stand-in picture) above the lines or rows that
// the screen adds, a directory entry's lines or a contact's rows. It goes away once closed.
class OperatorDetailsDialog : public DetailsDialog {
    Q_OBJECT
public:
    OperatorDetailsDialog(const QString& title, const QUrl& photoUrl, HttpClient& http, QWidget* parent);

    CallsignPhotoView* photo() const { return m_photo; }

private:
    CallsignPhotoView* m_photo;
};
