// The render loop: the clock, the voices, the reverb and the limiter, one
// output frame at a time.
#include <QMutexLocker>
#include <algorithm>
#include <cmath>

#include "playback/sorvanelsampler.h"
#include "playback/wavetables.h"

namespace NSampler {

namespace {

// Reads one period with linear interpolation, then halves the value. Phase 0.5 falls at x =
// 22049.5, so it gives half the mean of entries 22049 and 22050.
float tableValue(const float *table, float phase)
{
    const float x = float(WaveTables::Length - 1) * phase;
    int i = int(x);
    const float f = x - float(i);
    if (i > WaveTables::Length - 1)
        i = WaveTables::Length - 1;
    // The table is one closed period, so the neighbour of its last entry is the first.
    const int j = i + 1 > WaveTables::Length - 1 ? 0 : i + 1;
    return ((1.0f - f) * table[i] + f * table[j]) * 0.5f;
}

} // namespace

// Fills the whole buffer even when the performance ends within it, so live voices and the reverb's
// tail go on sounding.
void SorvanelSampler::render(float *out, unsigned frames)
{
    renderFrames(out, frames, false);
}

// Stops after the frame in which the end is found and returns the number of frames written, that
// one included.
unsigned SorvanelSampler::renderToEnd(float *out, unsigned frames)
{
    return renderFrames(out, frames, true);
}

unsigned SorvanelSampler::renderFrames(float *out, unsigned frames, bool stopAtEnd)
{
    // Tested before the mutex is taken: while busy, the output is silence without waiting for the
    // lock, and neither the clock nor the voices move.
    if (busy.load()) {
        std::fill(out, out + 2 * size_t(frames), 0.0f);
        return frames;
    }
    bool finished = false;
    unsigned frame = 0;
    {
        QMutexLocker lock(&mutex);
        // One report per call, not per frame, which keeps the event queue short.
        if (playing.load() && backend)
            postPositionEvent();
        const float ratio = rateRatio.load();
        // Output frames per clock tick: at 44100 Hz a tick comes every 44.1 frames at speed 1 and
        // every 22.05 at speed 2.
        const float ticksEvery = samplesPerMs.load() / speed;
        // Block by block: the voices' dry mix of every frame, then the
        // reverb over the block, then the limiter frame by frame; each
        // frame comes out as it would alone.
        while (frame < frames && !(finished && stopAtEnd)) {
            float *block = out + 2 * size_t(frame);
            const unsigned end = std::min(frames, frame + unsigned(ReverbNetwork::BlockFrames));
            unsigned count = 0;
            while (frame + count < end && !(finished && stopAtEnd)) {
                float left = 0.0f;
                float right = 0.0f;
                advanceClock(ticksEvery, finished);
                mixVoices(ratio, left, right);
                block[2 * count] = left;
                block[2 * count + 1] = right;
                ++count;
            }
            // The reverb comes before the limiter, so what it adds to the mix is limited too.
            if (reverbEnabled.load(std::memory_order_relaxed))
                reverb.process(block, int(count));
            for (unsigned f = 0; f < count; ++f)
                limit(block[2 * f], block[2 * f + 1]);
            frame += count;
        }
    }
    // Emitted with the lock free: a receiver may call back.
    if (finished)
        emit statusChanged(Finished);
    return frame;
}

// Called once per frame, before the mix, so an event starting on this tick sounds in the same
// frame. While playback is paused, tickFrames stands still and no event starts.
inline void SorvanelSampler::advanceClock(float ticksEvery, bool &finished)
{
    const bool running = playing.load(std::memory_order_relaxed);
    if (tickFrames < ticksEvery) {
        if (running)
            tickFrames += 1.0f;
        return;
    }
    if (!running)
        return;
    // The remainder is carried over, not dropped: with 44.1 frames a tick, a count of 45 leaves
    // 0.9 for the next one. Ticks thus fall 44 or 45 frames apart and average 44.1; resetting to
    // zero would slow the tempo.
    tickFrames -= ticksEvery;
    // Both counts must be zero: after the last event the clock runs on until the last voice has
    // been freed, so releases are heard in full.
    if (unfinishedTracks == 0 && activeVoices == 0) {
        // The end of the performance: everything rewinds. No voice sounds;
        // the reverb's tail goes on in this frame as in the next.
        playing = false;
        finished = true;
        for (SamplerTrack &track : trackList) {
            track.nextEvent = 0;
            track.finished = false;
        }
        // Must agree with the flags cleared above, since the count is lowered once for each track
        // that becomes finished.
        unfinishedTracks = trackList.size();
        restartClock(0);
        return;
    }
    const quint32 now = clock.load(std::memory_order_relaxed);
    for (int index = 0; index < trackList.size(); ++index) {
        SamplerTrack &track = trackList[index];
        if (track.finished)
            continue;
        // Reached on the tick after the track's last event has started; an empty track finishes on
        // its first tick.
        if (track.nextEvent >= track.events.size()) {
            track.finished = true;
            --unfinishedTracks;
            continue;
        }
        // The loop starts all the notes of a chord on one tick. Testing for equality requires
        // events sorted by start and nextEvent never behind the clock: an event whose time has
        // passed would hold up the rest of its track.
        while (track.nextEvent < track.events.size() && track.events.at(track.nextEvent).start == now) {
            startEvent(index, track.events.at(track.nextEvent));
            ++track.nextEvent;
        }
    }
    clock = now + 1;
    tickFrames += 1.0f;
}

// An event without a sample, or one arriving while every voice is taken, is dropped; the caller
// moves past it either way.
inline void SorvanelSampler::startEvent(int track, const NSNote &event)
{
    if (!event.sample || activeVoices >= quint32(VoiceCount))
        return;
    // The check above ensures a free slot as long as activeVoices equals the number of flags set;
    // otherwise the search could return VoiceCount, one past the array.
    const int slot = int(std::find(voiceInUse, voiceInUse + VoiceCount, false) - voiceInUse);
    voiceInUse[slot] = true;
    ++activeVoices;
    NSNote &voice = voices[slot];
    // The slot gets its own copy, so its counters and position can change without touching the
    // track's event. They are reset after the copy, which overwrites the whole slot.
    voice = event;
    voice.attackCount = 0;
    voice.releaseCount = 0;
    voice.voiceState = 0;
    voice.position = double(event.sample->startFrame);
    voice.track = track;
}

// Adds one frame of each sounding voice to left and right. A voice goes through state 0 (attack),
// 1 (full level) and 2 (release), and is freed when its release or its sample runs out.
inline void SorvanelSampler::mixVoices(float ratio, float &left, float &right)
{
    const bool running = playing.load(std::memory_order_relaxed);
    const quint32 now = clock.load(std::memory_order_relaxed);
    const WaveTables &tables = WaveTables::shared();
    // The voices in use when the scan begins: one freed on the way must not
    // end the scan before the voices above it have sounded their frame.
    const quint32 inUse = activeVoices;
    quint32 seen = 0;
    for (int slot = 0; slot < VoiceCount && seen < inUse; ++slot) {
        if (!voiceInUse[slot])
            continue;
        ++seen;
        NSNote &voice = voices[slot];
        if (voice.live) {
            // liveFrames is lowered at the end of each mixed frame; a monitor voice ignores it and
            // is not released here.
            if (!voice.monitor && voice.liveFrames <= 0)
                voice.voiceState = 2;
        } else {
            // Track voices freeze while paused.
            if (!running)
                continue;
            if (now >= voice.end)
                voice.voiceState = 2;
        }
        const SampleRecord &sample = *voice.sample;
        float gain = 1.0f;
        if (voice.voiceState == 0) {
            // Attack and release are counted in frames at 44100 Hz, so dividing by ratio converts
            // them to output frames. At 48000 Hz an attack of 441 lasts 480 frames, and frame 240
            // has gain 240 / 441 * 0.91875 = 0.5.
            const int attack = sample.attack;
            if (attack == 0 || float(voice.attackCount) > float(attack) / ratio)
                voice.voiceState = 1;
            else
                gain = float(voice.attackCount) / float(attack) * ratio;
            ++voice.attackCount;
        } else if (voice.voiceState == 2) {
            int release = sample.release;
            // A voice's own release can only shorten the sample's; a negative value means it has
            // none.
            if (voice.releaseFrames >= 0 && voice.releaseFrames < release)
                release = voice.releaseFrames;
            if (float(voice.releaseCount) > float(release) / ratio) {
                freeVoice(slot);
                continue;
            }
            // With a release of 0 the gain stays 1 for one frame, avoiding a division by zero, and
            // the next frame frees the voice.
            if (release != 0)
                gain = 1.0f - float(voice.releaseCount) / float(release) * ratio;
            ++voice.releaseCount;
        }

        float valueL;
        float valueR;
        bool ended = false;
        if (voice.instrument == SineWave || voice.instrument == Sawtooth) {
            const float *table = voice.instrument == SineWave
                                     ? tables.sine.constData()
                                     : tables.saw[qBound(0, voice.band, 5)].constData();
            valueL = valueR = tableValue(table, voice.phase);
            // phaseStep is the part of a period covered in one frame at 44100 Hz; ratio adapts it
            // to the device, so the pitch stays the same.
            voice.phase += voice.phaseStep * ratio;
            if (voice.phase > 1.0f)
                voice.phase -= 1.0f;
        } else {
            const int channels = sample.channels();
            const int frameCount = sample.frameCount();
            const int p = int(voice.position);
            if (p >= frameCount) {
                freeVoice(slot);
                continue;
            }
            const float f = float(voice.position - double(p));
            const bool looping = sample.loopMode == 1 || sample.loopMode == 2;
            int next = p + 1;
            // The interpolation partner wraps just as the position does below: with a loop from
            // 100 to 300, frame 301 becomes 101 and position 300.5 becomes 100.5.
            if (looping && next > sample.loopEnd)
                next -= sample.loopEnd - sample.loopStart;
            const float *data = sample.data.constData();
            // Room for two channels, so a sample must be mono or stereo; a mono value goes to both
            // sides.
            float value[2];
            for (int c = 0; c < channels; ++c) {
                const float x0 = data[p * channels + c];
                // Past the last frame the partner is silence, so the sample's final value slides
                // towards zero.
                const float x1 = next >= frameCount ? 0.0f : data[next * channels + c];
                value[c] = (x1 - x0) * f + x0;
            }
            valueL = value[0];
            valueR = channels == 2 ? value[1] : value[0];
            voice.position += double(voice.pitchRatio * ratio);
            if (looping) {
                if (voice.position > double(sample.loopEnd))
                    voice.position -= double(sample.loopEnd - sample.loopStart);
            } else {
                // Only noted here, because this frame still has to be mixed; the voice is freed
                // after that. A negative endFrame sets no end but the data's own.
                ended = (sample.endFrame >= 0 && voice.position >= double(sample.endFrame)) ||
                        voice.position >= double(frameCount);
            }
        }

        if (voice.track < 0) {
            valueL *= gain * voice.loudness;
            valueR *= gain * voice.loudness;
        } else {
            // Volume and pan are read from the track for every frame, so a change also reaches
            // notes already sounding.
            const SamplerTrack &track = trackList.at(voice.track);
            // Pan 1 keeps the left side whole and silences the right, and 0.75 gives 0.75 and
            // 0.25. At exactly 0.5 both sides keep their full level.
            if (track.pan != 0.5f) {
                valueL *= track.pan;
                valueR *= 1.0f - track.pan;
            }
            valueL = voice.loudness * track.volume * (gain * valueL);
            valueR = voice.loudness * track.volume * (gain * valueR);
        }
        left += valueL * masterVolume;
        right += valueR * masterVolume;
        if (voice.live && !voice.monitor)
            --voice.liveFrames;
        if (ended)
            freeVoice(slot);
    }
}

// A peak above 1 is brought down to 1 at once, and the gain then climbs back over 512 frames
// however deep the cut. Peak 2 sets the gain to 0.5 and the step to 0.5 / 512. The gain outlives
// the call, so frames must pass through in order.
inline void SorvanelSampler::limit(float &left, float &right)
{
    const float peak = std::max(std::fabs(left), std::fabs(right));
    if (peak > 1.0f) {
        limiterGain = 1.0f / peak;
        limiterStep = (1.0f - limiterGain) * 0.001953125f;
    }
    if (limiterGain < 1.0f) {
        left *= limiterGain;
        right *= limiterGain;
        limiterGain += limiterStep;
    }
}

} // namespace NSampler
