// Opening the largest score each shape may have (fileformat/readerlimits.h)
// through the score window, as a user opens it: the reading, the layout and
// every deferred event, the window painted. Each score is generated and
// saved by a process of its own first, so that the peak memory is the
// opening's alone; the budget stands beside it. Run the Release build, one
// shape per process:
//     build/release/tests/kuvo_largescore_bench --benchmark_filter='open/0/'
#include "benchmark/benchmarkmain.h"
#include "benchmark/openingskips.h"
#include "benchmark/windowopening.h"

#include <QAbstractEventDispatcher>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsScene>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>

#include "common/recordingreporter.h"
#include "common/scoregenerator.h"
#include "common/windowservices.h"
#include "fileformat/nscorexmlreader.h"
#include "fileformat/readerlimits.h"
#include "fileformat/scorecontainer.h"
#include "interchange/mxmlcommon_class.h"
#include "interchange/mxmlto3d_class.h"
#include "interchange/xmlflatten_class.h"
#include "kit/messagereporter.h"
#include "mainwindow/sorvanelmain.h"
#include "score/npaper.h"

using namespace NObjects;

namespace {

struct Shape
{
    const char *name;
    int staves;
    // What a real score of the shape reaches; the largest the readers admit
    // is found from it (the program's own export stays at it).
    int bars;
    // 0: the generator's mixed rhythms; 4: quarter notes; 16: beamed sixteenths.
    int values;
    bool lyrics;
    // "kuvo" saved by the program, "xml" another program's orchestral
    // MusicXML, "export" the program's own MusicXML export.
    const char *kind;
};

const Shape shapes[] = {
    {"quarters", 8, 5000, 4, false, "kuvo"},
    {"sixteenths", 4, 5000, 16, false, "kuvo"},
    {"mixed", 8, 5000, 0, false, "kuvo"},
    {"sixteenths with lyrics", 2, 4000, 16, true, "kuvo"},
    {"many staves", 40, 1000, 4, false, "kuvo"},
    {"orchestral MusicXML", 30, 600, 0, false, "xml"},
    {"own MusicXML export", 20, 400, 0, false, "export"},
};

// The score of a shape as the program saves it, or its MusicXML text.
QByteArray shapeBytes(const Shape &shape)
{
    if (QByteArray(shape.kind) == "xml")
        return ScoreGenerator::orchestralMusicXml(shape.staves, shape.bars);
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
    if (QByteArray(shape.kind) == "export") {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("export.xml"));
        QFile file(path);
        return paper->exportMusicXml(path, NPaper::InputScoreXml) && file.open(QIODevice::ReadOnly)
                   ? file.readAll()
                   : QByteArray();
    }
    return ScoreContainer::pack(paper->toXml(nullptr));
}

bool writeShape(const Shape &shape, const QString &path)
{
    const QByteArray bytes = shapeBytes(shape);
    QFile file(path);
    return !bytes.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Whether the readers admit a shape of so many bars: the score reader's
// counting, or the MusicXML reader on the whole text.
bool admitted(Shape shape, int bars)
{
    shape.bars = bars;
    const QByteArray bytes = shapeBytes(shape);
    if (QByteArray(shape.kind) == "kuvo")
        return NScoreXmlReader(nullptr).refusalOf(ScoreContainer::unpack(bytes)).isEmpty();
    const QString document = QString::fromUtf8(bytes);
    mxmlCommon_class common;
    xmlFlatten_class flattener(document, &common);
    mxmlTo3D_class reader(Model3D(), &common);
    return flattener.read(reader);
}

// The most bars of a shape the readers admit. A saved score's counts and
// characters grow with its bars: they are taken at two sizes, the largest
// found from them and then checked as read; MusicXML is searched by halves.
int largestAdmitted(const Shape &shape)
{
    if (QByteArray(shape.kind) == "export")
        return shape.bars;
    if (QByteArray(shape.kind) == "xml") {
        int low = shape.bars, high = 64 * shape.bars;
        while (high - low > shape.bars / 50 + 1) {
            const int middle = (low + high) / 2;
            (admitted(shape, middle) ? low : high) = middle;
        }
        return low;
    }
    constexpr int fewer = 40, more = 80;
    auto countsAt = [&shape](int bars, qint64 *characters) {
        Shape sized = shape;
        sized.bars = bars;
        const QString text = ScoreContainer::unpack(shapeBytes(sized));
        NScoreXmlReader reader(nullptr);
        reader.refusalOf(text);
        *characters = text.size();
        return reader.counted;
    };
    qint64 fewerCharacters = 0, moreCharacters = 0;
    const ReaderLimits::ScoreCounts a = countsAt(fewer, &fewerCharacters);
    const ReaderLimits::ScoreCounts b = countsAt(more, &moreCharacters);
    auto refusalAt = [&](qint64 bars) {
        auto grown = [bars](qint64 x, qint64 y) { return x + (y - x) * (bars - fewer) / (more - fewer); };
        ReaderLimits::ScoreCounts counts = a;
        counts.barGroups = grown(a.barGroups, b.barGroups);
        counts.chords = grown(a.chords, b.chords);
        counts.notes = grown(a.notes, b.notes);
        counts.marks = grown(a.marks, b.marks);
        counts.textCharacters = grown(a.textCharacters, b.textCharacters);
        return ReaderLimits::checkScore(counts, grown(fewerCharacters, moreCharacters));
    };
    int low = more, high = 1000000;
    while (high - low > 1) {
        const int middle = (low + high) / 2;
        (refusalAt(middle).isEmpty() ? low : high) = middle;
    }
    // The generator's rhythms vary from bar to bar: a little less, as read.
    while (low > more && !admitted(shape, low))
        low -= low / 100 + 1;
    return low;
}

void open(benchmark::State &state)
{
    const Shape &shape = shapes[state.range(0)];
    state.SetLabel(shape.name);
    QTemporaryDir folder;
    const QString suffix = QByteArray(shape.kind) == "kuvo" ? QStringLiteral("kuvo") : QStringLiteral("xml");
    const QString path = folder.filePath(QStringLiteral("largest.") + suffix);
    // Found by a process of its own too: the search builds scores.
    QProcess search;
    search.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--largest"), QString::number(state.range(0))});
    search.waitForFinished(-1);
    const int bars = search.readAllStandardOutput().trimmed().toInt();
    if (!writtenByChild(state, {QStringLiteral("--write-size"), QString::number(shape.staves),
                                QString::number(bars), QString::number(shape.values),
                                QString::number(int(shape.lyrics)), QLatin1String(shape.kind), path}))
        return;
    WindowServices services;
    services.keeper.firstWindowPending = false;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const QPointer<SorvanelMain> window = openAsTheWindowDoes(path);
        if (!window) {
            skipRefused(state);
            return;
        }
        state.SetIterationTime(double(timer.nsecsElapsed()) * 1e-9);
        closeWithoutSaving(window);
    }
    state.counters["bars"] = bars;
    state.counters["real_bars"] = shape.bars;
    state.counters["file_kB"] = double(QFileInfo(path).size()) / 1024.0;
    state.counters["peak_MB"] = peakMemoryMb();
    state.counters["budget_MB"] = double(ReaderLimits::memoryBudget) / (1024.0 * 1024.0);
    state.counters["budget_s"] = double(ReaderLimits::workBudgetUs) / 1e6;
}

} // namespace

BENCHMARK(open)
    ->DenseRange(0, int(std::size(shapes)) - 1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

int main(int argc, char **argv)
{
    BenchmarkApplication app(argc, argv);
    MessageReporter::install(RecordingReporter::instance());
    if (argc == 3 && QByteArray(argv[1]) == "--largest") {
        std::printf("%d\n", largestAdmitted(shapes[QByteArray(argv[2]).toInt()]));
        return 0;
    }
    // A shape of any size, written by a process of its own (and for
    // measuring what its units cost):
    //     --write-size staves bars values lyrics kind path
    if (argc == 8 && QByteArray(argv[1]) == "--write-size") {
        const QByteArray kind = argv[6];
        const Shape shape{"",
                          QByteArray(argv[2]).toInt(),
                          QByteArray(argv[3]).toInt(),
                          QByteArray(argv[4]).toInt(),
                          QByteArray(argv[5]) == "1",
                          kind.constData()};
        return writeShape(shape, QString::fromLocal8Bit(argv[7])) ? 0 : 1;
    }
    return runBenchmarks(argc, argv);
}
