#pragma once

#include <QStringList>

struct ArchiveScoreRecord;

// Every field of an archive record that its reading fills, but the file and
// its size, as lines: two readings of one score compare whole.
namespace RecordFields {

QStringList of(const ArchiveScoreRecord &record);

} // namespace RecordFields
