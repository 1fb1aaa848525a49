/*
 * Keeps the note's start from construction, so removal and return name the same tick; redo also
 * deselects the removed note.
 */
#include "midi/midicmdremovenote.h"

#include "midi/midinote.h"
#include "midi/midiroll.h"

namespace MidiObjects {

MidiCmdRemoveNote::MidiCmdRemoveNote(MidiRoll *owner, MidiNote *removed)
    : roll(owner), note(removed), start(removed->start)
{
}

void MidiCmdRemoveNote::redo()
{
    roll->removeNote(start, note);
    note->deselectNote();
}

void MidiCmdRemoveNote::undo()
{
    roll->addNote(start, note);
}

} // namespace MidiObjects
