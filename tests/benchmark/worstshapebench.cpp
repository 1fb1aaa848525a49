// The worst shapes a score the program saves may have, each at 0.95 of
// what the readers' budget admits (fileformat/readerlimits.h), opened
// through the score window as a user opens it: the reading, the layout,
// every deferred event and a painting of the window. Each shape is sized
// and written by a process of its own, then opened by the benchmark's
// process alone, so that the peak memory is the opening's; the time is the
// process's CPU time (user and system), which a loaded machine does not
// inflate. The charge stands beside it. Run the Release build, one shape
// per process, pinned to one core:
//     taskset -c 3 build/release/tests/kuvo_worstshape_bench --benchmark_filter='worst/2/'
// A shape at another share of the budget: --fraction 0.5 before the filter.
// One shape of a given size, written and then opened alone:
//     kuvo_worstshape_bench --write 9 triplets.kuvo 644
//     taskset -c 3 kuvo_worstshape_bench --open triplets.kuvo
#include "benchmark/benchmarkmain.h"
#include "benchmark/openingskips.h"
#include "benchmark/windowopening.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <functional>
#include <sys/resource.h>

#include "common/recordingreporter.h"
#include "common/scoregenerator.h"
#include "common/windowservices.h"
#include "fileformat/nscorexmlreader.h"
#include "fileformat/readerlimits.h"
#include "fileformat/scorecontainer.h"
#include "kit/messagereporter.h"
#include "mainwindow/sorvanelmain.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nbeam.h"
#include "score/items/ndynamic.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/items/nnote.h"
#include "score/items/nslur.h"
#include "score/items/nspanner.h"
#include "score/items/nsyllable.h"
#include "score/items/ntuplet.h"
#include "score/npaper.h"

using namespace NObjects;

namespace {

double fractionWanted = 0.95;

// Bars of `staves` staves, each filled by `fill`.
NPaper *barsOf(int staves, int bars, const std::function<void(NPaper *, NBar *, int)> &fill)
{
    ScoreGenerator::Options options;
    options.staves = staves;
    options.bars = bars;
    options.empty = true;
    NPaper *paper = ScoreGenerator::generate(options);
    int index = 0;
    for (NLineSlot *column : paper->lines.first()->lineSlots)
        for (NBar *bar : column->bars)
            fill(paper, bar, index++);
    return paper;
}

void quarters(NPaper *, NBar *bar, int index)
{
    for (int k = 0; k < 4; ++k)
        ScoreGenerator::addChord(bar, 0, 4, {(index + k) % 7});
}

// A bar of 2/4 in 32nd triplets, as the reader makes them: a tuplet of
// each three chords, a beam of each quarter's twelve.
void beamedTriplets(NPaper *paper, NBar *bar, int index)
{
    NBeam *beam = nullptr;
    for (int k = 0; k < 24; ++k) {
        NBarSlot *chord = ScoreGenerator::addChord(bar, 0, 32, {(index + k) % 9});
        if (k % 12 == 0) {
            beam = new NBeam(paper, bar);
            beam->voice = 0;
        }
        beam->add(chord);
        if (k % 3 == 2) {
            auto *tuplet = new NTuplet(paper, paper);
            tuplet->setTupletType(3, 2);
            const QList<NBarSlot *> &chords = bar->voices.at(0);
            tuplet->setSlots(chords.at(k - 2), chord);
        }
    }
}

// Two voices on one staff, a sixteenth note and a sixteenth rest by turns,
// the rests of each voice beside the notes of the other, under 60 nested
// slurs of each voice over its notes: each rest stands clear of the other
// voice's chords as their slurs leave them, and the slurs of its own voice
// are shaped around it. Sixteenths cost the most for what they are charged
// (more than quarters, eighths or 32nds). The notes stand on ledger lines,
// as far from the staff as it reaches, which moves the rests and slurs the
// furthest.
constexpr int nestedSlurs = 60;

NPaper *restsUnderSlurs(int bars)
{
    NPaper *paper = barsOf(1, bars, [](NPaper *, NBar *bar, int index) {
        for (int k = 0; k < 16; ++k) {
            const bool upperRests = k % 2 == 1;
            const int level = (index + k) % 3;
            ScoreGenerator::addChord(bar, 0, 16, upperRests ? QList<int>() : QList<int>{16 + level});
            ScoreGenerator::addChord(bar, 1, 16, upperRests ? QList<int>{-10 + level} : QList<int>());
        }
    });
    for (int voice = 0; voice < 2; ++voice) {
        QList<NBarSlot *> notes;
        for (NLineSlot *column : paper->lines.first()->lineSlots)
            for (NBarSlot *chord : column->bars.first()->voices.at(voice))
                if (chord->noteCount > 0)
                    notes.append(chord);
        for (int k = 0; k < nestedSlurs && k < notes.size() / 2; ++k) {
            auto *slur = new NSlur(paper, paper);
            slur->setSlots(notes.at(k), notes.at(notes.size() - 1 - k));
        }
    }
    return paper;
}

// A text of `length` characters cycling through `pieces`.
QString textOf(const QStringList &pieces, int length)
{
    QString text;
    for (int i = 0; text.size() < length; ++i)
        text += pieces.at(i % pieces.size());
    text.truncate(length);
    return text;
}

// Texts placed on their own over a short score of quarters, or linked to
// its first chord.
NPaper *textsOf(int count, const QString &words, bool linked)
{
    NPaper *paper = barsOf(1, 16, quarters);
    NBarSlot *chord = paper->lines.first()->lineSlots.first()->bars.first()->voices.at(0).first();
    for (int i = 0; i < count; ++i) {
        auto *text = new NSyllable(paper, linked ? static_cast<QGraphicsItem *>(chord) : paper,
                                   NSyllable::FloatingText, -1, true, true);
        const QString plain = linked ? words + QString::number(i) : words;
        text->setPlainText(plain, true);
        text->appendString(plain);
        text->setPos(linked ? 0 : 20 + (i % 5) * 30, linked ? -10 : 30 + (i / 5 % 40) * 6);
    }
    return paper;
}

const QString combiningMarks = QStringLiteral("a\u0301\u0323e\u0300\u0330\u0308");
const QStringList manyScripts = {
    QStringLiteral("\u0627\u0644\u0639\u0631\u0628\u064a\u0629 "), // Arabic
    QStringLiteral("\u05e2\u05d1\u05e8\u05d9\u05ea "),             // Hebrew
    QStringLiteral("\u0939\u093f\u0928\u094d\u0926\u0940 "),       // Devanagari
    QStringLiteral("\u4e2d\u6587\u6f22\u5b57 "),                   // Han
    QStringLiteral("\u0e44\u0e17\u0e22 "),                         // Thai
    QStringLiteral("\u0540\u0561\u0575\u0565\u0580\u0565\u0576 "), // Armenian
    QStringLiteral("\u10e5\u10d0\u10e0\u10d7\u10e3\u10da\u10d8 "), // Georgian
    QStringLiteral("\u12a0\u121b\u122d\u129b "),                   // Ethiopic
    QStringLiteral("\ud55c\uad6d\uc5b4 "),                         // Hangul
    QStringLiteral("\u0ba4\u0bae\u0bbf\u0bb4\u0bcd "),             // Tamil
};

struct Shape
{
    const char *name;
    // The score of `size` (bars, or texts), as the program builds it.
    std::function<NPaper *(int size)> build;
    // A small size, from which the charge of any size is found.
    int small;
};

const Shape shapes[] = {
    {"one staff of quarters", [](int bars) { return barsOf(1, bars, quarters); }, 200},
    {"998 staves of quarters", [](int bars) { return barsOf(998, bars, quarters); }, 2},
    {"4 staves of six-note chords with accidentals",
     [](int bars) {
         return barsOf(4, bars, [](NPaper *paper, NBar *bar, int index) {
             const QVector<AccidentalSymbol> symbols = paper->accidentals;
             for (int k = 0; k < 4; ++k) {
                 NBarSlot *chord = ScoreGenerator::addChord(bar, 0, 4, {0, 2, 4, 6, 8, 10});
                 int next = index + k;
                 for (NNote *note : chord->notes)
                     note->setAccidental(symbols.at(next++ % symbols.size()).id);
             }
         });
     },
     50},
    {"2 staves of hairpins with letters",
     [](int bars) {
         return barsOf(2, bars, [](NPaper *paper, NBar *bar, int index) {
             quarters(paper, bar, index);
             const QList<NBarSlot *> chords = bar->voices.at(0);
             for (int k = 0; k < 4; k += 2) {
                 auto *letter = new NDynamic(paper, paper);
                 letter->setDynamicType(k ? F : P);
                 letter->setSlots(chords.at(k), chords.at(k));
                 auto *hairpin = new NDynamic(paper, paper);
                 hairpin->setDynamicType(k ? DecrescendoHairpin : CrescendoHairpin);
                 hairpin->setSlots(chords.at(k), chords.at(k + 1));
             }
         });
     },
     100},
    {"4 staves of slurred tied eighth pairs",
     [](int bars) {
         return barsOf(4, bars, [](NPaper *paper, NBar *bar, int index) {
             for (int k = 0; k < 8; k += 2) {
                 const int level = (index + k) % 7;
                 NBarSlot *first = ScoreGenerator::addChord(bar, 0, 8, {level});
                 NBarSlot *second = ScoreGenerator::addChord(bar, 0, 8, {level});
                 first->setNoteTie(level, true);
                 auto *slur = new NSlur(paper, paper);
                 slur->setSlots(first, second);
             }
         });
     },
     50},
    {"texts of 9,999 combining marks and letters",
     [](int texts) { return textsOf(texts, textOf({combiningMarks}, 9999), false); }, 4},
    {"texts of 9,999 characters in many scripts",
     [](int texts) { return textsOf(texts, textOf(manyScripts, 9999), false); }, 4},
    {"texts linked to one chord", [](int texts) { return textsOf(texts, QStringLiteral("text "), true); },
     500},
    {"texts placed on the page over one another",
     [](int texts) { return textsOf(texts, QStringLiteral("text "), false); }, 500},
    {"4 staves of beamed 32nd triplets",
     [](int bars) {
         NPaper *paper = barsOf(4, bars, beamedTriplets);
         for (NLineSlot *column : paper->lines.first()->lineSlots)
             column->setBaseTimeSig(QStringLiteral("2"), QStringLiteral("4"));
         return paper;
     },
     50},
    // Enough notes at the small size for every slur.
    {"rests of 2 voices under each other's 60 nested slurs", restsUnderSlurs, 20},
};

QString scoreText(const Shape &shape, int size)
{
    QScopedPointer<NPaper> paper(shape.build(size));
    paper->undoStack.clear();
    // The writer finds the slurs, dynamics and tuplets on the chords they
    // attach to as they are first rebuilt.
    QCoreApplication::sendPostedEvents(nullptr, NSpanner::RebuildEvent);
    return paper->toXml(nullptr);
}

// What the readers count in the text, and the share of the budget charged.
struct Charge
{
    ReaderLimits::ScoreCounts counts;
    qint64 characters = 0;
    ReaderLimits::Cost cost{0, 0};
    double share() const
    {
        return std::max(double(cost.bytes) / double(ReaderLimits::memoryBudget),
                        double(cost.microseconds) / double(ReaderLimits::workBudgetUs));
    }
};

Charge chargeOf(const QString &text)
{
    NScoreXmlReader reader(nullptr);
    reader.refusalOf(text);
    Charge charge;
    charge.counts = reader.counted;
    charge.characters = reader.claimedCharacters;
    charge.cost = ReaderLimits::chargeOf(charge.counts);
    return charge;
}

// The size at the share wanted: the counts grow with the size at most as
// its square does (the pairs of chords of runs that span the score), so
// they are taken at three small sizes and the largest size found from them
// that the readers admit within the share.
int sizeAtShare(const Shape &shape)
{
    const Charge a = chargeOf(scoreText(shape, shape.small));
    const Charge b = chargeOf(scoreText(shape, 2 * shape.small));
    const Charge d = chargeOf(scoreText(shape, 3 * shape.small));
    using Counts = ReaderLimits::ScoreCounts;
    qint64 Counts::*const growing[] = {
        &Counts::barGroups,       &Counts::chords,         &Counts::notes,
        &Counts::noteAccidentals, &Counts::tuplets,        &Counts::marks,
        &Counts::textCharacters,  &Counts::combiningMarks, &Counts::fallbackCharacters,
        &Counts::floatingTexts,   &Counts::linkedTexts,    &Counts::spannedChords,
        &Counts::restRunChords,   &Counts::restRunPairs};
    auto at = [&](qint64 size) {
        // Through the three sizes, as a parabola.
        const double t = double(size - shape.small) / double(shape.small);
        auto grown = [t](qint64 x, qint64 y, qint64 z) {
            return qint64(std::llround(double(x) * (t - 1) * (t - 2) / 2 - double(y) * t * (t - 2) +
                                       double(z) * t * (t - 1) / 2));
        };
        Charge charge;
        Counts &c = charge.counts;
        c = a.counts;
        c.staves = b.counts.staves;
        for (qint64 Counts::*count : growing)
            c.*count = grown(a.counts.*count, b.counts.*count, d.counts.*count);
        charge.characters = grown(a.characters, b.characters, d.characters);
        charge.cost = ReaderLimits::chargeOf(c);
        return charge;
    };
    qint64 low = shape.small, high = 1LL << 24;
    while (high - low > 1) {
        const qint64 middle = (low + high) / 2;
        const Charge charge = at(middle);
        const bool admitted = charge.share() <= fractionWanted &&
                              ReaderLimits::checkScore(charge.counts, charge.characters).isEmpty();
        (admitted ? low : high) = middle;
    }
    return int(low);
}

double processCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval &t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The CPU time of an opening, in seconds: the window's open (reading and
// layout), then what it left for the event loop until the window is at
// rest (deferred events and a painting).
struct OpeningTimes
{
    double open = 0;
    double atRest = 0;
    double wall = 0;
    double cpu() const { return open + atRest; }
};

// Opens the score at `path` as the window does; false when refused.
bool timedOpening(const QString &path, OpeningTimes *times)
{
    QElapsedTimer timer;
    timer.start();
    const double start = processCpuSeconds();
    QPointer<SorvanelMain> window = SorvanelMain::openWindow(path);
    const double opened = processCpuSeconds();
    settle();
    deleteScheduledWindows();
    if (!window || !window->document)
        return false;
    window->grab();
    settle();
    times->open = opened - start;
    times->atRest = processCpuSeconds() - opened;
    times->wall = double(timer.elapsed()) / 1000.0;
    closeWithoutSaving(window);
    return true;
}

void worst(benchmark::State &state)
{
    const Shape &shape = shapes[state.range(0)];
    state.SetLabel(shape.name);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("worst.kuvo"));
    QProcess writer;
    writer.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--fraction"), QString::number(fractionWanted), QStringLiteral("--write"),
                  QString::number(state.range(0)), path});
    writer.waitForFinished(-1);
    const QStringList written = QString::fromLatin1(writer.readAllStandardOutput()).split(QLatin1Char(' '));
    if (writer.exitCode() != 0 || written.size() < 4) {
        state.SkipWithError("the score could not be generated");
        return;
    }
    WindowServices services;
    services.keeper.firstWindowPending = false;
    for (auto _ : state) {
        OpeningTimes times;
        if (!timedOpening(path, &times)) {
            skipRefused(state);
            return;
        }
        state.SetIterationTime(times.cpu());
        state.counters["open_s"] = times.open;
        state.counters["at_rest_s"] = times.atRest;
        state.counters["wall_s"] = times.wall;
    }
    state.counters["size"] = written.at(0).toDouble();
    state.counters["file_kB"] = double(QFileInfo(path).size()) / 1024.0;
    state.counters["peak_MB"] = peakMemoryMb();
    state.counters["charge_MB"] = written.at(1).toDouble();
    state.counters["charge_s"] = written.at(2).toDouble();
    state.counters["share"] = written.at(3).toDouble();
}

} // namespace

BENCHMARK(worst)
    ->DenseRange(0, int(std::size(shapes)) - 1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

int main(int argc, char **argv)
{
    BenchmarkApplication app(argc, argv);
    MessageReporter::install(RecordingReporter::instance());
    if (argc >= 3 && QByteArray(argv[1]) == "--fraction") {
        fractionWanted = QByteArray(argv[2]).toDouble();
        for (int i = 3; i < argc; ++i)
            argv[i - 2] = argv[i];
        argc -= 2;
    }
    // --write shape path [size]: the shape at the share wanted, or of the
    // size given whether the readers admit it or not, written as the
    // program saves it; prints its size, charge (MB, s) and share.
    if (argc == 5 && QByteArray(argv[1]) == "--write") {
        const Shape &shape = shapes[QByteArray(argv[2]).toInt()];
        const int size = QByteArray(argv[4]).toInt();
        const QString text = scoreText(shape, size);
        const Charge charge = chargeOf(text);
        QFile file(QString::fromLocal8Bit(argv[3]));
        const QByteArray bytes = ScoreContainer::pack(text);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return 1;
        std::printf("%d %.0f %.1f %.3f %s\n", size, double(charge.cost.bytes) / (1024.0 * 1024.0),
                    double(charge.cost.microseconds) / 1e6, charge.share(),
                    qPrintable(ReaderLimits::checkScore(charge.counts, charge.characters)));
        return 0;
    }
    if (argc == 4 && QByteArray(argv[1]) == "--write") {
        const Shape &shape = shapes[QByteArray(argv[2]).toInt()];
        // The size found from small ones may pass a limit by a little (the
        // texts of some shapes grow by a digit now and then): the score
        // written is one the readers admit, with a hundredth of its claim
        // to spare for the headings the window words.
        int size = sizeAtShare(shape);
        QString text = scoreText(shape, size);
        Charge charge = chargeOf(text);
        while (size > shape.small &&
               (charge.share() > fractionWanted ||
                !ReaderLimits::checkScore(charge.counts, charge.characters / 100 * 99).isEmpty())) {
            size -= std::max(1, size / 100);
            text = scoreText(shape, size);
            charge = chargeOf(text);
        }
        QFile file(QString::fromLocal8Bit(argv[3]));
        const QByteArray bytes = ScoreContainer::pack(text);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return 1;
        std::printf("%d %.0f %.1f %.3f", size, double(charge.cost.bytes) / (1024.0 * 1024.0),
                    double(charge.cost.microseconds) / 1e6, charge.share());
        return 0;
    }
    // --open path: a score written before, opened alone; prints its CPU
    // and wall time in seconds and the peak memory in MB.
    if (argc == 3 && QByteArray(argv[1]) == "--open") {
        WindowServices services;
        services.keeper.firstWindowPending = false;
        OpeningTimes times;
        const bool opened = timedOpening(QString::fromLocal8Bit(argv[2]), &times);
        std::printf("%s cpu %.1f s (open %.1f s, then at rest %.1f s), wall %.1f s, peak %.0f MB\n",
                    opened ? "opened" : "refused", times.cpu(), times.open, times.atRest, times.wall,
                    peakMemoryMb());
        for (const QString &text : RecordingReporter::instance()->texts())
            std::printf("message: %s\n", qPrintable(text.left(400)));
        return 0;
    }
    return runBenchmarks(argc, argv);
}
