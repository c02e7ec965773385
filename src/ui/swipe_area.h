#pragma once

#include <QElapsedTimer>
#include <QPoint>
#include <QPointer>
#include <QWidget>

class QPropertyAnimation;

// Shows one page at a time and turns a horizontal drag over it (mouse, or touch through the
// mouse events Qt makes from it) into a request for the neighbouring page: a drag over ~30% of
// the width, or a quick flick.
class SwipeArea : public QWidget {
    Q_OBJECT
public:
    explicit SwipeArea(QWidget* parent = nullptr);

    // Shows the page and deletes the one shown before.
    void setPage(QWidget* page);
    QWidget* page() const { return m_page; }

signals:
    // +1: the user dragged to the left, towards the next page; -1: towards the previous one.
    void swiped(int step);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool isOwnDrag(QObject* watched) const;
    void beginDrag(QWidget* pressed);
    void finishDrag(int dx);
    void settleBack();

    QPointer<QWidget> m_page;
    QPropertyAnimation* m_settle = nullptr;
    bool m_tracking = false;
    bool m_dragging = false;
    QPoint m_pressGlobal;
    QElapsedTimer m_pressTime;
};
