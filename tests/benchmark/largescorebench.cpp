// Opening the largest score each shape may have (fileformat/readerlimits.h)
// through the score window, as a user opens it: the reading, the layout and
// every deferred event, the window painted. Each score is generated and
// saved by a process of its own first, so that the peak memory is the
// opening's alone; the budget stands beside it. Run the Release build, one
// shape per process:
//     build/release/tests/kuvo_largescore_bench --benchmark_filter='open/0$'
#include "benchmark/benchmarkmain.h"

#include <QAbstractEventDispatcher>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsScene>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "common/recordingreporter.h"
#include "common/scoregenerator.h"
#include "common/windowservices.h"
#include "fileformat/readerlimits.h"
#include "fileformat/scorecontainer.h"
#include "mainwindow/sorvanelmain.h"
#include "score/messagereporter.h"
#include "score/npaper.h"

using namespace NObjects;

namespace {

struct Shape
{
    const char *name;
    int staves;
    int bars;
    // 0: the generator's mixed rhythms; 4: quarter notes; 16: beamed sixteenths.
    int values;
    bool lyrics;
    // "kuvo" saved by the program, "xml" another program's orchestral
    // MusicXML, "export" the program's own MusicXML export.
    const char *kind;
};

const Shape shapes[] = {
    {"quarters", 8, 5000, 4, false, "kuvo"},   {"sixteenths", 4, 5000, 16, false, "kuvo"},
    {"mixed", 8, 5000, 0, false, "kuvo"},      {"sixteenths with lyrics", 2, 4000, 16, true, "kuvo"},
    {"many staves", 40, 1000, 4, false, "kuvo"}, {"orchestral MusicXML", 30, 600, 0, false, "xml"},
    {"own MusicXML export", 20, 400, 0, false, "export"},
};

void settle()
{
    for (int idle = 0; idle < 3;) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        idle = QCoreApplication::instance()->thread()->eventDispatcher()->hasPendingEvents() ? 0 : idle + 1;
    }
}

// Generates the score of a shape and saves it as the program does.
bool writeShape(const Shape &shape, const QString &path)
{
    if (QByteArray(shape.kind) == "xml") {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) &&
               file.write(ScoreGenerator::orchestralMusicXml(shape.staves, shape.bars)) > 0;
    }
    ScoreGenerator::Options options;
    options.staves = shape.staves;
    options.bars = shape.bars;
    options.quarters = shape.values == 4;
    options.sixteenthsPerBar = shape.values == 16 ? 16 : 0;
    options.commonTime = true;
    options.lyrics = shape.lyrics;
    QGraphicsScene scene;
    NPaper *paper = ScoreGenerator::generate(options);
    scene.addItem(paper);
    paper->autobeamAllSlots();
    paper->undoStack.clear();
    if (QByteArray(shape.kind) == "export")
        return paper->exportMusicXml(path, NPaper::InputScoreXml);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(ScoreContainer::pack(paper->toXml(nullptr))) > 0;
}

void open(benchmark::State &state)
{
    const Shape &shape = shapes[state.range(0)];
    state.SetLabel(shape.name);
    QTemporaryDir folder;
    const QString suffix = QByteArray(shape.kind) == "kuvo" ? QStringLiteral("kuvo") : QStringLiteral("xml");
    const QString path = folder.filePath(QStringLiteral("largest.") + suffix);
    const int written =
        QProcess::execute(QCoreApplication::applicationFilePath(),
                          {QStringLiteral("--write"), QString::number(state.range(0)), path});
    if (written != 0) {
        state.SkipWithError("the score could not be generated");
        return;
    }
    WindowServices services;
    services.keeper.firstWindowPending = false;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        QPointer<SorvanelMain> window = SorvanelMain::openWindow(path);
        settle();
        deleteScheduledWindows();
        if (!window || !window->document) {
            state.SkipWithError(qPrintable(RecordingReporter::instance()->texts().join(QLatin1String(" | "))));
            return;
        }
        window->grab();
        settle();
        state.SetIterationTime(double(timer.nsecsElapsed()) * 1e-9);
        window->setWindowModified(false);
        delete window;
        settle();
    }
    state.counters["file_kB"] = double(QFileInfo(path).size()) / 1024.0;
    state.counters["peak_MB"] = peakMemoryMb();
    state.counters["budget_MB"] = double(ReaderLimits::memoryBudget) / (1024.0 * 1024.0);
    state.counters["budget_s"] = double(ReaderLimits::workBudgetUs) / 1e6;
}

} // namespace

BENCHMARK(open)->DenseRange(0, int(std::size(shapes)) - 1)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

int main(int argc, char **argv)
{
    Startup::tuneAllocator();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Startup::installReaders();
    MessageReporter::install(RecordingReporter::instance());
    if (argc == 4 && QByteArray(argv[1]) == "--write")
        return writeShape(shapes[QByteArray(argv[2]).toInt()], QString::fromLocal8Bit(argv[3])) ? 0 : 1;
    // Any other size of a shape, for measuring what its units cost:
    //     --write-size staves bars values lyrics kind path
    if (argc == 8 && QByteArray(argv[1]) == "--write-size") {
        const QByteArray kind = argv[6];
        const Shape shape{"", QByteArray(argv[2]).toInt(), QByteArray(argv[3]).toInt(), QByteArray(argv[4]).toInt(),
                          QByteArray(argv[5]) == "1", kind.constData()};
        return writeShape(shape, QString::fromLocal8Bit(argv[7])) ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
