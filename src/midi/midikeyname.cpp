#include "midi/midikeyname.h"

namespace MidiObjects {

QString midiKeyName(int key)
{
    static const char *const names[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    const int k = qBound(0, key, 127);
    return QLatin1String(names[k % 12]) + QString::number(k / 12 - 1);
}

} // namespace MidiObjects
