#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

// A plain modal dialog that shows work under way: a message, a bar filled to done / total and
// the two numbers. It has no buttons and neither a click beside it nor Escape closes it: the
// screen that opened it closes it when the work ends.
class ProgressDialog : public QDialog {
    Q_OBJECT
public:
    ProgressDialog(const QString& message, qint64 done, qint64 total, QWidget* parent);

    void updateProgress(qint64 done, qint64 total);
    QString message() const;
    QString countText() const;
    int barValue() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    QLabel* m_message;
    QProgressBar* m_bar;
    QLabel* m_count;
};
