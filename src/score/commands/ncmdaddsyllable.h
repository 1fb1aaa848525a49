#pragma once

#include <QUndoCommand>

namespace NObjects {

class NPaper;
class NBarSlot;
class NSyllable;

// A new lyric syllable at a verse of a chord, given the keyboard focus so
// that the user types it at once.
class NCmdAddSyllable : public QUndoCommand
{
public:
    NCmdAddSyllable(NPaper *paper, NBarSlot *slot, int verse);
    ~NCmdAddSyllable() override;

    void undo() override;
    void redo() override;

    NPaper *paper;
    NBarSlot *slot;
    NSyllable *syllable;
    int verse;
};

} // namespace NObjects
