#include "score/commands/ncmdmodifybarslot.h"

#include <QCoreApplication>

#include "score/items/nbarslot.h"
#include "score/items/nbeam.h"
#include "score/items/nnote.h"

namespace NObjects {

// Changes one level of a chord and, if asked, its value and dots. The constructor snapshots the
// slot and any note at that level, so it must run before the chord changes. Redo also records a
// beam the chord has to leave, which undo needs to rejoin it.
NCmdModifyBarSlot::NCmdModifyBarSlot(NBarSlot *slot, NPaper *paper, int level, int slotValue, int dotCount,
                                     const QUuid &accidental, bool add, bool changeValue, bool restVisible)
    : slot(slot), paper(paper), level(level), newValue(slotValue), newDots(dotCount),
      oldValue(slot->slotValue), oldDots(slot->dotCount), newAccidental(accidental), add(add),
      changeValue(changeValue), newRestVisible(restVisible), oldRestVisible(slot->restVisible)
{
    setText(QCoreApplication::translate("NBarSlot", "Change Note"));
    if (NNote *note = slot->notes.value(level)) {
        hadNote = true;
        oldAccidental = note->accidental;
        oldTied = note->tied;
    }
}

NCmdModifyBarSlot::~NCmdModifyBarSlot() = default;

void NCmdModifyBarSlot::redo()
{
    if (add) {
        slot->addNote(level, newAccidental);
    } else {
        slot->removeNote(level);
        // Tested after the removal, so a chord that still has notes keeps its beam and leaves this
        // null for undo.
        leftBeam = slot->noteCount == 0 ? slot->beam : nullptr;
        if (leftBeam) {
            // Saved before the chord leaves, while it still has the stem it had in the beam.
            leftStem = slot->stemType;
            leftBeam->remove(slot, true);
        }
    }
    if (changeValue) {
        slot->setSlotValue(newValue);
        slot->setDotCount(newDots);
    }
    slot->setRestVisible(newRestVisible);
}

void NCmdModifyBarSlot::undo()
{
    if (hadNote) {
        slot->addNote(level, oldAccidental);
        if (NNote *note = slot->notes.value(level))
            note->setTied(oldTied);
    } else if (add) {
        slot->removeNote(level);
    }
    // The note is back by now, so the beam does not receive an empty chord; the saved stem is
    // written last.
    if (leftBeam) {
        leftBeam->add(slot);
        slot->setStemType(leftStem);
    }
    if (changeValue) {
        slot->setSlotValue(oldValue);
        slot->setDotCount(oldDots);
    }
    slot->setRestVisible(oldRestVisible);
}

} // namespace NObjects
