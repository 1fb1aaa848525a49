#pragma once

#include <QString>
#include <QUndoCommand>

namespace NObjects {

class NPaper;
class NLineSlot;

// Sets the time signature of a column as its two written strings.
class NCmdChangeTimeSig : public QUndoCommand
{
public:
    NCmdChangeTimeSig(NPaper *paper, NLineSlot *column, const QString &beatNumber, const QString &beatValue);
    ~NCmdChangeTimeSig() override;

    void undo() override;
    void redo() override;

    NPaper *paper;
    NLineSlot *column;
    QString newNumber;
    QString newValue;
    QString oldNumber;
    QString oldValue;
};

} // namespace NObjects
