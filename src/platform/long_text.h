#pragma once

#include <QList>
#include <QString>

// Text of any length (a comment imported from a file, a directory field) shown without laying all
// of it out at once: laying out a wrapped megabyte takes seconds, a single unbroken one minutes.
namespace LongText {

// The most characters a label shows of a value before it is shortened.
inline constexpr qsizetype kPreviewLength = 400;

// Whether the text is longer than a preview shows.
bool isLong(const QString& text, qsizetype previewLength = kPreviewLength);

// The start of the text, at most previewLength characters, ended at a space when one lies in its
// last fifth and followed by "…"; the whole text when it is not long. A surrogate pair is never cut.
QString preview(const QString& text, qsizetype previewLength = kPreviewLength);

// The text as lines of at most maxLength characters for a view that lays out line by line: its own
// lines as they are, a longer one broken after a space near the limit (or at the limit, never in a
// surrogate pair). Answers the positions in the joined lines ("\n" between them) of the breaks that
// were added, ascending, so that a selection there maps back to the text itself.
struct Lines {
    QString joined;
    QList<qsizetype> addedBreaks;
};
Lines lines(const QString& text, qsizetype maxLength);

// The text of the joined lines between two positions, with the added breaks left out: exactly the
// text as it was.
QString original(const Lines& lines, qsizetype start, qsizetype end);

} // namespace LongText
