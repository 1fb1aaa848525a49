// Opening a score as a user waits for it: the file read into the score
// window, laid out, and every deferred event the layout leaves (the line
// events, the bar and page numbers, the lines placed on their pages) run
// until the event loop is idle; then the window closed. A one-staff score of
// six-chord bars, an accidental of every set in turn on the chords. Per bar,
// to compare 500 bars with 5,000; run each size in its own process:
//     build/release/tests/kuvo_opening_bench --benchmark_filter='openScore/5000/'
// buildInScene times the same score built in the window's scene without a
// file, split into building, layout and the deferred events.
#include "benchmark/benchmarkmain.h"

#include <QAbstractEventDispatcher>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsView>
#include <QPointer>
#include <QScopedPointer>
#include <QThread>

#include "common/recordingreporter.h"
#include "common/scoregenerator.h"
#include "common/windowservices.h"
#include "fileformat/scorecontainer.h"
#include "kit/messagereporter.h"
#include "mainwindow/sorvanelmain.h"
#include "score/items/nbar.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/ngesturalscene.h"
#include "score/npaper.h"

using namespace NObjects;

namespace {

// A score of bars of six quarter notes walking the staff, each with the
// next accidental of the score's list (every built-in set), in one line as
// a reader builds it. The caller owns it.
NPaper *sixChordScore(int bars)
{
    ScoreGenerator::Options options;
    options.bars = bars;
    options.empty = true;
    NPaper *paper = ScoreGenerator::generate(options);
    const QVector<AccidentalSymbol> symbols = paper->accidentals;
    int next = 0;
    for (NLineSlot *column : paper->lines.first()->lineSlots) {
        column->setBaseTimeSig(QStringLiteral("6"), QStringLiteral("4"));
        for (int k = 0; k < 6; ++k) {
            const QUuid accidental = symbols.isEmpty() ? QUuid() : symbols.at(next++ % symbols.size()).id;
            ScoreGenerator::addChord(column->bars.first(), 0, 4, {(k * 3) % 9}, accidental);
        }
    }
    return paper;
}

bool writeScore(const QString &path, int bars)
{
    QScopedPointer<NPaper> paper(sixChordScore(bars));
    const QByteArray bytes = ScoreContainer::pack(paper->toXml(nullptr));
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The same score built in the window's own scene (no index, a view
// attached) without a file: from building to the deferred events drained.
void buildInScene(benchmark::State &state)
{
    const int bars = int(state.range(0));
    for (auto _ : state) {
        NGesturalScene scene;
        QGraphicsView view(&scene);
        scene.setItemIndexMethod(QGraphicsScene::NoIndex);
        QElapsedTimer timer;
        timer.start();
        const double cpuStart = threadCpuMs();
        NPaper *paper = sixChordScore(bars);
        scene.addItem(paper);
        scene.setPaper(paper);
        const qint64 built = timer.nsecsElapsed();
        const double cpuBuilt = threadCpuMs();
        paper->reflowAll(true);
        const qint64 laidOut = timer.nsecsElapsed();
        const double cpuLaidOut = threadCpuMs();
        settle();
        state.counters["build_cpu_ms"] = cpuBuilt - cpuStart;
        state.counters["layout_cpu_ms"] = cpuLaidOut - cpuBuilt;
        state.counters["events_cpu_ms"] = threadCpuMs() - cpuLaidOut;
        const qint64 settled = timer.nsecsElapsed();
        state.SetIterationTime(double(settled) * 1e-9);
        state.counters["ms_per_bar"] = double(settled) * 1e-6 / bars;
        state.counters["cpu_ms_per_bar"] = (threadCpuMs() - cpuStart) / bars;
        state.counters["build_ms"] = double(built) * 1e-6;
        state.counters["layout_ms"] = double(laidOut - built) * 1e-6;
        state.counters["events_ms"] = double(settled - laidOut) * 1e-6;
        state.counters["lines"] = paper->lines.size();
        scene.dropPaper();
        settle();
        view.setScene(nullptr);
    }
}

void openScore(benchmark::State &state)
{
    const int bars = int(state.range(0));
    MessageReporter::install(RecordingReporter::instance());
    WindowServices services;
    services.keeper.firstWindowPending = false;
    const QString path = services.folder.filePath(QStringLiteral("opening.kuvo"));
    if (!writeScore(path, bars)) {
        state.SkipWithError("cannot write the score");
        return;
    }
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const double cpuStart = threadCpuMs();
        QPointer<SorvanelMain> window = SorvanelMain::openWindow(path);
        settle();
        const qint64 opened = timer.nsecsElapsed();
        if (!window || !window->document) {
            const QString refusal = RecordingReporter::instance()->texts().join(QLatin1Char(' '));
            state.SkipWithError(qPrintable(QStringLiteral("the score did not open: ") + refusal));
            return;
        }
        state.SetIterationTime(double(opened) * 1e-9);
        state.counters["ms_per_bar"] = double(opened) * 1e-6 / bars;
        state.counters["cpu_ms_per_bar"] = (threadCpuMs() - cpuStart) / bars;
        state.counters["lines"] = window->document->lines.size();
        timer.restart();
        window->setWindowModified(false);
        delete window;
        settle();
        state.counters["close_ms_per_bar"] = double(timer.nsecsElapsed()) * 1e-6 / bars;
    }
}

} // namespace

BENCHMARK(openScore)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(5000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

BENCHMARK(buildInScene)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(5000)
    ->Arg(20000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

KUVO_BENCHMARK_MAIN()
