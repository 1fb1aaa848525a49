// The layout pass of a line: reflow, measuring, justification, placing and
// staff stacking. Chords and the items hanging on them are rebuilt here once
// the chord slots exist; until then a pass lays out columns and bars.
#include "score/items/naccidentalcluster.h"
#include "score/items/nbar.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/npaper.h"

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
} // namespace

void NLine::doReposition(bool repositionLines)
{
    updateBrackets();

    const bool reflowAllowed = movingPasses < lineMaxMovingPasses;
    if (!reflowAllowed) {
        qWarning("Line layout: columns keep moving between lines; this pass keeps them in place");
        movingPasses = 0;
    }
    bool moved = false;
    if (reflowAllowed) {
        moved |= moveSlotsToPreviousLine();
        moved |= takeSlotsFromNextLine();
    }

    float measuredHeight = 0;
    if (lineSlots.isEmpty()) {
        repositionLines = true;
    } else {
        bool newLine = false;
        if (reflowAllowed)
            moved |= applyLineBreaks(newLine);

        const int staves = lineSlots.first()->bars.size();
        Totals totals;
        totals.usedWidth = indent;
        const int n = lineSlots.size();
        const bool lastLine = paper->lines.last() == this;
        for (int k = 0; k < n; ++k) {
            NLineSlot *column = lineSlots.at(k);
            NLineSlot *previous = paper->previousLineSlot(column);
            NLineSlot *next = paper->nextLineSlot(column);
            const NLineSlotSpacing record =
                column->computeSpacing(previous, next, k == 0, k == n - 1, lastLine && k == n - 1);
            totals.records.append(record);
            totals.usedWidth += record.totalWidth;
            totals.widths.append(record.totalWidth);
            totals.positions += record.positionCount;
            totals.duration += record.totalDuration;
            totals.positionCounts.append(record.positionCount);
        }
        if (reflowAllowed)
            moved |= pushOverflowSlots(totals, newLine);
        if (newLine)
            repositionLines = true;

        const int count = lineSlots.size();
        float factor = 0;
        if (totals.positions < 1) {
            if (paper->lines.last() != this) {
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
                paper->triggerLayoutBroken();
                factor = 0;
            }
        }

        float x = indent;
        for (int k = 0; k < count; ++k) {
            NLineSlot *column = lineSlots.at(k);
            NLineSlotSpacing record = totals.records.at(k);
            record.first = k == 0;
            record.last = k == count - 1;
            record.lastOfScore = record.next == nullptr;
            column->layout(factor, 128 * factor * record.totalDuration + totals.widths.at(k), record);
            column->setPos(x, 0);
            x += column->width;
        }

        for (int pass = 0; pass < 2; ++pass) {
            if (pass == 1) {
                for (NLineSlot *column : qAsConst(lineSlots)) {
                    for (NBar *bar : qAsConst(column->bars)) {
                        bar->placeLeftSymbols();
                        bar->placeRightSymbols();
                    }
                }
            }
            const StaffExtents e = measureStaves(paper, lineSlots, staves);
            for (NLineSlot *column : qAsConst(lineSlots)) {
                column->setEndingY(e.endingY);
                column->placeBars(e.above, e.below);
            }
        }
        for (NLineSlot *column : qAsConst(lineSlots))
            measuredHeight = qMax(measuredHeight, float(column->mapToParent(QPointF(0, column->height)).y()));
    }
    movingPasses = moved ? movingPasses + 1 : 0;

    updateBrackets();
    if (measuredHeight + 10 != height) {
        prepareGeometryChange();
        height = measuredHeight + 10;
        repositionLines = true;
    }
    if (repositionLines)
        paper->repositionLines(UpdateDeferred);
    emit repositioned();
}

} // namespace NObjects
