/*
 * Binds the generic setter command to a chord's tremolo count, handing it the setter, the current
 * count and the new one.
 */
#include "score/commands/ncmdchangetremolo.h"

#include <QCoreApplication>

#include "score/items/nbarslot.h"

namespace NObjects {

NCmdChangeTremolo::NCmdChangeTremolo(NPaper *paper, NBarSlot *item, int newCount)
    : NSetterCommand<NBarSlot, int>(paper, item, &NBarSlot::setTremoloCount, item->tremoloCount, newCount,
                                    QCoreApplication::translate("NBarSlot", "Change Tremolo"))
{
}

} // namespace NObjects
