/*
 * Supplies only the setter, the current direction as the old value and the label; the base class
 * does the rest.
 */
#include "score/commands/ncmdchangebeamdir.h"

#include <QCoreApplication>

#include "score/items/nbarslot.h"

namespace NObjects {

NCmdChangeBeamDir::NCmdChangeBeamDir(NPaper *paper, NBarSlot *item, BeamDir newDir)
    : NSetterCommand<NBarSlot, BeamDir>(paper, item, &NBarSlot::setBeamDir, item->beamDir, newDir,
                                        QCoreApplication::translate("NBeam", "Change Beam Direction"))
{
}

} // namespace NObjects
