#pragma once

#include <QUndoCommand>
#include <QUuid>

namespace NObjects {

class NPaper;
class NBarSlot;

// Puts or removes one note of a chord, optionally with the slot's value
// and dots; undo restores the note with its old accidental and tie.
class NCmdModifyBarSlot : public QUndoCommand
{
public:
    NCmdModifyBarSlot(NBarSlot *slot, NPaper *paper, int level, int slotValue, int dotCount,
                      const QUuid &accidental, bool add, bool changeValue, bool restVisible);
    ~NCmdModifyBarSlot() override;

    void undo() override;
    void redo() override;

    NBarSlot *slot;
    NPaper *paper;
    int level;
    int newValue;
    int newDots;
    int oldValue;
    int oldDots;
    QUuid newAccidental;
    QUuid oldAccidental;
    bool add;
    bool changeValue;
    bool newRestVisible;
    bool oldRestVisible;
    bool hadNote = false;
    bool oldTied = false;
};

} // namespace NObjects
