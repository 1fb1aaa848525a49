#include "score/commands/ncmdswaptuningwell.h"

#include <QCoreApplication>

#include "score/npaper.h"

namespace NObjects {

// Exchanges the complete tuning list; the paper's tunings at construction become the undo value,
// so the new list must not be installed beforehand.
NCmdSwapTuningWell::NCmdSwapTuningWell(NPaper *paper, const QVector<TuningRecord> &newList)
    : NSetterCommand<NPaper, QVector<TuningRecord>, const QVector<TuningRecord> &>(
          paper, paper, &NPaper::setTuningList, paper->tunings, newList,
          QCoreApplication::translate("NPaper", "Edit Tuning"))
{
}

} // namespace NObjects
