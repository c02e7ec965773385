#pragma once

#include "ui/card_list.h"

// The News tab's list of cards over a NewsListModel. A link in a whole text opens when pressed and
// released, as a button would; so does "Read More". Tab moves from one "Read More" to the next and
// Enter or Space opens it; the arrow keys move between the cards.
class NewsCardList : public CardList {
    Q_OBJECT
public:
    explicit NewsCardList(QWidget* parent = nullptr);

    // The links of a row's whole text; none when the text is cut.
    QStringList links(int row) const;
    // Where the link with the index lies, in viewport coordinates (for a click on it).
    QPoint linkPosition(int row, int link) const;

signals:
    void linkActivated(const QString& address);
    void readMoreRequested(int row);

protected:
    QRect partRectOf(const QRect& itemRect) const override;
    QRect tapRectOf(const QRect& itemRect) const override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString linkAt(const QPoint& position) const;
    bool isCut(int row) const;

    QString m_pressedLink;
};
