#pragma once

#include <QVector>

#include "score/tuningrecord.h"

// Builds the tunings of the built-in libraries from the tables of music
// theory: pitch levels, key signature and MIDI key map of each.
namespace TuningBuilder {

// The 15 major and minor keys in equal temperament, named in English or
// in Turkish.
QVector<TuningRecord> scales(bool turkish);
// The 49 makams on the 53-comma division of the octave.
QVector<TuningRecord> makams();
// D major in golden meantone and just intonation.
QVector<TuningRecord> microtonal();
// The C major tuning that the empty-score templates begin with, under the
// identifier the usul preview writes into every bar.
TuningRecord templateCMajor();

} // namespace TuningBuilder
