#pragma once

#include <QVector>

#include "score/commands/nsettercommand.h"
#include "score/tuningrecord.h"

namespace NObjects {

// Installs a new list of tunings.
class NCmdSwapTuningWell : public NSetterCommand<NPaper, QVector<TuningRecord>, const QVector<TuningRecord> &>
{
public:
    NCmdSwapTuningWell(NPaper *paper, const QVector<TuningRecord> &newList);
};

} // namespace NObjects
