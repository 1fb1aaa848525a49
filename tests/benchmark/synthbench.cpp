// The render loop, as multiples of real time on one core: 128 sounding
// voices with reverb, rendered in device buffers of 256 frames, a plain
// four-staff performance rendered one frame per call, and one or four
// staves rendered offline in blocks as the audio export pulls them. Run the
// Release build, one case per process (see the README):
//     build/release/tests/kuvo_synth_bench --benchmark_filter='voices128'
#include "benchmark/benchmarkmain.h"

#include <cmath>

#include "playback/sorvanelsampler.h"

using NSampler::NSNote;
using NSampler::SorvanelSampler;

namespace {

// Every sampled instrument plays a recorded sine at 220 Hz.
void loadRecordedSine(SorvanelSampler &sampler)
{
    SampleRecord sample;
    sample.frequency = 220.0f;
    sample.stereo = false;
    sample.release = 5000;
    // Looping over the second second, so that every voice lasts.
    sample.loopMode = 1;
    sample.loopStart = 44100;
    sample.loopEnd = 88198;
    sample.data.resize(88200);
    for (int i = 0; i < sample.data.size(); ++i)
        sample.data[i] = float(0.3 * std::sin(2.0 * M_PI * 220.0 * i / 44100.0));
    sampler.setSampleLoader([sample](int instrument) {
        if (instrument == NSampler::SineWave || instrument == NSampler::Sawtooth)
            return SorvanelSampler::builtInSamples(instrument);
        return QVector<SampleRecord>{sample};
    });
}

NSNote event(quint32 start, quint32 end, float frequency)
{
    NSNote note;
    note.start = start;
    note.end = end;
    note.frequency = frequency;
    note.loudness = 0.1f;
    return note;
}

void realTime(benchmark::State &state, double audioSeconds)
{
    state.counters["x_real_time"] =
        benchmark::Counter(audioSeconds, benchmark::Counter::kIsIterationInvariantRate);
}

// 128 voices sounding at once, a third each sine, sawtooth and sample,
// through the reverb, for ten seconds.
void voices128(benchmark::State &state)
{
    SorvanelSampler sampler(true);
    loadRecordedSine(sampler);
    const int instruments[] = {NSampler::SineWave, NSampler::Sawtooth, NSampler::Ney};
    for (int track = 0; track < 3; ++track) {
        QVector<NSNote> events;
        for (int i = track; i < SorvanelSampler::VoiceCount; i += 3)
            events.append(event(0, 20000, 110.0f * std::pow(2.0f, float(i) / 53.0f)));
        sampler.addTrack(instruments[track], events);
    }
    QVector<float> buffer(2 * 256);
    const int buffers = 10 * 44100 / 256;
    for (auto _ : state) {
        state.PauseTiming();
        sampler.stop(false);
        sampler.play();
        state.ResumeTiming();
        for (int i = 0; i < buffers; ++i)
            sampler.render(buffer.data(), 256);
    }
    if (sampler.activeVoiceCount() < 100)
        state.SkipWithError("the voices did not all sound");
    realTime(state, buffers * 256 / 44100.0);
}

// Staves of eighth notes at 120 beats a minute for a minute, sample
// instruments, reverb on.
void addStaves(SorvanelSampler &sampler, int staves)
{
    loadRecordedSine(sampler);
    const int instruments[] = {NSampler::Kanun, NSampler::Ney, NSampler::Ud, NSampler::Piano};
    for (int staff = 0; staff < staves; ++staff) {
        QVector<NSNote> events;
        for (quint32 start = 0; start < 60000; start += 250)
            events.append(event(start, start + 240,
                                196.0f * std::pow(2.0f, float((start / 250 + staff * 5) % 24) / 24.0f)));
        sampler.addTrack(instruments[staff % 4], events);
    }
}

// Four staves rendered one frame per call.
void fourStaves(benchmark::State &state)
{
    SorvanelSampler sampler(true);
    addStaves(sampler, 4);
    const int frames = 60 * 44100;
    float frame[2];
    for (auto _ : state) {
        state.PauseTiming();
        sampler.stop(false);
        sampler.play();
        state.ResumeTiming();
        for (int i = 0; i < frames; ++i)
            sampler.render(frame, 1);
    }
    realTime(state, 60.0);
}

// One or four staves rendered offline as the audio export pulls them, in
// blocks of 512 frames up to the end of the performance.
void offline(benchmark::State &state)
{
    SorvanelSampler sampler(true);
    addStaves(sampler, int(state.range(0)));
    QVector<float> block(2 * 512);
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        sampler.stop(false);
        sampler.play();
        state.ResumeTiming();
        quint64 frames = 0;
        while (sampler.isPlaying())
            frames += sampler.renderToEnd(block.data(), 512);
        seconds = double(frames) / 44100.0;
    }
    realTime(state, seconds);
}

} // namespace

BENCHMARK(voices128)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(fourStaves)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(offline)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(3);

KUVO_BENCHMARK_MAIN()
