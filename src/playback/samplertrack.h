#pragma once

#include <QVector>

#include "score/nsnote.h"

// The events of one staff for one instrument.
struct SamplerTrack
{
    qint32 nextEvent = 0; // index of the next event to start
    // InstrumentType and skip are set by the performance builder; zeroed here
    // so that copying a fresh track reads no unset value.
    qint32 instrument = 0;
    bool skip = false; // read by the callers, never by the synthesizer
    bool finished = false;
    float volume = 1.0f;
    float pan = 0.5f; // left gain pan, right gain 1 - pan; exactly 0.5 leaves both at full gain
    QVector<NSampler::NSNote> events;
};
