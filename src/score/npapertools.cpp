// The editing tool state and the requests that items relay to the window.
#include <QGraphicsLineItem>

#include "score/itemkind.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nlineslot.h"
#include "score/items/nsyllable.h"
#include "score/npaper.h"

namespace NObjects {

// Only the member of `mod` that belongs to `key` is read, so the caller has to fill that one.
// Unfinished work of the former tool is dropped first, even when the same value is chosen again.
void NPaper::selectTool(ToolSelectType key, ToolSelectData mod)
{
    clearToolData();
    switch (key) {
    case SelectCategory:
        toolCategory = mod.category;
        break;
    case SelectVoice:
        toolVoice = mod.number;
        break;
    case SelectNoteValue:
        toolNoteValue = mod.number;
        break;
    case SelectDots:
        toolDots = mod.number;
        break;
    case SelectRestVisibility:
        toolRestVisible = mod.flag;
        break;
    case SelectAccidental:
        toolAccidental = mod.accidental;
        break;
    case SelectClef:
        toolClef = mod.clef;
        break;
    case SelectClefLock:
        toolClefLocked = mod.flag;
        break;
    case SelectBeamTool:
        toolBeamMode = mod.beamTool;
        break;
    case SelectTieTool:
        toolTieMode = mod.tieTool;
        break;
    case SelectArticulation:
        toolArticulation = mod.articulation;
        break;
    case SelectArticulationPlacement:
        toolArticulationInsideSlur = mod.flag;
        break;
    case SelectOrnament:
        toolOrnament = mod.ornament;
        break;
    case SelectTextTool:
        toolTextMode = mod.textTool;
        break;
    case SelectDynamic:
        toolDynamic = mod.dynamic;
        break;
    case SelectDynamicScope:
        toolDynamicBothStaves = mod.flag;
        break;
    case SelectTupletDividend:
        toolTupletDividend = mod.number;
        break;
    case SelectTupletDivisor:
        toolTupletDivisor = mod.number;
        break;
    case SelectEraser:
        toolEraser = mod.eraser;
        break;
    case SelectBarTool:
        toolBar = mod.barTool;
        break;
    case SelectNavigation:
        toolNavigation = mod.navigation;
        break;
    case SelectSignature:
        toolSignature = mod.signature;
        break;
    case SelectHandMode:
        toolSelectMode = mod.handMode;
        break;
    case SelectHandVoice:
        toolVoiceFilter = mod.number;
        break;
    default:
        break;
    }
    // Worked out anew after each choice, since it depends on two fields: choosing HandDrag while
    // the category is the cursor still sends false.
    emit handEnabled(toolCategory == CategoryHand && toolSelectMode == HandDrag, false);
    emit toolstripKeyGrabAlt(toolCategory == CategoryCursor);
    skipNextFloatingText = false;
    emit toolChanged();
    tellChords(&NBarSlot::followToolOrPrinting);
}

void NPaper::clearToolData()
{
    // The list holds the addresses of the members, so that the loop can set the members themselves
    // to null and no start outlives its mark.
    for (NBarSlot **mark : {&beamStartSlot, &slurStartSlot, &dynamicStartSlot, &tupletStartSlot}) {
        if (*mark) {
            (*mark)->setMarked(false, QColor());
            *mark = nullptr;
        }
    }
    if (markedText) {
        markedText->setMarked(false, QColor());
        markedText = nullptr;
    }

    // Noted before anything is cleared, as by the end the selection is empty and the cue may be
    // null.
    const bool hadSelection = !selection.isEmpty() || cueItem;
    const QList<QGraphicsItem *> selected = selection;
    for (QGraphicsItem *item : selected) {
        if (auto *slot = qgraphicsitem_cast<NBarSlot *>(item))
            slot->setMarked(false, QColor());
        else if (auto *syllable = qgraphicsitem_cast<NSyllable *>(item))
            syllable->setMarked(false, QColor());
    }
    selection.clear();
    rubberBand.hide();

    // The cue outlives a change of tool if it is a bar or chord still in the score; other items
    // and parked ones are let go, and the pointer is null before updateCue() runs.
    if (cueItem) {
        const ItemKind kind = itemKind(cueItem);
        const bool scoreItem = kind == KindBar || kind == KindBarSlot;
        if (!scoreItem || isParked(cueItem)) {
            cueItem = nullptr;
            updateCue();
            emit cueChanged();
        }
    }
    if (hadSelection)
        emit editActionsChanged();
}

// Erasing a column parks it whole, so a bar or chord of it is parked
// through its ancestors.
bool NPaper::isParked(const QGraphicsItem *item) const
{
    // Starts at the parent, so the holder itself does not count as parked, and a null item gives
    // false.
    for (const QGraphicsItem *p = item ? item->parentItem() : nullptr; p; p = p->parentItem())
        if (p == &removedItemsHolder)
            return true;
    return false;
}

// A push, undo or redo may park items the tool state points to, so it is cleared here. A macro
// moves the index once, as it ends, however many commands it holds.
void NPaper::undoStackIndexChanged(int)
{
    clearToolData();
    setFollowMap({});
    followLine.hide();
}

void NPaper::triggerTimeSigRequest()
{
    // sender() knows the item only while a signal is being delivered; outside of that the request
    // carries null, which performTimeSigChange() ignores.
    QObject *source = sender();
    emit timeSignatureRequested(qobject_cast<NLineSlot *>(source));
}

void NPaper::triggerKeySigRequest()
{
    auto *bar = qobject_cast<NBar *>(sender());
    // Without a bar the request still goes out, with a null id.
    emit keySignatureRequested(bar, bar ? bar->tuningId : QUuid());
}

void NPaper::triggerFontRequest()
{
    auto *syllable = qobject_cast<NSyllable *>(sender());
    // The syllable's present font goes along with the request; without a syllable it is the
    // default font, and performFontChange() then does nothing.
    QFont font = syllable ? syllable->font() : QFont();
    emit fontRequested(syllable, font);
}

} // namespace NObjects
