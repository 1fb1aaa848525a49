#include "sorvanelsampler.h"

namespace NSampler {

bool SorvanelSampler::isPitchedInstrument(int instrument)
{
    return NSampler::isPitchedInstrument(instrument);
}

InstrumentType SorvanelSampler::instrumentForStaffInstrument(int listIndex)
{
    static const InstrumentType byListIndex[] = {Kanun, Ney,      Ud,       Tanbur,  Baglama, Kemence,
                                                 Keman, Piano,    SineWave, Bendir,  Darbuka, Kudum,
                                                 Tef,   SineWave, SineWave, Sawtooth};
    const int count = int(sizeof(byListIndex) / sizeof(byListIndex[0]));
    return listIndex >= 0 && listIndex < count ? byListIndex[listIndex] : SineWave;
}

int SorvanelSampler::staffInstrumentForInstrument(int instrument)
{
    static const int listIndexByInstrument[InstrumentCount] = {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 14, 15};
    return instrument >= 0 && instrument < InstrumentCount ? listIndexByInstrument[instrument] : 0;
}

float SorvanelSampler::transpositionCents(int instrument)
{
    return instrumentTranspositionCents(instrument);
}

} // namespace NSampler
