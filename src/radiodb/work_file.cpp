#include "radiodb/work_file.h"

#include "platform/system_error_text.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

const QLatin1String kLockSuffix(".lock");

} // namespace

QString folderWriteProblem(const QString& dir)
{
    if (!QDir().mkpath(dir) || ::access(QFile::encodeName(dir).constData(), W_OK) != 0)
        return QStringLiteral("cannot write in %1: %2")
            .arg(QDir::toNativeSeparators(dir), QString::fromStdString(systemErrorText(errno)));
    return {};
}

QString cannotCreateIn(const QString& dir)
{
    const QString problem = folderWriteProblem(dir);
    return problem.isEmpty() ? QStringLiteral("cannot create a file in %1").arg(QDir::toNativeSeparators(dir))
                             : problem;
}

std::unique_ptr<QLockFile> tryLockFile(const QString& path)
{
    auto lock = std::make_unique<QLockFile>(path);
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return nullptr;
    return lock;
}

WorkFile::WorkFile(QString path, std::unique_ptr<QLockFile> lock)
    : m_path(std::move(path))
    , m_lock(std::move(lock))
{
}

WorkFile::~WorkFile()
{
    QFile::remove(m_path);
}

std::unique_ptr<WorkFile> WorkFile::create(const QString& dir, const QString& prefix, const QString& suffix)
{
    if (!QDir().mkpath(dir))
        return nullptr;
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString name = prefix + QString::number(QRandomGenerator::global()->generate64(), 36) + suffix;
        const QString path = QDir(dir).filePath(name);
        // The lock comes first: a clean-up never sees the file without it.
        std::unique_ptr<QLockFile> lock = tryLockFile(path + kLockSuffix);
        if (!lock)
            continue;
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return std::unique_ptr<WorkFile>(new WorkFile(path, std::move(lock)));
    }
    return nullptr;
}

int WorkFile::removeAbandoned(const QString& dir, const QStringList& prefixes)
{
    QStringList patterns;
    for (const QString& prefix : prefixes)
        patterns << prefix + QLatin1Char('*');
    const QDir directory(dir);
    const QStringList names = directory.entryList(patterns, QDir::Files | QDir::Hidden);
    int removed = 0;
    for (const QString& name : names) {
        if (name.endsWith(kLockSuffix))
            continue;
        const QString path = directory.filePath(name);
        if (const std::unique_ptr<QLockFile> lock = tryLockFile(path + kLockSuffix)) {
            removed += QFile::remove(path) ? 1 : 0;
            lock->unlock();
        }
    }
    // Locks whose file has gone, or whose holder died before making it; a held one stays.
    for (const QString& name : names) {
        if (!name.endsWith(kLockSuffix))
            continue;
        if (const std::unique_ptr<QLockFile> lock = tryLockFile(directory.filePath(name)))
            lock->unlock();
    }
    return removed;
}
