#pragma once

#include <QProxyStyle>

// The app's style: Fusion, with a focus mark that can be seen. Fusion draws its focus frame in a
// pale tint of the selection colour, and only once a key has moved the focus: a dialog that opens
// with the focus on a field or a button shows nothing. Here the frame is a two-unit ring in the
// mark colour (AppTheme::focusMark, at least 3:1 against white and the blue ground), drawn
// whenever a control has the focus.
class FocusMarkStyle : public QProxyStyle {
    Q_OBJECT
public:
    explicit FocusMarkStyle(QStyle* base = nullptr);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
};
