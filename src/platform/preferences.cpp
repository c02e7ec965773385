#include "platform/preferences.h"

#include <QSettings>

Preferences::Preferences(const QString& iniFile)
    : m_settings(std::make_unique<QSettings>(iniFile, QSettings::IniFormat))
{
}

Preferences::~Preferences()
{
    m_settings->sync();
}

std::optional<QString> Preferences::getString(const QString& key) const
{
    if (!m_settings->contains(key))
        return std::nullopt;
    return m_settings->value(key).toString();
}

std::optional<bool> Preferences::getBool(const QString& key) const
{
    if (!m_settings->contains(key))
        return std::nullopt;
    return m_settings->value(key).toBool();
}

std::optional<qint64> Preferences::getInt(const QString& key) const
{
    if (!m_settings->contains(key))
        return std::nullopt;
    bool ok = false;
    const qint64 value = m_settings->value(key).toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

// QSettings keeps the new value in memory for every reader at once and writes the file from the
// event loop shortly after, so setting a value never waits on the disk.
void Preferences::setString(const QString& key, const QString& value)
{
    m_settings->setValue(key, value);
}

void Preferences::setBool(const QString& key, bool value)
{
    m_settings->setValue(key, value);
}

void Preferences::setInt(const QString& key, qint64 value)
{
    m_settings->setValue(key, value);
}

void Preferences::remove(const QString& key)
{
    m_settings->remove(key);
}

bool Preferences::contains(const QString& key) const
{
    return m_settings->contains(key);
}

void Preferences::flush()
{
    m_settings->sync();
}
