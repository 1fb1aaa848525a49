#pragma once

#include <QString>

// The MusicXML instrument sound each of the score's instruments (the
// staves' timbres) is written with, and the instrument a written sound
// reads back as, so that a part keeps its instrument through an export and
// an import.
class InstrumentSounds
{
public:
    // The piano's sound for a number that is no instrument.
    static QString sound(int instrument);
    // The instrument written with `sound`, in any case; -1 for a sound the
    // export never writes.
    static int instrument(const QString &sound);
};
