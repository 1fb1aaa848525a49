#pragma once

#include <QUndoCommand>

namespace NObjects {

class NPaper;
class NBarSlot;
class NSyllable;

// Adds an empty lyric syllable to a chord at a verse, ready for typing.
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
