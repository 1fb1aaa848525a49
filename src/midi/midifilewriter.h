#pragma once

#include <QByteArray>
#include <QMap>
#include <QVector>

#include "playback/samplertrack.h"

// The Standard MIDI File of a performance timed at 60 quarters a minute
// (1000 ticks a quarter). Every note is sent on the nearest equal-tempered
// key after a pitch bend that carries the rest of its frequency, and notes
// that need different bends go to different channels as far as the 16
// channels allow. The receiver's bend range is never set: the user states it.

// The layouts: track chunks and how channels are chosen (the stored
// "MidiExportMode").
enum MidiFileMode {
    SingleChannel = 0,        // a chunk per staff, a channel per run of staves of one instrument
    SharedMultiChannel = 1,   // 16 chunks, chunk n carrying channel n
    IsolatedMultiChannel = 2, // a chunk per staff, each with 16 channels of its own
    CombinedMultiChannel = 3  // one chunk
};

// Equal temperament at A4 = 440 Hz, keys 0 to 127.
QMap<int, float> buildMidiKeyFrequencies();

// The variable-length quantity of a value; values from 2^28 on are written
// as 2^28 - 1, the largest four bytes hold.
QByteArray encodeVariableLength(quint32 value);

// The whole file. `bendRange` is the receiver's range in cents; `seed`
// drives the channel taken when all 16 are busy with other bends, so that
// the same seed gives the same file.
QByteArray writeMidiFile(const QMap<int, float> &keyFrequencies, const QVector<SamplerTrack> &tracks,
                         const QMap<int, float> &tempoMap, int mode, float bendRange, quint32 seed);
