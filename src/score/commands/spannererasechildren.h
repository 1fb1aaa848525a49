#pragma once

class QUndoCommand;

namespace NObjects {

class NPaper;
class NBarSlot;

// What erasing a chord means for the slurs, dynamics and tuplets on it: a
// spanner that would keep fewer than two chords is erased, one that ends
// on the chord ends on its neighbour in the run instead, one that passes
// through it stays. A neighbour already erased in the same action (parked)
// erases the spanner too. The commands become children of the parent.
void addSpannerEraseChildren(NPaper *paper, NBarSlot *slot, QUndoCommand *parent);

} // namespace NObjects
