/*
 * Builds the chord or rest completely in the constructor, so redo only has to insert it and a
 * repeated redo brings back the same object.
 */
#include "score/commands/ncmdaddbarslot.h"

#include <QCoreApplication>

#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nspanner.h"
#include "score/npaper.h"

namespace NObjects {

NCmdAddBarSlot::NCmdAddBarSlot(NBar *bar, NPaper *paper, bool rest, int level, int slotValue, int dotCount,
                               const QUuid &accidental, int index, int voice, bool restVisible)
    : bar(bar), paper(paper), level(level), index(index), voice(voice), restVisible(restVisible)
{
    setText(rest ? QCoreApplication::translate("NBarSlot", "Add Rest")
                 : QCoreApplication::translate("NBarSlot", "Add Note"));
    slot = new NBarSlot(bar->areaHeight(false) + bar->contentTop(false), voice, paper, bar);
    // A slot without notes is the rest, so level and accidental are ignored for one.
    if (!rest)
        slot->addNote(level, accidental);
    slot->setSlotValue(slotValue);
    slot->setDotCount(dotCount);
    // Visibility is passed on for rests only; a note ignores the flag.
    if (rest)
        slot->setRestVisible(restVisible);
}

NCmdAddBarSlot::~NCmdAddBarSlot() = default;

void NCmdAddBarSlot::redo()
{
    bar->addSlot(slot, index, voice);
    // The slot must already be in its voice here, since the review looks at what surrounds it.
    NSpanner::reviewRunsAround(paper, {slot});
}

void NCmdAddBarSlot::undo()
{
    bar->removeSlot(slot, voice);
    slot->setParentBar(&paper->removedItemsHolder);
}

} // namespace NObjects
