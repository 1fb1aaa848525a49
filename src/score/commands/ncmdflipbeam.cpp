#include "score/commands/ncmdflipbeam.h"

#include <QCoreApplication>

#include "score/items/nbeam.h"

namespace NObjects {

// Feeds the setter command the beam's stemType at construction as the undo value, so the beam must
// still be unflipped then.
NCmdFlipBeam::NCmdFlipBeam(NPaper *paper, NBeam *item, StemType newType)
    : NSetterCommand<NBeam, StemType>(paper, item, &NBeam::setStemType, item->stemType, newType,
                                      QCoreApplication::translate("NBeam", "Flip Beam"))
{
}

} // namespace NObjects
