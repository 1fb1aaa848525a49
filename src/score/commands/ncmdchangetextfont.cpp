/*
 * Sets the item's font to the new one on redo and to the one read at construction on undo, through
 * the same setter with the same flag.
 */
#include "score/commands/ncmdchangetextfont.h"

#include <QCoreApplication>

#include "score/items/nsyllable.h"

namespace NObjects {

NCmdChangeTextFont::NCmdChangeTextFont(NPaper *paper, NSyllable *item, const QFont &font)
    : paper(paper), item(item), newFont(font), oldFont(item->font())
{
    setText(QCoreApplication::translate("NSyllable", "Change Font"));
}

NCmdChangeTextFont::~NCmdChangeTextFont() = default;

void NCmdChangeTextFont::redo()
{
    item->setFont(newFont, true);
}

void NCmdChangeTextFont::undo()
{
    item->setFont(oldFont, true);
}

} // namespace NObjects
