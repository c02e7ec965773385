#pragma once

#include <QStringList>

// The fixed choice lists of the entry and edit forms, in display order. Each entry is shown and
// stored as the same text.
namespace QsoChoices {
const QStringList& bands();
const QStringList& modes();
const QStringList& powers();
} // namespace QsoChoices
