// The layout pass of a line: chord and beam geometry, reflow, measuring,
// justification, placing, staff stacking and the stages of what hangs on
// the chords. Beams rebuild against the placed columns before the chords,
// which take their stem ends from them. Beams live in their bars, so
// stacking the staves moves them with their chords; tuplets, slurs and
// dynamics hang on the page and are moved after the second stacking.
#include "score/drawingconstants.h"
#include "score/items/linecompression.h"
#include "score/items/lineslurcurves.h"
#include "score/items/linespanners.h"
#include "score/items/naccidentalcluster.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nbeam.h"
#include "score/items/ndynamic.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/npaper.h"

#include <QSet>

namespace NObjects {

namespace {
// Layout passes in a row that may move columns before a pass keeps its
// columns: columns flipping between two lines would otherwise never settle.
constexpr int lineMaxMovingPasses = 50;

struct StaffExtents
{
    QList<float> above;
    QList<float> below;
    float endingY = 0;
};

StaffExtents measureStaves(NPaper *paper, const QList<NLineSlot *> &columns, int staves)
{
    StaffExtents e;
    for (int i = 0; i < staves; ++i) {
        e.above.append(0);
        e.below.append(0);
    }
    for (NLineSlot *column : columns) {
        for (int i = 0; i < column->bars.size() && i < staves; ++i) {
            NBar *bar = column->bars.at(i);
            const StaffRecord *staff = paper->findStaff(bar->staffId);
            const bool dynamic = staff && staff->dynamicHeight;
            const float t = bar->contentTop(dynamic);
            const float b = bar->contentBottom(dynamic);
            float above = -t;
            if (i == 0 && (column->tempoMark || column->endingNumber > 0)) {
                const float v = bar->contentTopOverStaff(true);
                if (v - t < column->spacing.headerDepth)
                    above = column->spacing.headerDepth - v;
            }
            e.above[i] = qMax(e.above.at(i), qMax(0.0f, above));
            e.below[i] = qMax(e.below.at(i), qMax(0.0f, b));
        }
        e.endingY = qMax(e.endingY, column->tempoMarkHeight);
    }
    return e;
}

struct LineChord
{
    NBarSlot *slot;
    int staff;
    int column;
};

// Every chord of the line: columns in line order, staves, voices, chords.
QVector<LineChord> chordsOfLine(const QList<NLineSlot *> &columns)
{
    QVector<LineChord> chords;
    for (int k = 0; k < columns.size(); ++k) {
        const QList<NBar *> &bars = columns.at(k)->bars;
        for (int i = 0; i < bars.size(); ++i)
            for (const QList<NBarSlot *> &voice : qAsConst(bars.at(i)->voices))
                for (NBarSlot *slot : voice)
                    chords.append({slot, i, k});
    }
    return chords;
}

void rebuildChords(const QVector<LineChord> &chords)
{
    for (const LineChord &c : chords)
        c.slot->updateSlot(UpdateImmediate);
}

// The beams of the chords, each once, in chord order. A line read as one
// holds every chord of the score, so the beams met are looked up in a set.
QList<NBeam *> beamsOfChords(const QVector<LineChord> &chords)
{
    QList<NBeam *> beams;
    QSet<NBeam *> seen;
    for (const LineChord &c : chords)
        if (c.slot->beam && !seen.contains(c.slot->beam)) {
            seen.insert(c.slot->beam);
            beams.append(c.slot->beam);
        }
    return beams;
}

void rebuildBeams(const QList<NBeam *> &beams)
{
    for (NBeam *beam : beams)
        beam->updateBeam(UpdateImmediate);
}

// A rest beside chords of other voices stands clear of their extents as
// the slur stage leaves them, but it was rebuilt before that stage ran: it
// would stand against last pass's extents (or none, in a new score) until
// the line happened to be laid out again. Such rests are placed once more.
// True when one of them is held by a tuplet or slur, which were shaped
// around where it stood.
bool settleRests(const QVector<LineChord> &chords)
{
    bool spannersStale = false;
    for (const LineChord &c : chords) {
        if (!c.slot->restPlacementStale())
            continue;
        c.slot->updateSlot(UpdateImmediate);
        c.slot->updateArticulationsWithin();
        c.slot->updateTuplets();
        c.slot->updateSlurs();
        c.slot->updateArticulationsBeyond();
        c.slot->updateSyllableOffset();
        spannersStale = spannersStale || !c.slot->tuplets.isEmpty() || !c.slot->slurs.isEmpty();
    }
    return spannersStale;
}

// The common band of the dynamics of each staff: the smallest top (largest
// bottom) that the lyrics leave under the chords carrying dynamics above
// (below) the staff, the staff lines where none does.
void dynamicBands(const QVector<LineChord> &chords, QVector<float> &top, QVector<float> &bottom)
{
    QVector<bool> anyAbove(top.size(), false);
    QVector<bool> anyBelow(top.size(), false);
    for (const LineChord &c : chords) {
        if (c.staff >= top.size())
            continue;
        for (NDynamic *dynamic : qAsConst(c.slot->dynamics)) {
            if (!dynamic || dynamic->betweenStaves)
                continue;
            if (dynamic->isAbove()) {
                top[c.staff] =
                    anyAbove.at(c.staff) ? qMin(top.at(c.staff), c.slot->syllableTop) : c.slot->syllableTop;
                anyAbove[c.staff] = true;
            } else {
                bottom[c.staff] = anyBelow.at(c.staff) ? qMax(bottom.at(c.staff), c.slot->syllableBottom)
                                                       : c.slot->syllableBottom;
                anyBelow[c.staff] = true;
            }
        }
    }
}

// The chords against their beams, then the line's tuplets and slurs against
// the chords, each chord taking in their extents as they are built.
void buildChordsAndSpanners(const QVector<LineChord> &chords, LineSpanners &spanners)
{
    NPaper *paper = chords.isEmpty() ? nullptr : chords.first().slot->paper;
    if (paper)
        paper->holdChordRebuilds();
    rebuildBeams(beamsOfChords(chords));
    for (const LineChord &c : chords) {
        c.slot->updateSlot(UpdateImmediate);
        c.slot->updateArticulationsWithin();
    }
    if (paper)
        paper->releaseChordRebuilds();
    spanners.rebuildTuplets();
    for (const LineChord &c : chords)
        c.slot->updateTuplets();
    spanners.rebuildSlurs();
    LineSlurCurves curves(spanners.indexOfLine());
    for (const LineChord &c : chords) {
        c.slot->updateSlurs(&curves);
        c.slot->updateArticulationsBeyond();
        c.slot->updateSyllableOffset();
    }
}

// The stages of the items on the chords, against the final positions.
void updateChordStages(const QVector<LineChord> &chords, const QList<NLineSlot *> &columns, int staves,
                       LineSpanners &spanners)
{
    QVector<float> syllableOffset(staves, 0.0f);
    QVector<float> dynamicsTop(staves, 0.0f);
    QVector<float> dynamicsBottom(staves, 0.0f);
    const QList<NBar *> &firstBars = columns.first()->bars;
    for (int i = 0; i < staves && i < firstBars.size(); ++i) {
        dynamicsTop[i] = firstBars.at(i)->topLineY();
        dynamicsBottom[i] = firstBars.at(i)->bottomLineY();
    }
    // The chords' inner extents clear the staff on the side of each tuplet
    // as it last stood, and a rest stands clear of the other voices'
    // extents as the slur stage leaves them: where the line's build turns a
    // tuplet or moves a rest that a tuplet or slur holds, the stages run
    // again with what this layout built (a rest depends on the other
    // voices' chords only, so a second run mostly settles it). Rests of two
    // voices under slurs of each other's voice can keep pushing each other:
    // after the last run the spanners are built once more around the rests
    // where they stand, so that every spanner is what its whole rebuild
    // draws.
    constexpr int maxStageRuns = 3;
    bool settled = false;
    for (int run = 0; run < maxStageRuns && !settled; ++run) {
        const QVector<bool> sides = spanners.tupletSides();
        buildChordsAndSpanners(chords, spanners);
        const bool restsMoved = settleRests(chords);
        settled = !restsMoved && spanners.tupletSides() == sides;
    }
    if (!settled)
        buildChordsAndSpanners(chords, spanners);
    for (const LineChord &c : chords)
        if (c.staff < staves)
            syllableOffset[c.staff] = qMax(syllableOffset.at(c.staff), c.slot->markerBottom);
    for (const LineChord &c : chords)
        c.slot->updateSyllables(syllableOffset.value(c.staff));
    dynamicBands(chords, dynamicsTop, dynamicsBottom);
    for (const LineChord &c : chords)
        c.slot->setDynamicOffset(dynamicsTop.value(c.staff), dynamicsBottom.value(c.staff));
    // The hairpins and dashed texts start after the letters, which they
    // read; the chords take in both as this layout built them (an item left
    // from an earlier layout of the line would make the extents depend on
    // what the line held before).
    spanners.rebuildLetters();
    spanners.rebuildLineDynamics();
    for (const LineChord &c : chords)
        c.slot->updateDynamics();
}

} // namespace

// The passes of a layout, in order; each is a member below.
void NLine::doReposition(bool repositionLines)
{
    paper->beginLayout();
    const NLine *outerLine = paper->schedule.lineInLayout;
    paper->schedule.lineInLayout = this;
    updateBrackets();
    rebuildChordGeometry();
    // From here until the columns are placed they only move between lines:
    // a column measured again for the same place gives what it gave.
    NLineSlot::holdMeasurements();

    const bool reflowAllowed = mayReflow();
    bool moved = false;
    if (reflowAllowed) {
        moved |= moveSlotsToPreviousLine();
        moved |= takeSlotsFromNextLine();
    }

    float measuredHeight = 0;
    if (lineSlots.isEmpty()) {
        NLineSlot::releaseMeasurements();
        repositionLines = true;
    } else {
        bool newLine = false;
        if (reflowAllowed)
            moved |= applyLineBreaks(newLine);

        const int staves = lineSlots.first()->bars.size();
        Totals totals = measureColumns(reflowAllowed);
        if (reflowAllowed)
            moved |= pushOverflowSlots(totals, newLine);
        NLineSlot::releaseMeasurements();
        if (newLine)
            repositionLines = true;
        measuredBefore = columnBefore();
        measuredAfter = columnAfter();
        measuredRunOn = runOnAtEnd();
        measuredTimesBefore = timesBefore();

        const float factor = stretchFactor(totals);
        placeColumns(factor, totals);
        const QVector<float> firstTops = stackStaves(staves);
        const LineSpanners spanners = updateAttachments(staves);
        placeBarSymbols();
        moveSpannersWithStaves(spanners, firstTops, stackStaves(staves));
        measuredHeight = columnsHeight();
    }
    movingPasses = moved ? movingPasses + 1 : 0;

    updateBrackets();
    updateHeight(measuredHeight, repositionLines);
    relayoutNeighboursOfNewColumns();
    paper->schedule.lineInLayout = outerLine;
    paper->endLayout();
    emit repositioned();
}

NLineSlot *NLine::columnBefore() const
{
    return paper->lastColumnBeforeLine(paper->indexOfLine(this));
}

NLineSlot *NLine::columnAfter() const
{
    return paper->firstColumnAfterLine(paper->indexOfLine(this));
}

QVector<bool> NLine::runOnAtEnd() const
{
    QVector<bool> runOn;
    if (lineSlots.isEmpty())
        return runOn;
    for (const NBar *bar : qAsConst(lineSlots.last()->bars))
        for (const QList<NBarSlot *> &voice : bar->voices)
            if (!voice.isEmpty() && !voice.last()->syllables.isEmpty())
                runOn.append(voice.last()->syllablesRunOn());
    return runOn;
}

QStringList NLine::timesBefore() const
{
    QStringList times;
    if (const NLineSlot *column = columnBefore())
        for (const NBar *bar : column->bars)
            times.append(bar->beatNumberText + QLatin1Char('/') + bar->beatValueText);
    return times;
}

// A layout may give this line other first and last columns (or none): the
// lines around it measured theirs against the columns that stood here, and
// are laid out again where those changed. So is a line a column was put
// into or taken out of next to them, as it is laid out.
void NLine::relayoutNeighboursOfNewColumns()
{
    auto relayout = [this](NLine *line) {
        if (line && line != this && !line->layoutPending && line != paper->schedule.lineInLayout)
            line->reposition();
    };
    // The syllables at the end of the line before run on or not as the
    // first chords here go on with their slurs.
    if (NLineSlot *column = columnBefore();
        column && (column->line()->measuredAfter != column->line()->columnAfter() ||
                   column->line()->measuredRunOn != column->line()->runOnAtEnd()))
        relayout(column->line());
    // The line after shows its first time signatures or not against the
    // last column here, which a signature change may have reached where its
    // walk stopped at that line.
    if (NLineSlot *column = columnAfter();
        column && (column->line()->measuredBefore != column->line()->columnBefore() ||
                   column->line()->measuredTimesBefore != column->line()->timesBefore()))
        relayout(column->line());
}

// Every chord rebuilds itself, then every beam against its chords; a chord
// the beams changed (its stem, or a beam of one that no longer holds it)
// is rebuilt again, so that the columns measure the chords they place.
void NLine::rebuildChordGeometry()
{
    const QVector<LineChord> chords = chordsOfLine(lineSlots);
    rebuildChords(chords);
    paper->holdChordRebuilds();
    rebuildBeams(beamsOfChords(chords));
    for (const LineChord &c : chords)
        if (c.slot->rebuildPending)
            c.slot->updateSlot(UpdateImmediate);
    paper->releaseChordRebuilds();
}

// False once passes in a row have kept moving columns: this pass then
// keeps its columns, so that columns flipping between two lines settle.
bool NLine::mayReflow()
{
    if (movingPasses < lineMaxMovingPasses)
        return true;
    qWarning("Line layout: columns keep moving between lines; this pass keeps them in place");
    movingPasses = 0;
    return false;
}

// Measures the columns in their line context. With mayPush, columns past the
// first one that overflows all move on, so a long line is measured only as
// far as it can hold.
NLine::Totals NLine::measureColumns(bool mayPush)
{
    Totals totals;
    totals.usedWidth = indent;
    const int n = lineSlots.size();
    const bool lastLine = paper->lines.last() == this;
    mayPush = mayPush && paper->indexOfLine(this) >= 0;
    for (int k = 0; k < n; ++k) {
        NLineSlot *column = lineSlots.at(k);
        NLineSlot *previous = k > 0 ? lineSlots.at(k - 1) : paper->previousLineSlot(column);
        NLineSlot *next = k + 1 < n ? lineSlots.at(k + 1) : paper->nextLineSlot(column);
        const NLineSlotSpacing record =
            column->computeSpacing(previous, next, k == 0, k == n - 1, lastLine && k == n - 1);
        totals.records.append(record);
        totals.usedWidth += record.totalWidth;
        totals.widths.append(record.totalWidth);
        totals.positions += record.positionCount;
        totals.duration += record.totalDuration;
        totals.positionCounts.append(record.positionCount);
        if (mayPush && k > 0 && totals.usedWidth > width)
            break;
    }
    return totals;
}

// The one factor that justifies the line: the extra width per unit of
// duration. A line without chords shares its free width among its columns
// instead (into the widths of the totals).
float NLine::stretchFactor(Totals &totals)
{
    const int count = lineSlots.size();
    float factor = 0;
    if (totals.positions < 1) {
        // Shares below their natural width would squeeze empty bars
        // into their own clefs: they stick out as bars of chords do.
        if (totals.usedWidth > width) {
            paper->triggerLayoutBroken();
        } else if (paper->lines.last() != this) {
            float fixed = 0;
            for (const NLineSlotSpacing &r : qAsConst(totals.records))
                fixed += r.leadingWidth + r.trailingWidth;
            const float share = (width - indent - fixed) / count;
            for (int k = 0; k < count; ++k)
                totals.widths[k] =
                    totals.records.at(k).leadingWidth + totals.records.at(k).trailingWidth + share;
        }
    } else {
        factor = totals.duration > 0 ? (width - totals.usedWidth) * 0.0078125f / totals.duration : 0;
        if (paper->lines.last() == this && factor > 0.5f)
            factor = 0.5f;
        if (factor < 0) {
            // Too wide for the line: its spacing is compressed as far as
            // its chords stay apart. Beyond that it runs past the margin,
            // and the document is told, as of any layout that cannot show
            // everything within the page.
            if (!compressColumns(totals))
                paper->triggerLayoutBroken();
            factor = 0;
        }
    }
    return factor;
}

// Fits the columns' time positions into the line's width (LineCompression)
// and puts each column's new width and position starts into the totals;
// false when they need more than the line's width even so.
bool NLine::compressColumns(Totals &totals) const
{
    auto movable = [](const NLineSlotSpacing &r) {
        const int n = r.positionStarts.size();
        return n > 0 && n == r.positionMinimums.size() && n == r.positionInkMinimums.size() &&
               n == r.positionTimes.size();
    };
    QVector<LineCompression::Position> positions;
    QVector<int> firstPosition;
    float room = width - indent;
    for (const NLineSlotSpacing &r : qAsConst(totals.records)) {
        room -= r.leadingWidth + r.trailingWidth;
        firstPosition.append(positions.size());
        if (!movable(r)) {
            // Nothing in it moves: one position that keeps its width.
            positions.append({r.contentWidth, r.contentWidth, r.contentWidth, 0});
            continue;
        }
        const int n = r.positionStarts.size();
        for (int p = 0; p < n; ++p) {
            const bool last = p == n - 1;
            LineCompression::Position position;
            position.natural = (last ? r.contentWidth : r.positionStarts.at(p + 1)) - r.positionStarts.at(p);
            position.minimum = r.positionMinimums.at(p);
            position.inkMinimum = r.positionInkMinimums.at(p);
            position.duration = (last ? r.totalDuration : r.positionTimes.at(p + 1)) - r.positionTimes.at(p);
            positions.append(position);
        }
    }
    const LineCompression::Fit fit = LineCompression::fit(positions, room);
    // Where each column's content begins within the room.
    QVector<float> contentStarts;
    for (int k = 0; k < totals.records.size(); ++k)
        contentStarts.append(fit.starts.at(firstPosition.at(k)));
    contentStarts.append(fit.end);
    totals.compressedStarts.clear();
    for (int k = 0; k < totals.records.size(); ++k) {
        const NLineSlotSpacing &r = totals.records.at(k);
        QVector<float> starts;
        if (movable(r))
            for (int p = 0; p < r.positionStarts.size(); ++p)
                starts.append(fit.starts.at(firstPosition.at(k) + p) - contentStarts.at(k) +
                              r.positionStarts.first());
        totals.compressedStarts.append(starts);
        totals.widths[k] = r.leadingWidth + r.trailingWidth + contentStarts.at(k + 1) - contentStarts.at(k);
    }
    return fit.fits;
}

void NLine::placeColumns(float factor, const Totals &totals)
{
    const int count = lineSlots.size();
    float x = indent;
    for (int k = 0; k < count; ++k) {
        NLineSlot *column = lineSlots.at(k);
        NLineSlotSpacing record = totals.records.at(k);
        record.first = k == 0;
        record.last = k == count - 1;
        record.lastOfScore = record.next == nullptr;
        record.compressedStarts = totals.compressedStarts.value(k);
        column->layout(factor, StretchStep * factor * record.totalDuration + totals.widths.at(k), record);
        column->setPos(x, 0);
        x += column->width;
    }
}

QVector<float> NLine::stackStaves(int staves)
{
    const StaffExtents e = measureStaves(paper, lineSlots, staves);
    for (NLineSlot *column : qAsConst(lineSlots)) {
        column->setEndingY(e.endingY);
        column->placeBars(e.above, e.below);
    }
    // As placeBars stacks them: each staff under the room above and below
    // the staves before it.
    QVector<float> tops(staves, 0.0f);
    float y = 0;
    for (int i = 0; i < staves; ++i) {
        tops[i] = y + e.above.at(i);
        y = tops.at(i) + e.below.at(i);
    }
    return tops;
}

// The stages of what hangs on the chords, with the tuplets, slurs and
// dynamics of the line rebuilt between them; returns those spanners.
LineSpanners NLine::updateAttachments(int staves)
{
    const QVector<LineChord> chords = chordsOfLine(lineSlots);
    LineSpanners spanners(this, paper->indexOfLine(this));
    for (const LineChord &c : chords)
        spanners.collect(c.slot, c.column);
    spanners.dropDeparted(drawnSpanners);
    updateChordStages(chords, lineSlots, staves, spanners);
    return spanners;
}

// The second stacking moved each staff by what the stages added above it
// and around the staves before it; the spanners hang on the page and follow.
void NLine::moveSpannersWithStaves(const LineSpanners &spanners, const QVector<float> &firstTops,
                                   const QVector<float> &tops)
{
    QVector<float> shift(tops.size(), 0.0f);
    for (int i = 0; i < tops.size() && i < firstTops.size(); ++i)
        shift[i] = tops.at(i) - firstTops.at(i);
    spanners.shiftWithStaves(shift);
}

void NLine::placeBarSymbols()
{
    for (NLineSlot *column : qAsConst(lineSlots)) {
        for (NBar *bar : qAsConst(column->bars)) {
            bar->placeLeftSymbols();
            bar->placeRightSymbols();
        }
    }
}

float NLine::columnsHeight() const
{
    float measured = 0;
    for (NLineSlot *column : lineSlots)
        measured = qMax(measured, float(column->mapToParent(QPointF(0, column->height)).y()));
    return measured;
}

// The line is its columns' height and a margin; a change of it, or a caller
// that asks, moves the lines of the page. So does a first line that now
// needs another drop under the titles (what stands over its first staff
// changed), its height the same.
void NLine::updateHeight(float measuredHeight, bool repositionLines)
{
    if (measuredHeight + 10 != height) {
        prepareGeometryChange();
        height = measuredHeight + 10;
        repositionLines = true;
    }
    if (!lineSlots.isEmpty() && paper->lines.value(0) == this &&
        paper->titleClearance(this, paper->topMargin + paper->titleHeight) != paper->titleDrop)
        repositionLines = true;
    if (repositionLines)
        paper->repositionLines(UpdateDeferred);
}

} // namespace NObjects
