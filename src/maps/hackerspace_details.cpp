/*
 * Turns one table row into the lines of a details dialog, and a link line into the URL to open.
 * The kLines table drives this: its order is the order shown, and each entry names the column to
 * read, the kind of link and the notice for a failed launch. lines() reads the cells through
 * valueOf(), while address() works from a finished line alone and needs no row.
 */
#include "maps/hackerspace_details.h"

namespace {

struct LineLayout {
    const char* label;
    const char* column;
    HackerspaceLine::Link link;
    const char* failureNotice;
};

constexpr LineLayout kLines[] = {
    {"Name: ", "name", HackerspaceLine::Link::None, ""},
    {"Address: ", "address", HackerspaceLine::Link::None, ""},
    {"Email: ", "contact_email", HackerspaceLine::Link::Mail, "Could not launch email client"},
    {"Mailinglist: ", "contact_ml", HackerspaceLine::Link::Mail, "Could not launch email client"},
    {"Wiki: ", "contact_wiki", HackerspaceLine::Link::Web, "Could not launch Wiki URL"},
    {"IRC: ", "contact_irc", HackerspaceLine::Link::None, ""},
    {"Website: ", "url", HackerspaceLine::Link::Web, "Could not launch Website URL"},
};

// A column that is absent and a cell that is null both give nothing, while an empty cell gives an
// empty string. That difference is what hasValue records.
std::optional<QString> valueOf(const RowSet& rows, qsizetype row, const char* name)
{
    const int column = rows.columnIndex(QLatin1String(name));
    if (column < 0 || rows.isNull(row, column))
        return std::nullopt;
    const CellText text = rows.utf8(row, column);
    return QString::fromUtf8(text.view().data(), qsizetype(text.size()));
}

} // namespace

namespace HackerspaceDetails {

QString title(const RowSet& rows, qsizetype row)
{
    return valueOf(rows, row, "name").value_or(QString());
}

QList<HackerspaceLine> lines(const RowSet& rows, qsizetype row)
{
    QList<HackerspaceLine> lines;
    for (const LineLayout& layout : kLines) {
        const std::optional<QString> value = valueOf(rows, row, layout.column);
        HackerspaceLine line;
        line.label = QLatin1String(layout.label);
        line.hasValue = value.has_value();
        line.link = layout.link;
        line.failureNotice = QLatin1String(layout.failureNotice);
        // A plain line names a missing value as the search cards do; a link is just empty.
        const bool plain = layout.link == HackerspaceLine::Link::None;
        line.text = value.value_or(plain ? QStringLiteral("null") : QString());
        lines << line;
    }
    return lines;
}

std::optional<QUrl> address(const HackerspaceLine& line)
{
    if (!line.hasValue || line.link == HackerspaceLine::Link::None)
        return std::nullopt;
    const QString text =
        line.link == HackerspaceLine::Link::Mail ? QStringLiteral("mailto:") + line.text : line.text;
    // Strict parsing refuses malformed text instead of repairing it, so such a value ends in the
    // failure notice.
    const QUrl url(text, QUrl::StrictMode);
    // An empty web value is caught here: it counts as a value, but makes an empty URL.
    if (!url.isValid() || url.isEmpty())
        return std::nullopt;
    return url;
}

} // namespace HackerspaceDetails
