#pragma once

#include <QString>
#include <QUndoCommand>

namespace NObjects {

class NPaper;
class NSyllable;

// One change of a text item's text. A command the item pushes for a typed
// change finds the text already shown, so its first redo only marks it
// applied; afterwards redo and undo set the texts and keep the item's
// history so that its last entry is always the text shown.
class NCmdModifySyllable : public QUndoCommand
{
public:
    NCmdModifySyllable(NPaper *paper, NSyllable *item, const QString &oldText, const QString &newText,
                       bool applied);
    ~NCmdModifySyllable() override;

    void undo() override;
    void redo() override;

    NPaper *paper;
    NSyllable *item;
    QString oldText;
    QString newText;
    bool applied;
};

} // namespace NObjects
