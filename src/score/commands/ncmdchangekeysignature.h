#pragma once

#include <QUndoCommand>
#include <QUuid>

namespace NObjects {

class NPaper;
class NBar;

// Gives a bar the key signature (tuning) with another identifier.
class NCmdChangeKeySignature : public QUndoCommand
{
public:
    NCmdChangeKeySignature(NPaper *paper, NBar *bar, const QUuid &keySignature);
    ~NCmdChangeKeySignature() override;

    void undo() override;
    void redo() override;

    NPaper *paper;
    NBar *bar;
    QUuid newKey;
    QUuid oldKey;
};

} // namespace NObjects
