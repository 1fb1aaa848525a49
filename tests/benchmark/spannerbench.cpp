// One spanner over a whole score against the same score without it, opened
// through the score window as a user opens it: the reading, the layout,
// every deferred event and a paint. One staff of quarter notes in 4/4; the
// spanner (a slur, a tuplet or a crescendo hairpin) runs from the first
// chord to the last. Each score is written by a process of its own first,
// and each opening should run in a process of its own too:
//     build/release/tests/kuvo_spanner_bench --benchmark_filter='open/1/10000/'
// The second argument is the bars, the first the spanner: 0 none, 1 slur,
// 2 tuplet, 3 hairpin, 4 ten slurs over the same chords. The CPU time of
// the opening thread is printed beside the wall time, since the machine may
// be shared.
#include "benchmark/benchmarkmain.h"
#include "benchmark/openingskips.h"
#include "benchmark/windowopening.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QPointer>
#include <QTemporaryDir>
#include <cstdio>

#include "common/recordingreporter.h"
#include "common/scoregenerator.h"
#include "common/windowservices.h"
#include "fileformat/scorecontainer.h"
#include "kit/messagereporter.h"
#include "mainwindow/sorvanelmain.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/ndynamic.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/items/nslur.h"
#include "score/items/ntuplet.h"
#include "score/npaper.h"

using namespace NObjects;

namespace {

const char *const spannerNames[] = {"none", "slur", "tuplet", "hairpin", "ten slurs"};
constexpr int tenSlurs = 4;

// The score as the program saves it, with the spanner over every chord.
bool writeScore(int spanner, int bars, const QString &path)
{
    ScoreGenerator::Options options;
    options.bars = bars;
    options.quarters = true;
    options.commonTime = true;
    QGraphicsScene scene;
    NPaper *paper = ScoreGenerator::generate(options);
    scene.addItem(paper);
    const QList<NLineSlot *> &columns = paper->lines.first()->lineSlots;
    NBarSlot *first = columns.first()->bars.first()->voices.at(0).first();
    NBarSlot *last = columns.last()->bars.first()->voices.at(0).last();
    QList<NSpanner *> made;
    if (spanner == 1 || spanner == tenSlurs) {
        for (int i = spanner == tenSlurs ? 10 : 1; i > 0; --i)
            made.append(new NSlur(paper, paper));
    } else if (spanner == 2) {
        made.append(new NTuplet(paper, paper));
    } else if (spanner == 3) {
        auto *hairpin = new NDynamic(paper, paper);
        hairpin->setDynamicType(CrescendoHairpin);
        made.append(hairpin);
    }
    for (NSpanner *each : made) {
        each->setSlots(first, last);
        // The writer finds the spanner on the chords it attached to.
        each->requestRebuild(UpdateImmediate);
    }
    paper->undoStack.clear();
    const QByteArray bytes = ScoreContainer::pack(paper->toXml(nullptr));
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

void open(benchmark::State &state)
{
    const int spanner = int(state.range(0));
    const int bars = int(state.range(1));
    state.SetLabel(spannerNames[spanner]);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("spanner.kuvo"));
    if (!writtenByChild(state,
                        {QStringLiteral("--write"), QString::number(spanner), QString::number(bars), path}))
        return;
    WindowServices services;
    services.keeper.firstWindowPending = false;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const double cpuStart = threadCpuMs();
        const QPointer<SorvanelMain> window = openAsTheWindowDoes(path);
        if (!window) {
            skipRefused(state);
            return;
        }
        const double cpu = threadCpuMs() - cpuStart;
        state.SetIterationTime(double(timer.nsecsElapsed()) * 1e-9);
        state.counters["cpu_s"] = cpu / 1000.0;
        state.counters["lines"] = window->document->lines.size();
        std::printf("%s over %d bars: %.2f s of CPU, %.2f s wall, %d lines\n", spannerNames[spanner], bars,
                    cpu / 1000.0, double(timer.nsecsElapsed()) * 1e-9, int(window->document->lines.size()));
        std::fflush(stdout);
        // What the spanner's rebuilds did, and what one whole rebuild costs.
        const QList<QObject *> spanners = window->document->spanners;
        if (auto *made = spanners.isEmpty() ? nullptr : qobject_cast<NSpanner *>(spanners.first())) {
            state.counters["whole_rebuilds"] = made->fullRebuilds;
            state.counters["line_rebuilds"] = made->lineRebuilds;
            const double before = threadCpuMs();
            made->requestRebuild(UpdateImmediate);
            state.counters["whole_rebuild_s"] = (threadCpuMs() - before) / 1000.0;
        }
        closeWithoutSaving(window);
    }
    state.counters["file_kB"] = double(QFileInfo(path).size()) / 1024.0;
    state.counters["peak_MB"] = peakMemoryMb();
}

} // namespace

BENCHMARK(open)
    ->ArgsProduct({{0, 1, 2, 3, tenSlurs}, {2000, 10000}})
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

int main(int argc, char **argv)
{
    BenchmarkApplication app(argc, argv);
    MessageReporter::install(RecordingReporter::instance());
    // A score written by a process of its own: --write spanner bars path
    if (argc == 5 && QByteArray(argv[1]) == "--write")
        return writeScore(QByteArray(argv[2]).toInt(), QByteArray(argv[3]).toInt(),
                          QString::fromLocal8Bit(argv[4]))
                   ? 0
                   : 1;
    return runBenchmarks(argc, argv);
}
