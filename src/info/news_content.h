#pragma once

#include <QList>
#include <QString>

// A stretch of a news text: plain words, or a web address to be shown as a link.
struct NewsPiece {
    QString text;
    bool isLink = false;

    bool operator==(const NewsPiece&) const = default;
};

namespace NewsContent {

// A text longer than this (in UTF-16 code units) is shown cut, with "Read More".
constexpr qsizetype kPreviewLength = 70;

// The text split at its web addresses: plain piece, link, plain piece, …, plain piece (one more
// plain piece than links; plain pieces may be empty).
QList<NewsPiece> splitLinks(const QString& text);

bool fitsPreview(const QString& text);
// The first kPreviewLength code units followed by "...". A character made of two code units is
// not cut in half: its first half is left out instead.
QString preview(const QString& text);

} // namespace NewsContent
