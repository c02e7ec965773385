#include "logbook/logbook_export.h"

#include "logbook/logbook_data.h"
#include "platform/atomic_file.h"

#include <QDir>
#include <QFileInfo>

QFuture<QString> exportLogbook(LogbookData& store, LogbookExportFormat format, const QString& path)
{
    return store.getAllQSO().then(QtFuture::Launch::Async, [format, path](const QList<QVariantMap>& rows) {
        QList<QSO> qsos;
        qsos.reserve(rows.size());
        for (const QVariantMap& row : rows)
            qsos << QSO::fromMap(row);
        // An export named into a folder not made yet makes it, as a save dialog would.
        QDir().mkpath(QFileInfo(path).absolutePath());
        writeFileAtomically(path, generateLogbookExport(format, qsos), Durability::Buffered);
        return path;
    });
}
