#pragma once

#include <QUuid>
#include <QtGlobal>

struct SampleRecord;

namespace NSampler {

// A note event; also the synthesizer's voice, which is a copy of the event
// whose voice-only fields then move. Owns nothing: the sample is borrowed
// from the synthesizer's instrument table. Times are milliseconds (compared
// unsigned), frame counts are at 44100 frames per second.
struct NSNote
{
    // Draws a fresh id; every event and live note starts here.
    NSNote();

    quint32 start = 0;
    quint32 end = 0;           // a track voice enters its release once the clock reaches it
    qint32 attackCount = 0;    // voice only
    qint32 releaseCount = 0;   // voice only
    qint32 track = -1;         // -1: a live note outside any track
    qint32 releaseFrames = -1; // cap on the release; -1: the sample's own
    float frequency = 100.0f;  // Hz; 1.0 for percussion
    float loudness = 1.0f;     // linear gain 0 to 1
    // Voice only: read position in sample frames. Double, because a single
    // float loses the fraction of the step past some 65,000 frames and with
    // it the pitch of a long sample.
    double position = 0.0;
    float pitchRatio = 1.0f; // sample frames per output frame
    bool percussion = false; // the sample is chosen by stroke, not by frequency
    qint32 stroke = 0;       // drum stroke level (dum 2, tek 0)
    qint32 voiceState = 0;   // voice only: 0 attack, 1 sustain, 2 release
    qint32 reserved = 1;
    SampleRecord *sample = nullptr; // none: the event never sounds
    bool live = false;              // voice only
    bool monitor = false;           // sounds until released by id or by releaseAll
    qint32 liveFrames = 0;          // voice only: frames left before release
    // InstrumentType; stamped by the synthesizer before anything reads it,
    // zeroed here so that copying a fresh event reads no unset value.
    qint32 instrument = 0;
    float phase = 0.0f;     // voice only: synthetic wave phase, 0 to 1
    float phaseStep = 0.0f; // phase advance per output frame
    qint32 band = -1;       // sawtooth wavetable band 0 to 5
    QUuid id;
};

} // namespace NSampler
