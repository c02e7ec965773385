#pragma once

#include "platform/atomic_file.h"

#include <QString>
#include <memory>
#include <string>
#include <string_view>

// The file a replacement is being written to, as each system makes it: a temporary file renamed
// over the target at commit(), or a special file written in place. Dropped without commit(), it
// leaves the target as it was. Each step throws std::runtime_error with the system's reason alone;
// the writer adds which file it is about.
class FileReplacement {
public:
    virtual ~FileReplacement() = default;
    virtual void write(std::string_view bytes) = 0;
    virtual void commit() = 0;
};

std::unique_ptr<FileReplacement> openFileReplacement(const QString& path, Durability durability);

// Moves a finished file over the target in one step, so that a reader finds the old file or the
// new one and never neither. The system's reason when it did not move; empty when it did.
std::string moveFileOver(const QString& from, const QString& to);
