#include "ui/link_label.h"

#include "ui/accessibility.h"
#include "ui/app_theme.h"
#include "ui/text_colour.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace {
// Room enough to be pressed when the link has no text at all.
constexpr int kMinimumWidth = 48;
// The longest run of an address without a place to break it: addresses have few spaces.
constexpr int kLongestRun = 12;

// The text with a zero-width space where a line may break: after the parts of an address (a
// slash, a dot, an at sign...) and within any run longer than a short word. It shows the same.
QString breakable(const QString& text)
{
    static const QString after = QStringLiteral("/.@-_?&=#:");
    QString shown;
    shown.reserve(text.size() + text.size() / 4);
    int run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        shown += c;
        run = c.isSpace() ? 0 : run + 1;
        const bool pairContinues = c.isHighSurrogate();
        if (!pairContinues && i + 1 < text.size() && (after.contains(c) || run >= kLongestRun)) {
            shown += QChar(0x200B);
            run = 0;
        }
    }
    return shown;
}
} // namespace

LinkLabel::LinkLabel(const QString& text, QWidget* parent)
    : QLabel(parent)
    , m_fullText(text)
{
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setToolTip(text);
    setAccessibleName(text);
    Accessibility::setRole(this, QAccessible::Link);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setWordWrap(true);
    underline();
    setTextColour(this, AppTheme::primaryBlue());
    setText(breakable(text));
}

// A label's own minimum would be as wide as its text; this small fixed one lets a layout squeeze
// the link, after which fitText() shortens it.
QSize LinkLabel::minimumSizeHint() const
{
    return {kMinimumWidth, QLabel::minimumSizeHint().height()};
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // A press that is dragged off the label and released there activates nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit activated();
    QLabel::mouseReleaseEvent(event);
}

void LinkLabel::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        emit activated();
        // The key is used up here and does not travel on to the parent, where it could trigger
        // something else.
        return;
    }
    QLabel::keyPressEvent(event);
}

void LinkLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(AppTheme::focusMark(), AppTheme::kFocusMarkWidth));
    // A pen paints half its width on either side of the path, so moving in by half keeps the whole
    // stroke inside the widget: a width of 2 gives an inset of 1.
    const qreal inset = AppTheme::kFocusMarkWidth / 2.0;
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), 4, 4);
}

void LinkLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    // Whatever font the owner gives it, a link stays underlined.
    if (event->type() == QEvent::FontChange && !font().underline())
        underline();
}

void LinkLabel::underline()
{
    // Setting the font raises another FontChange, but by then the font is underlined and
    // changeEvent() stops there.
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
}

void LinkLabel::contextMenuEvent(QContextMenuEvent* event)
{
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("linkMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* copy = menu->addAction(QStringLiteral("Copy"), this,
                                    [this] { QGuiApplication::clipboard()->setText(m_fullText); });
    copy->setObjectName(QStringLiteral("copyAction"));
    menu->popup(event->globalPos());
    event->accept();
}
