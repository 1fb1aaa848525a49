// Slurs, dynamics, tuplets, lyrics and floating texts have no items yet:
// every maker answers null, so the tools refuse them visibly, and a chord
// carries no spanner that an erase would have to move.
#include "score/commands/spannercommands.h"

namespace NObjects {

namespace SpannerCommands {

QUndoCommand *createSlur(NPaper *, NBarSlot *, NBarSlot *)
{
    return nullptr;
}

QUndoCommand *createDynamic(NPaper *, NBarSlot *, NBarSlot *, int, bool, bool, bool)
{
    return nullptr;
}

QUndoCommand *createTuplet(NPaper *, NBarSlot *, NBarSlot *, int, int)
{
    return nullptr;
}

QUndoCommand *addLyric(NPaper *, NBarSlot *)
{
    return nullptr;
}

QUndoCommand *attachText(NPaper *, NSyllable *, QGraphicsItem *)
{
    return nullptr;
}

void addEraseChildren(NPaper *, NBarSlot *, QUndoCommand *) {}

} // namespace SpannerCommands

} // namespace NObjects
