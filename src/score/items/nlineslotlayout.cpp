// Measuring and placing a column for its line. This covers the leading and
// trailing items, bar lines and shown states; the time sweep that spaces
// chords and the placing of chords and accidental clusters come with the
// column spacing. Until then a column measures like one without chords.
#include <QGraphicsSvgItem>

#include "score/items/naccidentalcluster.h"
#include "score/items/nbar.h"
#include "score/items/nclef.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/items/ntempo.h"
#include "score/npaper.h"
#include "score/ntimesig.h"

namespace NObjects {

namespace {

int effectiveOpening(int own, const NLineSlot *previous, bool first)
{
    if (!previous || first)
        return own;
    const int prev = previous->closingBarLine;
    switch (own) {
    case 1:
        return prev != 0 ? 0 : own;
    case 3:
        if (prev == 1 || prev == 4 || prev == 5 || prev == 7)
            return 2;
        return prev == 3 ? 0 : own;
    case 4:
        return (prev == 4 || prev == 5) ? 2 : own;
    case 5:
        return (prev == 4 || prev == 5) ? 6 : own;
    case 7:
        return prev == 7 ? 0 : own;
    default:
        return own;
    }
}

int effectiveClosing(int own, const NLineSlot *next, bool last)
{
    if (next && !last && own == 1 && next->openingBarLine == 7)
        return 0;
    return own;
}

float widthInColumn(const NLineSlot *column, const QGraphicsItem *item)
{
    return float(column->mapRectFromItem(item, item->boundingRect()).width());
}

} // namespace

NLineSlotSpacing NLineSlot::computeSpacing(NLineSlot *previous, NLineSlot *next, bool first, bool last,
                                           bool scoreEnd)
{
    NLineSlotSpacing r;
    r.first = first;
    r.last = last;
    r.lastOfScore = scoreEnd;
    r.previous = previous;
    r.next = next;
    const int staves = bars.size();
    r.showsClef.fill(false, staves);
    r.showsClefChange.fill(false, staves);
    r.reservedA.fill(0, staves);
    r.reservedB.fill(0, staves);
    r.clefChangeLine.fill(0, staves);
    r.clefChangeType.fill(0, staves);
    r.joinsStaffAbove.fill(false, staves);
    r.joinsStaffBelow.fill(false, staves);
    r.showsTimeSignature.fill(false, staves);
    r.showsKeySignature.fill(false, staves);

    r.openingBarLine = effectiveOpening(openingBarLine, previous, first);
    r.closingBarLine = effectiveClosing(closingBarLine, next, last);

    NLine *own = line();
    const bool onFirstLine = own && paper && !paper->lines.isEmpty() && paper->lines.first() == own;
    float barLineMax = 0, clefMax = 0, keyMax = 0, timeMax = 0;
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

        barLineMax = qMax(barLineMax, bar->leadingWidthFor(true, first, r.openingBarLine));
        NBar *previousBar = previous ? previous->bars.value(i) : nullptr;
        bool timeDecided = false;
        if (first) {
            r.showsClef[i] = true;
            clefMax = qMax(clefMax, bar->clefWidth());
            r.showsKeySignature[i] = true;
            keyMax = qMax(keyMax, widthInColumn(this, bar->keySignature));
            if (onFirstLine) {
                r.showsTimeSignature[i] = true;
                timeMax = qMax(timeMax, widthInColumn(this, bar->timeSig));
                timeDecided = true;
            }
        } else if (!bar->tuningId.isNull() && previousBar && previousBar->tuningId != bar->tuningId) {
            r.showsKeySignature[i] = true;
            keyMax = qMax(keyMax, widthInColumn(this, bar->keySignature));
        }
        if (!timeDecided && previousBar &&
            (previousBar->beatNumberText != bar->beatNumberText ||
             previousBar->beatValueText != bar->beatValueText)) {
            r.showsTimeSignature[i] = true;
            timeMax = qMax(timeMax, widthInColumn(this, bar->timeSig));
        }

        float trailing = bar->trailingWidthFor(true, scoreEnd, r.closingBarLine);
        NBar *nextBar = next ? next->bars.value(i) : nullptr;
        if (nextBar && (nextBar->clefType != bar->clefType || nextBar->clefLine != bar->clefLine)) {
            trailing += nextBar->clefWidth();
            r.showsClefChange[i] = true;
            r.clefChangeType[i] = nextBar->clefType;
            r.clefChangeLine[i] = nextBar->clefLine;
        }
        r.trailingWidth = qMax(r.trailingWidth, trailing);
    }

    r.clefX = barLineMax;
    r.keySignatureX = barLineMax + clefMax;
    r.timeSignatureX = r.keySignatureX + keyMax;
    r.leadingItemsEnd = r.timeSignatureX + timeMax;
    r.leadingWidth = r.leadingItemsEnd + ((clefMax > 0 || keyMax > 0 || timeMax > 0) ? 10 : 5);
    if (openingBarLine == 5 && first)
        r.leadingWidth += 14;

    r.contentWidth = 0;
    r.totalWidth = r.leadingWidth + r.trailingWidth + r.contentWidth;
    if (r.totalDuration == 0 && r.contentWidth < 70) {
        r.totalWidth += 70 - r.contentWidth;
        r.contentWidth = 70;
    }
    spacing = r;
    return r;
}

void NLineSlot::layout(float factor, float newWidth, const NLineSlotSpacing &r)
{
    Q_UNUSED(factor)
    firstInLine = r.first;
    lastOfScore = r.lastOfScore;
    prepareGeometryChange();
    width = newWidth;
    previousColumn = r.previous;
    nextColumn = r.next;

    for (int i = 0; i < bars.size(); ++i) {
        NBar *bar = bars.at(i);
        NBar *previousBar = r.previous ? r.previous->bars.value(i) : nullptr;
        if (r.first && previousBar &&
            (previousBar->clefType != bar->clefType || previousBar->clefLine != bar->clefLine ||
             previousBar->showTrailingClef)) {
            if (NLine *previousLine = r.previous->line())
                previousLine->reposition(UpdateDeferred, false);
        }
        bar->setLineStart(r.first);
        bar->setScoreEnd(r.lastOfScore);
        bar->setBarLines(r.openingBarLine, r.closingBarLine, r.joinsStaffAbove.value(i),
                         r.joinsStaffBelow.value(i));
        bar->setWidth(newWidth);
        bar->setClefVisible(r.showsClef.value(i), false);
        const bool clefChange = r.showsClefChange.value(i);
        bar->setTrailingClefVisible(clefChange, false);
        if (clefChange) {
            bar->setTrailingClefType(r.clefChangeType.value(i), false);
            bar->setTrailingClefLine(r.clefChangeLine.value(i), false, false);
        }
        bar->setTimeSigVisible(r.showsTimeSignature.value(i), false);
        bar->setPlacementOffsets(r.clefX, r.keySignatureX, r.timeSignatureX, r.leadingItemsEnd);
        bar->setKeySignatureVisible(r.showsKeySignature.value(i), false);
        bar->removeAccidentalClusters();
    }
    if (tempoMark)
        tempoMark->setPos(r.timeSignatureX, tempoMark->pos().y());
    for (NBar *bar : qAsConst(bars)) {
        bar->updateBar();
        bar->placeLeftSymbols();
        bar->placeRightSymbols();
    }

    update();
    emit repositioned();
    emit tieUpdate(previousColumn, nextColumn);
    updateEndingLinks();
    if (previousColumn)
        previousColumn->triggerNeighboringUpdate();
    if (nextColumn)
        nextColumn->triggerNeighboringUpdate();
}

} // namespace NObjects
