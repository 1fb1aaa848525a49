#pragma once

#include <QList>
#include <QUndoCommand>

namespace NObjects {

class NPaper;
class NBarSlot;
class NBeam;

// Unbeams every chord of a beam; the empty beam stays in its bar for undo.
class NCmdEraseBeam : public QUndoCommand
{
public:
    NCmdEraseBeam(NPaper *paper, NBeam *beam);
    ~NCmdEraseBeam() override;

    void undo() override;
    void redo() override;

    NPaper *paper;
    NBeam *beam;
    QList<NBarSlot *> slotList; // the members at construction
};

} // namespace NObjects
