/*
 * Fits names into a radio's length limit and keeps them distinct. The plain name is tried first,
 * then numbered ones, and each result is recorded case-folded so that later calls on the same
 * object avoid it. Zone names keep no such record and differ by the number passed in.
 */
#include "channels/codeplug_names.h"

#include <algorithm>

namespace {

// The longest start of the text within the length in UTF-16 units, as dmrconf counts them, and
// never half of a character written as a surrogate pair.
QString fitted(const QString& text, qsizetype length)
{
    qsizetype end = std::clamp<qsizetype>(length, 0, text.size());
    if (end > 0 && end < text.size() && text.at(end - 1).isHighSurrogate())
        --end;
    return text.left(end).trimmed();
}

} // namespace

CodeplugNames::CodeplugNames(int limit)
    : m_limit(limit)
{
}

QString CodeplugNames::take(const QString& stem, const QString& tail)
{
    const QString simplified = stem.simplified();
    QString name = fitted(simplified, m_limit - tail.size()) + tail;
    if (!isFree(name)) {
        int& next = m_nextNumber[{simplified, tail}];
        // A new entry starts at 0; the unnumbered name counts as the first, so numbers begin at 2.
        int number = std::max(next, 2);
        name = numbered(simplified, tail, number);
        while (!isFree(name))
            name = numbered(simplified, tail, ++number);
        next = number + 1;
    }
    m_taken.insert(name.toCaseFolded());
    return name;
}

QString CodeplugNames::numbered(const QString& stem, const QString& tail, int number) const
{
    // At a limit of 16, " TS1 2" leaves 10 units: "Amsterdam-Noord" becomes "Amsterdam- TS1 2".
    const QString numberedTail = tail + u' ' + QString::number(number);
    return fitted(stem, m_limit - numberedTail.size()) + numberedTail;
}

bool CodeplugNames::isFree(const QString& name) const
{
    return !m_taken.contains(name.toCaseFolded());
}

QString zoneName(const QString& placeLabel, int number, int limit)
{
    const QString suffix = number > 0 ? u' ' + QString::number(number) : QString();
    const QString label = placeLabel.simplified();
    const QString near = QStringLiteral("Near ") + label + suffix;
    if (near.size() <= limit)
        return near;
    // At a limit of 16, "Near Amersfoort 2" has 17 units, so "Amersfoort 2" is returned.
    return fitted(label, limit - suffix.size()) + suffix;
}
