#pragma once

#include <QMetaType>

#include "score/pitch.h"

namespace NSampler {

// The instruments, as staves and files number them (the "timbre" words).
enum InstrumentType {
    Kanun = 0,
    Ney = 1,
    Ud = 2,
    Tanbur = 3,
    Baglama = 4,
    Kemence = 5,
    Keman = 6,
    Piano = 7,
    Bendir = 8,
    Darbuka = 9,
    Kudum = 10,
    Tef = 11,
    SineWave = 12,
    Sawtooth = 13
};
constexpr int InstrumentCount = 14;

// Ud, tanbur and baglama sound an octave below their notation. Here rather
// than with the synthesizer, so that the score's pitch arithmetic needs no
// more of playback than its plain types.
constexpr float instrumentTranspositionCents(int instrument)
{
    return instrument == Ud || instrument == Tanbur || instrument == Baglama ? float(-Pitch::centsPerOctave)
                                                                             : 0.0f;
}

// False exactly for the drums. Here for the same reason: a note's audition
// only asks whether its staff's instrument has a pitch.
constexpr bool isPitchedInstrument(int instrument)
{
    return instrument < Bendir || instrument > Tef;
}

// The synthesizer's play state as statusChanged reports it.
enum SamplerState { Playing = 0, Stopped = 1, Finished = 2 };

} // namespace NSampler

Q_DECLARE_METATYPE(NSampler::SamplerState)
