#pragma once

#include "logbook/qso_model.h"

#include <QDialog>
#include <QUrl>

class CallsignPhotoView;
class HttpClient;

// The details of one contact: the operator's photo above one row per detail, and "Close".
class QsoDetailsDialog : public QDialog {
    Q_OBJECT
public:
    QsoDetailsDialog(const QSO& qso, const QUrl& photoUrl, HttpClient& http, QWidget* parent = nullptr);

    CallsignPhotoView* photo() const { return m_photo; }

private:
    QWidget* _detailRow(const QString& label, const QString& value);
    void fitToContents();

    static constexpr int kMaxHeight = 720;

    CallsignPhotoView* m_photo;
    QWidget* m_content = nullptr;
    int m_chrome = 0;
};
