/*
 * Declares the undo command that holds a text item with its fonts before and after the change.
 */
#pragma once

#include <QFont>
#include <QUndoCommand>

namespace NObjects {

class NPaper;
class NSyllable;

// Gives a text item another font.
class NCmdChangeTextFont : public QUndoCommand
{
public:
    NCmdChangeTextFont(NPaper *paper, NSyllable *item, const QFont &font);
    ~NCmdChangeTextFont() override;

    void undo() override;
    void redo() override;

    NPaper *paper;
    // A plain pointer: the command does not delete the item.
    NSyllable *item;
    QFont newFont;
    QFont oldFont;
};

} // namespace NObjects
