#pragma once

#include "card.h"

class QLabel;

// One menu entry: a card holding a row with a black icon, a title and a subtitle. Activated by
// a click or tap, or by Enter or Space when it has the keyboard focus.
class LinkCard : public Card {
    Q_OBJECT
public:
    LinkCard(const QString& iconName, const QString& title, const QString& subtitle, QWidget* parent = nullptr);

    QString title() const;
    QString subtitle() const;

signals:
    void activated();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void updateLook();

    QLabel* m_title;
    QLabel* m_subtitle;
    bool m_pressed = false;
    bool m_hovered = false;
};
