/*
 * Parks a syllable under the paper's removed items on redo; undo puts a lyric back through its
 * slot and hands other text to its old parent.
 */
#include "score/commands/ncmderasetext.h"

#include <QCoreApplication>

#include "score/itemkind.h"
#include "score/items/nbarslot.h"
#include "score/items/nsyllable.h"
#include "score/npaper.h"

namespace NObjects {

NCmdEraseText::NCmdEraseText(NPaper *paper, NSyllable *item)
    : paper(paper), item(item), parent(item->parentItem()), lyric(item->kind == NSyllable::Lyric)
{
    setText(lyric ? QCoreApplication::translate("NSyllable", "Erase Lyrics")
                  : QCoreApplication::translate("NSyllable", "Erase Text"));
    // Taken now because the index can no longer be looked up once redo has detached the lyric; it
    // stays -1 without a slot.
    if (NBarSlot *slot = item->slot())
        verse = slot->syllables.indexOf(item);
}

NCmdEraseText::~NCmdEraseText() = default;

void NCmdEraseText::redo()
{
    if (NBarSlot *slot = lyric ? item->slot() : nullptr)
        slot->detachSyllable(item);
    item->setParentItem(&paper->removedItemsHolder);
}

void NCmdEraseText::undo()
{
    if (lyric && itemKind(parent) == KindBarSlot)
        static_cast<NBarSlot *>(parent)->attachSyllable(item, verse);
    else
        item->setParentItem(parent);
}

} // namespace NObjects
