#include "score/commands/ncmdresizestaves.h"

#include <QCoreApplication>

#include "score/npaper.h"

namespace NObjects {

// Takes the old list from the caller instead of the paper, whose groups may already differ after
// the drag; the paper is both document and edited item.
NCmdResizeStaves::NCmdResizeStaves(NPaper *paper, const QVector<StaffGroupRecord> &newList,
                                   const QVector<StaffGroupRecord> &oldList)
    : NSetterCommand<NPaper, QVector<StaffGroupRecord>, const QVector<StaffGroupRecord> &>(
          paper, paper, &NPaper::setStaffList, oldList, newList,
          QCoreApplication::translate("NPaper", "Resize Staves"))
{
}

} // namespace NObjects
