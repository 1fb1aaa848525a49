#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

// The sample scores of the Help menu: short public-domain melodies,
// engraved by the program itself from their notes.
namespace SampleScores {

struct Sample
{
    QString fileName; // the base name the menu shows, with ".kuvo"
    QByteArray bytes; // the score file, or empty when it could not be made
};

// Every sample score; two of them carry the header of older releases
// (generation 3, and generation 4 version 3), as files of those releases do.
QVector<Sample> build();

} // namespace SampleScores
