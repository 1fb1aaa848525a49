// Edits of a chord slot that push undo commands themselves.
#include <QGraphicsSceneMouseEvent>
#include <QSet>

#include "score/commands/ncmdchangetie.h"
#include "score/commands/ncmdhmovebarslot.h"
#include "score/commands/ncmdmodifybarslot.h"
#include "score/items/nbarslot.h"
#include "score/items/nnote.h"
#include "score/npaper.h"

namespace NObjects {

void NBarSlot::shiftAllNotes(int level)
{
    struct Shifted
    {
        int level;
        QUuid accidental;
        bool tied;
    };
    QList<Shifted> shifted;
    for (auto it = notes.cbegin(); it != notes.cend(); ++it)
        if (it.value())
            shifted.append({it.key() + level, it.value()->accidental, it.value()->tied});

    // The notes arrive before the old ones leave, so that the chord never
    // stands as a rest on the way, which would take it out of its beam.
    // A note arriving where one stays takes its accidental and tie.
    QSet<int> arriving;
    QUndoStack &stack = paper->undoStack;
    stack.beginMacro(tr("Shift Notes"));
    for (const Shifted &note : qAsConst(shifted)) {
        arriving.insert(note.level);
        stack.push(new NCmdModifyBarSlot(this, paper, note.level, slotValue, dotCount, note.accidental, true,
                                         false, true));
        stack.push(new NCmdChangeTie(paper, this, note.level, note.tied));
    }
    for (const Shifted &note : qAsConst(shifted))
        if (!arriving.contains(note.level - level))
            stack.push(new NCmdModifyBarSlot(this, paper, note.level - level, slotValue, dotCount, QUuid(),
                                             false, false, true));
    stack.endMacro();
}

void NBarSlot::dragCoincidents(QGraphicsSceneMouseEvent *event, bool commit)
{
    QUndoStack &stack = paper->undoStack;
    if (commit)
        stack.beginMacro(tr("Move Notes"));
    const QList<NBarSlot *> targets = globalCoincidents;
    for (NBarSlot *slot : targets) {
        const float x = float(event->pos().x() - event->lastPos().x() + slot->globalHorizontalOffset);
        if (commit)
            stack.push(new NCmdHMoveBarSlot(paper, slot, x, dragStartOffset));
        else
            slot->setGlobalHorizontalOffset(x);
    }
    if (commit)
        stack.endMacro();
}

} // namespace NObjects
