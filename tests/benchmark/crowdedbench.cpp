// Crowded places opened through the score window as a user opens them: many
// marks on one chord, many verses under every chord, many texts linked to
// one chord, and an import that leaves a long list of messages (the list
// shown and painted). Each shape at two sizes, each written and opened by a
// process of its own so that the peak memory is that opening's alone; the
// CPU time of the opening (user and system) stands beside it, so that the
// growth from the smaller size to the larger shows. Run the Release build:
//     build/release/tests/kuvo_crowded_bench
//     build/release/tests/kuvo_crowded_bench --benchmark_filter='crowded/0/'
// or one file: kuvo_crowded_bench --write <shape> <size> <path>, then
// kuvo_crowded_bench --open <path>.
#include "benchmark/benchmarkmain.h"
#include "benchmark/windowopening.h"

#include <QDialog>
#include <QGraphicsScene>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

#include "common/recordingreporter.h"
#include "common/scoregenerator.h"
#include "common/windowservices.h"
#include "fileformat/scorecontainer.h"
#include "interchange/mxmlmessages.h"
#include "kit/messagereporter.h"
#include "mainwindow/sorvanelmain.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/npaper.h"

using namespace NObjects;

namespace {

enum Shape {
    MarksOnOneChord,
    VersesUnderEveryChord,
    TextsOnOneChord,
    ImportMessages,
    VersesOfFewBars,
    TextsOnThePage
};

const char *const shapeNames[] = {"staccatos on one chord",
                                  "20 verses under every chord of N bars",
                                  "texts linked to one chord",
                                  "import messages (wedges in one direction)",
                                  "N verses under every chord of 20 bars",
                                  "the same texts on the page"};

// The verses under every chord of a score of many bars, and the bars of a
// score of many verses.
constexpr int versesOfManyBars = 20;
constexpr int barsOfManyVerses = 20;

// A one-staff score of quarter notes as the program saves it, crowded by
// `crowd` before it is written.
QString quarterScore(int bars, const std::function<void(NPaper *)> &crowd)
{
    ScoreGenerator::Options options;
    options.bars = bars;
    options.quarters = true;
    QGraphicsScene scene;
    NPaper *paper = ScoreGenerator::generate(options);
    scene.addItem(paper);
    crowd(paper);
    paper->undoStack.clear();
    const QString text = paper->toXml(nullptr);
    delete paper;
    return text;
}

QString marksOnOneChord(int marks)
{
    return quarterScore(4, [marks](NPaper *paper) {
        ScoreGenerator::addMarks(ScoreGenerator::firstChordWithNotes(paper), marks);
    });
}

QString versesUnderEveryChord(int bars, int verses)
{
    return quarterScore(bars, [verses](NPaper *paper) {
        for (NLineSlot *column : qAsConst(paper->lines.first()->lineSlots))
            for (NBarSlot *chord : column->bars.first()->voices.first())
                ScoreGenerator::addVerses(chord, verses);
    });
}

// Texts linked to the first chord, or placed on the page.
QString texts(int count, bool linked)
{
    return quarterScore(4, [count, linked](NPaper *paper) {
        NBarSlot *chord = ScoreGenerator::firstChordWithNotes(paper);
        ScoreGenerator::addTexts(paper, linked ? static_cast<QGraphicsItem *>(chord) : paper, count);
    });
}

QString suffixOf(Shape shape)
{
    return shape == ImportMessages ? QStringLiteral("mxl") : QStringLiteral("kuvo");
}

bool writeShape(Shape shape, int size, const QString &path)
{
    QByteArray bytes;
    switch (shape) {
    case MarksOnOneChord:
        bytes = ScoreContainer::pack(marksOnOneChord(size));
        break;
    case VersesUnderEveryChord:
        bytes = ScoreContainer::pack(versesUnderEveryChord(size, versesOfManyBars));
        break;
    case VersesOfFewBars:
        bytes = ScoreContainer::pack(versesUnderEveryChord(barsOfManyVerses, size));
        break;
    case TextsOnOneChord:
    case TextsOnThePage:
        bytes = ScoreContainer::pack(texts(size, shape == TextsOnOneChord));
        break;
    case ImportMessages:
        bytes = ScoreGenerator::mxlArchive(ScoreGenerator::wedgesInOneDirection(size));
        break;
    }
    QFile file(path);
    return !bytes.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The CPU time of the message list of a score made again as the window
// makes it after an import, shown and painted.
double messageListCpuMs(SorvanelMain *window)
{
    const double start = processCpuMs();
    mxmlMessages list(window, QStringLiteral("crowded.mxl"));
    list.setMessages(window->document->snapshot.messages);
    list.show();
    settle();
    list.grab();
    return processCpuMs() - start;
}

// The window's open, its layout and deferred events, a painting of the
// window and the message list an import leaves, shown and painted. Prints
// the CPU time of the whole, that of the list made once more, the peak
// memory, and the CPU time of closing the window.
int openAndReport(const QString &path)
{
    WindowServices services;
    services.keeper.firstWindowPending = false;
    RecordingReporter *reporter = RecordingReporter::instance();
    reporter->dialogHandlers.enqueue([](QDialog *dialog) {
        dialog->show();
        settle();
        dialog->grab();
        return int(QDialog::Rejected);
    });
    const double start = processCpuMs();
    const QPointer<SorvanelMain> window = openAsTheWindowDoes(path);
    if (!window) {
        std::printf("refused: %s\n", qPrintable(reporter->texts().join(QLatin1String(" | "))));
        return 1;
    }
    const double cpuMs = processCpuMs() - start;
    const double peakMb = peakMemoryMb();
    const double listCpuMs = window->document->snapshot.messages.isEmpty() ? 0 : messageListCpuMs(window);
    const double closing = processCpuMs();
    closeWithoutSaving(window);
    std::printf("%.0f %.0f %.0f %.0f\n", cpuMs, listCpuMs, peakMb, processCpuMs() - closing);
    return 0;
}

void crowded(benchmark::State &state)
{
    const auto shape = Shape(state.range(0));
    const int size = int(state.range(1));
    state.SetLabel(shapeNames[shape]);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("crowded.") + suffixOf(shape));
    const QString program = QCoreApplication::applicationFilePath();
    if (QProcess::execute(
            program, {QStringLiteral("--write"), QString::number(shape), QString::number(size), path}) != 0) {
        state.SkipWithError("the file could not be written");
        return;
    }
    for (auto _ : state) {
        QProcess opening;
        opening.start(program, {QStringLiteral("--open"), path});
        opening.waitForFinished(-1);
        const QList<QByteArray> figures = opening.readAllStandardOutput().trimmed().split(' ');
        if (opening.exitCode() != 0 || figures.size() != 4) {
            state.SkipWithError(figures.join(' ').constData());
            return;
        }
        const double cpuMs = figures.at(0).toDouble();
        state.SetIterationTime(cpuMs * 1e-3);
        state.counters["cpu_s"] = cpuMs * 1e-3;
        state.counters["list_cpu_s"] = figures.at(1).toDouble() * 1e-3;
        state.counters["peak_MB"] = figures.at(2).toDouble();
        state.counters["us_per_unit"] = cpuMs * 1e3 / size;
        state.counters["close_cpu_s"] = figures.at(3).toDouble() * 1e-3;
    }
    state.counters["units"] = size;
    state.counters["file_kB"] = double(QFileInfo(path).size()) / 1024.0;
}

} // namespace

// Each shape at a size and ten times it (bars for the verses).
BENCHMARK(crowded)
    ->Args({MarksOnOneChord, 20000})
    ->Args({MarksOnOneChord, 200000})
    ->Args({VersesUnderEveryChord, 200})
    ->Args({VersesUnderEveryChord, 2000})
    ->Args({TextsOnOneChord, 5000})
    ->Args({TextsOnOneChord, 50000})
    ->Args({ImportMessages, 20000})
    ->Args({ImportMessages, 200000})
    ->Args({VersesOfFewBars, 200})
    ->Args({VersesOfFewBars, 2000})
    ->Args({TextsOnThePage, 5000})
    ->Args({TextsOnThePage, 50000})
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

int main(int argc, char **argv)
{
    BenchmarkApplication app(argc, argv);
    MessageReporter::install(RecordingReporter::instance());
    if (argc == 5 && QByteArray(argv[1]) == "--write")
        return writeShape(Shape(QByteArray(argv[2]).toInt()), QByteArray(argv[3]).toInt(),
                          QString::fromLocal8Bit(argv[4]))
                   ? 0
                   : 1;
    if (argc == 3 && QByteArray(argv[1]) == "--open")
        return openAndReport(QString::fromLocal8Bit(argv[2]));
    return runBenchmarks(argc, argv);
}
