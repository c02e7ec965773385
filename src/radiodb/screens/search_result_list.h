#pragma once

#include <QListView>

class SearchResultDelegate;

// The list of result cards. A tap on a card's badge and a tap elsewhere on it are told apart; a
// tap counts when press and release land on the same part of the same card, as with a button.
// Arrow keys move between cards and Enter opens the current one.
class SearchResultList : public QListView {
    Q_OBJECT
public:
    explicit SearchResultList(QWidget* parent = nullptr);

    // Where a row's badge answers taps, in viewport coordinates; empty for a row out of range.
    QRect badgeRect(int row) const;

signals:
    void cardTapped(int row);
    void badgeTapped(int row);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum class Part { None, Card, Badge };
    struct Hit {
        int row = -1;
        Part part = Part::None;
        bool operator==(const Hit&) const = default;
    };
    Hit hitAt(const QPoint& position) const;

    SearchResultDelegate* m_delegate;
    Hit m_pressed;
};
