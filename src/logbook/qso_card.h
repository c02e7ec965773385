#pragma once

#include "card.h"

class QHBoxLayout;
class QLabel;

// One stored contact in a list: a title, a subtitle and, at the right, an optional small widget
// (an icon or a button). Activated by a click or by Enter or Space when it has the focus.
class QsoCard : public Card {
    Q_OBJECT
public:
    QsoCard(const QString& title, const QString& subtitle, QWidget* parent = nullptr);

    QString title() const;
    QString subtitle() const;
    void setTrailing(QWidget* widget);

signals:
    void activated();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QHBoxLayout* m_row;
    QLabel* m_title;
    QLabel* m_subtitle;
    bool m_pressed = false;
};
