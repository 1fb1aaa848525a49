/*
 * Clamps the key to 0 to 127 before naming it, so 200 reads as 127.
 */
#include "midi/midikeyname.h"

#include "score/pitch.h"

namespace MidiObjects {

QString midiKeyName(int key)
{
    return Pitch::midiKeyName(qBound(0, key, 127));
}

} // namespace MidiObjects
