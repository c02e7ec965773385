/*
 * Makes uniquely named temporary files, fills them from a source up to a size limit, and clears
 * away those whose holder has died. Creation and clean-up agree on what is in use through
 * tryLockFile and one lock name, the file's own name plus kLockSuffix. The lock is taken before
 * the file is made and given up after the file is removed. Failures come back as null or a
 * readable text, except in copyFrom, which throws.
 */
#include "radiodb/work_file.h"

#include "platform/io/plain_file.h"
#include "platform/system_error_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <cerrno>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const QLatin1String kLockSuffix(".lock");
// What a copy holds in memory at a time.
constexpr std::size_t kCopyChunk = std::size_t(1) << 20;

[[noreturn]] void cannotRead(const QString& path, const std::string& why)
{
    throw std::runtime_error("cannot read " + path.toStdString() + ": " + why);
}

} // namespace

// Asking has an effect: a missing folder is made, parents included, before access is asked whether
// this user may write in it.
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
    // Zero means no waiting: a held lock gives null at once, so create can try another name and
    // removeAbandoned can go on.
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
    // The body runs before the members are destroyed, so m_lock still guards the path here; its
    // destructor then releases and deletes the lock file.
    QFile::remove(m_path);
}

std::unique_ptr<WorkFile> WorkFile::create(const QString& dir, const QString& prefix, const QString& suffix)
{
    if (!QDir().mkpath(dir))
        return nullptr;
    // A name already taken, by a file or a held lock, costs one attempt, and its lock, if taken,
    // is dropped with the iteration. A folder that refuses files uses up all 16.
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

bool WorkFile::isStream(const QString& path)
{
    const QFileInfo info(path);
    // What cannot be looked at is read as it is, and its reader names the reason.
    return info.exists() && !info.isFile() && !info.isDir();
}

void WorkFile::copyFrom(const QString& source, std::size_t maxBytes)
{
    // The two wrappers tell the sides apart: a failing source is reported as "cannot read", a
    // failing work file as "cannot copy".
    const auto reading = [&source](auto step) {
        try {
            return step();
        } catch (const std::runtime_error& error) {
            cannotRead(source, error.what());
        }
    };
    const auto copying = [this, &source](auto step) {
        try {
            return step();
        } catch (const std::runtime_error& error) {
            throw std::runtime_error("cannot copy " + source.toStdString() + " to " + m_path.toStdString() +
                                     ": " + error.what());
        }
    };
    PlainFile in = reading([&] { return PlainFile(source, PlainFile::Mode::Read); });
    PlainFile out = copying([&] { return PlainFile(m_path, PlainFile::Mode::Overwrite); });
    std::vector<char> chunk(kCopyChunk);
    std::size_t copied = 0;
    for (;;) {
        const std::size_t got = reading([&] { return in.read(chunk.data(), chunk.size()); });
        if (got == 0)
            return;
        // With a limit of 2097152 bytes, two full chunks reach it exactly and are written; one
        // more byte makes 2097153 and throws. What was written before stays until the WorkFile is
        // destroyed.
        copied += got;
        // The limit is known to be passed from the first byte beyond it: nothing more is copied.
        if (copied > maxBytes)
            cannotRead(source, "the file is larger than " + std::to_string(maxBytes / (1024 * 1024)) + " MB");
        copying([&] { out.writeAll(chunk.data(), got); });
    }
}

int WorkFile::removeAbandoned(const QString& dir, const QStringList& prefixes)
{
    QStringList patterns;
    for (const QString& prefix : prefixes)
        patterns << prefix + QLatin1Char('*');
    const QDir directory(dir);
    // The patterns match the lock files too, so each loop below picks out its own kind.
    const QStringList names = directory.entryList(patterns, QDir::Files | QDir::Hidden);
    int removed = 0;
    for (const QString& name : names) {
        if (name.endsWith(kLockSuffix))
            continue;
        const QString path = directory.filePath(name);
        // Getting the lock shows that no live holder is left; a file without any lock file is
        // taken as abandoned too.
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
