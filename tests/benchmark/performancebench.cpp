// Building the performance of a generated score (every staff with slurs,
// letters, hairpins and accidentals), and writing it as a MIDI file, as
// multiples of the performance's own length. Run the Release build, one
// size per process:
//   build/release/tests/kuvo_performance_bench --benchmark_filter='build/500/4$'
#include <QMultiMap>
#include <QScopedPointer>
#include <QTemporaryDir>
#include <cmath>

#include "benchmark/benchmarkmain.h"
#include "common/scoregenerator.h"
#include "midi/midifilewriter.h"
#include "playback/audioexporter.h"
#include "playback/samplertrack.h"
#include "playback/wavetables.h"
#include "score/npaper.h"

using namespace NObjects;

namespace {

NPaper *score(int bars, int staves)
{
    ScoreGenerator::Options options;
    options.bars = bars;
    options.staves = staves;
    options.spanners = true;
    options.secondVoice = true;
    NPaper *paper = ScoreGenerator::generate(options);
    // Spanners take their chords in their deferred rebuild.
    QCoreApplication::processEvents();
    return paper;
}

struct Built
{
    QVector<SamplerTrack> tracks;
    QMap<int, float> tempi;
};

Built build(NPaper *paper, bool forPlayback, bool forMidi)
{
    QMultiMap<int, QGraphicsItem *> follow;
    QMap<int, QPair<int, int>> signatures, beats;
    Built built;
    built.tracks =
        paper->buildPerformance(false, forPlayback, forMidi, follow, built.tempi, signatures, beats, true);
    return built;
}

// The end of the last event, in seconds.
double lengthOf(const QVector<SamplerTrack> &tracks)
{
    quint32 end = 0;
    for (const SamplerTrack &track : tracks)
        for (const NSampler::NSNote &event : track.events)
            end = std::max(end, event.end);
    return end / 1000.0;
}

void buildPerformance(benchmark::State &state)
{
    QScopedPointer<NPaper> paper(score(int(state.range(0)), int(state.range(1))));
    double seconds = 0;
    for (auto _ : state) {
        const Built built = build(paper.data(), true, false);
        seconds = lengthOf(built.tracks);
        benchmark::DoNotOptimize(built.tracks.data());
    }
    state.counters["performance_s"] = seconds;
    state.counters["x_real_time"] =
        benchmark::Counter(seconds * double(state.iterations()), benchmark::Counter::kIsRate);
}

void writeMidi(benchmark::State &state)
{
    QScopedPointer<NPaper> paper(score(int(state.range(0)), int(state.range(1))));
    const Built built = build(paper.data(), false, true);
    const QMap<int, float> keys = buildMidiKeyFrequencies();
    for (auto _ : state) {
        const QByteArray file = writeMidiFile(keys, built.tracks, built.tempi, SharedMultiChannel, 200.0f, 1);
        benchmark::DoNotOptimize(file.data());
    }
    state.counters["bytes"] =
        double(writeMidiFile(keys, built.tracks, built.tempi, SharedMultiChannel, 200.0f, 1).size());
}

// What an audio export does: the performance built and rendered offline
// through a private synthesizer with reverb into a WAV file; every sampled
// instrument plays a recorded sine.
void exportAudio(benchmark::State &state)
{
    QScopedPointer<NPaper> paper(score(int(state.range(0)), int(state.range(1))));
    SampleRecord sine;
    sine.frequency = 220.0f;
    sine.stereo = false;
    sine.release = 5000;
    sine.loopMode = 1;
    sine.loopStart = 44100;
    sine.loopEnd = 88198;
    sine.data.resize(88200);
    for (int i = 0; i < sine.data.size(); ++i)
        sine.data[i] = float(0.3 * std::sin(2.0 * M_PI * 220.0 * i / 44100.0));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.wav"));
    // The program builds the synthesizer's wave tables when it starts (for
    // its shared synthesizer): an export finds them built.
    WaveTables::shared();
    double seconds = 0;
    for (auto _ : state) {
        const Built built = build(paper.data(), false, false);
        AudioExporter exporter(built.tracks, path, AudioExporter::Format::Wav, nullptr, 0.7f);
        exporter.setSampleLoader([sine](int instrument) {
            if (instrument == NSampler::SineWave || instrument == NSampler::Sawtooth)
                return NSampler::SorvanelSampler::builtInSamples(instrument);
            return QVector<SampleRecord>{sine};
        });
        exporter.exportFile();
        if (exporter.outcome() != AudioExporter::Written)
            state.SkipWithError("the export failed");
        seconds = exporter.writtenSeconds();
    }
    state.counters["audio_s"] = seconds;
    state.counters["x_real_time"] =
        benchmark::Counter(seconds * double(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(exportAudio)
    ->Name("audio")
    ->Args({50, 1})
    ->Args({500, 1})
    ->Args({50, 4})
    ->Args({500, 4})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(buildPerformance)->Name("build")->Args({50, 4})->Args({500, 4})->Unit(benchmark::kMillisecond);
BENCHMARK(writeMidi)->Name("midi")->Args({50, 4})->Args({500, 4})->Unit(benchmark::kMillisecond);

KUVO_BENCHMARK_MAIN()
