/*
 * Reparents a graphics item and sets its position in the new parent's coordinates, using values
 * taken at construction for both directions.
 */
#include "score/commands/ncmdchangeparent.h"

#include <QCoreApplication>
#include <QGraphicsItem>

namespace NObjects {

NCmdChangeParent::NCmdChangeParent(NPaper *paper, QGraphicsItem *item, QGraphicsItem *newParent)
    : paper(paper), item(item), oldPosition(item->pos()), oldParent(item->parentItem()), newParent(newParent)
{
    setText(QCoreApplication::translate("NPaper", "Attach To Object"));
    // An item's position is relative to its parent; without a parent it is in scene coordinates,
    // hence mapFromScene.
    newPosition =
        oldParent ? newParent->mapFromItem(oldParent, oldPosition) : newParent->mapFromScene(oldPosition);
}

NCmdChangeParent::~NCmdChangeParent() = default;

void NCmdChangeParent::redo()
{
    item->setParentItem(newParent);
    item->setPos(newPosition);
}

void NCmdChangeParent::undo()
{
    item->setParentItem(oldParent);
    item->setPos(oldPosition);
}

} // namespace NObjects
