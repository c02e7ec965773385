/*
 * Shows a text broken into bounded lines and maps positions in the broken text back to the
 * original for reading and copying.
 */
#include "ui/long_text_view.h"

#include <QMimeData>
#include <QTextCursor>

LongTextView::LongTextView(const QString& text, QWidget* parent)
    : QPlainTextEdit(parent)
    , m_lines(LongText::lines(text, kLineLength))
{
    setObjectName(QStringLiteral("longTextView"));
    // Selection positions serve as offsets into m_lines.joined, so the document must stay as it
    // was filled.
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setFrameShape(QFrame::NoFrame);
    setPlainText(m_lines.joined);
}

QString LongTextView::text() const
{
    return LongText::original(m_lines, 0, m_lines.joined.size());
}

QString LongTextView::selectedText() const
{
    const QTextCursor cursor = textCursor();
    return LongText::original(m_lines, cursor.selectionStart(), cursor.selectionEnd());
}

// Copying and dragging both take their data here; the caller owns it.
QMimeData* LongTextView::createMimeDataFromSelection() const
{
    auto* selection = new QMimeData;
    selection->setText(selectedText());
    return selection;
}
