#pragma once

#include <QString>

#include "score/pitch.h"

// Names of the twelve pitch classes, indexed by a MIDI key's class.
namespace PitchClassNames {
extern const QString names[Pitch::keysPerOctave];
// The name of a MIDI key's pitch class (negative keys wrap too).
QString forMidiKey(int key);
} // namespace PitchClassNames
