#include "logbook/logbook_export.h"

#include "logbook/logbook_data.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <stdexcept>

void writeFileAtomically(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error(file.errorString().toStdString());
    if (file.write(bytes) != bytes.size()) {
        const QString error = file.errorString();
        file.cancelWriting();
        throw std::runtime_error(error.toStdString());
    }
    if (!file.commit())
        throw std::runtime_error(file.errorString().toStdString());
}

void copyFileAtomically(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw std::runtime_error(in.errorString().toStdString());
    QDir().mkpath(QFileInfo(target).absolutePath());
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        throw std::runtime_error(out.errorString().toStdString());
    QByteArray chunk;
    while (!(chunk = in.read(1 << 16)).isEmpty()) {
        if (out.write(chunk) != chunk.size()) {
            const QString error = out.errorString();
            out.cancelWriting();
            throw std::runtime_error(error.toStdString());
        }
    }
    if (in.error() != QFileDevice::NoError) {
        out.cancelWriting();
        throw std::runtime_error(in.errorString().toStdString());
    }
    if (!out.commit())
        throw std::runtime_error(out.errorString().toStdString());
}

QFuture<QString> exportLogbook(LogbookData& store, LogbookExportFormat format, const QString& path)
{
    return store.getAllQSO().then(QtFuture::Launch::Async, [format, path](const QList<QVariantMap>& rows) {
        QList<QSO> qsos;
        qsos.reserve(rows.size());
        for (const QVariantMap& row : rows)
            qsos << QSO::fromMap(row);
        writeFileAtomically(path, generateLogbookExport(format, qsos));
        return path;
    });
}
