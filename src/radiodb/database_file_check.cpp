#include "radiodb/database_file_check.h"

#include "platform/sql_statement.h"
#include "radiodb/radio_schema.h"

#include <QFile>
#include <QStringList>
#include <SQLiteCpp/Database.h>
#include <string_view>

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
        // The verdict runs over several lines; the reason is told on one.
        if (verdict != "ok")
            return QStringLiteral("the downloaded database is damaged: %1")
                .arg(QString::fromStdString(verdict).simplified());
        // Every table the app itself creates, with its key: a file that lacks one installs fine
        // but leaves that table impossible to count or update afterwards.
        for (const RadioSchema::Table& table : RadioSchema::tables()) {
            QStringList missing;
            for (const RadioSchema::Column& column : table.columns) {
                if (!column.primaryKey)
                    continue;
                SqlStatement info(db.getHandle(),
                                  "SELECT 1 FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE");
                info.bindText(1, table.name);
                info.bindText(2, std::string_view(column.name));
                if (!info.step())
                    missing << QLatin1String(column.name);
            }
            SqlStatement exists(db.getHandle(),
                                "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
            exists.bindText(1, table.name);
            if (!exists.step())
                return QStringLiteral("the downloaded database has no %1 table").arg(table.name);
            if (!missing.isEmpty())
                return QStringLiteral("the downloaded database's %1 table has no %2 column")
                    .arg(table.name, missing.join(QStringLiteral(", ")));
        }
    } catch (const std::exception& error) {
        return QStringLiteral("the downloaded database cannot be opened: %1")
            .arg(QString::fromUtf8(error.what()));
    }
    return {};
}
