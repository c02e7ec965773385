#include "radiodb/database_file_check.h"

#include <QFile>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

QString checkRadioDatabaseFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("the downloaded file cannot be read");
    // An error page answered with status 200 fails here, before SQLite sees it.
    if (file.read(16) != QByteArray("SQLite format 3\0", 16))
        return QStringLiteral("the downloaded file is not an SQLite database");
    file.close();
    try {
        SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY);
        // The check reads every page once; a page cache of the file's size keeps it to one pass.
        db.exec("PRAGMA cache_size = -65536");
        const std::string verdict = db.execAndGet("PRAGMA quick_check").getString();
        if (verdict != "ok")
            return QStringLiteral("the downloaded database is damaged: %1")
                .arg(QString::fromStdString(verdict));
        SQLite::Statement radioid(db,
                                  "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'radioid'");
        if (!radioid.executeStep())
            return QStringLiteral("the downloaded database has no radioid table");
    } catch (const std::exception& error) {
        return QStringLiteral("the downloaded database cannot be opened: %1")
            .arg(QString::fromUtf8(error.what()));
    }
    return {};
}
