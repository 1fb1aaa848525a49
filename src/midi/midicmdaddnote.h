#pragma once

#include <QUndoCommand>

namespace MidiObjects {

class MidiNote;
class MidiRoll;

// Adds a note it makes itself; undone, the note waits outside the roll.
class MidiCmdAddNote : public QUndoCommand
{
public:
    MidiCmdAddNote(MidiRoll *roll, qint64 start, qint64 length, int key);
    void redo() override;
    void undo() override;

    MidiRoll *roll;
    MidiNote *note;
    qint64 start;
};

} // namespace MidiObjects
