// MusicXML import timings on generated files, split into reading (flattener
// and reader), conversion (model to snapshot), score building (the document's
// walk and attachments) and layout (every line laid out, deferred events
// included). Run the Release build, one size per process:
//   build/release/tests/kuvo_musicxml_bench --benchmark_filter='import/500/4$'
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsScene>

#include "app/startup.h"
#include "interchange/mxmlcommon_class.h"
#include "interchange/mxmlto3d_class.h"
#include "interchange/mxmltokuvo_class.h"
#include "interchange/xmlflatten_class.h"
#include "score/npaper.h"

using namespace NObjects;

namespace {

// measures of beats/8 made of eighths and, from `sixteenths` on, pairs of
// sixteenths; beamed by beats, with accidentals, ties and lyrics sprinkled in.
QString generate(int measures, int staves, int beats, int eighthsBeforeSixteenths)
{
    QString xml;
    // A starting size only, about 2,000 characters a measure: a measure of eight eighths fits, one
    // of 36 notes makes the string grow past it.
    xml.reserve(measures * staves * 2000);
    xml += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\">\n"
                          "<movement-title>Generated</movement-title>\n<part-list>\n");
    for (int p = 1; p <= staves; ++p)
        xml += QStringLiteral("<score-part id=\"P%1\"><part-name>Part %1</part-name></score-part>\n").arg(p);
    xml += QStringLiteral("</part-list>\n");
    static const char *const steps[] = {"C", "D", "E", "F", "G", "A", "B"};
    for (int p = 1; p <= staves; ++p) {
        xml += QStringLiteral("<part id=\"P%1\">\n").arg(p);
        // Counts the notes of one part across its measures and picks their pitch, accidental and
        // lyric; it restarts for each part, so every staff carries the same notes.
        int n = 0;
        for (int m = 1; m <= measures; ++m) {
            xml += QStringLiteral("<measure number=\"%1\">\n").arg(m);
            // Later measures inherit these attributes. With 4 divisions to a quarter an eighth
            // lasts 2 and a sixteenth 1, the durations written below; 8 beats come to 16
            // divisions.
            if (m == 1)
                xml += QStringLiteral(
                           "<attributes><divisions>4</divisions><key><fifths>-1</fifths></key><time><beats>%1"
                           "</beats><beat-type>8</beat-type></time><clef><sign>G</sign><line>2</line>"
                           "</clef></attributes>\n")
                           .arg(beats);
            int eighth = 0;
            while (eighth < beats) {
                // Each pass fills one eighth of the bar, with one eighth or two sixteenths, so the
                // bar is full whatever the split. With beats 32 and a limit of 28: 28 eighths and
                // 4 pairs, 36 notes.
                const bool sixteenths = eighth >= eighthsBeforeSixteenths;
                const int count = sixteenths ? 2 : 1;
                for (int k = 0; k < count; ++k, ++n) {
                    // A beam spans two eighths: it begins on an even one and ends with the last
                    // note of the odd one after it. Two pairs of sixteenths thus read begin,
                    // continue, continue, end.
                    const bool first = (eighth % 2 == 0) && k == 0;
                    const bool last = (eighth % 2 == 1 || eighth + 1 == beats) && k == count - 1;
                    // The optional parts stand where MusicXML's fixed element order wants them:
                    // alter before octave, accidental between type and beam, lyric last. Pitches
                    // climb from C4 to B5 and start over after 14 notes. Alter and accidental
                    // share the test on 11, so the sounding and the written quarter-flat stay
                    // together.
                    xml +=
                        QStringLiteral("<note><pitch><step>%1</step>%2<octave>%3</octave></pitch><duration>%4"
                                       "</duration><voice>1</voice><type>%5</type>%6%7%8</note>\n")
                            .arg(QLatin1String(steps[n % 7]))
                            .arg(n % 11 == 0 ? QStringLiteral("<alter>-0.5</alter>") : QString())
                            .arg(4 + (n / 7) % 2)
                            .arg(sixteenths ? 1 : 2)
                            .arg(sixteenths ? QStringLiteral("16th") : QStringLiteral("eighth"))
                            .arg(n % 11 == 0 ? QStringLiteral("<accidental>quarter-flat</accidental>")
                                             : QString())
                            .arg(first  ? QStringLiteral("<beam number=\"1\">begin</beam>")
                                 : last ? QStringLiteral("<beam number=\"1\">end</beam>")
                                        : QStringLiteral("<beam number=\"1\">continue</beam>"))
                            .arg(n % 3 == 0 ? QStringLiteral("<lyric number=\"1\"><text>la</text></lyric>")
                                            : QString());
                }
                ++eighth;
            }
            xml += QStringLiteral("</measure>\n");
        }
        xml += QStringLiteral("</part>\n");
    }
    xml += QStringLiteral("</score-partwise>\n");
    return xml;
}

// Times the import of one text in four parts. The text is made beforehand and shared by the
// iterations; measures serves only the per-measure figure.
void runImport(benchmark::State &state, const QString &text, int measures)
{
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        Model3D model;
        {
            // The block ends before the clock is read, so destroying the helpers counts as
            // reading; the model outlives it for the converter.
            mxmlCommon_class common;
            xmlFlatten_class flattener(text, &common);
            mxmlTo3D_class reader(Model3D(), &common);
            flattener.read(reader);
            model = reader.run();
        }
        const qint64 reading = timer.nsecsElapsed();
        {
            mxmlCommon_class common;
            mxmlToKuvo_class converter(model, &common, QStringLiteral("(Windows)"));
            converter.run();
        }
        const qint64 conversion = timer.nsecsElapsed() - reading;

        // The document as a score window makes it, with the pipeline run
        // again inside; its own part is what remains after the two above.
        timer.restart();
        QGraphicsScene scene;
        auto *paper = new NPaper(nullptr, 96, false, false, false, false, false, false, false,
                                 QStringLiteral(" "), NPaper::InputNothing, 0, QString(), QString(),
                                 QStringLiteral("bench"), QStringLiteral("xml"));
        // Set before the import; the layout has a timing of its own, from reflowAll on.
        paper->layoutEnabled = false;
        paper->importMusicXml(text, NPaper::InputMusicXml);
        // A difference of separate runs: an import of 70 ms after 40 of reading and 10 of
        // conversion leaves 20. On small scores noise weighs heavily in it.
        const qint64 building = timer.nsecsElapsed() - reading - conversion;
        timer.restart();
        paper->reflowAll(true);
        // The scene owns the paper from here and deletes it at the end of the iteration, after the
        // time is set, so closing is not counted.
        scene.addItem(paper);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        const qint64 layout = timer.nsecsElapsed();

        // Reading and conversion cancel out against building, so this equals the whole import plus
        // the layout; the pipeline's two runs are not counted twice.
        const qint64 total = reading + conversion + building + layout;
        state.SetIterationTime(double(total) * 1e-9);
        // Counters are overwritten by each iteration: with several, they show the last one, while
        // the reported time is the average.
        state.counters["reading_ms"] = double(reading) * 1e-6;
        state.counters["conversion_ms"] = double(conversion) * 1e-6;
        state.counters["building_ms"] = double(building) * 1e-6;
        state.counters["layout_ms"] = double(layout) * 1e-6;
        state.counters["lines"] = paper->lines.size();
        state.counters["us_per_measure"] = double(total) * 1e-3 / double(measures);
    }
}

void import(benchmark::State &state)
{
    const int measures = int(state.range(0));
    const int staves = int(state.range(1));
    // Both limits are 8, so no sixteenths are written: 8 notes a measure on each staff.
    runImport(state, generate(measures, staves, 8, 8), measures);
}

// The target case: one staff, 67 measures of 32 half-beats, 2,412 notes.
void longMakamPiece(benchmark::State &state)
{
    runImport(state, generate(67, 1, 32, 28), 67);
}

} // namespace

// Up to what the import admits: 2,500 measures of one staff are 20,000
// notes, 500 of four staves 16,000.
BENCHMARK(import)
    ->ArgsProduct({{50, 500}, {1, 4}})
    ->Args({2500, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(longMakamPiece)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    // Must precede the QApplication, which picks its platform plugin when constructed; no display
    // is needed then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Startup::installReaders();
    // Takes the benchmark flags out of the arguments, so it has to come before the run for a
    // filter to apply.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
