#pragma once

#include <QByteArray>
#include <QString>

#include "score/tuningrecord.h"

// A Scala scale (".scl") as a new tuning: level -2 at 261.63 Hz, then one
// level per pitch line, each relative to level -2. A last pitch other than
// the octave 2/1 is the scale's period and becomes the octave ratio.
class ScalaScale
{
public:
    static constexpr float firstFrequency = 261.63f;

    // The tuning the text of a Scala file gives, named after the file's
    // base name. `lineErrors` is set when a pitch line could not be read;
    // the lines that could are in the tuning all the same.
    static TuningRecord read(const QByteArray &bytes, const QString &fileName, bool *lineErrors);
};
