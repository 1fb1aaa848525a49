// MusicXML and SymbTr export of generated scores, time per bar. One size
// per process: pass --benchmark_filter to pick it.
#include <QElapsedTimer>

#include "benchmark/benchmarkmain.h"
#include "common/scoregenerator.h"
#include "interchange/mxmlconverter_class.h"
#include "score/npaper.h"

using NObjects::NPaper;

namespace {

// The caller owns the returned paper; both benchmarks hold it in a scoped pointer and build it
// before their loop, so generation is not timed.
NPaper *score(int bars, int staves)
{
    ScoreGenerator::Options options;
    options.bars = bars;
    options.staves = staves;
    options.spanners = true;
    options.secondVoice = true;
    return ScoreGenerator::generate(options);
}

// Walks only the first entry of the snapshot's lines, so the score must have at least one.
int noteCount(NPaper *paper)
{
    const ScoreSnapshot snapshot = paper->exportSnapshot();
    int notes = 0;
    for (const SnapBarGroupRecord &group : snapshot.lines.first())
        for (const SnapBarRecord &bar : group.bars)
            for (const SnapVoiceRecord &voice : bar.voices)
                for (const SnapChordRecord &chord : voice.chords)
                    notes += qMax(1, chord.notes.size());
    return notes;
}

void musicXml(benchmark::State &state)
{
    const int bars = int(state.range(0));
    const int staves = int(state.range(1));
    QScopedPointer<NPaper> paper(score(bars, staves));
    state.counters["notes"] = noteCount(paper.data());
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // The snapshot is taken anew in each pass, inside the timed span, so the figure covers it
        // as well as the writing of the text.
        const QString text = NObjects::mxmlConverter_class::exportText(paper->exportSnapshot());
        benchmark::DoNotOptimize(text.size());
        const qint64 elapsed = timer.nsecsElapsed();
        state.SetIterationTime(double(elapsed) * 1e-9);
        // Nanoseconds to microseconds, then per bar: 50 ms over 500 bars gives 100. Each pass
        // overwrites the counter, so the last one's value is reported, not a mean.
        state.counters["us_per_bar"] = double(elapsed) * 1e-3 / bars;
    }
}

void symbTr(benchmark::State &state)
{
    const int bars = int(state.range(0));
    const int staves = int(state.range(1));
    QScopedPointer<NPaper> paper(score(bars, staves));
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        bool incompatible = false;
        const QStringList rows = paper->exportSymbTr(&incompatible);
        benchmark::DoNotOptimize(rows.size());
        const qint64 elapsed = timer.nsecsElapsed();
        state.SetIterationTime(double(elapsed) * 1e-9);
        state.counters["us_per_bar"] = double(elapsed) * 1e-3 / bars;
    }
}

} // namespace

// Arguments are bars, then staves. Without UseManualTime the times set in the loop would not be
// used.
BENCHMARK(musicXml)->Args({500, 4})->Args({100, 4})->Args({250, 1})->UseManualTime()->Unit(
    benchmark::kMillisecond);
BENCHMARK(symbTr)->Args({500, 4})->Args({100, 4})->UseManualTime()->Unit(benchmark::kMillisecond);

KUVO_BENCHMARK_MAIN();
