#pragma once

#include <QString>
#include <QUndoCommand>

namespace NObjects {

class NPaper;
class NBarSlot;
class NSpanner;

// The common shape of the commands that give a slur, dynamic or tuplet new
// ends: redo sets the new ends, undo the old ones. Null ends take the
// spanner out of the score; a command that parks it also moves it under
// the document's removed items while it is done.
class NSpannerEndsCommand : public QUndoCommand
{
public:
    NSpannerEndsCommand(NPaper *paper, NSpanner *spanner, NBarSlot *newStart, NBarSlot *newEnd,
                        NBarSlot *oldStart, NBarSlot *oldEnd, bool parks, const QString &text,
                        QUndoCommand *parent);
    ~NSpannerEndsCommand() override;

    void undo() override;
    void redo() override;

    NPaper *paper;
    NSpanner *spanner;
    NBarSlot *newStart;
    NBarSlot *newEnd;
    NBarSlot *oldStart;
    NBarSlot *oldEnd;
    bool parks;
};

} // namespace NObjects
