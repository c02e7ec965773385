#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <string_view>

// Files are replaced all at once or not at all: the bytes go to a temporary file in the target's
// folder, which is renamed over the target only once everything is written. A failure leaves any
// earlier file as it was. A target that exists and is not a regular file (a FIFO, a device node) is
// written into as it is instead: renaming over it would put a plain file in place of the pipe or the
// device. A symbolic link is followed, so the file it names is replaced and the link stays; an
// existing file that may not be written is refused, and a replaced file keeps its permissions. All
// of these throw std::runtime_error naming the file and the file system's reason; none creates a
// missing folder.

// What a finished replacement promises beyond "the old file or the new one, never a mix".
enum class Durability {
    // The new bytes are on the disk before the call returns: for the user's own database, which
    // nothing could make again if a power cut took it.
    OnDisk,
    // The new bytes may still be on their way to the disk when the call returns, as after any
    // ordinary save. For files made from the user's data (exports), which can be made again: the
    // wait for the disk costs more than writing them, and on a slow card far more. The earlier
    // file still survives a crash: ext4, XFS and btrfs write a file renamed over another before
    // the rename itself.
    Buffered,
};

class FileReplacement;

// The file a write to path lands on once its links are followed, as the writers below follow
// them. Followed by hand rather than with canonicalFilePath(): a link to a file that does not
// exist yet still leads to where it will be.
QString followLinks(const QString& path);

void writeFileAtomically(const QString& path, const QByteArray& bytes, Durability durability);
// Copies in chunks, so a large database never sits in memory whole.
void copyFileAtomically(const QString& source, const QString& target, Durability durability);

// The same replacement for a file written piece by piece, so that a large text need not be held
// whole: nothing replaces the target until commit(), and a writer dropped without commit() (a
// failure on the way) leaves the target as it was.
class AtomicFileWriter {
public:
    AtomicFileWriter(const QString& path, Durability durability);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    void write(std::string_view bytes);
    void commit();

private:
    QString m_path;
    std::unique_ptr<FileReplacement> m_target;
};
