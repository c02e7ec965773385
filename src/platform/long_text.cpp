/*
 * Shortens long text to a preview or breaks it into lines of limited length, and maps a range of
 * those lines back to the source text. Both preview() and lines() let pieceEnd() choose the cut.
 * lines() records where it inserted a newline, and original() relies on those ascending positions
 * to leave out just these.
 */
#include "platform/long_text.h"

#include <algorithm>

namespace LongText {

namespace {

// A cut before position at keeps a surrogate pair whole.
qsizetype whole(const QString& text, qsizetype at)
{
    if (at > 0 && at < text.size() && text.at(at).isLowSurrogate() && text.at(at - 1).isHighSurrogate())
        return at - 1;
    return at;
}

// Where a piece starting at start and at most length long ends: after the last space in its last
// fifth, else at the limit.
qsizetype pieceEnd(const QString& text, qsizetype start, qsizetype length)
{
    const qsizetype limit = start + length;
    // With start 0 and length 400 this tries ends 400 down to 321; a space at index 350 gives 351,
    // so the space stays in the piece.
    const qsizetype lowest = limit - std::max<qsizetype>(1, length / 5);
    for (qsizetype at = limit; at > lowest; --at) {
        if (text.at(at - 1).isSpace())
            return at;
    }
    const qsizetype cut = whole(text, limit);
    // A cut back at start would be an empty piece, and lines() would never advance.
    return cut > start ? cut : limit;
}

} // namespace

bool isLong(const QString& text, qsizetype previewLength)
{
    return text.size() > previewLength;
}

QString preview(const QString& text, qsizetype previewLength)
{
    if (!isLong(text, previewLength))
        return text;
    return text.left(pieceEnd(text, 0, previewLength)).trimmed() + QChar(0x2026);
}

Lines lines(const QString& text, qsizetype maxLength)
{
    Lines result;
    result.joined.reserve(text.size() + text.size() / std::max<qsizetype>(1, maxLength) + 1);
    qsizetype lineStart = 0;
    while (lineStart <= text.size()) {
        qsizetype lineEnd = text.indexOf(QLatin1Char('\n'), lineStart);
        if (lineEnd < 0)
            lineEnd = text.size();
        qsizetype at = lineStart;
        while (lineEnd - at > maxLength) {
            const qsizetype end = pieceEnd(text, at, maxLength);
            result.joined += QStringView(text).mid(at, end - at);
            // Recorded before the newline is added, so it is the newline's own index: 25 unbroken
            // characters at maxLength 10 give breaks 10 and 21.
            result.addedBreaks << result.joined.size();
            result.joined += QLatin1Char('\n');
            at = end;
        }
        result.joined += QStringView(text).mid(at, lineEnd - at);
        if (lineEnd == text.size())
            break;
        result.joined += QLatin1Char('\n');
        lineStart = lineEnd + 1;
    }
    return result;
}

QString original(const Lines& lines, qsizetype start, qsizetype end)
{
    const auto& breaks = lines.addedBreaks;
    QString text;
    // The first added break at or after start. With breaks 10 and 21, the range 5 to 15 yields 5
    // to 10 and 11 to 15.
    auto next = std::lower_bound(breaks.begin(), breaks.end(), start);
    qsizetype at = start;
    for (; next != breaks.end() && *next < end; ++next) {
        text += QStringView(lines.joined).mid(at, *next - at);
        at = *next + 1;
    }
    if (at < end)
        text += QStringView(lines.joined).mid(at, end - at);
    return text;
}

} // namespace LongText
