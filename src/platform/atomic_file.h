#pragma once

#include <QByteArray>
#include <QString>

// Files are replaced all at once or not at all: the bytes go to a temporary file in the target's
// folder, which is renamed over the target only once everything is written. A failure leaves any
// earlier file as it was. A target that exists and is not a regular file (a FIFO, a device node) is
// written into as it is instead: renaming over it would put a plain file in place of the pipe or the
// device. Both throw std::runtime_error with the file system's reason; neither creates a missing
// folder.

void writeFileAtomically(const QString& path, const QByteArray& bytes);
// Copies in chunks, so a large database never sits in memory whole.
void copyFileAtomically(const QString& source, const QString& target);
