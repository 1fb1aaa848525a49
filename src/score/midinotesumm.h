#pragma once

#include <QtGlobal>

namespace MidiObjects {

// One note of a MIDI clip: start and length in ticks (192000 to a whole
// note) and its key. The two reserved fields are always 0.
struct MidiNoteSumm
{
    qint64 start = 0;
    qint64 length = 0;
    quint8 key = 0;
    qint64 reserved1 = 0;
    qint64 reserved2 = 0;
};

} // namespace MidiObjects
