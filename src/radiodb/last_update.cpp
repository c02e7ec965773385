/*
 * Formats a moment as local-time text and stores the current one in the preferences; the clock
 * overload splits off the microseconds, which QDateTime cannot hold, and passes them on
 * separately.
 */
#include "radiodb/last_update.h"

#include "platform/preference_keys.h"
#include "platform/preferences.h"

QString formatLastUpdate(const QDateTime& local, int extraMicroseconds)
{
    QString text = local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    // Zero-padded so that the digits continue the milliseconds: .123 with 7 extra becomes .123007.
    if (extraMicroseconds > 0)
        text += QStringLiteral("%1").arg(extraMicroseconds, 3, 10, QLatin1Char('0'));
    return text;
}

QString formatLastUpdate(std::chrono::system_clock::time_point moment)
{
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<microseconds>(moment.time_since_epoch());
    const qint64 micros = sinceEpoch.count();
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(micros / 1000, Qt::LocalTime);
    return formatLastUpdate(local, int(micros % 1000));
}

void recordDatabaseChange(Preferences& preferences)
{
    preferences.setString(PreferenceKeys::lastUpdateDateTime(),
                          formatLastUpdate(std::chrono::system_clock::now()));
}
