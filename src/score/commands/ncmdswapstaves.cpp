#include "score/commands/ncmdswapstaves.h"

#include <QCoreApplication>

#include "score/npaper.h"

namespace NObjects {

// Replaces the whole list at once; undo reinstalls the staffGroups held at construction, so pass
// the edited list without installing it first.
NCmdSwapStaves::NCmdSwapStaves(NPaper *paper, const QVector<StaffGroupRecord> &newList)
    : NSetterCommand<NPaper, QVector<StaffGroupRecord>, const QVector<StaffGroupRecord> &>(
          paper, paper, &NPaper::setStaffList, paper->staffGroups, newList,
          QCoreApplication::translate("NPaper", "Swap Staves"))
{
}

} // namespace NObjects
