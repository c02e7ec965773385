#pragma once

#include <QListView>

class BusySpinner;
class QPainter;
class QStyleOptionViewItem;

// A list of cards painted by a delegate, on the screen's gradient. A card may have one part that
// answers taps of its own (a badge, a button); a tap counts when press and release land on the
// same part of the same card, as with a button. Arrow keys move between cards and Enter or Space
// opens the current one.
class CardList : public QListView {
    Q_OBJECT
public:
    explicit CardList(QWidget* parent = nullptr);

    // Where a row's own part answers taps, in viewport coordinates; empty for a row out of range
    // or a list whose cards have no such part.
    QRect partRect(int row) const;

    // Paints the card of an item as every list card looks: its shadow, white (hover grey) and,
    // with the keyboard focus, a blue outline. cardRect is the card's own rectangle. Elevation 0
    // lifts it by two faint offset shapes; above 0 it casts the blurred drop shadow of a Card
    // widget of that elevation, so that it looks like a column of Card widgets.
    static void paintCard(QPainter* painter, const QStyleOptionViewItem& option, const QRectF& cardRect,
                          qreal radius, int elevation = 0);

    // A turning mark at the right of a card whose tap is being answered (a page that takes a while
    // to come), so that the tap is seen to have been taken; -1 shows it on none.
    void setBusyRow(int row);
    int busyRow() const { return m_busyRow; }
    BusySpinner* busyMark() const { return m_busyMark; }

signals:
    void cardTapped(int row);
    void partTapped(int row);

protected:
    // The part of an item's rectangle that answers taps of its own; empty when it has none.
    virtual QRect partRectOf(const QRect& itemRect) const;
    // The part of an item's rectangle that answers taps at all: a margin beside the card does not.
    virtual QRect tapRectOf(const QRect& itemRect) const { return itemRect; }

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;

private:
    void placeBusyMark();

    enum class Part { None, Card, Own };
    struct Hit {
        int row = -1;
        Part part = Part::None;
        bool operator==(const Hit&) const = default;
    };
    Hit hitAt(const QPoint& position) const;

    Hit m_pressed;
    int m_busyRow = -1;
    BusySpinner* m_busyMark;
};
