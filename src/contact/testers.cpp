/*
 * Holds the testers and the groups as fixed lists and links them by the stage text. Both lists are
 * built on first use and then handed out by reference, while membersOf makes a new list on each
 * call. A group has no members of its own: they follow from comparing its stage with each tester's
 * stages.
 */
#include "contact/testers.h"

namespace Testers {

// A single stage gives "Stages: Beta Tester" without a comma; an empty list leaves just the
// prefix.
QString Tester::stagesLine() const
{
    return QStringLiteral("Stages: ") + stages.join(QStringLiteral(", "));
}

const QList<Tester>& all()
{
    // The lambda runs once, on the first call, and the list then lives until the program ends, so
    // the returned reference stays valid.
    static const QList<Tester> testers = [] {
        const QStringList first{QLatin1String(kFirstTester)};
        const QStringList beta{QLatin1String(kBetaTester)};
        const QStringList both{QLatin1String(kFirstTester), QLatin1String(kBetaTester)};
        // The order here is the order on the cards. The first group thus shows four entries: the
        // three with both stages, then the one with only the first.
        return QList<Tester>{
            {QStringLiteral("PA3VTA"), both},
            {QStringLiteral("Marijke"), both},
            {QStringLiteral("DO7VNX"), both},
            {QStringLiteral("Knobdraaier"), first},
            {QStringLiteral("PD2VTB"), beta},
            {QStringLiteral("PE1VTC"), beta},
            {QStringLiteral("ON4VTD"), beta},
            {QStringLiteral("DL2VTE"), beta},
            {QStringLiteral("Sjoerd"), beta},
            {QStringLiteral("DK5VTF"), beta},
            {QStringLiteral("DB9VTG"), beta},
            {QStringLiteral("G4VTH"), beta},
            {QStringLiteral("M0VTI"), beta},
            {QStringLiteral("Loopantenne"), beta},
            {QStringLiteral("F5VTJ"), beta},
            {QStringLiteral("EA3VTK"), beta},
            {QStringLiteral("I2VTL"), beta},
            {QStringLiteral("OE6VTM"), beta},
            {QStringLiteral("Brigitta"), beta},
            {QStringLiteral("HB9VTN"), beta},
            {QStringLiteral("SP7VTO"), beta},
            {QStringLiteral("OK1VTP"), beta},
            {QStringLiteral("LA8VTQ"), beta},
            {QStringLiteral("SM5VTR"), beta},
            {QStringLiteral("OH3VTS"), beta},
            // Not a person: the open seat at the end of the beta list.
            {QStringLiteral("Join our Test Team? Mail/Message/Call us"), beta},
        };
    }();
    return testers;
}

const QList<Group>& groups()
{
    // The stage uses the same constants as the testers' entries; a differing text would leave the
    // group empty.
    static const QList<Group> list{
        {QStringLiteral("First Testers"), QLatin1String(kFirstTester),
         QStringLiteral("The first group of testers who provided valuable feedback during the development."),
         QStringLiteral("Development Stage: *done*")},
        {QStringLiteral("Beta Testers"), QLatin1String(kBetaTester),
         QStringLiteral("A group of testers who evaluate the product before its official launch."),
         QStringLiteral("Development Stage: running")},
    };
    return list;
}

QList<Tester> membersOf(const QList<Tester>& testers, const QString& stage)
{
    QList<Tester> members;
    for (const Tester& tester : testers) {
        // Compares whole strings, including case, so "Beta Testers" or "beta tester" would match
        // nobody. An unknown stage gives an empty list.
        if (tester.stages.contains(stage))
            members << tester;
    }
    return members;
}

} // namespace Testers
