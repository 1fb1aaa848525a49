#include "midi/midicmdaddnote.h"

#include "midi/midinote.h"
#include "midi/midiroll.h"

namespace MidiObjects {

MidiCmdAddNote::MidiCmdAddNote(MidiRoll *owner, qint64 startTick, qint64 length, int key)
    : roll(owner), note(new MidiNote(owner, startTick, length, key)), start(startTick)
{
    // The note belongs to the roll's holder until the roll takes it.
    note->setParentItem(roll->removedNotesHolder);
}

void MidiCmdAddNote::redo()
{
    roll->addNote(start, note);
}

void MidiCmdAddNote::undo()
{
    roll->removeNote(start, note);
    roll->selectNone();
}

} // namespace MidiObjects
