#pragma once

#include "playback/samplertypes.h"

namespace NSampler {

// The synthesizer. Its static operations classify instruments and translate
// between instrument numbers and the list indices of the instrument lists
// (14 instruments with separators at 8 and 13).
class SorvanelSampler
{
public:
    // False exactly for the drums (8 to 11).
    static bool isPitchedInstrument(int instrument);
    // A separator or an index outside the list gives the sine wave.
    static InstrumentType instrumentForStaffInstrument(int listIndex);
    // An unknown instrument gives list index 0.
    static int staffInstrumentForInstrument(int instrument);
    // Ud, tanbur and baglama sound an octave below their notation.
    static float transpositionCents(int instrument);
};

} // namespace NSampler
