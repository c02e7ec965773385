/*
 * Prepares news texts for display: splitLinks cuts a text into pieces that join back to the
 * original, and preview shortens one.
 */
#include "info/news_content.h"

#include <QRegularExpression>

namespace NewsContent {

QList<NewsPiece> splitLinks(const QString& text)
{
    static const QRegularExpression link(
        QStringLiteral(R"((http://www\.|https://www\.|http://|https://)[a-zA-Z0-9-]+\.[a-zA-Z0-9-.]+\S*)"));
    QList<NewsPiece> pieces;
    qsizetype plainStart = 0;
    for (const QRegularExpressionMatch& match : link.globalMatch(text)) {
        // Added even when empty, as with a link at the very start, so plain pieces and links
        // alternate.
        pieces.append({text.mid(plainStart, match.capturedStart() - plainStart), false});
        pieces.append({match.captured(), true});
        plainStart = match.capturedEnd();
    }
    pieces.append({text.mid(plainStart), false});
    return pieces;
}

bool fitsPreview(const QString& text)
{
    return text.size() <= kPreviewLength;
}

QString preview(const QString& text)
{
    qsizetype length = kPreviewLength;
    // A pair beginning at index 69 would lose its second half, so 69 units are kept.
    if (text.size() >= length && text.at(length - 1).isHighSurrogate())
        --length;
    return text.left(length) + QLatin1String("...");
}

} // namespace NewsContent
