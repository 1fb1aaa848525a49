#pragma once

class QGraphicsItem;
class QUndoCommand;

namespace NObjects {

class NPaper;
class NBarSlot;
class NSyllable;

// The commands of slurs, dynamics, tuplets, lyrics and floating texts as
// the chord, bar and erase tools ask for them. Each maker returns the
// command, not yet pushed, or null when that kind of item cannot be made;
// a caller given null refuses the click with a red flash and changes
// nothing.
namespace SpannerCommands {

QUndoCommand *createSlur(NPaper *paper, NBarSlot *start, NBarSlot *end);
QUndoCommand *createDynamic(NPaper *paper, NBarSlot *start, NBarSlot *end, int type, bool toBarStart,
                            bool toBarEnd, bool bothStaves);
QUndoCommand *createTuplet(NPaper *paper, NBarSlot *start, NBarSlot *end, int dividend, int divisor);
// A new lyric syllable appended to the slot as its next verse.
QUndoCommand *addLyric(NPaper *paper, NBarSlot *slot);
// The floating text becomes a child of the new parent, keeping its place
// on the page.
QUndoCommand *attachText(NPaper *paper, NSyllable *text, QGraphicsItem *newParent);

// Adds to an erase command of the slot the child commands that move or
// erase the slurs, dynamics and tuplets ending on it.
void addEraseChildren(NPaper *paper, NBarSlot *slot, QUndoCommand *eraseCommand);

} // namespace SpannerCommands

} // namespace NObjects
