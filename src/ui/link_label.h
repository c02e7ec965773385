#pragma once

#include <QLabel>

// A piece of text that opens something when clicked, drawn as a link: blue and underlined. Text
// too long for the room is shortened in the middle (the whole text shows as its tool tip), so a
// long address never pushes its dialog wider than the window. Focus, Enter and Space work as on a
// button.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(const QString& text, QWidget* parent = nullptr);

    // The whole text, however much of it is shown.
    QString fullText() const { return m_fullText; }
    QSize minimumSizeHint() const override;

signals:
    void activated();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void underline();
    void fitText();

    QString m_fullText;
};
