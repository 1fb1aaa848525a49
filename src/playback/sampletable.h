#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include "playback/samplerecord.h"

// The sample files of the built-in instruments: which files make up each
// instrument with which settings, and where their folder lies.
class SampleTable
{
public:
    // The variable that names the sample folder in place of the usual places.
    static const char *const folderVariable;

    // The instrument's subfolder ("kanun", ... "vurmali"); empty outside 0 to 13.
    static QString folderName(int instrument);
    // The instrument's file names in table order, one per record.
    static QStringList fileNames(int instrument);
    // The instrument's records in table order, their data not yet read.
    static QVector<SampleRecord> records(int instrument);
    // The records with their data read from the folder `root` (each missing
    // or unreadable file gives silence).
    static QVector<SampleRecord> load(int instrument, const QString &root);
    // The "samplebin" folder: the variable's folder when it is set, else the
    // one beside the program, else the installed data folder; when none is
    // there, the one beside the program, so that every note is silent.
    static QString locateRoot();
    // The level word's nominal loudness ("p" 0.2 to "f" 1.0, "_1" and "_2"
    // alike); 0.5 without a word.
    static float loudnessOfMark(const QString &mark);
};
