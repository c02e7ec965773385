#pragma once

#include <QWidget>

class QColor;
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

    // A small icon for the right edge that gives no hover or focus cue: the Foxhunt's entrances
    // sit there and are meant to be found, not advertised. The name is what the icon shows.
    static QToolButton* quietIconButton(const QString& objectName, const QString& iconName,
                                        const QColor& colour, const QString& name);
    // A white icon and word for the right edge, lit under the pointer as the back arrow is.
    static QToolButton* labelledButton(const QString& objectName, const QString& text,
                                       const QString& iconName);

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
