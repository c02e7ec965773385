#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <string_view>

// Files are replaced all at once or not at all: the bytes go to a temporary file in the target's
// folder, which is renamed over the target only once everything is written. A failure leaves any
// earlier file as it was. A target that exists and is not a regular file (a FIFO, a device node) is
// written into as it is instead: renaming over it would put a plain file in place of the pipe or the
// device. All of these throw std::runtime_error with the file system's reason; none creates a
// missing folder.

void writeFileAtomically(const QString& path, const QByteArray& bytes);
// Copies in chunks, so a large database never sits in memory whole.
void copyFileAtomically(const QString& source, const QString& target);

// The same replacement for a file written piece by piece, so that a large text need not be held
// whole: nothing replaces the target until commit(), and a writer dropped without commit() (a
// failure on the way) leaves the target as it was.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(const QString& path);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    void write(std::string_view bytes);
    void commit();

private:
    class Target;
    std::unique_ptr<Target> m_target;
};
