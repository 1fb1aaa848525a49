// The road from a MusicXML file to paper, as a user waits for it: import
// and layout of generated makam pieces (32nd-note runs, makam accidentals,
// a lyric under every note, most of them empty as in the corpora), PDF and
// SVG export of generated scores, and the whole road (open, lay out,
// export a PDF) with its peak memory. Run the Release build, one size per
// process, since peak memory is the process's:
//     build/release/tests/kuvo_export_bench --benchmark_filter='importRuns/1000/'
//     build/release/tests/kuvo_export_bench --benchmark_filter='pageExport/90/0/'
//     build/release/tests/kuvo_export_bench --benchmark_filter='wholeRoad/21/'
//     build/release/tests/kuvo_export_bench --benchmark_filter='pieceSteps/21/'
//     build/release/tests/kuvo_export_bench --benchmark_filter='reading/21/'
#include "benchmark/benchmarkmain.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QScopedPointer>

#include "common/recordingreporter.h"
#include "common/scoregenerator.h"
#include "common/windowservices.h"
#include "fileformat/scorecontainer.h"
#include "interchange/mxmlcommon_class.h"
#include "interchange/mxmlto3d_class.h"
#include "interchange/xmlflatten_class.h"
#include "kit/settingskeys.h"
#include "mainwindow/sorvanelmain.h"
#include "score/items/nline.h"
#include "score/npaper.h"

using NObjects::NPaper;

namespace {

// A one-staff makam piece of `measures` bars of `eighths`/8: each eighth an
// eighth or, for the first `runsPerBar` eighths, a run of four 32nds; every
// eleventh note a quarter-flat; a lyric under every note, "la" on every third.
// Unbeamed, as many real files are written, each short note has its flags.
QString makamRuns(int measures, int runsPerBar, int eighths = 32, bool beamed = true)
{
    static const char *const steps[] = {"C", "D", "E", "F", "G", "A", "B"};
    QString xml;
    xml.reserve(measures * eighths * 1250);
    xml += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\">\n"
                          "<movement-title>Generated</movement-title>\n<part-list>\n"
                          "<score-part id=\"P1\"><part-name>Ney</part-name></score-part>\n</part-list>\n"
                          "<part id=\"P1\">\n");
    int n = 0;
    for (int m = 1; m <= measures; ++m) {
        xml += QStringLiteral("<measure number=\"%1\">\n").arg(m);
        if (m == 1)
            xml += QStringLiteral("<attributes><divisions>8</divisions><key><fifths>-1</fifths></key><time>"
                                  "<beats>%1</beats><beat-type>8</beat-type></time><clef><sign>G</sign>"
                                  "<line>2</line></clef></attributes>\n")
                       .arg(eighths);
        for (int eighth = 0; eighth < eighths; ++eighth) {
            const bool run = eighth < runsPerBar;
            const int count = run ? 4 : 1;
            for (int k = 0; k < count; ++k, ++n) {
                QString beam;
                if (run && beamed)
                    beam = QStringLiteral("<beam number=\"1\">%1</beam><beam number=\"2\">%1</beam>"
                                          "<beam number=\"3\">%1</beam>")
                               .arg(k == 0   ? QStringLiteral("begin")
                                    : k == 3 ? QStringLiteral("end")
                                             : QStringLiteral("continue"));
                const bool flat = n % 11 == 0;
                xml += QStringLiteral("<note><pitch><step>%1</step>%2<octave>%3</octave></pitch><duration>%4"
                                      "</duration><voice>1</voice><type>%5</type>%6%7<lyric number=\"1\">"
                                      "<syllabic>single</syllabic><text>%8</text></lyric></note>\n")
                           .arg(QLatin1String(steps[n % 7]))
                           .arg(flat ? QStringLiteral("<alter>-0.5</alter>") : QString())
                           .arg(4 + (n / 7) % 2)
                           .arg(run ? 1 : 4)
                           .arg(run ? QStringLiteral("32nd") : QStringLiteral("eighth"))
                           .arg(flat ? QStringLiteral("<accidental>quarter-flat</accidental>") : QString())
                           .arg(beam)
                           .arg(n % 3 == 0 ? QStringLiteral("la") : QString());
            }
        }
        xml += QStringLiteral("</measure>\n");
    }
    xml += QStringLiteral("</part>\n</score-partwise>\n");
    return xml;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// With KUVO_BENCH_KEEP naming a folder, the files a road wrote are copied
// there (after the timing), so that a change meant to be only faster can be
// checked against the one before it.
void keepFile(const QString &path)
{
    const QString folder = qEnvironmentVariable("KUVO_BENCH_KEEP");
    if (folder.isEmpty())
        return;
    const QString target = folder + QLatin1Char('/') + QFileInfo(path).fileName();
    QFile::remove(target);
    if (!QFile::copy(path, target))
        qFatal("Cannot keep %s in %s", qPrintable(path), qPrintable(folder));
}

// A reporter that answers boxes as the tests' does but shows the progress
// dialogs, as the program does while it opens a file.
class ProgressShowingReporter : public RecordingReporter
{
public:
    bool showsProgress() const override { return true; }
};

// Opens a file in a score window as the user does and lays it out. Boxes
// the import may raise are answered without being shown; so are the
// progress dialogs, unless `reporter` shows them.
SorvanelMain *openLaidOut(const QString &path, MessageReporter *reporter = RecordingReporter::instance())
{
    MessageReporter::install(reporter);
    auto *window = new SorvanelMain(nullptr, path, QString(), QString(), QString());
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    return window;
}

// Import with layout of a generated piece of `bars` bars of 8/8, two runs a
// bar (14 notes, each with a lyric): 1,000 such bars are 14,000 notes, well
// within what the import admits; 1,600 would ask for more work than a file
// may make the program do.
void importRuns(benchmark::State &state)
{
    const int bars = int(state.range(0));
    WindowServices services;
    const QString path = services.folder.filePath(QStringLiteral("runs.musicxml"));
    if (!writeFile(path, makamRuns(bars, 2, 8).toUtf8()))
        state.SkipWithError("cannot write the file");
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        QScopedPointer<SorvanelMain> window(openLaidOut(path));
        state.SetIterationTime(double(timer.nsecsElapsed()) * 1e-9);
        state.counters["ms_per_bar"] = double(timer.nsecsElapsed()) * 1e-6 / bars;
        state.counters["lines"] = window->document->lines.size();
        state.counters["pages"] = window->document->pageCount;
    }
    state.counters["peak_MB"] = peakMemoryMb();
}

// PDF (0) or SVG (1) export of a generated score of two staves with lyrics
// and spanners, of about `pages` pages.
void pageExport(benchmark::State &state)
{
    const int pages = int(state.range(0));
    const bool svg = state.range(1) != 0;
    WindowServices services;
    ScoreGenerator::Options options;
    options.bars = 13 * pages - 3;
    options.staves = 2;
    options.spanners = true;
    options.names = true;
    options.secondVoice = true;
    QScopedPointer<NPaper> generated(ScoreGenerator::generate(options));
    const QString path = services.folder.filePath(QStringLiteral("score.kuvo"));
    writeFile(path, ScoreContainer::pack(generated->toXml(nullptr)));
    generated.reset();
    QScopedPointer<SorvanelMain> window(openLaidOut(path));
    window->document->reflowAll(true);
    const QString out = services.folder.filePath(svg ? QStringLiteral("out.svg") : QStringLiteral("out.pdf"));
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        if (svg)
            window->exportSvg(out);
        else
            window->exportPdf(out, false);
        state.SetIterationTime(double(timer.nsecsElapsed()) * 1e-9);
        state.counters["ms_per_page"] = double(timer.nsecsElapsed()) * 1e-6 / window->document->pageCount;
    }
    state.counters["pages"] = window->document->pageCount;
    state.counters["kB_per_page"] = double(QFileInfo(out).size()) / 1024.0 / window->document->pageCount;
    state.counters["peak_MB"] = peakMemoryMb();
}

// The whole road on a 67-bar piece: `runs` 32nd runs a bar out of 32
// eighths (6: 2,412 notes; 21: 6,365 notes): open and lay out, then export
// a PDF; the peak is the road's. An SVG export follows, timed on its own.
void road(benchmark::State &state, bool beamed)
{
    const int runs = int(state.range(0));
    WindowServices services;
    const QString path = services.folder.filePath(QStringLiteral("piece.musicxml"));
    writeFile(path, makamRuns(67, runs, 32, beamed).toUtf8());
    // Left as written, not beamed by the window.
    services.store.setValue(SettingsKeys::groupSorvanel + QLatin1Char('/') + SettingsKeys::keyAutobeam,
                            beamed);
    const QString out = services.folder.filePath(QStringLiteral("piece.pdf"));
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const double cpuStart = threadCpuMs();
        QScopedPointer<SorvanelMain> window(openLaidOut(path));
        const qint64 opened = timer.nsecsElapsed();
        state.counters["open_cpu_ms"] = threadCpuMs() - cpuStart;
        state.counters["open_peak_MB"] = peakMemoryMb();
        const double cpuOpened = threadCpuMs();
        window->exportPdf(out, false);
        const double cpuExported = threadCpuMs();
        const qint64 exported = timer.nsecsElapsed() - opened;
        state.SetIterationTime(double(timer.nsecsElapsed()) * 1e-9);
        const int pages = window->document->pageCount;
        state.counters["open_ms"] = double(opened) * 1e-6;
        state.counters["pdf_ms"] = double(exported) * 1e-6;
        state.counters["pages"] = pages;
        state.counters["pdf_ms_per_page"] = double(exported) * 1e-6 / pages;
        state.counters["pdf_cpu_ms_per_page"] = (cpuExported - cpuOpened) / pages;
        state.counters["peak_MB"] = peakMemoryMb();
        timer.restart();
        const double cpuSvg = threadCpuMs();
        window->exportSvg(services.folder.filePath(QStringLiteral("piece.svg")));
        state.counters["svg_ms_per_page"] = double(timer.nsecsElapsed()) * 1e-6 / pages;
        state.counters["svg_cpu_ms_per_page"] = (threadCpuMs() - cpuSvg) / pages;
    }
    keepFile(path);
    keepFile(out);
    keepFile(services.folder.filePath(QStringLiteral("piece.svg")));
    state.counters["pdf_kB"] = double(QFileInfo(out).size()) / 1024.0;
    state.counters["svg_kB"] =
        double(QFileInfo(services.folder.filePath(QStringLiteral("piece.svg"))).size()) / 1024.0;
}

void wholeRoad(benchmark::State &state)
{
    road(state, true);
}

// The same road on the piece written without beams: a flag on every short
// note, three on a 32nd, as in many real files.
void unbeamedRoad(benchmark::State &state)
{
    road(state, false);
}

// What the opening progress dialogs cost: the beamed piece opened and laid
// out in a window with its progress shown and without, one after the other
// (after a first opening that reads what a process reads once). box_share
// is the dialogs' share of an opening, on this thread's clock.
void progressBox(benchmark::State &state)
{
    WindowServices services;
    const QString path = services.folder.filePath(QStringLiteral("piece.musicxml"));
    writeFile(path, makamRuns(67, int(state.range(0))).toUtf8());
    delete openLaidOut(path);
    ProgressShowingReporter showing;
    double quiet = 0;
    double shown = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        double start = threadCpuMs();
        delete openLaidOut(path);
        quiet += threadCpuMs() - start;
        start = threadCpuMs();
        delete openLaidOut(path, &showing);
        shown += threadCpuMs() - start;
        state.SetIterationTime(double(timer.nsecsElapsed()) * 1e-9);
    }
    MessageReporter::install(RecordingReporter::instance());
    const double runs = double(state.iterations());
    state.counters["quiet_cpu_ms"] = quiet / runs;
    state.counters["shown_cpu_ms"] = shown / runs;
    state.counters["box_share"] = (shown - quiet) / quiet;
}

// The same piece's import and layout apart, as the document does them when
// it opens a file: the items built with layout held, then every line laid
// out with the events it posts.
void pieceSteps(benchmark::State &state)
{
    const QString text = makamRuns(67, int(state.range(0)));
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const double cpuStart = threadCpuMs();
        QGraphicsScene scene;
        auto *paper = new NPaper(nullptr, 96, false, false, false, false, false, false, false,
                                 QStringLiteral(" "), NPaper::InputNothing, 0, QString(), QString(),
                                 QStringLiteral("bench"), QStringLiteral("xml"));
        paper->layoutEnabled = false;
        paper->importMusicXml(text, NPaper::InputMusicXml);
        const qint64 imported = timer.nsecsElapsed();
        const double cpuImported = threadCpuMs();
        paper->reflowAll(true);
        scene.addItem(paper);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        const qint64 total = timer.nsecsElapsed();
        state.SetIterationTime(double(total) * 1e-9);
        state.counters["import_ms"] = double(imported) * 1e-6;
        state.counters["layout_ms"] = double(total - imported) * 1e-6;
        // The same on this thread's clock, which a busy machine disturbs less.
        state.counters["import_cpu_ms"] = cpuImported - cpuStart;
        state.counters["layout_cpu_ms"] = threadCpuMs() - cpuImported;
    }
    state.counters["peak_MB"] = peakMemoryMb();
}

// Reading the same piece into the import's model, without building a score:
// the text parsed and its events taken by the reader, as an import does
// before the score's items are made.
void reading(benchmark::State &state)
{
    const QString text = makamRuns(67, int(state.range(0)));
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const double cpuStart = threadCpuMs();
        Model3D model;
        {
            NObjects::mxmlCommon_class common;
            xmlFlatten_class flattener(text, &common);
            NObjects::mxmlTo3D_class reader(Model3D(), &common);
            if (!flattener.read(reader))
                state.SkipWithError("the generated piece does not read");
            model = reader.run();
        }
        state.SetIterationTime(double(timer.nsecsElapsed()) * 1e-9);
        state.counters["reading_cpu_ms"] = threadCpuMs() - cpuStart;
        state.counters["measures"] = model.parts.isEmpty() ? 0 : model.parts.first().measures.size();
    }
    state.counters["MB"] = double(text.toUtf8().size()) / (1024.0 * 1024.0);
    state.counters["peak_MB"] = peakMemoryMb();
}

} // namespace

BENCHMARK(importRuns)->Arg(500)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(pageExport)
    ->ArgsProduct({{9, 90}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(wholeRoad)->Arg(6)->Arg(21)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(progressBox)->Arg(21)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(unbeamedRoad)->Arg(21)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(pieceSteps)->Arg(6)->Arg(21)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(reading)->Arg(6)->Arg(21)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

KUVO_BENCHMARK_MAIN()
