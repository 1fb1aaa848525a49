/*
 * Makes the syllable once, in the chord's voice, and lets redo and undo move that object in and
 * out of the chord.
 */
#include "score/commands/ncmdaddsyllable.h"

#include <QCoreApplication>

#include "score/items/nbarslot.h"
#include "score/items/nsyllable.h"
#include "score/npaper.h"

namespace NObjects {

NCmdAddSyllable::NCmdAddSyllable(NPaper *paper, NBarSlot *slot, int verse)
    : paper(paper), slot(slot),
      syllable(new NSyllable(paper, slot, NSyllable::Lyric, slot->voice, false, true)), verse(verse)
{
    setText(QCoreApplication::translate("NSyllable", "Add Lyrics"));
}

NCmdAddSyllable::~NCmdAddSyllable() = default;

void NCmdAddSyllable::redo()
{
    syllable->setParentItem(slot);
    slot->attachSyllable(syllable, verse);
    // Runs on each redo, so repeating the command after an undo also moves the focus to the
    // syllable.
    syllable->setFocus(Qt::OtherFocusReason);
}

void NCmdAddSyllable::undo()
{
    slot->detachSyllable(syllable);
    syllable->setParentItem(&paper->removedItemsHolder);
}

} // namespace NObjects
