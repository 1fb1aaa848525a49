#include "score/commands/ncmdchangebeambreak.h"

#include <QCoreApplication>

#include "score/items/nbarslot.h"

namespace NObjects {

NCmdChangeBeamBreak::NCmdChangeBeamBreak(NPaper *paper, NBarSlot *slot, bool breaks)
    : paper(paper), slot(slot), oldBreaks(slot->breaksBeam), newBreaks(breaks), oldDir(slot->beamDir)
{
    setText(QCoreApplication::translate("NBeam", "Change Secondary Beam Break"));
}

NCmdChangeBeamBreak::~NCmdChangeBeamBreak() = default;

void NCmdChangeBeamBreak::redo()
{
    if (newBreaks) {
        slot->setBeamDir(BeamLeft);
        slot->setBreaksBeam(true);
    } else {
        slot->setBreaksBeam(false);
        slot->setBeamDir(BeamAuto);
    }
}

// Undo gives back what the chord had, also when that was not a clean break
// or no break (a stub side chosen by hand, a clear of nothing).
void NCmdChangeBeamBreak::undo()
{
    if (newBreaks) {
        slot->setBreaksBeam(oldBreaks);
        slot->setBeamDir(oldDir);
    } else {
        slot->setBeamDir(oldDir);
        slot->setBreaksBeam(oldBreaks);
    }
}

} // namespace NObjects
