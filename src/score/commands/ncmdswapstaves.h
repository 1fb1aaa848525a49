#pragma once

#include <QVector>

#include "score/commands/nsettercommand.h"
#include "score/staffgrouprecord.h"

namespace NObjects {

// Installs a new list of staff groups (order, visibility, staves).
class NCmdSwapStaves
    : public NSetterCommand<NPaper, QVector<StaffGroupRecord>, const QVector<StaffGroupRecord> &>
{
public:
    NCmdSwapStaves(NPaper *paper, const QVector<StaffGroupRecord> &newList);
};

} // namespace NObjects
