#pragma once

#include <QUndoCommand>
#include <QUuid>

namespace NObjects {

class NPaper;
class NBar;
class NBarSlot;

// Adds a chord or rest to one voice of a bar. The slot is created here and
// enters the voice on redo; undo parks it with all its state.
class NCmdAddBarSlot : public QUndoCommand
{
public:
    NCmdAddBarSlot(NBar *bar, NPaper *paper, bool rest, int level, int slotValue, int dotCount,
                   const QUuid &accidental, int index, int voice, bool restVisible);
    ~NCmdAddBarSlot() override;

    void undo() override;
    void redo() override;

    NBar *bar;
    NPaper *paper;
    NBarSlot *slot;
    int level;
    int index;
    int voice;
    bool restVisible;
};

} // namespace NObjects
