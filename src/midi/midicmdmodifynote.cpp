/*
 * Writes one of two stored states, the new or the old start, length and key, into the note through
 * its setters, so repeated undo and redo depend on nothing the note holds meanwhile.
 */
#include "midi/midicmdmodifynote.h"

#include "midi/midinote.h"

namespace MidiObjects {

MidiCmdModifyNote::MidiCmdModifyNote(MidiRoll *owner, MidiNote *changed, qint64 start, qint64 length, int key,
                                     qint64 previousStart, qint64 previousLength, int previousKey)
    : roll(owner), note(changed), newStart(start), newLength(length), newKey(key), oldStart(previousStart),
      oldLength(previousLength), oldKey(previousKey)
{
}

void MidiCmdModifyNote::redo()
{
    note->setStart(newStart);
    note->setLength(newLength);
    note->setKey(newKey);
}

void MidiCmdModifyNote::undo()
{
    note->setStart(oldStart);
    note->setLength(oldLength);
    note->setKey(oldKey);
}

} // namespace MidiObjects
