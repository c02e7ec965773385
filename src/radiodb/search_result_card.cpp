/*
 * Works out what a search result card shows and what a tap on its badge opens. columnsOf turns
 * column names into indexes once for a result; callsign and lines then read single rows through
 * those indexes, so the Columns passed in must come from the same RowSet as the row. The callsign
 * text is then matched against the SpecialCallsigns to choose the badge and the reward.
 */
#include "radiodb/search_result_card.h"

#include "platform/app_config.h"
#include "radiodb/entry_lines.h"

namespace SearchResultCard {

Columns columnsOf(const RowSet& rows)
{
    Columns columns;
    columns.callsign = rows.columnIndex(u"callsign");
    for (const EntryLine& line : entryLines()) {
        if (!line.onCard)
            continue;
        const int index = rows.columnIndex(QLatin1String(line.column));
        // A column missing from the result gives no line at all, while a null in a column that is
        // there still gives one.
        if (index >= 0)
            columns.lines.append({QLatin1String(line.prefix), QLatin1String(line.suffix), index});
    }
    return columns;
}

QString callsign(const RowSet& rows, const Columns& columns, qsizetype row)
{
    // A missing column and a null value both end as an empty string, which title, badge and
    // rewardEgg take as no callsign.
    if (columns.callsign < 0 || rows.isNull(row, columns.callsign))
        return {};
    return rows.value(row, columns.callsign).toString();
}

QString title(const QString& callsign)
{
    return callsign.isEmpty() ? QStringLiteral("No Callsign") : callsign;
}

QStringList lines(const RowSet& rows, const Columns& columns, qsizetype row)
{
    QStringList result;
    result.reserve(columns.lines.size());
    for (const Columns::Line& line : columns.lines) {
        const QString value =
            rows.isNull(row, line.column) ? QStringLiteral("null") : rows.value(row, line.column).toString();
        result << line.prefix + value + line.suffix;
    }
    return result;
}

QStringList testerCallsigns(const AppConfig& config)
{
    QStringList testers;
    for (const QString& part : config.testerCallsigns.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString callsign = part.trimmed();
        // "AB1, ,CD2," gives AB1 and CD2: the split drops the empty end, but the lone blank is
        // empty only after trimming.
        if (!callsign.isEmpty())
            testers << callsign;
    }
    return testers;
}

SpecialCallsigns SpecialCallsigns::from(const AppConfig& config)
{
    return {config.makerCallsign, config.clubCallsign, config.testerCallsign, testerCallsigns(config)};
}

Badge badge(const QString& callsign, const SpecialCallsigns& special)
{
    // A row without a callsign must not match a setting that a configuration left empty.
    if (callsign.isEmpty())
        return Badge::IdentityBadge;
    // Tested before the testers' list, so a callsign found in both gets the medal. These are the
    // same three that rewardEgg answers.
    if (callsign == special.maker || callsign == special.club || callsign == special.tester)
        return Badge::AwardMedal;
    if (callsign == QLatin1String("abc1") || callsign == QLatin1String("abc2"))
        return Badge::BlueCrown;
    if (callsign == QLatin1String("abc3"))
        return Badge::BrownCrown;
    if (special.testers.contains(callsign))
        return Badge::AmberCrown;
    return Badge::IdentityBadge;
}

std::optional<Foxhunt::Egg> rewardEgg(const QString& callsign, const SpecialCallsigns& special)
{
    if (callsign.isEmpty())
        return std::nullopt;
    if (callsign == special.maker)
        return Foxhunt::Egg::Maker;
    if (callsign == special.club)
        return Foxhunt::Egg::ClubRepeater;
    if (callsign == special.tester)
        return Foxhunt::Egg::SundayNetOperator;
    return std::nullopt;
}

} // namespace SearchResultCard
