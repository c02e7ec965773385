#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The people who tested the app, and the test stages they took part in.
namespace Testers {

inline constexpr char kFirstTester[] = "First Tester";
inline constexpr char kBetaTester[] = "Beta Tester";

struct Tester {
    // A callsign, a first name or a nickname.
    QString name;
    // "First Tester", "Beta Tester" or both, in that order.
    QStringList stages;

    // "Stages: First Tester, Beta Tester".
    QString stagesLine() const;
};

// One test stage as its card shows it.
struct Group {
    QString title;
    // The stage whose testers the group lists.
    QString stage;
    QString description;
    QString stageLine;
};

// The testers in the order the cards list them; the last entry is the invitation to join.
const QList<Tester>& all();
// "First Testers", then "Beta Testers".
const QList<Group>& groups();
// The testers who took part in the stage, in the order of the list; a tester of both stages is
// a member of both groups.
QList<Tester> membersOf(const QList<Tester>& testers, const QString& stage);

} // namespace Testers
