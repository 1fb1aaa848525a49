/*
 * Maps instrument numbers to MusicXML sounds and back, with a number being the index into one
 * array, so reordering the array changes the sound of existing numbers.
 */
#include "interchange/instrumentsounds.h"

namespace {

// In the order of the instrument numbers.
const char *const sounds[] = {"pluck.qanun",     "wind.flutes.ney",    "pluck.oud",      "pluck.tambura",
                              "pluck.saz",       "strings.kemenche",   "strings.violin", "keyboard.piano",
                              "drum.bendir",     "drum.darbuka",       "drum.kudum",     "drum.tambourine",
                              "synth.tone.sine", "synth.tone.sawtooth"};
constexpr int soundCount = int(sizeof(sounds) / sizeof(sounds[0]));
// Must follow the place of "keyboard.piano" in the array.
constexpr int piano = 7;

} // namespace

QString InstrumentSounds::sound(int instrument)
{
    // Numbers 0 to 13 are valid; -1 or 14 gives the piano.
    return QString::fromLatin1(sounds[instrument >= 0 && instrument < soundCount ? instrument : piano]);
}

int InstrumentSounds::instrument(const QString &sound)
{
    for (int i = 0; i < soundCount; ++i)
        if (sound.compare(QLatin1String(sounds[i]), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}
