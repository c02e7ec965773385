#include "platform/atomic_file.h"

#include <QFile>
#include <QSaveFile>
#include <stdexcept>

namespace {

[[noreturn]] void failWith(const QString& reason)
{
    throw std::runtime_error(reason.toStdString());
}

// Drops the temporary file; the target stays as it was.
[[noreturn]] void abandon(QSaveFile& file, const QString& reason)
{
    file.cancelWriting();
    failWith(reason);
}

void commit(QSaveFile& file)
{
    // A small file sits in the write buffer until commit(), and Qt 6.4's commit() does not notice
    // a write that fails while it empties the buffer (a full disk): it would put a truncated file
    // in place of the earlier one. Emptying the buffer first reports that failure.
    if (!file.flush())
        abandon(file, file.errorString());
    if (!file.commit())
        failWith(file.errorString());
}

} // namespace

void writeFileAtomically(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        failWith(file.errorString());
    if (file.write(bytes) != bytes.size())
        abandon(file, file.errorString());
    commit(file);
}

void copyFileAtomically(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        failWith(in.errorString());
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        failWith(out.errorString());
    constexpr qint64 kChunk = 1 << 20;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(kChunk);
        if (in.error() != QFileDevice::NoError)
            abandon(out, in.errorString());
        if (out.write(chunk) != chunk.size())
            abandon(out, out.errorString());
    }
    commit(out);
}
