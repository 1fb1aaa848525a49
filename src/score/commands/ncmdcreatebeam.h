#pragma once

#include <QMap>
#include <QUndoCommand>

#include "score/scoreenums.h"

namespace NObjects {

class NPaper;
class NBar;
class NBarSlot;
class NBeam;

// Beams the chords of one voice between two slots of a bar into a new beam.
// Undo returns each chord to the beam it had before (or to none) with its
// old stem; the new beam stays in the bar, empty, so that redo refills the
// same object.
class NCmdCreateBeam : public QUndoCommand
{
public:
    NCmdCreateBeam(NPaper *paper, NBar *bar, NBarSlot *first, NBarSlot *second, bool regularOnly,
                   bool graceOnly);
    ~NCmdCreateBeam() override;

    void undo() override;
    void redo() override;

    NPaper *paper;
    NBar *bar;
    NBeam *beam;
    int voice;
    QMap<NBarSlot *, NBeam *> previousBeams;
    QMap<NBarSlot *, StemType> previousStems;

    // Whether the command beams this chord of its run.
    static bool takes(const NBarSlot *slot, bool regularOnly, bool graceOnly);
};

} // namespace NObjects
