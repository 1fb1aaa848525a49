// Layout timings on generated scores: a full layout of every line, and the
// layout of one line after an edit in the middle of the score. Run the
// Release build: build/release/tests/kuvo_layout_bench.
#include "benchmark/benchmarkmain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsScene>
#include <QScopedPointer>

#include "common/scoregenerator.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/npaper.h"

using namespace NObjects;

namespace {

NPaper *generated(int bars, int staves, bool spanners = false)
{
    ScoreGenerator::Options options;
    options.bars = bars;
    options.staves = staves;
    options.piano = staves == 2;
    options.secondVoice = true;
    options.spanners = spanners;
    return ScoreGenerator::generate(options);
}

void perBar(benchmark::State &state, int bars)
{
    state.counters["ms_per_bar"] = benchmark::Counter(
        double(bars) / 1000.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Every line laid out from one long line, as after an import; with the
// third argument set, beamed first as the text importers do.
void fullLayout(benchmark::State &state)
{
    const int bars = int(state.range(0));
    const int staves = int(state.range(1));
    const bool beamed = state.range(2) != 0;
    for (auto _ : state) {
        QGraphicsScene scene;
        NPaper *paper = generated(bars, staves);
        scene.addItem(paper);
        int linePasses = 0;
        QObject::connect(paper, &NPaper::linesReflown, [&linePasses]() { ++linePasses; });
        QElapsedTimer timer;
        timer.start();
        if (beamed) {
            paper->autobeamAllSlots();
            paper->undoStack.clear();
            state.counters["beaming_ms"] = double(timer.nsecsElapsed()) * 1e-6;
        }
        paper->reflowAll(true);
        state.SetIterationTime(double(timer.nsecsElapsed()) * 1e-9);
        state.counters["lines"] = paper->lines.size();
        state.counters["line_passes"] = linePasses;
    }
    perBar(state, bars);
}

// A full layout and the deferred work it leaves, without and with a slur,
// a letter, a hairpin and lyrics on every bar of the first staff and a
// triplet in every fourth bar (the third argument).
void fullLayoutSettled(benchmark::State &state)
{
    const int bars = int(state.range(0));
    const int staves = int(state.range(1));
    for (auto _ : state) {
        QGraphicsScene scene;
        NPaper *paper = generated(bars, staves, state.range(2) != 0);
        scene.addItem(paper);
        QElapsedTimer timer;
        timer.start();
        paper->reflowAll(true);
        QCoreApplication::processEvents();
        state.SetIterationTime(double(timer.nsecsElapsed()) * 1e-9);
        state.counters["lines"] = paper->lines.size();
    }
    perBar(state, bars);
}

// Closing a laid-out score, without and with spanners and lyrics on every
// bar: deleting the document and the events it leaves. The score has
// settled first, as on screen before a user closes it.
void closeScore(benchmark::State &state)
{
    const int bars = int(state.range(0));
    for (auto _ : state) {
        auto *scene = new QGraphicsScene;
        NPaper *paper = generated(bars, 1, state.range(1) != 0);
        scene->addItem(paper);
        paper->reflowAll(true);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        delete scene;
        QCoreApplication::processEvents();
        state.SetIterationTime(double(timer.nsecsElapsed()) * 1e-9);
    }
    perBar(state, bars);
}

// A note added in a line in the middle of a laid-out score, and the layout
// that the edit asks for; the third argument adds the spanners.
void editOneLine(benchmark::State &state)
{
    const int bars = int(state.range(0));
    const int staves = int(state.range(1));
    QGraphicsScene scene;
    NPaper *paper = generated(bars, staves, state.range(2) != 0);
    scene.addItem(paper);
    paper->reflowAll(true);
    QCoreApplication::processEvents();
    NLine *line = paper->lines.at(paper->lines.size() / 2);
    NBarSlot *chord = line->lineSlots.first()->bars.first()->voices.first().first();
    int level = 20;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        chord->addNote(level, QUuid());
        chord->removeNote(level);
        paper->reflowAll(false);
        state.SetIterationTime(double(timer.nsecsElapsed()) * 1e-9);
        QCoreApplication::processEvents();
        level = level == 20 ? 21 : 20;
    }
    state.counters["columns_in_line"] = line->lineSlots.size();
}

void sizes(benchmark::internal::Benchmark *b)
{
    for (int bars : {50, 500, 5000})
        for (int staves : {1, 4, 8})
            for (int spanners : {0, 1})
                b->Args({bars, staves, spanners});
}

void settledSizes(benchmark::internal::Benchmark *b)
{
    for (int bars : {50, 500, 5000})
        for (int staves : {1, 4})
            for (int spanners : {0, 1})
                b->Args({bars, staves, spanners});
}

void fullSizes(benchmark::internal::Benchmark *b)
{
    for (int bars : {50, 500, 5000})
        for (int staves : {1, 4, 8})
            for (int beamed : {0, 1})
                b->Args({bars, staves, beamed});
}

} // namespace

BENCHMARK(fullLayout)->Apply(fullSizes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(fullLayoutSettled)
    ->Apply(settledSizes)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(closeScore)
    ->ArgsProduct({{50, 500, 5000}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(editOneLine)->Apply(sizes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

KUVO_BENCHMARK_MAIN()
