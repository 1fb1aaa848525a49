#pragma once

#include <QString>
#include <QUndoCommand>

namespace NObjects {

class NPaper;
class NSyllable;

// One change of a text. A change typed by the user is already on screen
// when the command is pushed (applied false), so its first redo only
// records that; later redos and undos set the text and keep the item's
// history in step with it.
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
