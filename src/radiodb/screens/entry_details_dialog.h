#pragma once

#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <QUrl>

class CallsignPhotoView;
class HttpClient;
class QLabel;
class QPushButton;
class QScrollArea;

// The details of one entry over the screen that opened it: a title, the operator's photo (or the
// stand-in picture), one line per field and "Close". A click beside it or Escape closes it too.
// The caller chooses the lines, so every screen that shows an operator uses the same dialog.
class EntryDetailsDialog : public QDialog {
    Q_OBJECT
public:
    EntryDetailsDialog(const QString& title, const QStringList& lines, const QUrl& photoUrl, HttpClient& http,
                       QWidget* parent);

    QString title() const;
    QStringList lines() const;
    CallsignPhotoView* photo() const { return m_photo; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void fitToWindow();

    QLabel* m_title;
    QList<QLabel*> m_lines;
    CallsignPhotoView* m_photo;
    QScrollArea* m_scroll;
    QPushButton* m_close = nullptr;
    QPointer<QWidget> m_scrim;
};
