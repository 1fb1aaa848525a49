/*
 * Builds the note event for one metronome beat: the instrument alone decides whether the first
 * beat is told apart by frequency or by drum stroke, at loudness 1 either way.
 */
#include "playback/metronomeclick.h"

#include "score/samplertypes.h"

namespace NSampler {

NSNote MetronomeClick::make(quint32 start, quint32 end, bool downbeat, int instrument)
{
    NSNote click;
    click.start = start;
    click.end = end;
    click.loudness = 1.0f;
    if (isPitchedInstrument(instrument)) {
        click.frequency = downbeat ? DownbeatHz : BeatHz;
    } else {
        click.percussion = true;
        click.stroke = downbeat ? DownbeatStroke : BeatStroke;
        click.frequency = 1.0f;
    }
    return click;
}

} // namespace NSampler
