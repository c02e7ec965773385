#pragma once

#include <QPointer>
#include <QWidget>

class ScrollColumn;
class TitleBar;

// The frame of every screen: the title bar and, below it, a body on the app's diagonal gradient.
// Screens put their content into body(). Screens pushed above another carry a back arrow; tab
// pages do not.
class Screen : public QWidget {
    Q_OBJECT
public:
    enum class BackArrow { None, Shown };
    // How wide the body grows: a readable column centred on wide windows, or the whole width
    // (a map).
    enum class BodyWidth { Readable, Full };
    // The widest a readable body grows: cards and lines stretched across a desktop screen are
    // hard to read and look empty.
    static constexpr int kReadableWidth = 760;

    explicit Screen(const QString& title, BackArrow backArrow = BackArrow::None, QWidget* parent = nullptr);

    QString title() const;
    // A screen without a back arrow is left only through its own buttons: the back keys, too,
    // leave it alone.
    BackArrow backArrow() const { return m_backArrow; }
    void setTitle(const QString& title);
    // A small widget at the right edge of the title bar (replaces any earlier one).
    void setTitleBarTrailing(QWidget* widget);
    // The transparent area below the title bar.
    QWidget* body() const { return m_body; }
    void setBodyWidth(BodyWidth width);
    // Where the keys are when the screen opens. A screen whose cards destroy data at a press opens
    // with the keys on none of them, so that a Return meant for the screen before wipes nothing;
    // Tab reaches the cards as on any screen.
    enum class OpeningFocus { FirstControl, NoControl, OpeningField };
    void setOpeningFocus(OpeningFocus focus) { m_openingFocus = focus; }
    OpeningFocus openingFocus() const { return m_openingFocus; }
    // A screen that is there to be typed into (a search) opens with the keys in its field,
    // wherever the field stands in the order of Tab, so that what is typed at once is not lost.
    void setOpeningField(QWidget* field)
    {
        m_openingField = field;
        m_openingFocus = OpeningFocus::OpeningField;
    }
    QWidget* openingField() const { return m_openingField; }
    // Fills the body with one widget that takes all of it: a list, a state view.
    void setBodyContent(QWidget* content);
    // The body as one scrolling column, made on the first call: the shape of most screens, whose
    // content may be taller than a phone's window.
    ScrollColumn* scrollingBody();

    // A brief message at the bottom of the window, queued behind earlier ones and dropped when
    // this screen is gone before its turn.
    void notify(const QString& text, int durationMs = 4000);

signals:
    // The back arrow was used; whoever pushed the screen closes it.
    void backRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BackArrow m_backArrow;
    OpeningFocus m_openingFocus = OpeningFocus::FirstControl;
    QPointer<QWidget> m_openingField;
    TitleBar* m_titleBar;
    QWidget* m_body;
    ScrollColumn* m_scrollingBody = nullptr;
};
