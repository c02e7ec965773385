#pragma once

#include <QSet>
#include <QString>

// Names for one kind of codeplug entry (channels, contacts, …) that a radio shows and tells apart:
// each at most the radio's length, and none equal to another (radios compare them without case).
class CodeplugNames {
public:
    explicit CodeplugNames(int limit);

    // The wanted name cut to the limit, or when that is taken, the same with " 2", " 3", … in its
    // last characters.
    QString take(const QString& wanted);

private:
    bool isFree(const QString& name) const;

    int m_limit;
    QSet<QString> m_taken;
};

// A zone's name: "Near <place>", then " 2", " 3" … when the channels fill more than one zone
// (number 0 for a single zone). Where that is longer than the limit, the place alone, cut short.
QString zoneName(const QString& placeLabel, int number, int limit);
