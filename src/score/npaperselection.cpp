// Rubber-band selection on the page and the edits that act on a selection,
// with the score-wide clean-up.
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QHash>
#include <QRectF>
#include <QSet>
#include <QVector>

#include "score/commands/ncmdchangeforeignaccidentalsymbols.h"
#include "score/commands/ncmdcreatefloatingtext.h"
#include "score/commands/ncmderasebarslot.h"
#include "score/commands/ncmderasetext.h"
#include "score/commands/ncmdhmovebarslot.h"
#include "score/commands/ncmdlocalmovebarslot.h"
#include "score/commands/ncmdswaptuningwell.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/items/nnote.h"
#include "score/items/nsyllable.h"
#include "score/nclipboardbundle.h"
#include "score/npaper.h"
#include "score/sorvanelclipboard.h"

namespace NObjects {

namespace {

bool isHandSelect(const NPaper *paper)
{
    return paper->toolCategory == CategoryHand && paper->toolSelectMode == HandSelect;
}

// Of the texts, only movable ones of kind 1 can be caught by the band.
bool selectableText(const QGraphicsItem *item)
{
    const auto *text = qgraphicsitem_cast<const NSyllable *>(item);
    return text && text->kind == 1 && text->movable;
}

void setItemMarked(QGraphicsItem *item, bool on)
{
    // Unmarking passes an invalid colour. Items that are neither chords nor syllables are left
    // alone.
    const QColor colour = on ? NPaper::selectionColor : QColor();
    if (auto *slot = qgraphicsitem_cast<NBarSlot *>(item))
        slot->setMarked(on, colour);
    else if (auto *text = qgraphicsitem_cast<NSyllable *>(item))
        text->setMarked(on, colour);
}

} // namespace

bool NPaper::slotInBand(const NBarSlot *slot) const
{
    // The marker is mapped into page coordinates before the comparison, since the slot keeps it in
    // its own. The test uses this box and not the bounding rectangle, which may cover a different
    // area.
    return mapRectFromItem(slot, slot->markerRect()).intersects(rubberBand.rect());
}

void NPaper::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (toolCategory == CategoryText) {
        // Qt sends the release only to an item that accepted the press, so accepting here is what
        // lets mouseReleaseEvent create the text.
        if (toolTextMode == TextToolFloating && event->button() == Qt::LeftButton)
            event->accept();
        else
            event->ignore();
        return;
    }
    if (toolCategory == CategoryCursor) {
        event->accept();
        return;
    }
    if (!isHandSelect(this)) {
        event->ignore();
        return;
    }
    // Accepted for every button, so that a right click's release arrives too and can open the
    // menu; only the left button starts a band.
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    rubberBandActive = true;
    // Control keeps what was selected before the drag. Without it keptSelection is empty and the
    // band alone decides.
    if (event->modifiers() & Qt::ControlModifier)
        keptSelection = selection;
    else
        keptSelection.clear();
    rubberBandOrigin = event->pos();
    rubberBand.setRect(QRectF(rubberBandOrigin, event->pos()).normalized());
    rubberBand.show();
    // Run once at the press, so the earlier selection is judged against the new band without
    // waiting for a move.
    updateRubberBand();
}

void NPaper::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (!isHandSelect(this)) {
        event->ignore();
        return;
    }
    event->accept();
    // A drag with another button is accepted but has no band to stretch.
    if (!rubberBandActive)
        return;
    // Dragging up or left would give a negative size. From (100, 100) to (60, 40), normalized()
    // makes a box at (60, 40), 40 wide and 60 high.
    rubberBand.setRect(QRectF(rubberBandOrigin, event->pos()).normalized());
    updateRubberBand();
}

// Works in two passes: marks are taken from items the band has left, then the selection is rebuilt
// from what it covers now. Kept items are spared in the first pass and keep their mark throughout.
void NPaper::updateRubberBand()
{
    const QList<QGraphicsItem *> colliding = rubberBand.collidingItems(Qt::IntersectsItemBoundingRect);
    for (QGraphicsItem *item : QList<QGraphicsItem *>(selection)) {
        if (keptSelection.contains(item))
            continue;
        auto *slot = qgraphicsitem_cast<NBarSlot *>(item);
        if (slot && !slotInBand(slot))
            setItemMarked(item, false);
        else if (qgraphicsitem_cast<NSyllable *>(item) && !colliding.contains(item))
            setItemMarked(item, false);
    }
    // From here until the release the list holds only what the band covers; mouseReleaseEvent adds
    // the kept items back.
    selection.clear();
    for (QGraphicsItem *item : colliding) {
        if (auto *slot = qgraphicsitem_cast<NBarSlot *>(item)) {
            // Colliding only compares bounding rectangles, so the marker is tested as well. A
            // negative voice filter lets every voice through.
            if (!slotInBand(slot) || (toolVoiceFilter >= 0 && slot->voice != toolVoiceFilter))
                continue;
        } else if (!selectableText(item)) {
            continue;
        }
        selection.append(item);
        setItemMarked(item, true);
    }
    emit editActionsChanged();
}

void NPaper::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (toolCategory == CategoryText) {
        if (toolTextMode != TextToolFloating) {
            event->ignore();
            return;
        }
        event->accept();
        // The flag works once: it swallows this click and is reset, so the next one creates a text
        // again.
        if (skipNextFloatingText)
            skipNextFloatingText = false;
        else
            undoStack.push(new NCmdCreateFloatingText(this, event->pos()));
        return;
    }
    if (toolCategory == CategoryCursor) {
        // The cue item is cleared before the cue is worked out again and announced. This branch
        // does not return, so a right click with the cursor tool still reaches the menu signal
        // below.
        cueItem = nullptr;
        updateCue();
        emit cueChanged();
    } else if (!isHandSelect(this)) {
        event->ignore();
        return;
    } else if (event->button() == Qt::LeftButton) {
        // The left button ends the band. Other buttons skip this branch and leave the selection as
        // it is, so the menu can act on it.
        rubberBandActive = false;
        rubberBand.hide();
        // A Control-drag that covered kept items again already holds them:
        // each item enters once, so no edit acts on it twice.
        for (QGraphicsItem *item : qAsConst(keptSelection))
            if (!selection.contains(item))
                selection.append(item);
        keptSelection.clear();
        update();
        event->accept();
        return;
    }
    if (event->button() == Qt::RightButton)
        emit selectionRightClicked(event->screenPos());
    event->accept();
}

void NPaper::selectAll()
{
    clearToolData();
    for (NLine *line : qAsConst(lines))
        for (NLineSlot *column : qAsConst(line->lineSlots))
            for (NBar *bar : qAsConst(column->bars))
                for (int v = 0; v < bar->voices.size(); ++v) {
                    // The same voice filter as for the band, here against the voice's index. Only
                    // chords are gathered; free texts are not.
                    if (toolVoiceFilter >= 0 && toolVoiceFilter != v)
                        continue;
                    for (NBarSlot *slot : bar->voices.at(v)) {
                        selection.append(slot);
                        slot->setMarked(true, selectionColor);
                    }
                }
    emit editActionsChanged();
}

// The list edits should work from: parked items, which are out of the score, are dropped, as are
// repeats, and the order is kept.
QList<QGraphicsItem *> NPaper::liveSelection() const
{
    QList<QGraphicsItem *> items;
    for (QGraphicsItem *item : selection)
        if (!isParked(item) && !items.contains(item))
            items.append(item);
    return items;
}

void NPaper::deleteSelection()
{
    // A separate list, so the loop is unaffected if an erase changes selection. The macro makes
    // the whole deletion one undo step.
    const QList<QGraphicsItem *> items = liveSelection();
    undoStack.beginMacro(tr("Delete Selection"));
    for (QGraphicsItem *item : items) {
        // Unmarked before it is erased, so an undo does not bring it back looking selected.
        setItemMarked(item, false);
        if (auto *slot = qgraphicsitem_cast<NBarSlot *>(item))
            undoStack.push(new NCmdEraseBarSlot(this, slot, nullptr));
        else if (auto *text = qgraphicsitem_cast<NSyllable *>(item))
            undoStack.push(new NCmdEraseText(this, text));
    }
    undoStack.endMacro();
    selection.clear();
    emit editActionsChanged();
    reflowAll(false);
}

void NPaper::shiftSelection(int levels)
{
    const QList<QGraphicsItem *> items = liveSelection();
    undoStack.beginMacro(tr("Shift Selection"));
    // Texts in the selection have no levels and are passed over.
    for (QGraphicsItem *item : items)
        if (auto *slot = qgraphicsitem_cast<NBarSlot *>(item))
            slot->shiftAllNotes(levels);
    undoStack.endMacro();
}

void NPaper::clearHorizontalOffsets()
{
    const QList<QGraphicsItem *> items = liveSelection();
    undoStack.beginMacro(tr("Reset Note Positions"));
    for (QGraphicsItem *item : items) {
        auto *slot = qgraphicsitem_cast<NBarSlot *>(item);
        if (!slot)
            continue;
        // Each command is given the target 0 and the offset as it stands now. A chord has two
        // offsets, and both must be reset to bring it back to its own place.
        undoStack.push(new NCmdHMoveBarSlot(this, slot, 0.0f, slot->globalHorizontalOffset));
        undoStack.push(new NCmdLocalMoveBarSlot(this, slot, 0.0f, slot->localHorizontalOffset));
    }
    undoStack.endMacro();
    reflowAll(false);
}

void NPaper::cleanUpScore(bool tuningsToo, bool accidentalsToo)
{
    undoStack.beginMacro(tr("Clean Up Score"));
    if (tuningsToo) {
        const QList<QUuid> used = usedTuningIds();
        // The pruning is done on a copy and handed to a command, so the list in use changes only
        // through the undo stack.
        QVector<TuningRecord> kept = tunings;
        for (int i = 0; i < kept.size();) {
            // The last tuning is never removed: of three unused ones the first two go and the
            // third stays. After a removal the next entry slides into place i, so i only moves on
            // when one is kept.
            if (kept.size() > 1 && !used.contains(kept.at(i).id))
                kept.remove(i);
            else
                ++i;
        }
        // Tunings go first because push() runs a command at once, and the accidental pass below
        // reads the list of tunings.
        undoStack.push(new NCmdSwapTuningWell(this, kept));
    }
    if (accidentalsToo) {
        // Key maps and the clipboard's material refer to accidentals as
        // much as notes do: a symbol they name must outlive the clean-up.
        QSet<QUuid> used;
        for (const TuningRecord &tuning : qAsConst(tunings)) {
            for (const LevelAccidental &entry : tuning.keySignature)
                used.insert(entry.accidental);
            for (const LevelAccidental &entry : tuning.keyMap)
                used.insert(entry.accidental);
        }
        const QHash<QUuid, int> onNotes = noteAccidentalCounts();
        for (auto it = onNotes.constBegin(); it != onNotes.constEnd(); ++it)
            used.insert(it.key());
        if (sharedClipboard) {
            const NClipboardBundle bundle = sharedClipboard->clipBundle();
            for (const auto &column : bundle.slotList)
                for (const auto &staff : column)
                    for (const auto &voice : staff)
                        for (const ClipboardSlotRecord &record : voice)
                            for (const QUuid &id : record.noteAccidentals)
                                used.insert(id);
        }
        // The null id stands for no accidental and must not keep a symbol alive.
        used.remove(QUuid());
        QVector<AccidentalSymbol> kept;
        // Filtering the existing list, instead of building one from the set, keeps the symbols in
        // their order.
        for (const AccidentalSymbol &symbol : qAsConst(accidentals))
            if (used.contains(symbol.id))
                kept.append(symbol);
        undoStack.push(new NCmdChangeForeignAccidentalSymbols(this, kept));
    }
    undoStack.endMacro();
}

} // namespace NObjects
