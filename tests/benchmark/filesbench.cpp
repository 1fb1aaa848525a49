// Saving and opening generated scores: the writer with the check that the
// text opens again and the container, and the reader with the layout and
// the deferred events that follow it, up to the score on screen; closing it
// is reported beside. Run the Release build, one size per process (see the
// README):
//     build/release/tests/kuvo_files_bench --benchmark_filter='/500/4$'
#include "benchmark/benchmarkmain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsScene>
#include <QTemporaryFile>

#include "common/scoregenerator.h"
#include "fileformat/savedscorecheck.h"
#include "fileformat/scorecontainer.h"
#include "score/npaper.h"

using namespace NObjects;

namespace {

// A generated score, beamed and laid out as a user would have it.
NPaper *laidOutScore(QGraphicsScene &scene, int bars, int staves)
{
    ScoreGenerator::Options options;
    options.bars = bars;
    options.staves = staves;
    options.secondVoice = true;
    NPaper *paper = ScoreGenerator::generate(options);
    scene.addItem(paper);
    paper->autobeamAllSlots();
    paper->undoStack.clear();
    paper->reflowAll(true);
    QCoreApplication::processEvents();
    return paper;
}

void perBar(benchmark::State &state, int bars)
{
    state.counters["ms_per_bar"] = benchmark::Counter(
        double(bars) / 1000.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Save: the XML text, the check that it opens again, its container and
// the file; the check's share is reported beside.
void writeScore(benchmark::State &state)
{
    const int bars = int(state.range(0));
    QGraphicsScene scene;
    NPaper *paper = laidOutScore(scene, bars, int(state.range(1)));
    qint64 size = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const QString text = paper->toXml(nullptr);
        QElapsedTimer checking;
        checking.start();
        if (!SavedScoreCheck(text).refusal.isEmpty())
            state.SkipWithError("the score would not open again");
        state.counters["check_ms"] = double(checking.nsecsElapsed()) * 1e-6;
        QTemporaryFile file;
        file.open();
        file.write(ScoreContainer::pack(text));
        file.close();
        state.SetIterationTime(double(timer.nsecsElapsed()) * 1e-9);
        size = file.size();
    }
    state.counters["file_kb"] = double(size) / 1024.0;
    perBar(state, bars);
}

// Open: the file's text, the reading, the layout and the deferred events,
// until the score is ready on screen.
void readScore(benchmark::State &state)
{
    const int bars = int(state.range(0));
    QByteArray file;
    {
        QGraphicsScene scene;
        file = ScoreContainer::pack(laidOutScore(scene, bars, int(state.range(1)))->toXml(nullptr));
    }
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        QGraphicsScene scene;
        auto *paper = new NPaper(nullptr, 96, false, false, false, false, false, false, false,
                                 ScoreContainer::unpack(file), NPaper::InputScoreXml, 0, QString(), QString(),
                                 QStringLiteral("bench"), QStringLiteral("kuvo"));
        scene.addItem(paper);
        QCoreApplication::processEvents();
        state.SetIterationTime(double(timer.nsecsElapsed()) * 1e-9);
        if (paper->loadFailed)
            state.SkipWithError("the score did not read back");
        timer.restart();
        scene.clear();
        QCoreApplication::processEvents();
        state.counters["close_ms"] = double(timer.nsecsElapsed()) * 1e-6;
    }
    perBar(state, bars);
}

void sizes(benchmark::internal::Benchmark *b)
{
    for (int bars : {50, 500, 5000})
        for (int staves : {1, 4})
            b->Args({bars, staves});
}

} // namespace

BENCHMARK(writeScore)->Apply(sizes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(readScore)->Apply(sizes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

KUVO_BENCHMARK_MAIN()
