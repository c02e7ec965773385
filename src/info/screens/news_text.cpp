/*
 * Lays out news pieces as read-only rich text with clickable anchors and keeps the widget as tall
 * as that text. The constructor stores the link addresses and the start positions from
 * writeNewsText in the same piece order, so one index serves both. A press remembers the anchor
 * under it, and the release signals when it finds the same address. A resize wraps the text anew
 * and refits the height.
 */
#include "info/screens/news_text.h"

#include "ui/app_theme.h"

#include <QAbstractTextDocumentLayout>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <cmath>

NewsText::NewsText(const QList<NewsPiece>& pieces, QWidget* parent)
    : QTextEdit(parent)
{
    setObjectName(QStringLiteral("newsText"));
    setReadOnly(true);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setStyleSheet(QStringLiteral("QTextEdit { background: transparent; }"));
    viewport()->setAutoFillBackground(false);
    // Without tracking, moves arrive only while a button is held, and the hand would not show on
    // hovering.
    viewport()->setMouseTracking(true);
    m_linkStarts = writeNewsText(*document(), pieces);
    for (const NewsPiece& piece : pieces) {
        if (piece.isLink)
            m_links << piece.text;
    }
    fitHeight();
}

QList<int> writeNewsText(QTextDocument& document, const QList<NewsPiece>& pieces)
{
    document.setDocumentMargin(0);
    QTextCharFormat plain;
    plain.setFont(AppTheme::font(16));
    plain.setForeground(Qt::black);
    QTextCharFormat link = plain;
    link.setForeground(AppTheme::primaryBlue());
    link.setFontUnderline(true);
    link.setAnchor(true);

    QList<int> linkStarts;
    QTextCursor cursor(&document);
    QTextBlockFormat block;
    block.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
    // Set before any text goes in: a newline inside a piece starts a new block, which takes over
    // this format.
    cursor.setBlockFormat(block);
    for (const NewsPiece& piece : pieces) {
        if (piece.isLink) {
            link.setAnchorHref(piece.text);
            linkStarts << cursor.position();
            cursor.insertText(piece.text, link);
        } else {
            cursor.insertText(piece.text, plain);
        }
    }
    return linkStarts;
}

QPoint NewsText::linkPosition(int index) const
{
    QTextCursor cursor(document());
    // One past the start puts the cursor behind the link's first character, inside the anchor and
    // not on its edge.
    cursor.setPosition(m_linkStarts.at(index) + 1);
    return cursorRect(cursor).center();
}

void NewsText::mousePressEvent(QMouseEvent* event)
{
    m_pressedLink = event->button() == Qt::LeftButton ? anchorAt(event->position().toPoint()) : QString();
    QTextEdit::mousePressEvent(event);
}

void NewsText::mouseReleaseEvent(QMouseEvent* event)
{
    // A link opens when it is pressed and released, as a button would.
    const QString link = anchorAt(event->position().toPoint());
    QTextEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && !link.isEmpty() && link == m_pressedLink)
        emit linkActivated(link);
    m_pressedLink.clear();
}

void NewsText::mouseMoveEvent(QMouseEvent* event)
{
    const bool overLink = !anchorAt(event->position().toPoint()).isEmpty();
    viewport()->setCursor(overLink ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QTextEdit::mouseMoveEvent(event);
}

void NewsText::resizeEvent(QResizeEvent* event)
{
    QTextEdit::resizeEvent(event);
    fitHeight();
}

void NewsText::fitHeight()
{
    // The width must be set first, since the document's height follows from where its lines wrap.
    document()->setTextWidth(viewport()->width());
    const int height =
        int(std::ceil(document()->size().height())) + contentsMargins().top() + contentsMargins().bottom();
    // A changed height brings another resizeEvent and so another call here; the comparison ends
    // that round once the height fits.
    if (height != this->height())
        setFixedHeight(height);
}
