#pragma once

#include <QString>
#include <QStringList>

#include "archive/archivefilerecord.h"

// One row of the archive's score table while it is being built.
struct ArchiveScoreRecord
{
    ArchiveFileRecord file;
    QString title;
    QString subTitle;
    QString composer;
    QString lyricist;
    QString author;
    QString description;
    QString keywords;
    QStringList tunings;
    QStringList rhythms;
    QStringList accidentalSymbols;
    QStringList navigationSymbols;
    QStringList timbres;
    QString maqam;
    QStringList usuls;
    QString flow;
    QString flow_sml;
    int size = -1; // kilobytes; -1 when the file could not be opened
    QString commonDenominator;
    // The file could not be opened or its contents did not read whole; what
    // was read before the fault stays.
    bool damaged = false;
};
