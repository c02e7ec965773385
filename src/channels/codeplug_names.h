#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <utility>

// Names for one kind of codeplug entry (channels, contacts, …) that a radio shows and tells apart:
// each at most the radio's length, and none equal to another (radios compare them without case).
class CodeplugNames {
public:
    explicit CodeplugNames(int limit);

    // The stem followed by the tail ("PI1UTR" and " TS1"), the stem cut short where both exceed the
    // limit so that the tail stays readable; when that is taken, " 2", " 3", … follow the tail.
    QString take(const QString& stem, const QString& tail = {});

private:
    bool isFree(const QString& name) const;
    QString numbered(const QString& stem, const QString& tail, int number) const;

    int m_limit;
    QSet<QString> m_taken;
    // Per stem and tail, the first number that may still be free. A name once taken stays taken,
    // so every number below it has been tried: the thousandth repeater of one callsign does not
    // try the 999 before it again.
    QHash<std::pair<QString, QString>, int> m_nextNumber;
};

// A zone's name: "Near <place>", then " 2", " 3" … when the channels fill more than one zone
// (number 0 for a single zone). Where that is longer than the limit, the place alone, cut short.
QString zoneName(const QString& placeLabel, int number, int limit);
