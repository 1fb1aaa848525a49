#include "score/commands/ncmdsetbarrepeats.h"

#include <QCoreApplication>

#include "score/items/nbar.h"

namespace NObjects {

// Leaves the paper null, which the base merely stores, and keeps the bar's repeats at construction
// as the undo value.
NCmdSetBarRepeats::NCmdSetBarRepeats(NBar *item, int newCount)
    : NSetterCommand<NBar, int>(nullptr, item, &NBar::setRepeats, item->repeats, newCount,
                                QCoreApplication::translate("NBar", "Change Bar Repeats"))
{
}

} // namespace NObjects
