#pragma once

#include <QUndoCommand>

namespace NObjects {

class NPaper;
class NBar;
class NSymbol;

// Takes a navigation symbol out of its bar; undo puts it back at the same
// place of the same list.
class NCmdEraseBarSymbol : public QUndoCommand
{
public:
    NCmdEraseBarSymbol(NPaper *paper, NBar *bar, NSymbol *symbol);
    ~NCmdEraseBarSymbol() override;

    void undo() override;
    void redo() override;

    NPaper *paper;
    NBar *bar;
    NSymbol *symbol;
    bool firstList = true;
    int index = -1;
};

} // namespace NObjects
