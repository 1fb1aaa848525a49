#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

#include "score/tuningrecord.h"

// The sample scores of the Help menu: seyirs of four makams and three
// short public-domain melodies, engraved by the program itself from their
// notes.
namespace SampleScores {

struct Sample
{
    QString fileName; // the base name the menu shows, with ".kuvo"
    QByteArray bytes; // the score file, or empty when it could not be made
};

// Every sample score; two of them carry the header of older releases
// (generation 3, and generation 4 version 3), as files of those releases do.
// The makam samples take their tunings from `makams`, the makam library.
QVector<Sample> build(const QVector<TuningRecord> &makams);

} // namespace SampleScores
