#pragma once

#include <QVector>

namespace NObjects {

// Fits the time positions of a line that is wider than the line at its
// natural spacing into the room it has. Every position first gives up the
// same width per unit of its duration, down to its floor: the room its
// chords need side by side, with a small gap. When that is still too wide,
// the chords give up the room they leave free at their right ends, all by
// the same share, down to their ink floors, where heads, accidentals and
// syllables still stand apart. Positions never go below their ink floors:
// when those alone are wider than the room, the positions keep them and
// end past the room.
class LineCompression
{
public:
    struct Position
    {
        float natural = 0;    // width at the natural spacing
        float minimum = 0;    // width its chords need, without any gap
        float inkMinimum = 0; // width their drawings need, without any gap
        float duration = 0;   // fraction of a whole note
    };

    struct Fit
    {
        QVector<float> starts; // where each position begins within the room
        float end = 0;         // where the last position ends: the room, or past it
        bool fits = true;      // false when the ink floors alone are wider than the room
    };

    // Room kept between the chords of neighbouring positions.
    static constexpr float gap = 2.0f;

    static Fit fit(const QVector<Position> &positions, float room);

private:
    static QVector<float> compressedWidths(const QVector<Position> &positions, const QVector<float> &floors,
                                           float room);
};

} // namespace NObjects
