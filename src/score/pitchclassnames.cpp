#include "pitchclassnames.h"

namespace PitchClassNames {

const QString names[12] = {QStringLiteral("C"),  QStringLiteral("C#"), QStringLiteral("D"),
                           QStringLiteral("D#"), QStringLiteral("E"),  QStringLiteral("F"),
                           QStringLiteral("F#"), QStringLiteral("G"),  QStringLiteral("G#"),
                           QStringLiteral("A"),  QStringLiteral("A#"), QStringLiteral("B")};

QString forMidiKey(int key)
{
    return names[((key % 12) + 12) % 12];
}

} // namespace PitchClassNames
