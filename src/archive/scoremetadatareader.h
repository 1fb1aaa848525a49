#pragma once

#include <QString>

#include "archive/archivescorerecord.h"

// The descriptive data of one score file for the archive, read without
// building a score document. Neither reader reports errors: what cannot be
// read stays empty.
namespace ScoreMetadataReader {

// A native score (".kuvo", ".svl"): the compressed XML of the score files.
ArchiveScoreRecord readKuvoScoreMetadata(const ArchiveFileRecord &fileRecord);
// The same from the file's bytes, for callers that already hold them.
ArchiveScoreRecord readKuvoScoreBytes(const ArchiveFileRecord &fileRecord, const QByteArray &bytes);
// The two readings of a score's XML between which the readers above choose,
// for the checks that compare them: the whole text read by the XML reader,
// and the skim of the writer's shape, false when the skim leaves the text to
// the XML reader. The records hold no file and no size.
ArchiveScoreRecord readWholeXml(const QByteArray &xml);
bool readSkimmedXml(const QByteArray &xml, ArchiveScoreRecord *record);
// An older-edition text score (".kvo", ISO 8859-9 text).
ArchiveScoreRecord readLegacyScoreMetadata(const ArchiveFileRecord &fileRecord);
ArchiveScoreRecord readLegacyScoreBytes(const ArchiveFileRecord &fileRecord, const QByteArray &bytes);
// Lines simplified, empty lines dropped, joined with "\n".
QString cleanLines(const QString &text);

} // namespace ScoreMetadataReader
