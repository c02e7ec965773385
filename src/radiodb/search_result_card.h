#pragma once

#include "foxhunt/egg.h"
#include "platform/row_set.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class AppConfig;

// What a search result card shows for one row: its title, its lines and its leading badge, and
// what a tap on the badge opens. The list draws these; the rules live here.
namespace SearchResultCard {

// The columns a card reads, found once per result: every row of one search has the same columns.
struct Columns {
    struct Line {
        QString prefix;
        QString suffix;
        int column = -1;
    };
    int callsign = -1;
    // The lines the rows have, in the card's order.
    QList<Line> lines;
};

// Column names are compared without regard to case, so CALLSIGN and TableName count as
// "callsign" and "tablename".
Columns columnsOf(const RowSet& rows);

// The row's callsign in text form; empty when the row has none.
QString callsign(const RowSet& rows, const Columns& columns, qsizetype row);
// The callsign, or "No Callsign" when there is none.
QString title(const QString& callsign);
// One line per card column the row has; a null value reads "null".
QStringList lines(const RowSet& rows, const Columns& columns, qsizetype row);

enum class Badge { AwardMedal, BlueCrown, BrownCrown, AmberCrown, IdentityBadge };

// The callsigns that earn a badge, read once from the configuration.
struct SpecialCallsigns {
    QString maker;
    QString club;
    QString tester;
    QStringList testers;

    static SpecialCallsigns from(const AppConfig& config);
};

// The testers' callsigns of the configuration: the comma-separated list, blanks trimmed.
QStringList testerCallsigns(const AppConfig& config);

// The first matching rule decides; callsigns are compared exactly, case and all.
Badge badge(const QString& callsign, const SpecialCallsigns& special);
// The Foxhunt egg that a tap on the badge opens, if any.
std::optional<Foxhunt::Egg> rewardEgg(const QString& callsign, const SpecialCallsigns& special);

} // namespace SearchResultCard
