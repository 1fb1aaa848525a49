/*
 * Flattens an archive record into one list of strings, the single fields first and then the lists,
 * so that two records compare with one comparison.
 */
#include "common/recordfields.h"

#include "archive/archivescorerecord.h"

namespace RecordFields {

QStringList of(const ArchiveScoreRecord &r)
{
    // Parts neighbouring lists: without it, an entry that moved from the end of tunings to the
    // start of rhythms would leave the result the same.
    const QString mark = QStringLiteral("|");
    return QStringList{r.title,
                       r.subTitle,
                       r.composer,
                       r.lyricist,
                       r.author,
                       r.description,
                       r.keywords,
                       r.maqam,
                       r.flow,
                       r.flow_sml,
                       QString::number(r.damaged)} +
           r.tunings + QStringList{mark} + r.rhythms + QStringList{mark} + r.accidentalSymbols +
           QStringList{mark} + r.navigationSymbols + QStringList{mark} + r.timbres + QStringList{mark} +
           r.usuls;
}

} // namespace RecordFields
