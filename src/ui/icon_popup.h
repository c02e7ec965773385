#pragma once

#include <QWidget>

class QToolButton;

// A popup without a frame: one icon in the middle of the window over a dimmed background.
// Tapping the icon or beside it closes the popup; only the icon reports a choice.
class IconPopup : public QWidget {
    Q_OBJECT
public:
    IconPopup(const QString& iconName, const QColor& color, int size, QWidget* window);

    QToolButton* iconButton() const { return m_icon; }

signals:
    void iconTapped();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QToolButton* m_icon;
};
