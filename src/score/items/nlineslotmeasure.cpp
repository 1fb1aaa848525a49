// Measuring a column for its line: the leading and trailing items, and the
// time sweep that aligns the chords of every staff and voice on common time
// positions and finds how much room each position needs and should get.
#include <QVarLengthArray>
#include <algorithm>
#include <limits>

#include "score/items/linecompression.h"
#include "score/items/naccidentalcluster.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nbeam.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/items/nnote.h"
#include "score/items/nsyllable.h"
#include "score/items/ntempo.h"
#include "score/items/syllablereach.h"
#include "score/npaper.h"
#include "score/ntimesig.h"

namespace NObjects {

namespace {

// Durations closer than this count as equal.
constexpr float sweepTolerance = 0.001f;

// Room between neighbouring items at the start of a bar: a clef or key
// signature and the time signature after it, and these and an opening
// repeat after them at the start of a line.
constexpr float leadingItemGap = 4.0f;

// The hold that kept measurements belong to (see holdMeasurements); one
// for every document, as layouts run one at a time.
quint64 measurementHold = 0;
bool measurementsHeld = false;

// What a column's own opening bar line becomes after the previous column's
// closing one: the two share one place.
BarLineType effectiveOpening(BarLineType own, const NLineSlot *previous, bool first)
{
    if (!previous || first)
        return own;
    const BarLineType prev = previous->closingBarLine;
    switch (own) {
    case BarLineSingle:
        return prev != BarLineNone ? BarLineNone : own;
    case BarLineDouble:
        if (prev == BarLineSingle || prev == BarLineDoubleThick || prev == BarLineRepeat ||
            prev == BarLineDash)
            return BarLineSingleSecond;
        return prev == BarLineDouble ? BarLineNone : own;
    case BarLineDoubleThick:
        return (prev == BarLineDoubleThick || prev == BarLineRepeat) ? BarLineSingleSecond : own;
    case BarLineRepeat:
        return (prev == BarLineDoubleThick || prev == BarLineRepeat) ? BarLineRepeatSecond : own;
    case BarLineDash:
        return prev == BarLineDash ? BarLineNone : own;
    default:
        return own;
    }
}

BarLineType effectiveClosing(BarLineType own, const NLineSlot *next, bool last)
{
    if (next && !last && own == BarLineSingle && next->openingBarLine == BarLineDash)
        return BarLineNone;
    return own;
}

float widthInColumn(const NLineSlot *column, const QGraphicsItem *item)
{
    return item ? float(column->mapRectFromItem(item, item->boundingRect()).width()) : 0.0f;
}

int headClassOf(const NBarSlot *slot)
{
    return qMin(slot->slotValue, 4);
}

// Sweep state of one voice of one staff, and of the slot it starts at the
// current position.
struct MeasureVoice
{
    const QList<NBarSlot *> *voiceSlots = nullptr;
    bool hasMain = false;
    float timeLeft = 0;
    float travel = 0;
    float rightExtent = 0; // R
    float leftExtent = 0;  // L
    float borrowed = 0;    // D
    bool starts = false;
    float x = 0; // the slot's x in front of its cluster
    NBarSlot *slot = nullptr;
    int slotIndex = 0;
    float shift = 0;
    SyllableReach syllableReach;
    float graceBefore = 0;
    float graceAfter = 0;
};

// Whether the next chord of a slot's voice is looked for in the next
// column, through the lines: only after the last chord of the voice in its
// bar (as NPaper::nextSlotInVoice looks).
bool nextChordReadsLines(const NBarSlot *slot)
{
    const NBar *bar = slot->paper ? slot->bar() : nullptr;
    if (!bar || slot->voice < 0 || slot->voice >= bar->voices.size())
        return false;
    const QList<NBarSlot *> &voice = bar->voices.at(slot->voice);
    const int index = slot->voiceIndex();
    return index < 0 || index + 1 >= voice.size();
}

// The reach of a slot's syllables, as the column measures it. Looking for
// the chord they may run on into in the next column reads the lines, which
// the reader learns.
SyllableReach syllableReachOf(const NLineSlot *column, NBarSlot *slot, bool &readsLines)
{
    SyllableReach reach;
    if (slot->syllables.isEmpty())
        return reach;
    if (nextChordReadsLines(slot))
        readsLines = true;
    if (slot->syllablesRunOn()) {
        reach.free = NSyllable::textMargin;
        return reach;
    }
    // Lengths along the slot, as the column measures them.
    const float scale = float(column->mapRectFromItem(slot, QRectF(0, 0, 1, 1)).width());
    for (const NSyllable *syllable : qAsConst(slot->syllables)) {
        const float x = slot->syllableX(syllable);
        const float past = x + syllable->textWidth(false) - slot->width;
        reach.left = qMax(reach.left, -x * scale);
        reach.right = qMax(reach.right, past * scale);
        const float margins = 2 * NSyllable::textMargin + LineCompression::gap - syllable->spaceWidth();
        reach.free = qMin(reach.free, (qMax(0.0f, -past) + qMax(0.0f, margins)) * scale);
    }
    return reach;
}

} // namespace

// ---- leading and trailing items ----------------------------------------------

float NLineSlot::leadingWidth(int staff, bool first, NLineSlot *previous, float &barLineMax, float &clefMax,
                              float &keyMax, float &timeMax, BarLineType opening)
{
    NBar *bar = bars.at(staff);
    barLineMax = qMax(barLineMax, bar->leadingWidthFor(true, first, opening));
    NBar *previousBar = previous ? previous->bars.value(staff) : nullptr;
    bool timeDecided = false;
    if (first) {
        spacing.showsClef[staff] = true;
        clefMax = qMax(clefMax, bar->clefWidth());
        spacing.showsKeySignature[staff] = true;
        keyMax = qMax(keyMax, widthInColumn(this, bar->keySignature));
        NLine *own = line();
        if (own && paper && !paper->lines.isEmpty() && paper->lines.first() == own) {
            spacing.showsTimeSignature[staff] = true;
            timeMax = qMax(timeMax, widthInColumn(this, bar->timeSig));
            timeDecided = true;
        }
    } else if (!bar->tuningId.isNull() && previousBar && previousBar->tuningId != bar->tuningId) {
        spacing.showsKeySignature[staff] = true;
        keyMax = qMax(keyMax, widthInColumn(this, bar->keySignature));
    }
    if (!timeDecided && previousBar &&
        (previousBar->beatNumberText != bar->beatNumberText ||
         previousBar->beatValueText != bar->beatValueText)) {
        spacing.showsTimeSignature[staff] = true;
        timeMax = qMax(timeMax, widthInColumn(this, bar->timeSig));
    }
    return barLineMax + clefMax + keyMax + timeMax;
}

float NLineSlot::clefChangeWidth(int staff, bool scoreEnd, NLineSlot *next, BarLineType closing)
{
    NBar *bar = bars.at(staff);
    float trailing = bar->trailingWidthFor(true, scoreEnd, closing);
    NBar *nextBar = next ? next->bars.value(staff) : nullptr;
    if (nextBar && (nextBar->clefType != bar->clefType || nextBar->clefLine != bar->clefLine)) {
        trailing += nextBar->clefWidth();
        spacing.showsClefChange[staff] = true;
        spacing.clefChangeType[staff] = nextBar->clefType;
        spacing.clefChangeLine[staff] = nextBar->clefLine;
    }
    return trailing;
}

// ---- grace runs -----------------------------------------------------------------

bool NLineSlot::voiceHasMainSlot(int staff, int voice) const
{
    for (NBarSlot *slot : bars.at(staff)->voices.at(voice))
        if (!slot->grace)
            return true;
    return false;
}

void NLineSlot::nextMainSlot(int staff, int voice, SweepCursors &cursors) const
{
    const QList<NBarSlot *> &voiceSlots = bars.at(staff)->voices.at(voice);
    int &remaining = cursors[staff][voice];
    if (remaining <= 0 || !voiceSlots.at(voiceSlots.size() - remaining)->grace ||
        !voiceHasMainSlot(staff, voice))
        return;
    while (remaining > 0 && voiceSlots.at(voiceSlots.size() - remaining)->grace)
        --remaining;
}

namespace {

// The grace voiceSlots in front of (behind) the slot at index: indices ordered
// outwards from the slot.
QVector<int> graceRunIndices(const QList<NBarSlot *> &voiceSlots, int index, bool before)
{
    QVector<int> run;
    const int step = before ? -1 : 1;
    const int nearest = index + step;
    if (nearest < 0 || nearest >= voiceSlots.size() || !voiceSlots.at(nearest)->grace)
        return run;
    bool mainBeyond = false;
    for (int j = nearest; j >= 0 && j < voiceSlots.size() && !mainBeyond; j += step)
        mainBeyond = !voiceSlots.at(j)->grace;
    for (int j = nearest; j >= 0 && j < voiceSlots.size() && voiceSlots.at(j)->grace; j += step) {
        // With a main slot further on, the run ends where the grace notes of
        // that other main slot begin.
        if (mainBeyond && voiceSlots.at(j)->graceBeforeNote != before)
            break;
        run.append(j);
    }
    return run;
}

float graceRunWidth(const QList<NBarSlot *> &voiceSlots, int index, bool before)
{
    const QVector<int> run = graceRunIndices(voiceSlots, index, before);
    if (run.isEmpty())
        return 0;
    float sum = 0;
    for (int j : run)
        sum += voiceSlots.at(j)->width;
    return sum + 2;
}

} // namespace

float NLineSlot::graceRunBefore(int staff, int voice, const SweepCursors &cursors) const
{
    const QList<NBarSlot *> &voiceSlots = bars.at(staff)->voices.at(voice);
    return graceRunWidth(voiceSlots, voiceSlots.size() - cursors.at(staff).at(voice), true);
}

float NLineSlot::graceRunAfter(int staff, int voice, const SweepCursors &cursors) const
{
    const QList<NBarSlot *> &voiceSlots = bars.at(staff)->voices.at(voice);
    return graceRunWidth(voiceSlots, voiceSlots.size() - cursors.at(staff).at(voice), false);
}

void NLineSlot::placeGraceRuns(int staff, int voice, float leftX, float rightX, const SweepCursors &cursors)
{
    const QList<NBarSlot *> &voiceSlots = bars.at(staff)->voices.at(voice);
    const int index = voiceSlots.size() - cursors.at(staff).at(voice);
    float x = leftX;
    for (int j : graceRunIndices(voiceSlots, index, true)) {
        x -= voiceSlots.at(j)->width;
        spacing.slotX.insert(voiceSlots.at(j), x);
        spacing.slotPosition.insert(voiceSlots.at(j), spacing.positionCount);
    }
    x = rightX;
    for (int j : graceRunIndices(voiceSlots, index, false)) {
        spacing.slotX.insert(voiceSlots.at(j), x);
        spacing.slotPosition.insert(voiceSlots.at(j), spacing.positionCount);
        x += voiceSlots.at(j)->width;
    }
}

// ---- the measurement ------------------------------------------------------------

void NLineSlot::holdMeasurements()
{
    ++measurementHold;
    measurementsHeld = true;
}

void NLineSlot::releaseMeasurements()
{
    ++measurementHold;
    measurementsHeld = false;
}

bool NLineSlot::SweptChord::operator==(const SweptChord &o) const
{
    return chord == o.chord && beam == o.beam && beamStart == o.beamStart && beamEnd == o.beamEnd &&
           width == o.width && stemX == o.stemX && headWidth == o.headWidth && offset == o.offset &&
           value == o.value && length == o.length && notes == o.notes && stemUp == o.stemUp &&
           accidentals == o.accidentals && flippedHeads == o.flippedHeads && grace == o.grace &&
           graceBefore == o.graceBefore && syllableReach == o.syllableReach;
}

QVector<NLineSlot::SweptChord> NLineSlot::sweptChords() const
{
    // Sized exactly: the layout run keeps the list to compare with.
    int count = qMax(0, bars.size() - 1);
    for (const NBar *bar : bars)
        for (const QList<NBarSlot *> &voice : bar->voices)
            count += voice.size();
    QVector<SweptChord> chords;
    chords.reserve(count);
    for (const NBar *bar : bars) {
        // A boundary between bars, so that chords moving between them tell.
        if (bar != bars.first())
            chords.append(SweptChord());
        for (const QList<NBarSlot *> &voice : bar->voices) {
            for (NBarSlot *slot : voice) {
                SweptChord c;
                c.chord = slot;
                c.beam = slot->beam;
                c.beamStart = slot->beam && slot->beam->slotList.first() == slot;
                c.beamEnd = slot->beam && slot->beam->slotList.last() == slot;
                c.width = slot->width;
                c.stemX = slot->stemX();
                c.headWidth = slot->headWidth();
                c.offset = slot->globalHorizontalOffset;
                c.value = slot->slotValue;
                c.length = slot->length();
                c.notes = slot->notes.size();
                c.stemUp = slot->isStemUp();
                c.accidentals = slot->hasAccidentals;
                c.flippedHeads = slot->hasFlippedHeads;
                c.grace = slot->grace;
                c.graceBefore = slot->graceBeforeNote;
                bool readsLines = false;
                c.syllableReach = syllableReachOf(this, slot, readsLines);
                chords.append(c);
            }
        }
    }
    return chords;
}

namespace {

// The part of a record the time sweep writes, between a record and a
// column's kept sweep, which hold it under the same names.
template <typename To, typename From> void copySweep(To &r, const From &k)
{
    r.positionCount = k.positionCount;
    r.totalDuration = k.totalDuration;
    r.contentWidth = k.contentWidth;
    r.slotX = k.slotX;
    r.slotPosition = k.slotPosition;
    r.positionTimes = k.positionTimes;
    r.positionStarts = k.positionStarts;
    r.positionMinimums = k.positionMinimums;
    r.positionInkMinimums = k.positionInkMinimums;
    r.clusterSlots = k.clusterSlots;
    r.clusterAccidentals = k.clusterAccidentals;
    r.clusterVoices = k.clusterVoices;
    r.clusterIndex = k.clusterIndex;
}

} // namespace

// The sweep reads the column's bars and chords and, of its place, only how
// far syllables reach past their chords: within one layout, where only
// rebuilds and beams change chords, a sweep of chords that stand as they
// were swept gives what it gave.
bool NLineSlot::takeKeptSweep(const QVector<SweptChord> &chords)
{
    if (!paper || !paper->schedule.running() || keptSweep.run != paper->schedule.run() ||
        keptSweep.chords != chords)
        return false;
    measurementReadsLines = keptSweep.readsLines;
    copySweep(spacing, keptSweep);
    return true;
}

bool NLineSlot::onFirstLine() const
{
    NLine *own = line();
    return own && paper && !paper->lines.isEmpty() && paper->lines.first() == own;
}

NLineSlotSpacing NLineSlot::computeSpacing(NLineSlot *previous, NLineSlot *next, bool first, bool last,
                                           bool scoreEnd)
{
    // A first column shows the time signature on the first line only: its
    // line is part of what it was measured for.
    const bool firstLine = first && onFirstLine();
    // Being last changes only the closing bar line: a measurement for the
    // other case serves where that bar line comes out the same.
    const BarLineType closing = effectiveClosing(closingBarLine, next, last);
    if (measurementsHeld) {
        const KeptMeasurement &k = keptMeasurement;
        if (k.hold == measurementHold && k.previous == previous && k.next == next && k.first == first &&
            k.record.closingBarLine == closing && k.scoreEnd == scoreEnd && k.onFirstLine == firstLine) {
            spacing = k.record;
            spacing.last = last;
            return spacing;
        }
    }
    keptMeasurement = KeptMeasurement();
    measurementReadsLines = false;
    measure(previous, next, first, last, scoreEnd);
    if (measurementsHeld && !measurementReadsLines)
        keptMeasurement = {measurementHold, previous, next, first, scoreEnd, firstLine, spacing};
    return spacing;
}

void NLineSlot::measure(NLineSlot *previous, NLineSlot *next, bool first, bool last, bool scoreEnd)
{
    spacing = NLineSlotSpacing();
    NLineSlotSpacing &r = spacing;
    r.first = first;
    r.last = last;
    r.lastOfScore = scoreEnd;
    r.previous = previous;
    r.next = next;
    const int staves = bars.size();
    r.showsClef.fill(false, staves);
    r.showsClefChange.fill(false, staves);
    r.clefChangeLine.fill(0, staves);
    r.clefChangeType.fill(0, staves);
    r.joinsStaffAbove.fill(false, staves);
    r.joinsStaffBelow.fill(false, staves);
    r.showsTimeSignature.fill(false, staves);
    r.showsKeySignature.fill(false, staves);

    r.openingBarLine = effectiveOpening(openingBarLine, previous, first);
    r.closingBarLine = effectiveClosing(closingBarLine, next, last);

    float barLineMax = 0, clefMax = 0, keyMax = 0, timeMax = 0;
    SweepCursors cursors(staves);
    int slotCount = 0;
    for (int i = 0; i < staves; ++i) {
        NBar *bar = bars.at(i);
        if (i > 0)
            r.joinsStaffAbove[i] = bars.at(i - 1)->staffGroupId == bar->staffGroupId;
        if (i < staves - 1)
            r.joinsStaffBelow[i] = bars.at(i + 1)->staffGroupId == bar->staffGroupId;
        if (i == 0) {
            if (tempoMark)
                r.headerDepth = float(mapRectFromItem(tempoMark, tempoMark->boundingRect()).bottom());
            if (endingNumber > 0)
                r.headerDepth += endingY + ((endingFromPrevious && endingIntoNext) ? 3 : 16);
        }
        leadingWidth(i, first, previous, barLineMax, clefMax, keyMax, timeMax, r.openingBarLine);
        r.trailingWidth = qMax(r.trailingWidth, clefChangeWidth(i, scoreEnd, next, r.closingBarLine));
        for (const QList<NBarSlot *> &voice : qAsConst(bar->voices)) {
            cursors[i].append(voice.size());
            slotCount += voice.size();
        }
    }

    r.clefX = barLineMax;
    r.keySignatureX = barLineMax + clefMax;
    const bool leadingItems = clefMax > 0 || keyMax > 0 || timeMax > 0;
    const bool openingRepeat = openingBarLine == BarLineRepeat && first;
    r.timeSignatureX =
        r.keySignatureX + keyMax + ((clefMax > 0 || keyMax > 0) && timeMax > 0 ? leadingItemGap : 0);
    r.leadingItemsEnd = r.timeSignatureX + timeMax + (openingRepeat && leadingItems ? leadingItemGap : 0);
    r.leadingWidth = r.leadingItemsEnd + (leadingItems ? 10 : 5);
    if (openingRepeat)
        r.leadingWidth += 14;

    if (slotCount > 0) {
        const bool keeps = paper && paper->schedule.running();
        const QVector<SweptChord> chords = keeps ? sweptChords() : QVector<SweptChord>();
        if (!keeps || !takeKeptSweep(chords)) {
            sweepPositions(cursors);
            // Only the sweep's part is kept: the rest of the record is
            // measured anew each time.
            keptSweep = KeptSweep();
            if (keeps) {
                keptSweep.run = paper->schedule.run();
                keptSweep.chords = chords;
                keptSweep.readsLines = measurementReadsLines;
                copySweep(keptSweep, r);
            }
        }
    }

    r.totalWidth = r.leadingWidth + r.trailingWidth + r.contentWidth;
    if (r.totalDuration == 0 && r.contentWidth < 70) {
        r.totalWidth += 70 - r.contentWidth;
        r.contentWidth = 70;
    }
}

namespace {

// The time sweep of one column: the state it carries from position to
// position, and one member per pass over the staves and voices at a
// position, in the order they run.
class PositionSweep
{
public:
    PositionSweep(NLineSlot &column, NLineSlot::SweepCursors &cursors)
        : column(column), r(column.spacing), cursors(cursors), staves(column.bars.size()), state(staves),
          positionAccidentals(staves), positionVoices(staves), clusterWidth(staves, 0.0f)
    {
        for (int i = 0; i < staves; ++i) {
            const QVector<QList<NBarSlot *>> &voices = column.bars.at(i)->voices;
            state[i].resize(voices.size());
            for (int v = 0; v < voices.size(); ++v) {
                state[i][v].voiceSlots = &voices.at(v);
                state[i][v].hasMain = column.voiceHasMainSlot(i, v);
            }
        }
    }

    bool anyRemaining() const
    {
        for (int i = 0; i < staves; ++i)
            for (int v = 0; v < state.at(i).size(); ++v)
                if (cursors.at(i).at(v) > 0)
                    return true;
        return false;
    }

    // One time position: who starts here and what it needs, the common x,
    // the slots placed, the step to the next position.
    void sweepPosition()
    {
        position = Position();
        r.positionStarts.append(content);
        for (int i = 0; i < staves; ++i)
            meetStartingSlots(i);
        if (referenceLength > position.shortest || position.allStarting)
            referenceLength = position.shortest;
        const float alignX = alignStartingSlots();
        for (int i = 0; i < staves; ++i)
            placeStartingSlots(i, alignX);
        stepToNextPosition();
    }

    // Whether a measured chord's syllable looked at the next chord of its
    // voice, which may stand in the next column.
    bool readsLines = false;

    // What the last position adds after the sweep, then the clusters that
    // stand in front of a chord go into the record.
    void finish()
    {
        if (lastShortest > 0) {
            r.totalDuration += lastShortest;
            content += ratioTimes22(lastShortest, referenceLength);
        }
        r.contentWidth = content;
        keepClusters();
        // The lists stay with the column for its life: no room to grow.
        r.positionTimes.squeeze();
        r.positionStarts.squeeze();
        r.positionMinimums.squeeze();
        r.positionInkMinimums.squeeze();
        r.clusterSlots.squeeze();
        r.clusterAccidentals.squeeze();
        r.clusterVoices.squeeze();
    }

private:
    struct KeptCluster
    {
        int staff;
        QMap<int, QUuid> accidentals;
        QMap<int, int> voices;
        NBarSlot *chord;
    };
    // What one position gathers from its starting slots.
    struct Position
    {
        bool allStarting = true;
        bool stemPatternHolds = true;
        float stemGap = 0;
        float beamGap = 0;
        float shortest = std::numeric_limits<float>::max();
        float offset = 0;
        bool fixed = false;
        float minimumWidth = 0;
        // What the chords' drawings need: the minimum less the room they
        // leave free at their right ends.
        float inkWidth = 0;
        float leftMax = 0;
    };

    NLineSlot &column;
    NLineSlotSpacing &r;
    NLineSlot::SweepCursors &cursors;
    const int staves;
    QVector<QVector<MeasureVoice>> state;
    // Per staff, the accidentals in front of the current position and the
    // width of their cluster (0 without).
    QVector<QMap<int, QUuid>> positionAccidentals;
    QVector<QMap<int, int>> positionVoices;
    QVector<float> clusterWidth;
    // The clusters that stand in front of a chord.
    QVector<KeptCluster> kept;
    float referenceLength = 0;
    float content = 0;
    float threshold = 0;
    float lastShortest = 0;
    Position position;

    // First pass, per staff: who starts here, the stem and beam gaps, grace
    // runs and syllables, head collisions and the position's accidentals.
    void meetStartingSlots(int i)
    {
        NBar *bar = column.bars.at(i);
        // A handful of levels per position: a plain array, as a hash would
        // allocate for every note of every measurement.
        QVarLengthArray<int, 32> seenLevels;
        const auto seen = [&seenLevels](int level) {
            return std::find(seenLevels.cbegin(), seenLevels.cend(), level) != seenLevels.cend();
        };
        QMap<int, QUuid> accidentals;
        QMap<int, int> accidentalVoices;
        int previousHeadClass = -1;
        float extentMax = 0;
        positionAccidentals[i].clear();
        positionVoices[i].clear();
        clusterWidth[i] = 0;
        for (int v = 0; v < state.at(i).size(); ++v) {
            MeasureVoice &mv = state[i][v];
            mv.starts = false;
            if (cursors.at(i).at(v) <= 0)
                continue;
            column.nextMainSlot(i, v, cursors);
            mv.slotIndex = mv.voiceSlots->size() - cursors.at(i).at(v);
            mv.slot = mv.voiceSlots->at(mv.slotIndex);
            mv.starts =
                threshold - mv.timeLeft > sweepTolerance || qAbs(mv.timeLeft - threshold) < sweepTolerance;
            if (!mv.starts) {
                position.allStarting = false;
                continue;
            }
            NBarSlot *slot = mv.slot;
            if (mv.slotIndex == 0) {
                position.stemPatternHolds = false;
            } else {
                NBarSlot *p = mv.voiceSlots->at(mv.slotIndex - 1);
                if (!slot->isStemUp() && !slot->hasAccidentals && slot->slotValue > 1 && p->slotValue > 1 &&
                    p->isStemUp())
                    position.stemGap = qMax(position.stemGap, 0.25f * slot->headWidth());
                else
                    position.stemPatternHolds = false;
                // A beam passes over rests and grace notes, so only its
                // own first and last members make its ends.
                if (p->beam && !p->grace && p->beam->slotList.last() == p)
                    position.beamGap = qMax(position.beamGap, 0.3f * p->headWidth());
                if (slot->beam && slot->beam->slotList.first() == slot) {
                    position.beamGap = qMax(position.beamGap, 0.3f * slot->headWidth());
                    position.stemPatternHolds = false;
                }
            }
            mv.graceBefore = 0;
            mv.graceAfter = 0;
            if (!slot->grace) {
                mv.graceBefore = column.graceRunBefore(i, v, cursors);
                mv.graceAfter = column.graceRunAfter(i, v, cursors);
            }
            position.shortest = qMin(position.shortest, slot->length());
            mv.syllableReach = syllableReachOf(&column, slot, readsLines);

            const int headClass = headClassOf(slot);
            bool collides = false;
            for (auto it = slot->notes.constBegin(); it != slot->notes.constEnd(); ++it) {
                const int level = it.key();
                if (previousHeadClass > 0 && previousHeadClass != headClass && seen(level))
                    collides = true;
                if (seen(level + 1) || seen(level - 1))
                    collides = true;
                const NNote *note = it.value();
                if (note && !note->accidental.isNull()) {
                    accidentals.insert(level, note->accidental);
                    accidentalVoices.insert(level, note->voice);
                }
            }
            mv.shift = collides ? (slot->hasFlippedHeads ? slot->headWidth() : 0.0f) + extentMax : 0.0f;
            for (auto it = slot->notes.constBegin(); it != slot->notes.constEnd(); ++it)
                if (!seen(it.key()))
                    seenLevels.append(it.key());
            position.offset = slot->globalHorizontalOffset;
            mv.leftExtent = slot->stemX() + mv.graceBefore + mv.syllableReach.left;
            extentMax = qMax(extentMax,
                             mv.leftExtent + mv.shift + (slot->hasFlippedHeads ? slot->headWidth() : 0.0f));
            previousHeadClass = headClass;
        }
        if (!accidentals.isEmpty()) {
            clusterWidth[i] =
                NAccidentalCluster::measuredWidth(column.paper, accidentals, accidentalVoices, bar);
            positionAccidentals[i] = accidentals;
            positionVoices[i] = accidentalVoices;
            for (MeasureVoice &mv : state[i])
                mv.leftExtent += clusterWidth.at(i);
        }
    }

    // Second pass: each starting slot borrows the unused room of its
    // voice's previous slot; returns the x on which they align.
    float alignStartingSlots()
    {
        float leftMax = 0;
        for (int i = 0; i < staves; ++i) {
            for (MeasureVoice &mv : state[i]) {
                if (!mv.starts)
                    continue;
                mv.borrowed = 0;
                if (mv.slotIndex > 0) {
                    float room = mv.travel - mv.rightExtent;
                    if (room > 0) {
                        const float hangs = mv.leftExtent - mv.slot->headWidth();
                        room = qMin(room, hangs);
                        if (hangs > 0) {
                            mv.leftExtent -= room;
                            mv.borrowed = room;
                        }
                    }
                }
                leftMax = qMax(leftMax, mv.leftExtent);
            }
        }
        content += position.beamGap;
        if (position.stemPatternHolds)
            leftMax += position.stemGap;
        position.leftMax = leftMax;
        keepBorrowedRoom();
        return content + leftMax + position.offset;
    }

    // What the starting slots borrowed reaches back over the position
    // before: that position needs it too, so that a line compressed down to
    // the positions' own widths keeps it free.
    void keepBorrowedRoom()
    {
        if (r.positionMinimums.isEmpty())
            return;
        float reach = 0;
        for (int i = 0; i < staves; ++i)
            for (const MeasureVoice &mv : qAsConst(state.at(i)))
                if (mv.starts)
                    reach = qMax(reach, mv.leftExtent + mv.borrowed - position.leftMax - position.offset);
        const float hang = reach - position.beamGap;
        if (hang > 0) {
            r.positionMinimums.last() += hang;
            r.positionInkMinimums.last() += hang;
        }
    }

    // Third pass, per staff: the staff's cluster goes to its leftmost chord,
    // every starting slot and its grace runs get their x, and the voices
    // move past them.
    void placeStartingSlots(int i, float alignX)
    {
        const bool cluster = !positionAccidentals.at(i).isEmpty();
        NBarSlot *clusterChord = nullptr;
        float clusterChordX = 0;
        for (MeasureVoice &mv : state[i]) {
            if (!mv.starts)
                continue;
            if (mv.slot->globalHorizontalOffset != 0)
                position.fixed = true;
            const float x = alignX - mv.leftExtent + mv.graceBefore - mv.borrowed + mv.syllableReach.left;
            mv.x = x;
            if (cluster && (!clusterChord || x + mv.shift < clusterChordX)) {
                clusterChord = mv.slot;
                clusterChordX = x + mv.shift;
            }
        }
        if (cluster)
            kept.append({i, positionAccidentals.at(i), positionVoices.at(i), clusterChord});
        for (int v = 0; v < state.at(i).size(); ++v) {
            MeasureVoice &mv = state[i][v];
            if (!mv.starts)
                continue;
            const float x = mv.x + clusterWidth.at(i);
            NBarSlot *slot = mv.slot;
            r.slotX.insert(slot, x + mv.shift);
            r.slotPosition.insert(slot, r.positionCount);
            if (!slot->grace)
                column.placeGraceRuns(i, v, x - clusterWidth.at(i), x + slot->width + mv.shift, cursors);
            mv.timeLeft = slot->length();
            lastShortest = position.shortest;
            mv.rightExtent = position.leftMax + mv.graceAfter + position.offset + slot->width -
                             slot->stemX() + mv.syllableReach.right + mv.shift;
            position.minimumWidth = qMax(position.minimumWidth, mv.rightExtent);
            position.inkWidth = qMax(position.inkWidth, mv.rightExtent - freeRightOf(mv));
            mv.travel = 0;
            int &remaining = cursors[i][v];
            --remaining;
            if (!slot->grace)
                while (remaining > 0 && mv.voiceSlots->at(mv.voiceSlots->size() - remaining)->grace)
                    --remaining;
        }
    }

    // The step to the next position: the shortest time left of any voice,
    // and the position's width from its minimum and its stretch.
    void stepToNextPosition()
    {
        float step = std::numeric_limits<float>::max();
        bool anyLeft = false;
        for (int i = 0; i < staves; ++i)
            for (int v = 0; v < state.at(i).size(); ++v)
                if (cursors.at(i).at(v) > 0) {
                    step = qMin(step, state.at(i).at(v).timeLeft);
                    anyLeft = true;
                }
        if (!anyLeft)
            step = threshold;
        r.positionTimes.append(r.totalDuration);
        r.positionMinimums.append(position.beamGap + position.minimumWidth);
        r.positionInkMinimums.append(position.beamGap + position.inkWidth);
        r.totalDuration += step;
        const float stretch = ratioTimes22(step, referenceLength);
        const float width =
            (position.minimumWidth > stretch || position.fixed) ? position.minimumWidth : stretch;
        content += width;
        ++r.positionCount;
        float nextThreshold = std::numeric_limits<float>::max();
        for (int i = 0; i < staves; ++i) {
            for (int v = 0; v < state.at(i).size(); ++v) {
                if (cursors.at(i).at(v) <= 0)
                    continue;
                MeasureVoice &mv = state[i][v];
                mv.travel += width;
                mv.timeLeft -= step;
                nextThreshold = qMin(nextThreshold, mv.timeLeft);
            }
        }
        if (anyLeft)
            threshold = nextThreshold;
    }

    // The room at the right end of a starting slot's extent that a
    // squeezed line may take: its own free room, or less where a syllable
    // or grace notes after it reach that far.
    static float freeRightOf(const MeasureVoice &mv)
    {
        float free = qMin(mv.slot->freeRight(), mv.syllableReach.free);
        if (mv.graceAfter > 0)
            free = qMin(free, 2.0f);
        return free;
    }

    void keepClusters()
    {
        for (const KeptCluster &k : qAsConst(kept)) {
            if (k.chord) {
                r.clusterSlots.append(k.chord);
                r.clusterAccidentals.append(k.accidentals);
                r.clusterVoices.append(k.voices);
                r.clusterIndex[k.staff][r.slotPosition.value(k.chord)] = r.clusterSlots.size() - 1;
            }
        }
    }
};

} // namespace

void NLineSlot::sweepPositions(SweepCursors &cursors)
{
    PositionSweep sweep(*this, cursors);
    while (sweep.anyRemaining())
        sweep.sweepPosition();
    sweep.finish();
    measurementReadsLines = sweep.readsLines;
}

} // namespace NObjects
