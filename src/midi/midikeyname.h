#pragma once

#include <QString>

namespace MidiObjects {

// The twelve-tone name of a MIDI key with its octave: C4 for 60, C-1 for 0.
QString midiKeyName(int key);

} // namespace MidiObjects
