#pragma once

#include <QString>
#include <memory>
#include <optional>

class QSettings;

// The app's key-value store of small persistent values (callsign, switches, game state).
// A value that has been set is seen at once by every later read; the file write follows.
class Preferences {
public:
    explicit Preferences(const QString& iniFile);
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    std::optional<QString> getString(const QString& key) const;
    std::optional<bool> getBool(const QString& key) const;
    std::optional<qint64> getInt(const QString& key) const;

    void setString(const QString& key, const QString& value);
    void setBool(const QString& key, bool value);
    void setInt(const QString& key, qint64 value);
    void remove(const QString& key);

    bool contains(const QString& key) const;
    // Writes pending values to the file now instead of later from the event loop.
    void flush();

private:
    std::unique_ptr<QSettings> m_settings;
};
