#pragma once

#include <QUndoCommand>

namespace NObjects {

class NPaper;
class NBar;

// Changes the clef of a bar: type first, then line.
class NCmdChangeClef : public QUndoCommand
{
public:
    NCmdChangeClef(NPaper *paper, NBar *bar, int clefType, int clefLine, bool useDefaultLine);
    ~NCmdChangeClef() override;

    void undo() override;
    void redo() override;

    NPaper *paper;
    NBar *bar;
    int oldType;
    int newType;
    int oldLine;
    int newLine;
    bool useDefaultLine;
};

} // namespace NObjects
