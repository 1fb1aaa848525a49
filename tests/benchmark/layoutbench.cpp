// Layout timings on generated scores, as a user waits for them: a full
// layout of every line with the deferred events it leaves, an edit in the
// middle of the score until the event loop is idle, and closing a score.
// Peak memory is reported per chord, so run each size in its own process
// (the figures then do not depend on what ran before):
//     build/rel/tests/kuvo_layout_bench --benchmark_filter='fullLayout/500/4/0/'
#include "benchmark/benchmarkmain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QScopedPointer>

#include "common/layoutdump.h"
#include "common/scoregenerator.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/ngesturalscene.h"
#include "score/npaper.h"

using namespace NObjects;

namespace {

NPaper *generated(int bars, int staves, bool spanners = false, int sixteenthsPerBar = 0)
{
    ScoreGenerator::Options options;
    options.bars = bars;
    options.staves = staves;
    options.piano = staves == 2;
    options.secondVoice = true;
    options.spanners = spanners;
    options.sixteenthsPerBar = sixteenthsPerBar;
    return ScoreGenerator::generate(options);
}

// The window's scene keeps no index of its items and has its view attached
// (a scene without a view also maps every geometry change to the scene for
// its change signal): every timing uses such a scene, so that the figures
// are what the window does.
struct WindowScene
{
    NGesturalScene scene;
    QGraphicsView view;
    WindowScene() : view(&scene) { scene.setItemIndexMethod(QGraphicsScene::NoIndex); }
    ~WindowScene() { view.setScene(nullptr); }
};

// Runs the deferred events until none is left, as the event loop does
// before it waits again: events posted while handling are handled too,
// and so are deferred deletions (outside an event loop, sending the posted
// events leaves those).
void settle()
{
    for (int i = 0; i < 8; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

int chordCount(const NPaper *paper)
{
    int count = 0;
    for (NLine *line : paper->lines)
        for (NLineSlot *column : qAsConst(line->lineSlots))
            for (NBar *bar : qAsConst(column->bars))
                for (const QList<NBarSlot *> &voice : qAsConst(bar->voices))
                    count += voice.size();
    return count;
}

// The process's peak resident memory in kB (the whole process: Qt, fonts
// and the glyph cache included), or with `now` what it holds now.
double peakMemoryKb(bool now = false)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray key = now ? "VmRSS:" : "VmHWM:";
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(6).trimmed().split(' ').first().toDouble();
    return 0;
}

void memoryPerChord(benchmark::State &state, const NPaper *paper)
{
    const double peak = peakMemoryKb();
    state.counters["peak_MB"] = peak / 1024.0;
    state.counters["kB_per_chord"] = peak / qMax(1, chordCount(paper));
}

void perBar(benchmark::State &state, int bars)
{
    state.counters["ms_per_bar"] = benchmark::Counter(
        double(bars) / 1000.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// With KUVO_BENCH_LAYOUT_DUMP naming a file, the laid-out score's layout
// dump is written there (after the timing), so that a change meant to be
// only faster can be checked on large scores against the one before it.
void writeLayoutDump(const NPaper *paper)
{
    const QString path = qEnvironmentVariable("KUVO_BENCH_LAYOUT_DUMP");
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("Cannot write the layout dump %s", qPrintable(path));
    file.write(LayoutDump::dump(paper).toUtf8());
}

// Every line laid out from one long line, as after an import, and the
// deferred events the layout leaves; with the third argument set, beamed
// first as the text importers do. layout_ms is the layout alone, and
// layout_cpu_ms_per_bar its CPU time (beaming included) a bar.
void fullLayout(benchmark::State &state)
{
    const int bars = int(state.range(0));
    const int staves = int(state.range(1));
    const bool beamed = state.range(2) != 0;
    for (auto _ : state) {
        WindowScene window;
        NPaper *paper = generated(bars, staves);
        window.scene.addItem(paper);
        int linePasses = 0;
        QObject::connect(paper, &NPaper::linesReflown, [&linePasses]() { ++linePasses; });
        QElapsedTimer timer;
        timer.start();
        const double cpuStart = threadCpuMs();
        if (beamed) {
            paper->autobeamAllSlots();
            paper->undoStack.clear();
            state.counters["beaming_ms"] = double(timer.nsecsElapsed()) * 1e-6;
        }
        paper->reflowAll(true);
        state.counters["layout_ms"] = double(timer.nsecsElapsed()) * 1e-6;
        state.counters["layout_cpu_ms_per_bar"] = (threadCpuMs() - cpuStart) / bars;
        settle();
        state.SetIterationTime(double(timer.nsecsElapsed()) * 1e-9);
        state.counters["lines"] = paper->lines.size();
        state.counters["line_passes"] = linePasses;
        memoryPerChord(state, paper);
        writeLayoutDump(paper);
    }
    perBar(state, bars);
}

// Puts the score in a scene like the window's and times its full layout
// with the deferred events it leaves; the scene owns the score.
NPaper *timedSettledLayout(benchmark::State &state, WindowScene &window, NPaper *paper)
{
    window.scene.addItem(paper);
    QElapsedTimer timer;
    timer.start();
    paper->reflowAll(true);
    settle();
    state.SetIterationTime(double(timer.nsecsElapsed()) * 1e-9);
    state.counters["lines"] = paper->lines.size();
    return paper;
}

// A makam-sized score: long cycles of sixteenths on one staff, laid out
// with its deferred events (arguments: bars, sixteenths per bar).
void makamLayout(benchmark::State &state)
{
    const int bars = int(state.range(0));
    for (auto _ : state) {
        WindowScene window;
        NPaper *paper = timedSettledLayout(state, window, generated(bars, 1, false, int(state.range(1))));
        state.counters["chords"] = chordCount(paper);
        writeLayoutDump(paper);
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
        WindowScene window;
        timedSettledLayout(state, window, generated(bars, staves, state.range(2) != 0));
    }
    perBar(state, bars);
}

// Closing a laid-out score: the window's way of dropping its document (its
// scene, with its view still attached, lets the document go) and the
// events it leaves. The score has settled first, as on screen before a
// user closes it; beamed first when asked, as the text importers leave it.
void timeClosing(benchmark::State &state, NPaper *paper, bool beamed)
{
    WindowScene window;
    NGesturalScene &scene = window.scene;
    scene.addItem(paper);
    scene.setPaper(paper);
    if (beamed) {
        paper->autobeamAllSlots();
        paper->undoStack.clear();
    }
    paper->reflowAll(true);
    settle();
    QElapsedTimer timer;
    timer.start();
    scene.dropPaper();
    settle();
    state.SetIterationTime(double(timer.nsecsElapsed()) * 1e-9);
}

// Closing a score of the given bars and staves, without and with spanners
// and lyrics on every bar.
void closeScore(benchmark::State &state)
{
    const int bars = int(state.range(0));
    for (auto _ : state)
        timeClosing(state, generated(bars, int(state.range(1)), state.range(2) != 0), false);
    perBar(state, bars);
}

// Closing a beamed score of the given bars and staves.
void closeBeamedScore(benchmark::State &state)
{
    const int bars = int(state.range(0));
    for (auto _ : state)
        timeClosing(state, generated(bars, int(state.range(1))), true);
    perBar(state, bars);
}

// Closing a score still in the one line a reader builds it in, before its
// layout (a window closed while it opens): one line of every column.
void closeOneLine(benchmark::State &state)
{
    const int bars = int(state.range(0));
    for (auto _ : state) {
        WindowScene window;
        NPaper *paper = generated(bars, 1);
        window.scene.addItem(paper);
        window.scene.setPaper(paper);
        settle();
        QElapsedTimer timer;
        timer.start();
        window.scene.dropPaper();
        settle();
        state.SetIterationTime(double(timer.nsecsElapsed()) * 1e-9);
    }
    perBar(state, bars);
}

// A note added in a line in the middle of a laid-out score, and the layout
// that the edit asks for, until the event loop is idle; the third argument
// adds the spanners. line_ms is the line's re-layout alone.
void editOneLine(benchmark::State &state)
{
    const int bars = int(state.range(0));
    const int staves = int(state.range(1));
    WindowScene window;
    NPaper *paper = generated(bars, staves, state.range(2) != 0);
    window.scene.addItem(paper);
    paper->reflowAll(true);
    settle();
    NLine *line = paper->lines.at(paper->lines.size() / 2);
    NBarSlot *chord = line->lineSlots.first()->bars.first()->voices.first().first();
    int level = 20;
    double lineTime = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        chord->addNote(level, QUuid());
        chord->removeNote(level);
        paper->reflowAll(false);
        lineTime += double(timer.nsecsElapsed()) * 1e-6;
        settle();
        state.SetIterationTime(double(timer.nsecsElapsed()) * 1e-9);
        level = level == 20 ? 21 : 20;
    }
    state.counters["columns_in_line"] = line->lineSlots.size();
    state.counters["line_ms"] = lineTime / double(state.iterations());
}

// The window's layout as a reader leaves it: a score of one staff built in
// one line, put in a score scene and laid out with its deferred events,
// then closed. The second argument chooses the scene: 0 as the window
// keeps it (no index, a view attached), 1 as a score scene is made (Qt's
// own index, no view). Per bar, the layout and closing times are each
// size's own, to compare 500 bars with 5,000; memory is per chord.
void sceneLayout(benchmark::State &state)
{
    const int bars = int(state.range(0));
    const bool asMade = state.range(1) != 0;
    for (auto _ : state) {
        QScopedPointer<WindowScene> window(asMade ? nullptr : new WindowScene);
        QScopedPointer<NGesturalScene> made(asMade ? new NGesturalScene : nullptr);
        NGesturalScene &scene = asMade ? *made : window->scene;
        NPaper *paper = generated(bars, 1);
        scene.addItem(paper);
        scene.setPaper(paper);
        QElapsedTimer timer;
        timer.start();
        const double cpuStart = threadCpuMs();
        paper->reflowAll(true);
        settle();
        const double cpuLaidOut = threadCpuMs();
        const qint64 laidOut = timer.nsecsElapsed();
        state.counters["layout_ms_per_bar"] = double(laidOut) * 1e-6 / bars;
        state.counters["layout_cpu_ms_per_bar"] = (cpuLaidOut - cpuStart) / bars;
        state.counters["lines"] = paper->lines.size();
        state.counters["chords"] = chordCount(paper);
        memoryPerChord(state, paper);
        state.counters["held_MB"] = peakMemoryKb(true) / 1024.0;
        writeLayoutDump(paper);
        timer.restart();
        const double cpuClosing = threadCpuMs();
        scene.dropPaper();
        settle();
        state.counters["close_ms_per_bar"] = double(timer.nsecsElapsed()) * 1e-6 / bars;
        state.counters["close_cpu_ms_per_bar"] = (threadCpuMs() - cpuClosing) / bars;
        state.SetIterationTime(double(laidOut) * 1e-9);
    }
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
BENCHMARK(sceneLayout)
    ->ArgsProduct({{500, 5000}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(makamLayout)->Args({67, 36})->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(closeOneLine)->Arg(500)->Arg(5000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(closeScore)
    ->ArgsProduct({{50, 500, 5000}, {1, 4}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(closeBeamedScore)
    ->ArgsProduct({{50, 500, 5000}, {1, 4}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(editOneLine)->Apply(sizes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

KUVO_BENCHMARK_MAIN()
