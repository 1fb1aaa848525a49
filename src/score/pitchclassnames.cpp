/*
 * Holds the pitch class names, black keys spelled as sharps, and finds one by MIDI key; the key is
 * wrapped first, so 61 and -11 both give "C#".
 */
#include "pitchclassnames.h"

namespace PitchClassNames {

const QString names[Pitch::keysPerOctave] = {QStringLiteral("C"),  QStringLiteral("C#"), QStringLiteral("D"),
                                             QStringLiteral("D#"), QStringLiteral("E"),  QStringLiteral("F"),
                                             QStringLiteral("F#"), QStringLiteral("G"),  QStringLiteral("G#"),
                                             QStringLiteral("A"),  QStringLiteral("A#"), QStringLiteral("B")};

QString forMidiKey(int key)
{
    return names[Pitch::keyClass(key)];
}

} // namespace PitchClassNames
