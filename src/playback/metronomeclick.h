#pragma once

#include <QtGlobal>

#include "score/nsnote.h"

namespace NSampler {

// The metronome's click, the same in the score window and the MIDI studio:
// a pitched instrument sounds the bar's first beat at DownbeatHz and the
// other beats a fifth lower, a drum plays a dum on the first beat and a tek
// on the others.
class MetronomeClick
{
public:
    static constexpr float DownbeatHz = 800.0f;
    static constexpr float BeatHz = DownbeatHz * 2.0f / 3.0f;
    static constexpr qint32 DownbeatStroke = 2;
    static constexpr qint32 BeatStroke = 0;

    // One click from `start` to `end` (ms) on `instrument`.
    static NSNote make(quint32 start, quint32 end, bool downbeat, int instrument);
};

} // namespace NSampler
