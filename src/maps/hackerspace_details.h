#pragma once

#include "platform/row_set.h"

#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

// One line of a hackerspace's details dialog: a label and a value, which some lines offer as a
// link to mail, a wiki or a web site.
struct HackerspaceLine {
    enum class Link { None, Mail, Web };

    QString label;
    // The value as shown: "null" for a plain line without a value, empty for a link without one.
    QString text;
    // Whether the row has a value at all (an empty text is a value).
    bool hasValue = false;
    Link link = Link::None;
    // What the map says when the link cannot be opened.
    QString failureNotice;
};

namespace HackerspaceDetails {

// The hackerspace's name; empty when the row has none.
QString title(const RowSet& rows, qsizetype row);

// The seven lines, every one shown whatever its value.
QList<HackerspaceLine> lines(const RowSet& rows, qsizetype row);

// What a tap on a link line asks the platform to open: "mailto:" and the value for mail, the
// value itself for the web. Nothing when there is no value or it is no valid address, which the
// dialog reports with the line's failure notice without asking the platform.
std::optional<QUrl> address(const HackerspaceLine& line);

} // namespace HackerspaceDetails
