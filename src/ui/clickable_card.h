#pragma once

#include "ui/card.h"

// A card that acts like a button: activated by a click (released on the card, as any button) or
// by Enter or Space when it has the keyboard focus, with hover, press and focus feedback.
class ClickableCard : public Card {
    Q_OBJECT
public:
    ClickableCard(int radius, int elevation, QMargins outerMargins = {}, QWidget* parent = nullptr);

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

    bool m_pressed = false;
    bool m_hovered = false;
};
