#pragma once

#include "platform/long_text.h"

#include <QPlainTextEdit>

// The whole of a long text, read-only, to read, select and copy. The view lays out only the lines
// in sight, so the text is given to it as lines of bounded length; what is copied is the text
// itself, without the breaks added for the view.
class LongTextView : public QPlainTextEdit {
    Q_OBJECT
public:
    // The longest line the view lays out at once.
    static constexpr qsizetype kLineLength = 2000;

    explicit LongTextView(const QString& text, QWidget* parent = nullptr);

    // The text as given, whatever the view breaks it into.
    QString text() const;
    // The text of the selection, as it was given.
    QString selectedText() const;

protected:
    QMimeData* createMimeDataFromSelection() const override;

private:
    LongText::Lines m_lines;
};
