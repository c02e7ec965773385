#include "channels/codeplug_names.h"

namespace {

QString fitted(const QString& text, qsizetype length)
{
    return text.left(length).trimmed();
}

} // namespace

CodeplugNames::CodeplugNames(int limit)
    : m_limit(limit)
{
}

QString CodeplugNames::take(const QString& wanted)
{
    const QString simplified = wanted.simplified();
    QString name = fitted(simplified, m_limit);
    for (int number = 2; !isFree(name); ++number) {
        const QString suffix = u' ' + QString::number(number);
        name = fitted(simplified, m_limit - suffix.size()) + suffix;
    }
    m_taken.insert(name.toCaseFolded());
    return name;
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
    return fitted(label, limit - suffix.size()) + suffix;
}
