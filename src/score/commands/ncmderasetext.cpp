#include "score/commands/ncmderasetext.h"

#include <QCoreApplication>

#include "score/itemkind.h"
#include "score/items/nbarslot.h"
#include "score/items/nsyllable.h"
#include "score/npaper.h"

namespace NObjects {

namespace {
NBarSlot *slotOf(QGraphicsItem *parent)
{
    return itemKind(parent) == KindBarSlot ? static_cast<NBarSlot *>(parent) : nullptr;
}
} // namespace

NCmdEraseText::NCmdEraseText(NPaper *paper, NSyllable *item)
    : paper(paper), item(item), parent(item->parentItem()), lyric(item->kind == 0), verse(-1)
{
    setText(lyric ? QCoreApplication::translate("NSyllable", "Erase Lyrics")
                  : QCoreApplication::translate("NSyllable", "Erase Text"));
    if (NBarSlot *slot = lyric ? slotOf(parent) : nullptr)
        verse = slot->syllables.indexOf(item);
}

NCmdEraseText::~NCmdEraseText() = default;

void NCmdEraseText::redo()
{
    if (NBarSlot *slot = lyric ? slotOf(parent) : nullptr)
        slot->detachSyllable(item);
    item->setParentItem(&paper->removedItemsHolder);
}

void NCmdEraseText::undo()
{
    if (NBarSlot *slot = lyric ? slotOf(parent) : nullptr)
        slot->attachSyllable(item, verse);
    else
        item->setParentItem(parent);
}

} // namespace NObjects
