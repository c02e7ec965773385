#pragma once

#include "logbook/qso_model.h"
#include "ui/details_dialog.h"

#include <QUrl>

class CallsignPhotoView;
class HttpClient;

// The details of one contact: the operator's photo (or the stand-in picture) above one row per
// detail. It goes away once closed.
class QsoDetailsDialog : public DetailsDialog {
    Q_OBJECT
public:
    QsoDetailsDialog(const QSO& qso, const QUrl& photoUrl, HttpClient& http, QWidget* parent);

    CallsignPhotoView* photo() const { return m_photo; }

private:
    CallsignPhotoView* m_photo;
};
