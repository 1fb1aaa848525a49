#include "score/commands/ncmdmovefloatingtext.h"

#include <QCoreApplication>

#include "score/items/nsyllable.h"

namespace NObjects {

// Sets absolute positions rather than adding a distance, so the redo run by the push leaves an
// already dragged text where it is.
NCmdMoveFloatingText::NCmdMoveFloatingText(NPaper *paper, NSyllable *item, const QPointF &newPosition,
                                           const QPointF &oldPosition)
    : paper(paper), item(item), newPosition(newPosition), oldPosition(oldPosition)
{
    setText(QCoreApplication::translate("NSyllable", "Move Floating Text"));
}

NCmdMoveFloatingText::~NCmdMoveFloatingText() = default;

void NCmdMoveFloatingText::redo()
{
    // Parent coordinates, as setPos takes them, so both points assume the same parent.
    item->setPos(newPosition);
}

void NCmdMoveFloatingText::undo()
{
    item->setPos(oldPosition);
}

} // namespace NObjects
