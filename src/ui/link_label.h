#pragma once

#include <QLabel>

// A piece of text that opens something when clicked, drawn as a link: blue and underlined. Text
// too long for the room wraps onto further lines, also within an address, so the whole address is
// read and a long one never pushes its dialog wider than the window; it is the tool tip too, and
// the context menu copies it. Focus, Enter and Space work as on a button.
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
    void changeEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void underline();

    QString m_fullText;
};
