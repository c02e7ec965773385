#pragma once

#include <QColor>
#include <QFrame>
#include <QMargins>

// A white card with rounded corners lifted off the background by a soft shadow. Outer margins
// keep the shadow and the gap to neighbouring cards inside the widget, so a column of cards
// needs no spacing of its own.
class QVBoxLayout;

class Card : public QFrame {
    Q_OBJECT
public:
    Card(int radius, int elevation, QMargins outerMargins = {}, QWidget* parent = nullptr);

    // A card of a screen's column: content receives its layout, padded by 16 units, and 16 units
    // below the card leave room for its shadow and the gap to the next card.
    static Card* withColumn(int radius, int spacing, QVBoxLayout*& content);

protected:
    void paintEvent(QPaintEvent* event) override;
    // The rectangle the card itself occupies, inside the outer margins.
    QRect cardRect() const;
    void setFill(const QColor& fill);
    void setOutline(const QColor& outline);

private:
    int m_radius;
    QMargins m_outerMargins;
    QColor m_fill = Qt::white;
    QColor m_outline;
};
