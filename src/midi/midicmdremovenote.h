#pragma once

#include <QUndoCommand>

namespace MidiObjects {

class MidiNote;
class MidiRoll;

// Takes a note out of the roll; the roll keeps it for the undo.
class MidiCmdRemoveNote : public QUndoCommand
{
public:
    MidiCmdRemoveNote(MidiRoll *roll, MidiNote *note);
    void redo() override;
    void undo() override;

    MidiRoll *roll;
    MidiNote *note;
    qint64 start;
};

} // namespace MidiObjects
