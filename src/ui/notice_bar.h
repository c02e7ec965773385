#pragma once

#include <QWidget>

class QLabel;

// The dark bar that shows one notice at the bottom of a window. It floats above the window's
// content and lets clicks through, so it never hides a control for longer than it is read.
class NoticeBar : public QWidget {
    Q_OBJECT
public:
    explicit NoticeBar(QWidget* window);

    QString text() const;
    void showText(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void reposition();

    QLabel* m_label;
};
