#pragma once

#include <QWidget>

class QGridLayout;
class QLabel;
class QToolButton;

// The blue bar at the top of every screen: a centred white title, and optionally a back arrow at
// the left and one small widget at the right edge.
class TitleBar : public QWidget {
    Q_OBJECT
public:
    explicit TitleBar(const QString& title, bool backArrow, QWidget* parent = nullptr);

    QString title() const;
    void setTitle(const QString& title);
    void setTrailing(QWidget* widget);

signals:
    void backClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Centres the title on the bar, or between the ends' widgets when a narrow bar leaves it no
    // room to be centred without running under them.
    void placeTitle();

    QGridLayout* m_layout;
    QLabel* m_title;
    QWidget* m_trailing = nullptr;
    QToolButton* m_back = nullptr;
};
