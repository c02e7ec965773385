#pragma once

#include <QDialog>
#include <QPointer>
#include <QStringList>

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

// A card of details over the window that opened it: a title, a scrolling column of content and
// "Close". A click beside it or Escape closes it too, and the window below is dimmed meanwhile.
// It stays up while the app is in the background, as when one of its links has opened the browser.
// Screens fill the column with lines of text or widgets of their own.
class DetailsDialog : public QDialog {
    Q_OBJECT
public:
    DetailsDialog(const QString& title, QWidget* parent);
    ~DetailsDialog() override;

    QString title() const;
    // The texts of the lines added with addLine, in order.
    QStringList lines() const;

    // A line of selectable text at the dialog's reading size. A long one shows its start, and the
    // whole of it on request.
    QLabel* addLine(const QString& text);
    // A label in bold beside its value, which wraps in the rest of the row; a long value shows its
    // start, and the whole of it on request.
    QWidget* addRow(const QString& label, const QString& value);
    void addWidget(QWidget* widget, Qt::Alignment alignment = {});
    void addSpacing(int pixels);

    // Shows the dialog without blocking the window below: the click that closes it lands there.
    void open() override;
    void done(int result) override;

protected:
    // Fits the dialog to its content again, as when a picture in it has grown.
    void fitToWindow();
    // The narrowest the content may be.
    void setMinimumContentWidth(int width) { m_minimumContentWidth = width; }
    // The widest the dialog grows on a wide window; prose reads better in longer lines than a
    // column of fields needs.
    void setMaximumDialogWidth(int width) { m_maximumWidth = width; }

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Below a long value's start, a button that shows the whole of it in place.
    void offerWholeText(QVBoxLayout* column, QLabel* preview, const QString& text);

    QLabel* m_title;
    QVBoxLayout* m_column;
    QList<QLabel*> m_lines;
    QScrollArea* m_scroll;
    QPushButton* m_close;
    QPointer<QWidget> m_scrim;
    int m_minimumContentWidth = 0;
    int m_maximumWidth;
};
