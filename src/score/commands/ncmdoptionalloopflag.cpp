#include "score/commands/ncmdoptionalloopflag.h"

#include <QCoreApplication>

#include "score/items/nlineslot.h"

namespace NObjects {

// Rewrites the marks of a column and at most one neighbour when a run grows or shrinks at an end.
// Redo and undo share one path: marksFor works out the flags for a direction and apply writes
// them. No old flags are stored; undo derives them from mode and markedCount, the run's length
// before redo.
NCmdOptionalLoopFlag::NCmdOptionalLoopFlag(NLineSlot *column, NLineSlot *previous, NLineSlot *next, int mode,
                                           int markedCount)
    : column(column), previous(previous), next(next), mode(mode), markedCount(markedCount)
{
    setText(QCoreApplication::translate("NLineSlot", "Optional Loop"));
}

NCmdOptionalLoopFlag::~NCmdOptionalLoopFlag() = default;

// Marks: -1 none, 1 lone column, 2 first, 3 last, 4 inner column of a run.
bool NCmdOptionalLoopFlag::marksFor(bool forward, Marks &marks) const
{
    const int c = markedCount;
    switch (mode) {
    case 1:
        marks.own = forward ? 1 : -1;
        return true;
    case 4:
        marks.own = forward ? -1 : 1;
        return true;
    // Growing a run: mode 2 appends after previous, mode 3 prepends before next. In mode 2 with a
    // count of 1, previous goes from 1 to 2 and the column gets 3; with a count of 2, previous
    // goes from 3 to 4.
    case 2:
    case 3:
        if (c < 1)
            return false;
        marks.neighbour = mode == 2 ? previous : next;
        marks.own = forward ? (mode == 2 ? 3 : 2) : -1;
        if (forward)
            marks.neighbours = c == 1 ? (mode == 2 ? 2 : 3) : 4;
        else
            marks.neighbours = c == 1 ? 1 : (mode == 2 ? 3 : 2);
        return true;
    // Shrinking a run from its last column (5) or first (6). In mode 5 with a count of 2, previous
    // goes from 2 to 1; with 3, from 4 to 3.
    case 5:
    case 6:
        if (c < 2)
            return false;
        marks.neighbour = mode == 5 ? previous : next;
        marks.own = forward ? -1 : (mode == 5 ? 3 : 2);
        if (forward)
            marks.neighbours = c == 2 ? 1 : (mode == 5 ? 3 : 2);
        else
            marks.neighbours = c == 2 ? (mode == 5 ? 2 : 3) : 4;
        return true;
    default:
        return false;
    }
}

void NCmdOptionalLoopFlag::apply(bool forward)
{
    Marks marks;
    if (!marksFor(forward, marks) || !column)
        return;
    const bool withNeighbour = mode != 1 && mode != 4;
    // Checked before any write, so a missing neighbour leaves the column untouched too.
    if (withNeighbour && !marks.neighbour)
        return;
    auto write = [](NLineSlot *target, int flag) {
        target->optionalLoopFlag = flag;
        emit target->slotChanged();
        target->postUpdateEvent();
    };
    write(column, marks.own);
    if (withNeighbour)
        write(marks.neighbour, marks.neighbours);
}

void NCmdOptionalLoopFlag::redo()
{
    apply(true);
}

void NCmdOptionalLoopFlag::undo()
{
    apply(false);
}

} // namespace NObjects
