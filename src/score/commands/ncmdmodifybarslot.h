#pragma once

#include <QUndoCommand>
#include <QUuid>

#include "score/scoreenums.h"

namespace NObjects {

class NPaper;
class NBarSlot;
class NBeam;

// Puts or removes one note of a chord, optionally with the slot's value
// and dots; undo restores the note with its old accidental and tie. A
// chord left without notes leaves its beam, which never holds a rest (a
// saved score's beam would not read it back); undo puts it back.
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
    // The beam the chord left when it lost its last note, or null, and the
    // stem the beam had given it.
    NBeam *leftBeam = nullptr;
    StemType leftStem = StemAuto;
};

} // namespace NObjects
