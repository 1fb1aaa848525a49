/*
 * Makes a floating text at construction and moves it between the paper and the holder of removed
 * items, so redo after undo shows the same object.
 */
#include "score/commands/ncmdcreatefloatingtext.h"

#include <QCoreApplication>

#include "score/items/nsyllable.h"
#include "score/npaper.h"

namespace NObjects {

NCmdCreateFloatingText::NCmdCreateFloatingText(NPaper *paper, const QPointF &position)
    : paper(paper), item(new NSyllable(paper, paper, NSyllable::FloatingText, -1, true, true)),
      position(position)
{
    setText(QCoreApplication::translate("NSyllable", "Create Floating Text"));
    item->setPos(position);
}

NCmdCreateFloatingText::~NCmdCreateFloatingText() = default;

void NCmdCreateFloatingText::redo()
{
    item->setParentItem(paper);
    // Asked for on every redo, not only on the first.
    item->setFocus(Qt::OtherFocusReason);
}

void NCmdCreateFloatingText::undo()
{
    item->setParentItem(&paper->removedItemsHolder);
}

} // namespace NObjects
