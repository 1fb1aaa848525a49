// Placing a measured column: chords at their time positions stretched by
// the line's factor, the chords' coincidence links, the bars' shown states
// and offsets, and the accidental clusters in front of chords.
#include <QVarLengthArray>

#include "kit/postonce.h"
#include "score/customevents.h"
#include "score/drawingconstants.h"
#include "score/items/naccidentalcluster.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/items/ntempo.h"
#include "score/npaper.h"

namespace NObjects {

void NLineSlot::layout(float factor, float newWidth, const NLineSlotSpacing &r)
{
    firstInLine = r.first;
    lastOfScore = r.lastOfScore;
    prepareGeometryChange();
    width = newWidth;
    previousColumn = r.previous;
    nextColumn = r.next;

    placeChords(factor, r);

    // Deleting items in a long layout makes the scene search its pending
    // lists, so the bars' clusters are reused where the stacking allows.
    QHash<NBar *, QList<NAccidentalCluster *>> spareClusters;
    for (int i = 0; i < bars.size(); ++i) {
        NBar *bar = bars.at(i);
        NBar *previousBar = r.previous ? r.previous->bars.value(i) : nullptr;
        // The line before shows this bar's clef at its end, or nothing; it
        // is laid out again only when it shows something else, so that a
        // clef change at a line start does not keep both lines pending.
        if (r.first && previousBar) {
            const bool changes =
                previousBar->clefType != bar->clefType || previousBar->clefLine != bar->clefLine;
            const bool shown = previousBar->showTrailingClef &&
                               previousBar->trailingClefType == bar->clefType &&
                               previousBar->trailingClefLine == bar->clefLine;
            NLine *previousLine = r.previous->line();
            if (previousLine && changes != shown)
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
        spareClusters.insert(bar, bar->takeAccidentalClusters());
    }
    if (tempoMark)
        tempoMark->setPos(r.timeSignatureX, tempoMark->pos().y());
    placeClusters(r, spareClusters);
    for (NBar *bar : qAsConst(bars)) {
        bar->updateBar();
        bar->placeLeftSymbols();
        bar->placeRightSymbols();
    }

    update();
    emit repositioned();
    // One deferred update for all chords, not one queued call each.
    postOnce(this, tiesPending, CustomEvents::UpdateTies, 0);
    updateEndingLinks();
    if (previousColumn)
        previousColumn->triggerNeighboringUpdate();
    if (nextColumn)
        nextColumn->triggerNeighboringUpdate();
}

void NLineSlot::placeChords(float factor, const NLineSlotSpacing &r)
{
    // The chords of the record in column order, grouped by position.
    QVector<QList<NBarSlot *>> byPosition(r.positionCount);
    for (NBar *bar : qAsConst(bars)) {
        for (const QList<NBarSlot *> &voice : qAsConst(bar->voices)) {
            for (NBarSlot *slot : voice) {
                const auto x = r.slotX.constFind(slot);
                if (x == r.slotX.constEnd())
                    continue;
                const int position = r.slotPosition.value(slot);
                float content = StretchStep * factor * r.positionTimes.value(position) + x.value();
                if (!r.compressedStarts.isEmpty()) {
                    const float start = r.positionStarts.value(position);
                    content = r.compressedStarts.value(position) + x.value() - start;
                }
                slot->moveTo(QPointF(content + r.leadingWidth + slot->localHorizontalOffset, 0));
                if (position >= 0 && position < byPosition.size())
                    byPosition[position].append(slot);
            }
        }
    }
    for (const QList<NBarSlot *> &chords : qAsConst(byPosition)) {
        // The main chords of a bar at one position all get the same map of
        // them, shared rather than one copy each; grace notes get none.
        QVarLengthArray<QPair<const QGraphicsItem *, QMap<int, NBarSlot *>>, 4> barMaps;
        auto mapOfBar = [&barMaps](const QGraphicsItem *bar) -> QMap<int, NBarSlot *> & {
            for (auto &entry : barMaps)
                if (entry.first == bar)
                    return entry.second;
            barMaps.append({bar, {}});
            return barMaps.last().second;
        };
        for (NBarSlot *slot : chords)
            if (!slot->grace)
                mapOfBar(slot->parentItem()).insert(slot->voice, slot);
        for (NBarSlot *slot : chords) {
            // Set without asking for a rebuild: the line rebuilds each of
            // its chords once its columns are placed, which would leave a
            // queued rebuild nothing to do.
            slot->coincidents = slot->grace ? QMap<int, NBarSlot *>() : mapOfBar(slot->parentItem());
            slot->setGlobalCoincidents(chords);
        }
    }
}

void NLineSlot::placeClusters(const NLineSlotSpacing &r, QHash<NBar *, QList<NAccidentalCluster *>> &spares)
{
    QVector<NAccidentalCluster *> clusters;
    clusters.reserve(r.clusterSlots.size());
    for (int k = 0; k < r.clusterSlots.size(); ++k) {
        NBarSlot *chord = r.clusterSlots.at(k);
        NBar *bar = chord->bar();
        QList<NAccidentalCluster *> &spare = spares[bar];
        auto *cluster = spare.isEmpty() ? new NAccidentalCluster(paper, bar) : spare.takeFirst();
        cluster->setColumnAccidentals(r.clusterAccidentals.at(k), r.clusterVoices.value(k), bar);
        cluster->setPos(chord->x() - cluster->boundingRect().width(), 0);
        clusters.append(cluster);
    }
    for (const QList<NAccidentalCluster *> &unused : qAsConst(spares))
        for (NAccidentalCluster *cluster : unused)
            paper->retireItem(cluster);
    for (int i = 0; i < bars.size(); ++i) {
        const QMap<int, int> staffClusters = r.clusterIndex.value(i);
        for (const QList<NBarSlot *> &voice : qAsConst(bars.at(i)->voices)) {
            for (NBarSlot *slot : voice) {
                const auto position = r.slotPosition.constFind(slot);
                const int index =
                    position == r.slotPosition.constEnd() ? -1 : staffClusters.value(*position, -1);
                slot->setLeadingCluster(index >= 0 ? clusters.value(index) : nullptr);
            }
        }
    }
}

} // namespace NObjects
