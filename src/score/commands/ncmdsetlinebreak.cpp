#include "score/commands/ncmdsetlinebreak.h"

#include <QCoreApplication>

#include "score/items/nlineslot.h"

namespace NObjects {

// Toggles the break through setLineBreak; undo restores the lineBreak read at construction, so the
// column must not have been changed before that.
NCmdSetLineBreak::NCmdSetLineBreak(NPaper *paper, NLineSlot *item, bool newBreak)
    : NSetterCommand<NLineSlot, bool>(paper, item, &NLineSlot::setLineBreak, item->lineBreak, newBreak,
                                      QCoreApplication::translate("NLineSlot", "Change Line Break"))
{
}

} // namespace NObjects
