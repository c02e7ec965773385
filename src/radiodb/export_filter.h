#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

class Preferences;

// Which users of the DMR user directory a contact list holds, and in which order: radios keep
// far fewer contacts than the directory has users.
struct ExportFilter {
    // Country names as the users-per-country table shows them: stored spellings that differ only
    // in case count as one name, and "Unknown" stands for users without a country.
    QStringList countries;
    // Leading digits of the DMR IDs to keep ("204", "2620").
    QStringList prefixes;
    // Whether the users whose ID shares the most leading digits with nearId come first.
    bool nearestFirst = false;
    // The user's own DMR ID; kept with the choice even while the order is off.
    QString nearId;
    // At most this many users; nothing for no limit.
    std::optional<qint64> maxEntries;

    // Whether every user is written in the whole-file order: the export of old.
    bool selectsAll() const;
    bool operator==(const ExportFilter&) const = default;
};

// The choice in a few words for the export cards: "All users", or what narrows it.
QString exportFilterSummary(const ExportFilter& filter);

// The texts a user gives for a filter (in the dialog or on the command line).
struct ExportFilterInput {
    QStringList countries;
    // Prefixes separated by blanks or commas.
    QString prefixes;
    bool nearestFirst = false;
    QString nearId;
    // Empty for no limit.
    QString maxEntries;
};

// The filter of the input, or what is wrong with it in the app's words (then problem is not empty
// and the filter must not be used).
struct ParsedExportFilter {
    ExportFilter filter;
    QString problem;
};
ParsedExportFilter parseExportFilter(const ExportFilterInput& input);

// The prefixes of a prefixes text: separated by blanks, commas or semicolons ("204, 2620").
QStringList splitIdPrefixes(const QString& text);

// The input that gives the filter back: what the dialog shows for a remembered choice.
ExportFilterInput exportFilterInput(const ExportFilter& filter);

// The remembered choice; a missing or unreadable value is the whole directory.
ExportFilter loadExportFilter(const Preferences& preferences);
// Remembers the choice; a filter that selects everything, nearness ID aside, is stored as none.
void saveExportFilter(Preferences& preferences, const ExportFilter& filter);

QByteArray exportFilterToJson(const ExportFilter& filter);
// Nothing when the text is not a filter of this form (or its values would not pass the parse).
std::optional<ExportFilter> exportFilterFromJson(const QByteArray& json);
