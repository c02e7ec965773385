#pragma once

#include <QWidget>

class TitleBar;

// The frame of every screen: the title bar and, below it, a body on the app's diagonal gradient.
// Screens put their content into body(). Screens pushed above another carry a back arrow; tab
// pages do not.
class Screen : public QWidget {
    Q_OBJECT
public:
    enum class BackArrow { None, Shown };

    explicit Screen(const QString& title, BackArrow backArrow = BackArrow::None, QWidget* parent = nullptr);

    QString title() const;
    void setTitle(const QString& title);
    // A small widget at the right edge of the title bar (replaces any earlier one).
    void setTitleBarTrailing(QWidget* widget);
    // The transparent area below the title bar.
    QWidget* body() const { return m_body; }

    // A brief message at the bottom of the window, queued behind earlier ones and dropped when
    // this screen is gone before its turn.
    void notify(const QString& text, int durationMs = 4000);

signals:
    // The back arrow was used; whoever pushed the screen closes it.
    void backRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TitleBar* m_titleBar;
    QWidget* m_body;
};
