/*
 * Declares an undo command that keeps both states of a note as plain values; the caller supplies
 * the old ones, since the constructor doesn't read the note.
 */
#pragma once

#include <QUndoCommand>

namespace MidiObjects {

class MidiNote;
class MidiRoll;

// Sets a note's start, length and key.
class MidiCmdModifyNote : public QUndoCommand
{
public:
    MidiCmdModifyNote(MidiRoll *roll, MidiNote *note, qint64 newStart, qint64 newLength, int newKey,
                      qint64 oldStart, qint64 oldLength, int oldKey);
    void redo() override;
    void undo() override;

    MidiRoll *roll;
    MidiNote *note;
    qint64 newStart, newLength;
    int newKey;
    qint64 oldStart, oldLength;
    int oldKey;
};

} // namespace MidiObjects
