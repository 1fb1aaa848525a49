#pragma once

#include <QByteArray>
#include <QVector>

#include "noteplan.h"

// A standard MIDI file that plays notes one after the other on one channel,
// one millisecond a tick, each tuned by a pitch bend to its frequency (a
// bend range of two semitones).
namespace MidiWriter {

// The key-down time of each note in milliseconds, as the file places them.
QVector<int> startTimes(const QVector<PlannedNote> &notes);
QByteArray file(const QVector<PlannedNote> &notes);
// The nearest key to a frequency, and the bend (0 to 16383) for the rest.
int keyFor(double frequency);
int bendFor(double frequency);

} // namespace MidiWriter
