#pragma once

#include <QObject>
#include <QPoint>
#include <QTimer>

class QWidget;

// Reports a press held on a widget (mouse, or a finger through the mouse events Qt makes from
// touch) for the platform's press-and-hold time without moving away.
class LongPressFilter : public QObject {
    Q_OBJECT
public:
    explicit LongPressFilter(QWidget* target);

signals:
    void longPressed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTimer m_hold;
    QPoint m_pressPos;
};
