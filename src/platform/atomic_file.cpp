/*
 * Writes and copies files through a FileReplacement that takes bytes by write() and is finished by
 * commit(). Both free functions drive a local AtomicFileWriter in that order, so an exception on
 * the way skips the commit. Failures of the replacement are rethrown with the path added.
 */
#include "platform/atomic_file.h"

#include "platform/io/file_replacement.h"

#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace {

[[noreturn]] void failWith(const QString& reason)
{
    throw std::runtime_error(reason.toStdString());
}

} // namespace

QString followLinks(const QString& path)
{
    QFileInfo info(path);
    // The limit ends a loop of links: if the path is still a link after 40 steps, the caller gets
    // the original path back.
    for (int depth = 0; depth < 40 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? path : info.filePath();
}

namespace {

// The system's reason alone ("Read-only file system") does not say which file it is about.
template <typename Step> auto namingTheFile(const QString& path, Step step)
{
    try {
        // This also serves steps that return void; exceptions other than std::runtime_error pass
        // through unchanged.
        return step();
    } catch (const std::runtime_error& error) {
        failWith(QStringLiteral("cannot write %1: %2").arg(path, QString::fromLocal8Bit(error.what())));
    }
}

} // namespace

AtomicFileWriter::AtomicFileWriter(const QString& path, Durability durability)
    : m_path(path)
    , m_target(namingTheFile(path, [&] { return openFileReplacement(path, durability); }))
{
}

// An uncommitted temporary file is dropped with the writer.
AtomicFileWriter::~AtomicFileWriter() = default;

void AtomicFileWriter::write(std::string_view bytes)
{
    namingTheFile(m_path, [&] { m_target->write(bytes); });
}

void AtomicFileWriter::commit()
{
    namingTheFile(m_path, [&] { m_target->commit(); });
}

void writeFileAtomically(const QString& path, const QByteArray& bytes, Durability durability)
{
    AtomicFileWriter file(path, durability);
    file.write(std::string_view(bytes.constData(), size_t(bytes.size())));
    file.commit();
}

void copyFileAtomically(const QString& source, const QString& target, Durability durability)
{
    QFile in(source);
    // The source is opened first, so an unreadable one throws before the target is touched.
    if (!in.open(QIODevice::ReadOnly))
        failWith(QStringLiteral("cannot read %1: %2").arg(source, in.errorString()));
    AtomicFileWriter out(target, durability);
    constexpr qint64 kChunk = 1 << 20;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(kChunk);
        // A failed read also gives a short or empty chunk, so without this check a truncated copy
        // could be committed.
        if (in.error() != QFileDevice::NoError)
            failWith(QStringLiteral("cannot read %1: %2").arg(source, in.errorString()));
        out.write(std::string_view(chunk.constData(), size_t(chunk.size())));
    }
    out.commit();
}
