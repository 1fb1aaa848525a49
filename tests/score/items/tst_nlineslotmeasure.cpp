/*
 * Measures score columns and compares the result with widths worked out from the chords' own
 * sizes. A test fills a column with chords, lets computeSpacing() turn them into a spacing record,
 * and in some cases hands that record to layout(), which places the chords by it. The column also
 * keeps the last record it returned. Two kinds of reuse are covered as well: whole measurements
 * kept between a hold and its release, and the sweep over the chords kept between beginLayout()
 * and endLayout(). Both are pairs of calls that must be balanced, since the hold is shared by all
 * columns.
 */
#include "common/scoregenerator.h"
#include "common/testmain.h"
#include "score/scorefixture.h"

#include "score/commands/ncmdcreatebeam.h"
#include "score/items/naccidentalcluster.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nbeam.h"
#include "score/items/nnote.h"
#include "score/items/nsyllable.h"
#include "score/items/ntempo.h"
#include "score/sharedconstants.h"

using namespace NObjects;
using ScoreFixture::allColumns;
using ScoreGenerator::addChord;

namespace {

// The plain name means this function, as the fixture's own is not imported above. The caller owns
// the score.
NPaper *newScore()
{
    return ScoreFixture::newScore(true, true, true);
}

// A column in the middle of the first line: it has neighbours on both sides.
NLineSlot *middleColumn(NPaper *paper, int index = 2)
{
    // The default of 2 leaves columns 1 and 3 free to be set up as the neighbours.
    return paper->lines.first()->lineSlots.at(index);
}

// Measures with the neighbours the paper has at this moment, as a column that ends neither its
// line nor the score. Tests that need another neighbour or place call computeSpacing() themselves.
// Besides returning the record, each call replaces the one kept in the column.
NLineSlotSpacing measure(NLineSlot *column, bool first = false)
{
    NPaper *paper = column->paper;
    return column->computeSpacing(paper->previousLineSlot(column), paper->nextLineSlot(column), first, false,
                                  false);
}

// Appends to the voice, so repeated calls give chords that follow each other in time. Voices are
// independent: the first quarter of voice 1 starts together with the first chord of voice 0.
NBarSlot *quarter(NBar *bar, int voice, int level)
{
    return addChord(bar, voice, 4, {level});
}

// Holds the columns' measurements for its lifetime, as a line layout does.
struct HeldMeasurements
{
    // Lets release() be called early and again by the destructor while the hold is given back
    // once. The destructor matters because a failed QVERIFY or QCOMPARE returns from the test at
    // once, and a hold left behind would reach into the next test.
    bool held = true;
    HeldMeasurements() { NLineSlot::holdMeasurements(); }
    ~HeldMeasurements() { release(); }
    void release()
    {
        if (held)
            NLineSlot::releaseMeasurements();
        held = false;
    }
};

// What a second request of a held column differs in from the first.
enum SecondRequest {
    SamePlace,
    OtherPrevious,
    OtherNext,
    // Same neighbours, but asked for as the first column of its line, where other leading items
    // are shown.
    FirstInLine,
    EndOfScore,
    LastSameClosing,
    LastOtherClosing,
    // The column is first in both requests; only the line it stands in differs.
    FirstOnOtherLine,
    AfterTheHold,
    // The first hold is still open when a second one is opened around the request.
    InsideAnotherHold
};

// What changes between two measurements of a column within a layout.
enum SweepChange { ChordsStand, ChordWidened, StemTurned, ChordAdded, NextLayout, NoLayout };

} // namespace

class TestNLineSlotMeasure : public QObject
{
    Q_OBJECT
private slots:
    void fourQuarters()
    {
        QScopedPointer<NPaper> paper(newScore());
        NLineSlot *column = middleColumn(paper.data());
        NBar *bar = column->bars.first();
        QList<NBarSlot *> chords;
        for (int i = 0; i < 4; ++i)
            chords.append(quarter(bar, 0, 2));
        const NLineSlotSpacing r = measure(column);
        QCOMPARE(r.positionCount, 4);
        // Times are counted in whole notes, so a quarter lasts 0.25 and the four together make 1.
        QCOMPARE(r.positionTimes, QVector<float>({0.0f, 0.25f, 0.5f, 0.75f}));
        QCOMPARE(r.totalDuration, 1.0f);
        // Each position gets 22, more than its chord needs; the last gets
        // what its chord needs and after the sweep another 22. A chord
        // after the first lends what stands left of its head (here the
        // stem's side) to the room its predecessor left.
        NBarSlot *chord = chords.first();
        // The sums below need a chord narrower than its 22, so that it leaves some room to lend.
        QVERIFY(chord->width < 22);
        // With a chord 12 wide, a head of 10 and the stem at 11, lent is min(22 - 12, 11 - 10) =
        // 1, and the second chord stands at 21 instead of 22.
        const float lent = qMin(22 - chord->width, chord->stemX() - chord->headWidth());
        QCOMPARE(r.slotX.value(chords.at(0)), 0.0f);
        QCOMPARE(r.slotX.value(chords.at(1)), 22 - lent);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(r.slotPosition.value(chords.at(i)), i);
            if (i > 0) {
                const float advance = r.slotX.value(chords.at(i)) - r.slotX.value(chords.at(i - 1));
                // Only a range is checked for the later chords: each may borrow some room from its
                // predecessor, but less than its stem's distance, and gets no more than 22.
                QVERIFY(advance > 22 - chord->stemX() && advance <= 22);
            }
        }
        QCOMPARE(r.contentWidth, r.slotX.value(chords.last()) + chord->width + 22);
        QCOMPARE(r.totalWidth, r.leadingWidth + r.trailingWidth + r.contentWidth);
        // The column keeps what it returned.
        QCOMPARE(column->spacing.slotX, r.slotX);
    }

    void halfAgainstTwoQuarters()
    {
        QScopedPointer<NPaper> paper(newScore());
        NLineSlot *column = middleColumn(paper.data());
        NBar *bar = column->bars.first();
        // The voices lie eight levels apart, so no collision shift mixes into the positions.
        NBarSlot *half = addChord(bar, 0, 2, {6});
        NBarSlot *q1 = quarter(bar, 1, -2);
        NBarSlot *q2 = quarter(bar, 1, -2);
        const NLineSlotSpacing r = measure(column);
        // The half and the first quarter start together and share position 0; only the second
        // quarter, at 0.25, opens another. The duration is that of the longest voice, here 0.5 in
        // both.
        QCOMPARE(r.positionCount, 2);
        QCOMPARE(r.positionTimes, QVector<float>({0.0f, 0.25f}));
        QCOMPARE(r.totalDuration, 0.5f);
        QCOMPARE(r.slotPosition.value(half), 0);
        QCOMPARE(r.slotPosition.value(q1), 0);
        QCOMPARE(r.slotPosition.value(q2), 1);
        // Reference length 0.25: the second position gets its own 22 after
        // the sweep, the first at least 22.
        const float advance = r.slotX.value(q2) - r.slotX.value(q1);
        QVERIFY(advance > 22 - q2->stemX() && advance <= 22);
    }

    void emptyColumnGetsFixedContent()
    {
        QScopedPointer<NPaper> paper(newScore());
        const NLineSlotSpacing r = measure(middleColumn(paper.data()));
        QCOMPARE(r.positionCount, 0);
        QCOMPARE(r.totalDuration, 0.0f);
        // A column without chords still gets a body of 70. It has no positions at all, not even
        // one at time 0.
        QCOMPARE(r.contentWidth, 70.0f);
        QCOMPARE(r.totalWidth, r.leadingWidth + r.trailingWidth + 70);
        QVERIFY(r.slotX.isEmpty() && r.positionTimes.isEmpty());
    }

    void effectiveBarLines_data()
    {
        // The own type at one side of the middle column, the type the
        // neighbour shows on that side, and whether the column is first
        // (opening) or last (closing) in its line.
        QTest::addColumn<bool>("opening");
        QTest::addColumn<int>("own");
        QTest::addColumn<int>("neighbour");
        QTest::addColumn<bool>("lineEdge");
        QTest::addColumn<int>("expected");
        // The numbers are BarLineType values, readable from the row names: 0 none, 1 single, 3
        // double, 4 thick, 5 repeat, 7 dash. 2 and 6 occur only as results, where the own line
        // meets one the neighbour already shows. A double (3) after a single (1) thus becomes 2,
        // and a single after a single becomes 0.
        QTest::newRow("none stays") << true << 0 << 1 << false << 0;
        QTest::newRow("single after a line") << true << 1 << 1 << false << 0;
        QTest::newRow("single after none") << true << 1 << 0 << false << 1;
        QTest::newRow("double after single") << true << 3 << 1 << false << 2;
        QTest::newRow("double after thick") << true << 3 << 4 << false << 2;
        QTest::newRow("double after repeat") << true << 3 << 5 << false << 2;
        QTest::newRow("double after dash") << true << 3 << 7 << false << 2;
        QTest::newRow("double after double") << true << 3 << 3 << false << 0;
        QTest::newRow("double after none") << true << 3 << 0 << false << 3;
        QTest::newRow("thick after thick") << true << 4 << 4 << false << 2;
        QTest::newRow("thick after single") << true << 4 << 1 << false << 4;
        QTest::newRow("repeat after repeat") << true << 5 << 5 << false << 6;
        QTest::newRow("repeat after thick") << true << 5 << 4 << false << 6;
        QTest::newRow("repeat after single") << true << 5 << 1 << false << 5;
        QTest::newRow("dash after dash") << true << 7 << 7 << false << 0;
        QTest::newRow("dash after single") << true << 7 << 1 << false << 7;
        // At the start of a line the previous column stands on the line above, so its closing bar
        // line takes nothing away.
        QTest::newRow("first of line keeps its own") << true << 1 << 1 << true << 1;
        QTest::newRow("first repeat keeps its own") << true << 5 << 5 << true << 5;
        // On the closing side a single line gives way to a dash that opens the next column, but
        // not to another single, and a double stays. As the last column of its line it keeps its
        // own in any case.
        QTest::newRow("single before dash") << false << 1 << 7 << false << 0;
        QTest::newRow("single before dash, last in line") << false << 1 << 7 << true << 1;
        QTest::newRow("single before single") << false << 1 << 1 << false << 1;
        QTest::newRow("double before dash") << false << 3 << 7 << false << 3;
    }

    void effectiveBarLines()
    {
        QFETCH(bool, opening);
        QFETCH(int, own);
        QFETCH(int, neighbour);
        QFETCH(bool, lineEdge);
        QFETCH(int, expected);
        QScopedPointer<NPaper> paper(newScore());
        NLineSlot *previous = middleColumn(paper.data(), 1);
        NLineSlot *column = middleColumn(paper.data(), 2);
        NLineSlot *next = middleColumn(paper.data(), 3);
        // Two bar lines meet at each side: the previous column's closing one and this column's
        // opening one, or this column's closing one and the next column's opening one.
        // setBarLines() takes both sides, so the side not under test is passed back unchanged.
        if (opening) {
            previous->setBarLines(previous->openingBarLine, BarLineType(neighbour));
            column->setBarLines(BarLineType(own), column->closingBarLine);
        } else {
            column->setBarLines(column->openingBarLine, BarLineType(own));
            next->setBarLines(BarLineType(neighbour), next->closingBarLine);
        }
        // The line edge counts for the side under test: as first in the line for an opening, as
        // last for a closing.
        const NLineSlotSpacing r =
            column->computeSpacing(previous, next, opening && lineEdge, !opening && lineEdge, false);
        QCOMPARE(int(opening ? r.openingBarLine : r.closingBarLine), expected);
    }

    void leadingGaps_data()
    {
        QTest::addColumn<int>("opening");
        QTest::addColumn<bool>("first");
        QTest::addColumn<bool>("showsItems");
        QTest::addColumn<float>("barLinePart");
        QTest::addColumn<float>("extra");
        // Inside a line a repeat takes 14 in front and a gap of 5 follows, so the leading width is
        // 19; a plain bar gets 5 + 5 = 10. At a line start the repeat leaves only 5 in front of
        // the clef, and its 14 come after the leading items.
        QTest::newRow("plain bar") << 1 << false << false << 5.0f << 0.0f;
        QTest::newRow("double bar line") << 3 << false << false << 14.0f << 0.0f;
        QTest::newRow("repeat inside a line") << 5 << false << false << 14.0f << 0.0f;
        QTest::newRow("line start") << 1 << true << true << 5.0f << 0.0f;
        QTest::newRow("repeat at line start") << 5 << true << true << 5.0f << 14.0f;
        QTest::newRow("second repeat at line start") << 6 << true << true << 5.0f << 0.0f;
    }

    void leadingGaps()
    {
        QFETCH(int, opening);
        QFETCH(bool, first);
        QFETCH(bool, showsItems);
        QFETCH(float, barLinePart);
        QFETCH(float, extra);
        QScopedPointer<NPaper> paper(newScore());
        // On the second line: no time signature at a line start.
        paper->reflowAll(true);
        // Picked after the reflow, which may have moved columns to other lines.
        NLineSlot *column = paper->lines.at(1)->lineSlots.at(first ? 0 : 1);
        column->setBarLines(BarLineType(opening), column->closingBarLine);
        const NLineSlotSpacing r = measure(column, first);
        QCOMPARE(r.clefX, barLinePart);
        QCOMPARE(r.showsClef.first(), showsItems);
        QVERIFY(!r.showsTimeSignature.first());
        // Clef and key signature are followed by a gap of 10; where neither is shown, the bar line
        // is followed by 5.
        const float gap = showsItems ? 10 : 5;
        QCOMPARE(r.leadingWidth, r.leadingItemsEnd + gap + extra);
        if (!showsItems)
            QCOMPARE(r.leadingItemsEnd, barLinePart);
        else
            QVERIFY(r.keySignatureX > r.clefX);
    }

    void timeSignatureShownWhereItChanges()
    {
        QScopedPointer<NPaper> paper(newScore());
        paper->reflowAll(true);
        NLineSlot *firstOfScore = paper->lines.first()->lineSlots.first();
        // The score's first column shows its time signature with nothing in front of it to differ
        // from. A later line start shows one only once its signature is no longer that of the
        // column before.
        QVERIFY(measure(firstOfScore, true).showsTimeSignature.first());
        NLineSlot *lineStart = paper->lines.at(1)->lineSlots.first();
        QVERIFY(!measure(lineStart, true).showsTimeSignature.first());
        lineStart->setBaseTimeSig(QStringLiteral("3"), QStringLiteral("4"));
        const NLineSlotSpacing r = measure(lineStart, true);
        QVERIFY(r.showsTimeSignature.first());
        // A shown time signature also takes room: the leading items now end to the right of where
        // it starts.
        QVERIFY(r.leadingItemsEnd > r.timeSignatureX);
    }

    void clefChangeStandsAtTheEnd()
    {
        QScopedPointer<NPaper> paper(newScore());
        QCoreApplication::processEvents();
        NLineSlot *column = middleColumn(paper.data());
        NBar *next = middleColumn(paper.data(), 3)->bars.first();
        // The clef is changed in the next column's bar, yet it is the measured column that has to
        // announce it at its end.
        next->setClefType(1, false);
        next->setClefLine(3, false, false);
        const NLineSlotSpacing r = measure(column);
        QVERIFY(r.showsClefChange.first());
        QCOMPARE(r.clefChangeType.first(), 1);
        QCOMPARE(r.clefChangeLine.first(), 3);
        // The room at the end is the width of the next bar's clef, not of the clef this column
        // shows itself.
        QCOMPARE(r.trailingWidth, next->clefWidth());
        // Placing shows it, at the given line.
        column->layout(0, r.totalWidth, r);
        NBar *bar = column->bars.first();
        QVERIFY(bar->showTrailingClef);
        QCOMPARE(bar->trailingClefType, 1);
        QCOMPARE(bar->trailingClefLine, 3);
    }

    void tempoMarkAndEndingMakeTheHeader()
    {
        QScopedPointer<NPaper> paper(newScore());
        NLineSlot *column = middleColumn(paper.data());
        auto *tempo = new NTempo(paper.data(), column, QStringLiteral("60"), 4, 0);
        column->setTempoMark(tempo);
        // The mark's lower edge in the column's coordinates; the header reaches at least down to
        // there.
        const float tempoBottom = float(column->mapRectFromItem(tempo, tempo->boundingRect()).bottom());
        QCOMPARE(measure(column).headerDepth, tempoBottom);
        column->setEndingY(7);
        column->setEndingLine(1);
        column->updateEndingLinks();
        // An ending adds its height of 7 and another 16 while it starts or stops in this column.
        QCOMPARE(measure(column).headerDepth, tempoBottom + 7 + 16);
        NLineSlot *previous = middleColumn(paper.data(), 1);
        NLineSlot *next = middleColumn(paper.data(), 3);
        previous->setEndingLine(1);
        next->setEndingLine(1);
        // The neighbours are linked by hand, and updateEndingLinks() is called directly, as this
        // test does not run the event loop.
        column->previousColumn = previous;
        column->nextColumn = next;
        column->updateEndingLinks();
        // With the same ending on both sides the line passes through without hooks, and 3 below it
        // are enough: the header shrinks from 23 under the tempo mark to 10.
        QCOMPARE(measure(column).headerDepth, tempoBottom + 7 + 3);
        const NLineSlotSpacing r = measure(column);
        column->layout(0, r.totalWidth, r);
        // Placing puts the tempo mark where the time signature stands, or would stand if it were
        // shown.
        QCOMPARE(float(tempo->x()), r.timeSignatureX);
    }

    void stemDownAfterStemUpGetsRoom()
    {
        QScopedPointer<NPaper> paper(newScore());
        NLineSlot *column = middleColumn(paper.data());
        NBar *bar = column->bars.first();
        NBarSlot *up = quarter(bar, 0, 0);
        NBarSlot *down = quarter(bar, 0, 8);
        // The levels were chosen to turn the stems apart; without that the extra room would not
        // arise and the sum below would not hold.
        QVERIFY(up->isStemUp() && !down->isStemUp());
        const NLineSlotSpacing r = measure(column);
        QCOMPARE(r.slotX.value(up), 0.0f);
        // The borrowed room: what stands left of the head, at most what the
        // first chord left free.
        const float lent = qMin(22 - up->width, down->stemX() - down->headWidth());
        QCOMPARE(r.slotX.value(down), 22 + 0.25f * down->headWidth() - qMax(0.0f, lent));
    }

    void beamGapsStandAtTheBeamsEnds_data()
    {
        // A voice of quarters ("r" a rest, "g" an eighth grace note in front
        // of the next chord), the first and last slot of one beam, and how
        // many positions get the room of a beam's start or end in front of
        // them. A beam passes over rests and grace notes: they end nothing.
        QTest::addColumn<QStringList>("voice");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("gaps");
        // A beam over chords 1 and 2 of four gets room in front of chord 1, where it starts, and
        // of chord 3, which follows its end. Starting at chord 0 there is no position in front to
        // widen, and ending at the last chord there is none behind, so either case leaves one gap.
        QTest::newRow("inside the bar") << QStringList{"4", "4", "4", "4"} << 1 << 2 << 2;
        QTest::newRow("from the bar's start") << QStringList{"4", "4", "4", "4"} << 0 << 1 << 1;
        QTest::newRow("to the bar's end") << QStringList{"4", "4", "4"} << 1 << 2 << 1;
        QTest::newRow("over a rest") << QStringList{"4", "r4", "4", "4"} << 0 << 2 << 1;
        QTest::newRow("over a grace note") << QStringList{"4", "g8", "4", "4"} << 0 << 2 << 1;
    }

    void beamGapsStandAtTheBeamsEnds()
    {
        QFETCH(QStringList, voice);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, gaps);
        QScopedPointer<NPaper> paper(newScore());
        NLineSlot *column = middleColumn(paper.data());
        NBar *bar = column->bars.first();
        QList<NBarSlot *> chords;
        for (QString token : voice) {
            const bool grace = token.startsWith(QLatin1Char('g'));
            const bool rest = token.startsWith(QLatin1Char('r'));
            if (grace || rest)
                token.remove(0, 1);
            // A rest is a slot without notes. The notes lie at level 8 so that the stems point
            // down with and without the beam.
            NBarSlot *slot = addChord(bar, 0, token.toInt(), rest ? QList<int>() : QList<int>{8});
            slot->setGrace(grace);
            slot->updateSlot(UpdateImmediate);
            chords.append(slot);
        }
        // Taken before the beam exists; the same column is measured again afterwards and only the
        // difference is judged.
        const float unbeamed = measure(column).contentWidth;
        // Quarters keep their shape in a beam (stems down, no flags): only
        // the beam's room changes the width.
        NCmdCreateBeam(paper.data(), bar, chords.at(from), chords.at(to), true, false).redo();
        NBeam *beam = chords.at(from)->beam;
        QVERIFY(beam && beam == chords.at(to)->beam);
        // Updates the beam, and below its slots, at once, so that the second measurement does not
        // depend on queued work.
        beam->updateBeam(UpdateImmediate);
        for (NBarSlot *slot : qAsConst(chords)) {
            slot->updateSlot(UpdateImmediate);
            // Guards the comparison: a chord whose stem had turned up would change the width for
            // another reason than the beam. Rests and grace notes are exempt.
            QVERIFY(slot->noteCount == 0 || slot->grace || !slot->isStemUp());
        }
        // One gap is 0.3 of a head, so a beam inside the bar widens the content by 0.6 of a head.
        const float room = 0.3f * chords.at(from)->headWidth();
        QCOMPARE(measure(column).contentWidth, unbeamed + gaps * room);
    }

    void collidingVoices_data()
    {
        QTest::addColumn<int>("upperValue");
        QTest::addColumn<int>("upperLevel");
        QTest::addColumn<int>("lowerLevel");
        QTest::addColumn<bool>("shifted");
        // Voices collide when their heads would overlap: a second apart, or on the same level with
        // different heads, as a half against a quarter. Equal heads on one level are laid over
        // each other, and from a third on there is room for both.
        QTest::newRow("a second apart") << 4 << 5 << 4 << true;
        QTest::newRow("unison, same head") << 4 << 4 << 4 << false;
        QTest::newRow("unison, other head") << 2 << 4 << 4 << true;
        QTest::newRow("a third apart") << 4 << 6 << 4 << false;
    }

    void collidingVoices()
    {
        QFETCH(int, upperValue);
        QFETCH(int, upperLevel);
        QFETCH(int, lowerLevel);
        QFETCH(bool, shifted);
        QScopedPointer<NPaper> paper(newScore());
        NLineSlot *column = middleColumn(paper.data());
        NBar *bar = column->bars.first();
        NBarSlot *upper = addChord(bar, 0, upperValue, {upperLevel});
        NBarSlot *lower = quarter(bar, 1, lowerLevel);
        const NLineSlotSpacing r = measure(column);
        // Unshifted chords align the right edge of their head columns (their
        // stem x); a shifted one moves right by the earlier voice's extent.
        const float align = qMax(upper->stemX(), lower->stemX());
        QCOMPARE(r.slotX.value(upper), align - upper->stemX());
        const float expected = align - lower->stemX() + (shifted ? upper->stemX() : 0.0f);
        QCOMPARE(r.slotX.value(lower), expected);
    }

    void oneClusterPerStaffAndPosition()
    {
        QScopedPointer<NPaper> paper(newScore());
        NLineSlot *column = middleColumn(paper.data());
        NBar *bar = column->bars.first();
        const QUuid sharp(SharedConstants::accidentalSemitoneSharp);
        const QUuid flat(SharedConstants::accidentalSemitoneFlat);
        // Both voices put an accidental on the same level at the same time. The cluster holds one
        // entry per level, and the later voice's flat takes the place of the sharp.
        NBarSlot *upper = addChord(bar, 0, 4, {4}, sharp);
        NBarSlot *lower = addChord(bar, 1, 4, {4}, flat);
        // Goes behind the upper chord in voice 0 and has no accidental, so its position must get
        // no cluster.
        NBarSlot *plain = quarter(bar, 0, 6);
        const NLineSlotSpacing r = measure(column);
        QCOMPARE(r.clusterSlots.size(), 1);
        QCOMPARE(r.clusterAccidentals.size(), 1);
        QCOMPARE(r.clusterVoices.size(), 1);
        QCOMPARE(r.clusterAccidentals.first(), (QMap<int, QUuid>{{4, flat}}));
        QCOMPARE(r.clusterVoices.first(), (QMap<int, int>{{4, 1}}));
        QVERIFY(r.clusterSlots.first() == upper || r.clusterSlots.first() == lower);
        // Looked up by staff, then by position; the value is an index into the three cluster
        // lists. The default of -1 tells a missing entry from cluster 0.
        QCOMPARE(r.clusterIndex.value(0).value(0, -1), 0);
        QVERIFY(!r.clusterIndex.value(0).contains(r.slotPosition.value(plain)));
        // The cluster stands in front of the chords: they moved right by it.
        QVERIFY(r.slotX.value(upper) > 0);
    }

    void fixedPositionTakesItsMinimumWidth()
    {
        // Eighths set the reference length; the half note's position then
        // gets two times 22 (a quarter until the lower voice's next half)
        // unless an offset fixes it.
        QScopedPointer<NPaper> paper(newScore());
        NLineSlot *column = middleColumn(paper.data());
        NBar *bar = column->bars.first();
        // The upper voice has chords at 0, 0.125, 0.25 (the half) and 0.75 (the quarter); the
        // lower voice starts halves at 0 and 0.5.
        addChord(bar, 0, 8, {4});
        addChord(bar, 0, 8, {4});
        NBarSlot *half = addChord(bar, 0, 2, {4});
        NBarSlot *last = quarter(bar, 0, 4);
        addChord(bar, 1, 2, {-4});
        addChord(bar, 1, 2, {-4});
        const float free = measure(column).slotX.value(last) - measure(column).slotX.value(half);
        // From 0.25 to 0.5 and from 0.5 to 0.75 there are two eighths each, so each stretch gets 2
        // * 22 = 44, together 88. The last chord may borrow a little of that, hence a range.
        QVERIFY(free > 80 && free <= 88);
        // Any offset other than zero would do to fix the position: it then takes just what its
        // chord needs instead of its share by duration.
        half->setGlobalHorizontalOffset(1);
        const NLineSlotSpacing r = measure(column);
        QVERIFY(r.slotX.value(last) - r.slotX.value(half) < free - 20);
    }

    void graceNotesStandInFrontOfTheirChord()
    {
        QScopedPointer<NPaper> paper(newScore());
        NLineSlot *column = middleColumn(paper.data());
        NBar *bar = column->bars.first();
        // Between two chords: one grace note flagged to stand before a chord,
        // then one that is not: they belong to neither chord. The last one
        // stands before the second chord.
        NBarSlot *main1 = quarter(bar, 0, 2);
        // Keeps the default, which puts a grace note before a chord. The grace note that follows
        // it is not of that kind, and this breaks the link to the second chord.
        NBarSlot *stray = addChord(bar, 0, 8, {3});
        stray->setGrace(true);
        NBarSlot *trailing = addChord(bar, 0, 8, {3});
        trailing->setGrace(true);
        trailing->setGraceBeforeNote(false);
        NBarSlot *grace = addChord(bar, 0, 8, {3});
        grace->setGrace(true);
        NBarSlot *main2 = quarter(bar, 0, 4);
        const NLineSlotSpacing r = measure(column);
        // Four grace and main slots later the column still has two positions: grace notes take no
        // time and share the position of their chord.
        QCOMPARE(r.positionCount, 2);
        QCOMPARE(r.slotPosition.value(grace), 1);
        // The grace note's right edge touches the left edge of its chord.
        QCOMPARE(r.slotX.value(grace), r.slotX.value(main2) - grace->width);
        QVERIFY(r.slotX.value(grace) > r.slotX.value(main1));
        // The two have no entry at all. value() would give 0 for them, which looks like a real
        // place, so contains() is asked.
        QVERIFY(!r.slotX.contains(stray));
        QVERIFY(!r.slotX.contains(trailing));
    }

    // A held measurement serves a second request for the same neighbours
    // and place even where the column changed in between (which a layout
    // never does while it holds); every other request, and any after the
    // hold, measures the column as it is now.
    void heldMeasurementServesOnlyItsPlace_data()
    {
        QTest::addColumn<int>("request");
        QTest::addColumn<bool>("kept");
        QTest::newRow("same place") << int(SamePlace) << true;
        QTest::newRow("other previous column") << int(OtherPrevious) << false;
        QTest::newRow("other next column") << int(OtherNext) << false;
        QTest::newRow("first in its line") << int(FirstInLine) << false;
        QTest::newRow("end of the score") << int(EndOfScore) << false;
        QTest::newRow("last, same closing bar line") << int(LastSameClosing) << true;
        QTest::newRow("last, other closing bar line") << int(LastOtherClosing) << false;
        QTest::newRow("first, moved onto the first line") << int(FirstOnOtherLine) << false;
        QTest::newRow("after the hold") << int(AfterTheHold) << false;
        QTest::newRow("inside another hold") << int(InsideAnotherHold) << false;
    }

    void heldMeasurementServesOnlyItsPlace()
    {
        QFETCH(int, request);
        QFETCH(bool, kept);
        QScopedPointer<NPaper> paper(newScore());
        const int columnCount = allColumns(paper.data()).size();
        QVERIFY(columnCount >= 4);
        // The column is second of the second line, or its first where the
        // request is about the line a first column stands in.
        const bool first = request == FirstOnOtherLine;
        // Two columns go on the first line and the rest on the second, so columns 2 and 3 are the
        // first and second of the second line.
        ScoreFixture::arrangeColumns(paper.data(), {2, columnCount - 2});
        NLineSlot *column = allColumns(paper.data()).at(first ? 2 : 3);
        NLineSlot *previous = paper->previousLineSlot(column);
        NLineSlot *next = paper->nextLineSlot(column);
        QVERIFY(previous && next);
        column->closingBarLine = BarLineSingle;
        // A single closing line is dropped before a dash inside a line, but stays at the line's
        // end. With the dash, the first request finds no closing line and the second, as last,
        // finds a single one; without it both find the single.
        if (request == LastOtherClosing)
            next->openingBarLine = BarLineDash;

        // Declared after the score, so it is released before the score is deleted, even when a
        // check fails.
        HeldMeasurements hold;
        const NLineSlotSpacing before = column->computeSpacing(previous, next, first, false, false);
        QCOMPARE(before.positionCount, 0);
        // Marks the two measurements: a kept one still reports 0 positions, a new one reports 1.
        quarter(column->bars.first(), 0, 2);

        NLineSlot *previous2 = request == OtherPrevious ? nullptr : previous;
        NLineSlot *next2 = request == OtherNext ? nullptr : next;
        const bool first2 = first || request == FirstInLine;
        const bool last2 = request == LastSameClosing || request == LastOtherClosing;
        const bool scoreEnd2 = request == EndOfScore;
        // The column becomes the third of the first line while the request still calls it first.
        // Its neighbours remain the same, so only the line can make the difference.
        if (request == FirstOnOtherLine)
            ScoreFixture::arrangeColumns(paper.data(), {3, columnCount - 3});
        if (request == AfterTheHold)
            hold.release();
        // Closed again right after the request, so that the outer hold is the only one left for
        // hold.release() to give back.
        if (request == InsideAnotherHold)
            NLineSlot::holdMeasurements();
        const NLineSlotSpacing second = column->computeSpacing(previous2, next2, first2, last2, scoreEnd2);
        if (request == InsideAnotherHold)
            NLineSlot::releaseMeasurements();
        // A kept measurement also takes on the place asked for: the record made with last = false
        // reports true when it serves a last column.
        QCOMPARE(second.last, last2);
        // The record kept in the column follows the latest request, whether it was measured or
        // taken from the hold.
        QCOMPARE(column->spacing.totalWidth, second.totalWidth);

        hold.release();
        // With no hold left this measures the column as it stands and gives the value to compare
        // with. For the request after the hold, the release above has nothing more to do.
        const NLineSlotSpacing fresh = column->computeSpacing(previous2, next2, first2, last2, scoreEnd2);
        QCOMPARE(fresh.positionCount, 1);
        if (kept) {
            QCOMPARE(second.positionCount, before.positionCount);
            QCOMPARE(second.totalWidth, before.totalWidth);
            QCOMPARE(second.closingBarLine, fresh.closingBarLine);
        } else {
            QCOMPARE(second.positionCount, fresh.positionCount);
            QCOMPARE(second.totalWidth, fresh.totalWidth);
            QCOMPARE(second.slotX, fresh.slotX);
            QCOMPARE(second.closingBarLine, fresh.closingBarLine);
        }
    }

    // Within a layout a column sweeps its chords once and takes that sweep
    // again, for any place, while its chords stand as they were swept; a
    // chord that a rebuild or a beam changed, or the next layout, sweeps
    // anew. The second request gives an accidental that only an edit sets
    // (never a layout): only a new sweep sees it.
    void sweepIsKeptWhileItsChordsStand_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<bool>("kept");
        QTest::newRow("chords stand") << int(ChordsStand) << true;
        QTest::newRow("a chord widened") << int(ChordWidened) << false;
        QTest::newRow("a stem turned") << int(StemTurned) << false;
        QTest::newRow("a chord added") << int(ChordAdded) << false;
        QTest::newRow("the next layout") << int(NextLayout) << false;
        QTest::newRow("outside a layout") << int(NoLayout) << false;
    }

    void sweepIsKeptWhileItsChordsStand()
    {
        QFETCH(int, change);
        QFETCH(bool, kept);
        QScopedPointer<NPaper> paper(newScore());
        NLineSlot *column = middleColumn(paper.data());
        NBar *bar = column->bars.first();
        NBarSlot *chord = quarter(bar, 0, 2);
        quarter(bar, 0, 4);
        // Keeping a sweep is tied to a layout in progress, so the last row leaves this out and
        // expects each measurement to sweep.
        if (change != NoLayout)
            paper->beginLayout();
        const NLineSlotSpacing before = measure(column);
        QCOMPARE(before.positionCount, 2);
        // No chord has an accidental yet. A cluster in a later result therefore shows that the
        // chords were swept again.
        QVERIFY(before.clusterSlots.isEmpty());
        chord->notes.first()->accidental = QUuid(SharedConstants::accidentalSemitoneSharp);
        if (change == ChordWidened)
            chord->width += 4;
        // Sets the direction opposite to the current one, so the change is real whichever way the
        // stem pointed.
        if (change == StemTurned)
            chord->stemType = chord->isStemUp() ? StemDown : StemUp;
        if (change == ChordAdded)
            quarter(bar, 0, 6);
        // Ends one layout and opens another with the chords' shape untouched: the sweep must not
        // outlive its layout.
        if (change == NextLayout) {
            paper->endLayout();
            paper->beginLayout();
        }
        // Another place: the sweep does not depend on it.
        const NLineSlotSpacing second = measure(column, true);
        // The leading part is worked out anew for the place even where the sweep is kept: the
        // first column of a line shows its clef and is wider in front.
        QVERIFY(second.leadingWidth > before.leadingWidth);
        if (change != NoLayout)
            paper->endLayout();
        // Outside any layout by now, so this sweeps the chords as they are and finds the new
        // accidental.
        const NLineSlotSpacing fresh = measure(column, true);
        QCOMPARE(fresh.clusterSlots.size(), 1);
        if (kept) {
            // The old sweep was taken before the accidental was set and so knows no cluster; its
            // positions and widths must come back unchanged.
            QVERIFY(second.clusterSlots.isEmpty());
            QCOMPARE(second.slotX, before.slotX);
            QCOMPARE(second.contentWidth, before.contentWidth);
            QCOMPARE(second.positionTimes, before.positionTimes);
        } else {
            QCOMPARE(second.clusterSlots, fresh.clusterSlots);
            QCOMPARE(second.clusterIndex, fresh.clusterIndex);
            QCOMPARE(second.slotX, fresh.slotX);
            QCOMPARE(second.contentWidth, fresh.contentWidth);
            QCOMPARE(second.positionTimes, fresh.positionTimes);
        }
        // Holds in both cases: the total is made up from the new leading part and the sweep's
        // content, not copied from the earlier record.
        QCOMPARE(second.totalWidth, second.leadingWidth + second.trailingWidth + second.contentWidth);
    }

    // A syllable's room depends on the chord after it, which may stand in
    // the next column wherever the lines break: such a measurement is not
    // kept.
    void measurementOfASyllableIsNotKept()
    {
        QScopedPointer<NPaper> paper(newScore());
        NLineSlot *column = middleColumn(paper.data());
        NBar *bar = column->bars.first();
        NBarSlot *chord = quarter(bar, 0, 2);
        auto *lyric = new NSyllable(paper.data(), chord, NSyllable::Lyric, 0, false, true);
        lyric->setPlainText(QStringLiteral("la"), true);
        chord->attachSyllable(lyric, -1);
        // Opened after the syllable is attached, so both measurements below are made with it and
        // under the same hold.
        HeldMeasurements hold;
        QCOMPARE(measure(column).positionCount, 1);
        quarter(bar, 0, 2);
        // Neighbours and place are those of the first request; without the syllable the held
        // record would answer with 1 again.
        QCOMPARE(measure(column).positionCount, 2);
    }

    void placementAddsTheStretch()
    {
        QScopedPointer<NPaper> paper(newScore());
        NLineSlot *column = middleColumn(paper.data());
        NBar *bar = column->bars.first();
        QList<NBarSlot *> chords;
        for (int i = 0; i < 4; ++i)
            chords.append(quarter(bar, 0, 2));
        // A local offset is added when placing and is not part of slotX, as the sum below shows.
        chords.at(2)->setLocalHorizontalOffset(3);
        const NLineSlotSpacing r = measure(column);
        for (float factor : {0.0f, 0.5f}) {
            // The column is given the width its stretch needs: at factor 0.5 a duration of 1 adds
            // 128 * 0.5 * 1 = 64 to the measured width.
            column->layout(factor, r.totalWidth + 128 * factor * r.totalDuration, r);
            for (int i = 0; i < 4; ++i) {
                NBarSlot *slot = chords.at(i);
                // For the third chord at factor 0.5 this is 128 * 0.5 * 0.5 = 32, plus its
                // measured place, the leading width and its offset of 3. At factor 0 the stretch
                // falls away.
                const float x = 128 * factor * r.positionTimes.at(i) + r.slotX.value(slot) + r.leadingWidth +
                                slot->localHorizontalOffset;
                QCOMPARE(float(slot->x()), x);
                // Keyed by voice. With one voice, each chord coincides with nothing but itself.
                QCOMPARE(slot->coincidents, (QMap<int, NBarSlot *>{{0, slot}}));
                QCOMPARE(slot->globalCoincidents, QList<NBarSlot *>{slot});
                QVERIFY(!slot->leadingCluster);
            }
        }
    }

    void placementMakesClustersAndCoincidents()
    {
        QScopedPointer<NPaper> paper(newScore());
        NLineSlot *column = middleColumn(paper.data());
        NBar *bar = column->bars.first();
        // Only the upper chord has an accidental, but the cluster stands in front of the whole
        // position, so the lower chord must name the same one.
        NBarSlot *upper = addChord(bar, 0, 4, {6}, QUuid(SharedConstants::accidentalSemitoneSharp));
        NBarSlot *lower = quarter(bar, 1, 0);
        NBarSlot *grace = addChord(bar, 0, 8, {3});
        grace->setGrace(true);
        // The grace note was appended behind the upper chord. It is taken out of voice 0 and put
        // back at index 0.
        bar->removeSlot(grace, 0);
        bar->addSlot(grace, 0, 0); // in front of the upper chord
        const NLineSlotSpacing r = measure(column);
        column->layout(0, r.totalWidth, r);
        QVERIFY(upper->leadingCluster);
        QCOMPARE(upper->leadingCluster, lower->leadingCluster);
        QCOMPARE(upper->leadingCluster->parentItem(), bar);
        NBarSlot *clusterChord = r.clusterSlots.first();
        // The cluster ends exactly where its chord begins.
        QCOMPARE(float(upper->leadingCluster->x() + upper->leadingCluster->boundingRect().width()),
                 float(clusterChord->x()));
        QCOMPARE(upper->coincidents, (QMap<int, NBarSlot *>{{0, upper}, {1, lower}}));
        // Coincidents hold the chords that sound together, one for each voice, and leave grace
        // notes out. The global list takes them in, and all slots of the position have the same
        // one.
        QVERIFY(grace->coincidents.isEmpty());
        QVERIFY(upper->globalCoincidents.contains(grace));
        QCOMPARE(grace->globalCoincidents, upper->globalCoincidents);
        // A second placement replaces the clusters.
        column->layout(0, r.totalWidth, r);
        int clusters = 0;
        // Clusters are recognised among the bar's children by the mark in data(1); the key
        // signature is left out of the count. After two placements one must remain, not two.
        for (QGraphicsItem *child : bar->childItems())
            clusters += child != bar->keySignature && child->data(1).toInt() == 2;
        QCOMPARE(clusters, 1);
    }
};

KUVO_TEST_MAIN(TestNLineSlotMeasure)
#include "tst_nlineslotmeasure.moc"
