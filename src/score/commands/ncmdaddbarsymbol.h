#pragma once

#include <QUndoCommand>

namespace NObjects {

class NPaper;
class NBar;
class NSymbol;

// Puts a navigation symbol (made by the caller) into one of a bar's two
// symbol lists; undo parks it.
class NCmdAddBarSymbol : public QUndoCommand
{
public:
    NCmdAddBarSymbol(NPaper *paper, NBar *bar, NSymbol *symbol, bool firstList, int index);
    ~NCmdAddBarSymbol() override;

    void undo() override;
    void redo() override;

    NPaper *paper;
    NBar *bar;
    NSymbol *symbol;
    bool firstList;
    int index;
};

} // namespace NObjects
