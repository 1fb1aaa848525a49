/*
 * Builds small scores in memory, has the paper turn them into timed sampler events, and compares
 * those events with hand-computed times, lengths, loudness and frequencies. Helpers add chords,
 * tempo marks, dynamics, articulations and grace notes to a generated empty score. Constructing a
 * Performance then runs the conversion once and keeps its tracks and time maps, so the score has
 * to be complete before that point. Times are in milliseconds, and without a tempo mark a quarter
 * in 4/4 lasts 1000 of them. Nothing is rendered to sound here: the checks stop at the event
 * lists, the maps and a few fields the conversion leaves on the paper.
 */
#include "common/testmain.h"

#include <cmath>

#include "common/scoregenerator.h"
#include "playback/samplertrack.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/ndynamic.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/items/nnote.h"
#include "score/items/nslur.h"
#include "score/items/nsymbol.h"
#include "score/items/ntempo.h"
#include "score/npaper.h"
#include "score/scoreenums.h"
#include "score/scorefixture.h"
#include "score/toolselecttype.h"

using namespace NObjects;
using ScoreGenerator::addChord;

namespace {

// An empty score of `bars` columns and `staves` staves, 4/4 at no tempo mark.
NPaper *emptyScore(int bars, int staves = 1)
{
    // The caller owns the returned paper; the tests put it straight into a QScopedPointer.
    ScoreGenerator::Options options;
    options.bars = bars;
    options.staves = staves;
    options.empty = true;
    NPaper *paper = ScoreGenerator::generate(options);
    paper->flow = FlowWesternTraditional;
    return paper;
}

// Columns are counted from 0 through the whole score, not within a line. The index has to exist,
// since at() does no recovery.
NBar *barAt(NPaper *paper, int column, int staff = 0)
{
    return ScoreFixture::allColumns(paper).at(column)->bars.at(staff);
}

// Appends `count` quarters to the first voice and returns them in written order, so a test can
// hang slurs, dynamics or articulations on them by index. The bar's capacity is not checked here:
// the hairpin test puts six into one bar.
QList<NBarSlot *> quarters(NBar *bar, int count, int level = 4)
{
    QList<NBarSlot *> chords;
    for (int i = 0; i < count; ++i)
        chords.append(addChord(bar, 0, 4, {level}));
    return chords;
}

// Puts a quarter-note tempo mark on a column. It governs from that column's start, so earlier bars
// keep their timing. The int parameter rules out fractional tempi.
void setTempo(NPaper *paper, int column, int bpm)
{
    NLineSlot *target = ScoreFixture::allColumns(paper).at(column);
    target->setTempoMark(new NTempo(paper, target, QString::number(bpm), 4, 0));
}

// A letter such as mF sits on one chord, so callers pass the same slot as `from` and `to`. A
// hairpin passes its first and last chord.
NDynamic *dynamic(NPaper *paper, DynamicType type, NBarSlot *from, NBarSlot *to)
{
    auto *mark = new NDynamic(paper, paper);
    mark->setDynamicType(type);
    mark->setSlots(from, to);
    return mark;
}

void articulate(NBarSlot *slot, int type)
{
    // The last argument of attachArticulation is no index of an existing symbol, so each call
    // hands over a newly created one.
    slot->attachArticulation(new NSymbol(slot->paper, slot, type, 0), LocationAbove, -1);
}

// Adds an ordinary chord first and then marks it as a grace note, so its place among the slots is
// simply the order of the calls. `before` tells whether it leads into the following main note or
// trails the preceding one.
NBarSlot *grace(NBar *bar, int value, bool before, bool slashed = false)
{
    NBarSlot *slot = addChord(bar, 0, value, {4});
    slot->setGrace(true);
    slot->setGraceBeforeNote(before);
    slot->setGraceSlash(slashed);
    return slot;
}

// One run of the conversion with everything it returns. It is a snapshot: changing the paper
// afterwards does not alter it.
struct Performance
{
    // One track per staff in staff order, followed by the metronome's track when built for
    // playback. Tests therefore reach the clicks through last().
    QVector<SamplerTrack> tracks;
    // Items to highlight, keyed by start time. It is a multimap because several items can begin at
    // the same millisecond.
    QMultiMap<int, QGraphicsItem *> follow;
    // Beats per minute from the given millisecond on, with an entry at 0 even when the score
    // carries no tempo mark.
    QMap<int, float> tempi;
    QMap<int, QPair<int, int>> signatures;
    // Bar and beat, both counted from 1, at the millisecond where the beat falls. In a repeat the
    // bar numbers go back while the keys keep growing.
    QMap<int, QPair<int, int>> beats;

    Performance(NPaper *paper, bool forPlayback = false, bool forMidi = false, bool autopan = false,
                bool loop = false)
    {
        // Spanners take their chords in their deferred rebuild.
        QCoreApplication::processEvents();
        // buildPerformance takes autopan first, while this constructor takes it third. Since they
        // are all bools, a swapped argument would compile without complaint.
        tracks =
            paper->buildPerformance(autopan, forPlayback, forMidi, follow, tempi, signatures, beats, loop);
    }
    QList<quint32> starts(int track = 0) const
    {
        QList<quint32> list;
        for (const NSampler::NSNote &event : tracks.at(track).events)
            list.append(event.start);
        return list;
    }
    // Sounding lengths, not written ones. The subtraction is unsigned, so an event ending before
    // its start would show up as a huge number.
    QList<quint32> lengths(int track = 0) const
    {
        QList<quint32> list;
        for (const NSampler::NSNote &event : tracks.at(track).events)
            list.append(event.end - event.start);
        return list;
    }
    QList<float> loudness(int track = 0) const
    {
        QList<float> list;
        // Rounded to three decimals so that computed values can be compared with short literals:
        // 0.65 * 4 / 3 = 0.8666... becomes 0.867.
        for (const NSampler::NSNote &event : tracks.at(track).events)
            list.append(std::round(event.loudness * 1000.0f) / 1000.0f);
        return list;
    }
};

using Times = QList<quint32>;

} // namespace

// Each test builds its own paper, so no score state passes from one to the next. Slots ending in
// _data supply the rows for the test of the same name.
class TestPerformance : public QObject
{
    Q_OBJECT
private slots:
    void quartersAtSixty()
    {
        QScopedPointer<NPaper> paper(emptyScore(1));
        const QList<NBarSlot *> chords = quarters(barAt(paper.data(), 0), 4);
        const Performance p(paper.data());
        QCOMPARE(p.tracks.size(), 1);
        // At 60 a minute a quarter takes 60000 / 60 = 1000 ms. A detached note sounds nine tenths
        // of that, which gives 900.
        QCOMPARE(p.starts(), (Times{0, 1000, 2000, 3000}));
        // The last note of the score has no next slot to leave room for.
        QCOMPARE(p.lengths(), (Times{900, 900, 900, 1000}));
        QCOMPARE(p.loudness(), (QList<float>{0.65f, 0.65f, 0.65f, 0.65f}));
        // The third chord starts at 2000 ms, so the cursor has to find exactly that chord there.
        QCOMPARE(p.follow.value(2000), static_cast<QGraphicsItem *>(chords.at(2)));
        QCOMPARE(p.tempi, (QMap<int, float>{{0, 60.0f}}));
        QCOMPARE(p.signatures.value(0), qMakePair(4, 4));
        // Beats are recorded even though this run has no metronome track.
        QCOMPARE(p.beats.size(), 4);
        QCOMPARE(p.beats.value(3000), qMakePair(1, 4));
        QVERIFY(!p.tracks.first().events.first().percussion);
    }

    void slurKeepsFullLength()
    {
        QScopedPointer<NPaper> paper(emptyScore(1));
        const QList<NBarSlot *> chords = quarters(barAt(paper.data(), 0), 3);
        (new NSlur(paper.data(), paper.data()))->setSlots(chords.at(0), chords.at(1));
        // The slur joins only the first two chords. The first runs its full 1000 ms into the
        // second, the second ends the slur and is shortened to 900, and the third is full length
        // because it closes the score.
        QCOMPARE(Performance(paper.data()).lengths(), (Times{1000, 900, 1000}));
    }

    void tieSoundsOnce()
    {
        QScopedPointer<NPaper> paper(emptyScore(2));
        NBarSlot *first = quarters(barAt(paper.data(), 0), 4).last();
        quarters(barAt(paper.data(), 1), 2);
        // Notes are keyed by level, and 4 is the level quarters() writes by default. The tie
        // starts at the last quarter of the first bar.
        first->notes.value(4)->setTied(true);
        const Performance p(paper.data());
        // The tie crosses the bar line; the note it reaches sounds no event.
        QCOMPARE(p.starts(), (Times{0, 1000, 2000, 3000, 5000}));
        // The tied pair lasts 1000 + 1000 ms as one event from 3000 to 5000, without the usual
        // shortening. Six quarters are written but only five events come out.
        QCOMPARE(p.lengths(), (Times{900, 900, 900, 2000, 1000}));
    }

    void tempoMark_data()
    {
        QTest::addColumn<bool>("forMidi");
        QTest::addColumn<Times>("secondBar");
        QTest::newRow("ordinary timing") << false << Times{4000, 4500, 5000, 5500};
        // At 120 a quarter shrinks from 1000 to 500 ms in ordinary timing. In MIDI timing the
        // events keep the 1000 ms spacing, and the change of speed appears only in the tempo map.
        QTest::newRow("midi timing") << true << Times{4000, 5000, 6000, 7000};
    }
    void tempoMark()
    {
        QFETCH(bool, forMidi);
        QFETCH(Times, secondBar);
        QScopedPointer<NPaper> paper(emptyScore(2));
        quarters(barAt(paper.data(), 0), 4);
        quarters(barAt(paper.data(), 1), 4);
        setTempo(paper.data(), 1, 120);
        const Performance p(paper.data(), false, forMidi);
        QCOMPARE(p.starts().mid(4), secondBar);
        // The map keeps the real tempo in either timing.
        QCOMPARE(p.tempi, (QMap<int, float>{{0, 60.0f}, {4000, 120.0f}}));
    }

    void clicks_data()
    {
        // A count of 0 stands for a signature written as a sign: with value 4 it has four beats,
        // with value 2 it has two.
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("instrument");
        QTest::addColumn<Times>("times");
        QTest::addColumn<QList<float>>("frequencies");
        QTest::addColumn<QList<int>>("strokes");
        const float high = 800.0f;
        // The first beat's 800 Hz lies at 3:2 above the 533.3 Hz of the other beats.
        const float low = 1600.0f / 3.0f;
        QTest::newRow("4/4") << 4 << 4 << int(NSampler::Sawtooth) << Times{0, 1000, 2000, 3000}
                             << QList<float>{high, low, low, low} << QList<int>{0, 0, 0, 0};
        QTest::newRow("common time") << 0 << 4 << int(NSampler::SineWave) << Times{0, 1000, 2000, 3000}
                                     << QList<float>{high, low, low, low} << QList<int>{0, 0, 0, 0};
        QTest::newRow("cut time") << 0 << 2 << int(NSampler::Sawtooth) << Times{0, 1000}
                                  << QList<float>{high, low} << QList<int>{0, 0};
        // On a drum the accent is carried by the stroke, 2 on the first beat and 0 on the rest,
        // while the frequency stays at 1.
        QTest::newRow("drum") << 3 << 4 << int(NSampler::Darbuka) << Times{0, 1000, 2000}
                              << QList<float>{1, 1, 1} << QList<int>{2, 0, 0};
    }
    void clicks()
    {
        QFETCH(int, count);
        QFETCH(int, value);
        QFETCH(int, instrument);
        QFETCH(Times, times);
        QFETCH(QList<float>, frequencies);
        QFETCH(QList<int>, strokes);
        // An empty bar, then one bar with a quarter.
        QScopedPointer<NPaper> paper(emptyScore(2));
        paper->metronomeInstrument = instrument;
        for (int column = 0; column < 2; ++column) {
            barAt(paper.data(), column)->beatCount = count;
            barAt(paper.data(), column)->beatValue = value;
        }
        // The second bar holds a single quarter, yet clicks are expected on all of its beats: they
        // follow the signature, not the notes. This quarter is also what reveals where the second
        // bar begins.
        addChord(barAt(paper.data(), 1), 0, 4, {4});
        const Performance p(paper.data(), true);
        QCOMPARE(p.tracks.size(), 2);
        QCOMPARE(p.tracks.last().instrument, instrument);
        const QVector<NSampler::NSNote> &clicks = p.tracks.last().events;
        QCOMPARE(clicks.size(), 2 * times.size());
        // The empty bar lasts its whole length, and the next one starts after it.
        const quint32 barLength = p.starts().first();
        // Beats are one second apart in every row, so 3/4 gives 3000 ms, common time 4000 and cut
        // time 2000. The formula 1000 * count holds because the rows with a count all have quarter
        // beats.
        QCOMPARE(barLength, count == 0 ? quint32(value == 2 ? 2000 : 4000) : quint32(1000 * count));
        for (int i = 0; i < times.size(); ++i) {
            for (int bar = 0; bar < 2; ++bar) {
                // Clicks run through the first bar and then the second. With four beats, the
                // second bar's third click is at index 1 * 4 + 2 = 6.
                const NSampler::NSNote &click = clicks.at(bar * times.size() + i);
                QCOMPARE(click.start, bar * barLength + times.at(i));
                QCOMPARE(click.end - click.start, 50u);
                QCOMPARE(click.frequency, frequencies.at(i));
                QCOMPARE(click.percussion, !NSampler::isPitchedInstrument(instrument));
                QCOMPARE(click.stroke, strokes.at(i));
                QCOMPARE(p.beats.value(int(click.start)), qMakePair(bar + 1, i + 1));
            }
        }
        // An empty bar has no chord to follow, so the bar itself is the item at time 0.
        QCOMPARE(p.follow.values(0), (QList<QGraphicsItem *>{barAt(paper.data(), 0)}));
    }

    void withoutPlaybackNoMetronomeTrack()
    {
        QScopedPointer<NPaper> paper(emptyScore(1, 2));
        // Two staves give two tracks, and asking for playback adds the metronome as a third.
        QCOMPARE(Performance(paper.data(), false).tracks.size(), 2);
        QCOMPARE(Performance(paper.data(), true).tracks.size(), 3);
    }

    void autopan_data()
    {
        QTest::addColumn<int>("staves");
        QTest::addColumn<bool>("autopan");
        QTest::addColumn<QList<float>>("pans");
        // Staves are spread evenly from 0 to 1 in staff order, so the middle one of three lands on
        // 0.5. A lone staff stays in the centre.
        QTest::newRow("three staves") << 3 << true << QList<float>{0.0f, 0.5f, 1.0f};
        QTest::newRow("one staff") << 1 << true << QList<float>{0.5f};
        QTest::newRow("off") << 2 << false << QList<float>{0.5f, 0.5f};
    }
    void autopan()
    {
        QFETCH(int, staves);
        QFETCH(bool, autopan);
        QFETCH(QList<float>, pans);
        QScopedPointer<NPaper> paper(emptyScore(1, staves));
        // A quiet staff is marked to be skipped but keeps its track and its place in the panorama,
        // so indices still match the staves.
        paper->staffGroups[0].staves[0].quiet = true;
        const Performance p(paper.data(), true, false, autopan);
        QCOMPARE(p.tracks.size(), staves + 1);
        for (int i = 0; i < staves; ++i) {
            QCOMPARE(p.tracks.at(i).pan, pans.at(i));
            QCOMPARE(p.tracks.at(i).skip, i == 0);
        }
        QCOMPARE(p.tracks.last().pan, 0.5f);
    }

    void hairpin_data()
    {
        QTest::addColumn<bool>("closingLetter");
        QTest::addColumn<QList<float>>("loudness");
        // The hairpin spans chords 1 to 4, which makes three steps. From mF at 0.65 to F at 0.8
        // each step is 0.15 / 3 = 0.05, and the chord after it keeps the new level.
        QTest::newRow("to forte") << true << QList<float>{0.65f, 0.65f, 0.7f, 0.75f, 0.8f, 0.8f};
        // Without a closing letter the hairpin climbs to twice its starting level, 0.65 to 1.3 in
        // steps of 0.2167. The chord after it falls back to 0.65.
        QTest::newRow("open") << false << QList<float>{0.65f, 0.65f, 0.867f, 1.083f, 1.3f, 0.65f};
    }
    void hairpin()
    {
        QFETCH(bool, closingLetter);
        QFETCH(QList<float>, loudness);
        QScopedPointer<NPaper> paper(emptyScore(1));
        const QList<NBarSlot *> chords = quarters(barAt(paper.data(), 0), 6);
        dynamic(paper.data(), mF, chords.at(0), chords.at(0));
        dynamic(paper.data(), CrescendoHairpin, chords.at(1), chords.at(4));
        if (closingLetter)
            dynamic(paper.data(), F, chords.at(4), chords.at(4));
        QCOMPARE(Performance(paper.data()).loudness(), loudness);
    }

    void articulations()
    {
        QScopedPointer<NPaper> paper(emptyScore(1));
        const QList<NBarSlot *> chords = quarters(barAt(paper.data(), 0), 3);
        articulate(chords.at(0), SymbolStaccato);
        articulate(chords.at(1), SymbolAccent);
        const Performance p(paper.data());
        // Staccato leaves a quarter of the usual 900 ms, which is 225. The accent leaves the
        // length alone and multiplies loudness by 1.5, from 0.65 to 0.975.
        QCOMPARE(p.lengths(), (Times{225, 900, 1000}));
        QCOMPARE(p.loudness(), (QList<float>{0.65f, 0.975f, 0.65f}));
    }

    void percussionStrokes()
    {
        QScopedPointer<NPaper> paper(emptyScore(1));
        paper->staffGroups[0].staves[0].timbre = NSampler::Bendir;
        // On a percussion staff the level chooses the stroke instead of a pitch. One chord of two
        // levels yields two events, the lower level first.
        addChord(barAt(paper.data(), 0), 0, 4, {-2, 2});
        const Performance p(paper.data());
        QCOMPARE(p.tracks.first().instrument, int(NSampler::Bendir));
        QCOMPARE(p.tracks.first().events.size(), 2);
        for (int i = 0; i < 2; ++i) {
            const NSampler::NSNote &event = p.tracks.first().events.at(i);
            QVERIFY(event.percussion);
            QCOMPARE(event.stroke, i == 0 ? -2 : 2);
            QCOMPARE(event.frequency, 1.0f);
        }
    }

    void graceNotesBefore()
    {
        QScopedPointer<NPaper> paper(emptyScore(1));
        NBar *bar = barAt(paper.data(), 0);
        grace(bar, 8, true);
        grace(bar, 8, true);
        quarters(bar, 2);
        const Performance p(paper.data());
        // Each eighth would last 500 ms and takes half of that as a grace note. The two fill 0 to
        // 500, the main note keeps the other 500 ms, and the next quarter still starts at 1000.
        QCOMPARE(p.starts(), (Times{0, 250, 500, 1000}));
        QCOMPARE(p.lengths(), (Times{225, 225, 450, 1000}));
        // Grace notes sound at 0.8 of the prevailing loudness: 0.65 * 0.8 = 0.52.
        QCOMPARE(p.loudness(), (QList<float>{0.52f, 0.52f, 0.65f, 0.65f}));
        QCOMPARE(p.tracks.first().events.at(0).releaseFrames, 6000);
        QCOMPARE(p.tracks.first().events.at(2).releaseFrames, -1);
    }

    // Grace notes written after their main note take the end of its time;
    // from a short main note they take half of it at most, shared in
    // proportion, and keep their order.
    void graceNotesAfter_data()
    {
        QTest::addColumn<int>("mainValue");
        QTest::addColumn<Times>("starts");
        QTest::newRow("quarter") << 4 << Times{0, 500, 750, 1000};
        // A sixteenth lasts 250 ms, so both grace notes together get 125, or 62.5 each. They start
        // at 125 and 187.5, the latter rounded to 188.
        QTest::newRow("sixteenth") << 16 << Times{0, 125, 188, 250};
    }
    void graceNotesAfter()
    {
        QFETCH(int, mainValue);
        QFETCH(Times, starts);
        QScopedPointer<NPaper> paper(emptyScore(1));
        NBar *bar = barAt(paper.data(), 0);
        addChord(bar, 0, mainValue, {4});
        grace(bar, 8, false);
        grace(bar, 8, false);
        addChord(bar, 0, 4, {4});
        const Performance p(paper.data());
        QCOMPARE(p.starts(), starts);
        for (quint32 length : p.lengths())
            QVERIFY(length >= 1 && length <= 1000);
    }

    // Grace notes before a main note take their share of it, but never
    // more than half of it together: the main note keeps its place.
    void graceNotesBeforeTakeAtMostHalf_data()
    {
        QTest::addColumn<int>("graceValue");
        QTest::addColumn<bool>("slashed");
        QTest::addColumn<int>("graces");
        QTest::addColumn<int>("mainValue");
        // The gap is taken from the exact share rather than the rounded one: 62.5 * 0.9 = 56.25
        // gives 56, whereas starting from 63 would give 57.
        QTest::addColumn<Times>("starts");
        QTest::addColumn<Times>("lengths");
        // Half an eighth (250 ms) would outlast a 32nd (125 ms).
        QTest::newRow("eighth before a 32nd")
            << 8 << false << 1 << 32 << Times{0, 63, 125} << Times{56, 56, 1000};
        // The sixteenth's 250 ms are halved, and the two grace notes split their 125 ms. The main
        // note starts at 125 and sounds 125 * 0.9 = 112.5, rounded to 113.
        QTest::newRow("two eighths before a sixteenth")
            << 8 << false << 2 << 16 << Times{0, 63, 125, 250} << Times{56, 56, 113, 1000};
        // A slashed sixteenth takes an eighth of its value.
        QTest::newRow("slashed sixteenth")
            << 16 << true << 1 << 4 << Times{0, 31, 1000} << Times{28, 872, 1000};
    }
    void graceNotesBeforeTakeAtMostHalf()
    {
        QFETCH(int, graceValue);
        QFETCH(bool, slashed);
        QFETCH(int, graces);
        QFETCH(int, mainValue);
        QFETCH(Times, starts);
        QFETCH(Times, lengths);
        QScopedPointer<NPaper> paper(emptyScore(1));
        NBar *bar = barAt(paper.data(), 0);
        for (int i = 0; i < graces; ++i)
            grace(bar, graceValue, true, slashed);
        addChord(bar, 0, mainValue, {4});
        addChord(bar, 0, 4, {4});
        const Performance p(paper.data());
        QCOMPARE(p.starts(), starts);
        QCOMPARE(p.lengths(), lengths);
    }

    // Times are summed exactly and each rounded on its own: eighths at 66
    // a minute (454.5 ms) do not drift early however many there are.
    void longRunsKeepTheirTime()
    {
        QScopedPointer<NPaper> paper(emptyScore(60));
        for (int column = 0; column < 60; ++column)
            for (int i = 0; i < 8; ++i)
                addChord(barAt(paper.data(), column), 0, 8, {4});
        setTempo(paper.data(), 0, 66);
        const Times starts = Performance(paper.data()).starts();
        QCOMPARE(starts.size(), 480);
        // The expected time is computed from the index, not by adding up. Cutting each eighth to
        // 454 ms would put the last of the 480 notes about 261 ms early.
        for (int i = 0; i < starts.size(); ++i)
            QCOMPARE(starts.at(i), quint32(std::lround(i * 30000.0 / 66.0)));
    }

    void repeatGivesFreshTimes()
    {
        QScopedPointer<NPaper> paper(emptyScore(2));
        quarters(barAt(paper.data(), 0), 4);
        quarters(barAt(paper.data(), 1), 4);
        // A closing repeat with no opening one goes back to the start of the score, so both bars
        // are played twice.
        ScoreFixture::allColumns(paper.data()).at(1)->setBarLines(BarLineNone, BarLineRepeat);
        const Performance p(paper.data());
        QCOMPARE(p.starts().size(), 16);
        // The second pass continues the clock at 2 * 4000 ms, while its beats are numbered from
        // bar 1 again and its follow items are the same chords.
        QCOMPARE(p.starts().at(8), 8000u);
        QCOMPARE(p.beats.value(8000), qMakePair(1, 1));
        QCOMPARE(p.beats.value(15000), qMakePair(2, 4));
        QCOMPARE(p.follow.values(8000), p.follow.values(0));
    }

    // A note sounds at what the audition plays for it: the accidental
    // written earlier in the bar holds, a +50-cent sign raises by 50 cents.
    void frequencyAsAuditioned()
    {
        QScopedPointer<NPaper> paper(emptyScore(1));
        AccidentalSymbol quarterSharp;
        quarterSharp.kind = 1;
        quarterSharp.value = 50;
        // The chord refers to the sign only by id, so the sign joins the paper's list before a
        // chord uses it.
        paper->accidentals.append(quarterSharp);
        NBar *bar = barAt(paper.data(), 0);
        addChord(bar, 0, 4, {4});
        addChord(bar, 0, 4, {4}, quarterSharp.id);
        // Written without a sign of its own. It must take over the quarter sharp from the chord
        // before it, in the audition as well as in the performance.
        NBarSlot *carried = addChord(bar, 0, 4, {4});
        addChord(bar, 0, 4, {2});
        QList<float> heard;
        QObject::connect(paper.data(), &NPaper::notePlayed, paper.data(),
                         [&heard](NSampler::NSNote *note, NSampler::InstrumentType, bool) {
                             heard.append(note->frequency);
                             // The signal hands over a heap-allocated note, and this receiver is
                             // the one that frees it.
                             delete note;
                         });
        paper->auditionNote(carried, 4, false);
        const Performance p(paper.data());
        const QVector<NSampler::NSNote> &events = p.tracks.first().events;
        QCOMPARE(heard.size(), 1);
        QCOMPARE(events.at(2).frequency, heard.first());
        QCOMPARE(events.at(1).frequency, events.at(2).frequency);
        // An interval in cents is 1200 * log2 of the frequency ratio, so 50 cents is a ratio of
        // about 1.029. The tolerance leaves room for the float frequencies.
        QVERIFY(std::abs(1200.0 * std::log2(double(events.at(1).frequency) / double(events.at(0).frequency)) -
                         50.0) < 0.01);
        QVERIFY(events.at(3).frequency < events.at(0).frequency);
    }

    void optionalLoopMovesTheCue_data()
    {
        QTest::addColumn<bool>("loop");
        // Counts bars sounded, four quarters each: 20 gives 80 events and 2 gives 8. Two is the
        // number of bars from the marked one to the end.
        QTest::addColumn<int>("passes");
        QTest::newRow("playback") << true << 20;
        QTest::newRow("export") << false << 2;
    }
    void optionalLoopMovesTheCue()
    {
        QFETCH(bool, loop);
        QFETCH(int, passes);
        QScopedPointer<NPaper> paper(emptyScore(3));
        for (int column = 0; column < 3; ++column)
            quarters(barAt(paper.data(), column), 4);
        setTempo(paper.data(), 0, 90);
        NLineSlot *marked = ScoreFixture::allColumns(paper.data()).at(1);
        marked->optionalLoopFlag = 0;
        // The loop mark is set on the column and the matching tool category on the paper, both
        // before the performance is built.
        paper->toolCategory = CategoryOptionalLoop;
        const Performance p(paper.data(), true, false, false, loop);
        QCOMPARE(p.starts().size(), 4 * passes);
        // The tempo mark stands in the first bar, ahead of the cue, so its 90 has to be carried
        // over to where playing begins.
        QCOMPARE(paper->startTempo, 90.0f);
        QCOMPARE(paper->cueItem, static_cast<QGraphicsItem *>(marked->bars.first()->voices.at(0).first()));
    }

    // A tempo so slow that a bar outlasts the clock: times stop at its end
    // instead of wrapping round to the start.
    void absurdTempoHoldsTheClock()
    {
        QScopedPointer<NPaper> paper(emptyScore(3));
        for (int column = 0; column < 3; ++column)
            quarters(barAt(paper.data(), column), 4);
        NLineSlot *first = ScoreFixture::allColumns(paper.data()).first();
        // setTempo() takes a whole number, so the mark is made directly. At this tempo a quarter
        // would last 6e11 ms, far beyond the 4294967295 a quint32 can hold.
        first->setTempoMark(new NTempo(paper.data(), first, QStringLiteral("0.0000001"), 4, 0));
        const Performance p(paper.data(), true);
        quint32 previous = 0;
        for (const NSampler::NSNote &event : p.tracks.first().events) {
            // Equal starts are allowed, because notes that reach the end of the clock all share
            // its last value.
            QVERIFY(event.start >= previous);
            QVERIFY(event.end >= event.start);
            previous = event.start;
        }
        // The last start has to lie close to the clock's upper end, which rules out times that
        // merely stayed small.
        QVERIFY(previous > 4000000000u);
    }

    void noLines()
    {
        QScopedPointer<NPaper> paper(emptyScore(1));
        qDeleteAll(paper->lines);
        // The deleted lines must also leave the list, or the conversion would walk over dangling
        // pointers.
        paper->lines.clear();
        const Performance p(paper.data(), true);
        // Playback was requested, yet not even the metronome's track is made when there are no
        // lines.
        QVERIFY(p.tracks.isEmpty());
        QVERIFY(p.tempi.isEmpty());
    }
};

KUVO_TEST_MAIN(TestPerformance)
#include "tst_performance.moc"
