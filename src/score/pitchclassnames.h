#pragma once

#include <QString>

// Names of the twelve pitch classes, indexed by MIDI key modulo 12.
namespace PitchClassNames {
extern const QString names[12];
// The name of a MIDI key's pitch class (negative keys wrap too).
QString forMidiKey(int key);
} // namespace PitchClassNames
