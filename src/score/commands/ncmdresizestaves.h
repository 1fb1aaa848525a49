#pragma once

#include <QVector>

#include "score/commands/nsettercommand.h"
#include "score/staffgrouprecord.h"

namespace NObjects {

// Installs staff groups whose staff ranges a handle drag changed; the drag keeps the groups it started from.
class NCmdResizeStaves
    : public NSetterCommand<NPaper, QVector<StaffGroupRecord>, const QVector<StaffGroupRecord> &>
{
public:
    NCmdResizeStaves(NPaper *paper, const QVector<StaffGroupRecord> &newList,
                     const QVector<StaffGroupRecord> &oldList);
};

} // namespace NObjects
