#pragma once

#include <QVector>

namespace NObjects {

// Fits the time positions of a line that is wider than the line at its
// natural spacing into the room it has. Every position first gives up the
// same width per unit of its duration, down to its floor (the room its
// chords need side by side, with a small gap). When the floors alone are
// still too wide, every distance within and between the positions shrinks
// by one scale: the chords keep their order but may touch, and the chords
// of the last positions still end within the room.
class LineCompression
{
public:
    struct Position
    {
        float natural = 0;  // width at the natural spacing
        float minimum = 0;  // width its chords need, without any gap
        float duration = 0; // fraction of a whole note
        // How far the chords of a column's first position stand into it:
        // what the scale takes from there is kept before the position.
        float lead = 0;
    };

    struct Fit
    {
        QVector<float> starts; // where each position begins within the room
        float scale = 1;       // of the distances within the positions
    };

    // Room kept between the chords of neighbouring positions while it can be.
    static constexpr float gap = 2.0f;

    static Fit fit(const QVector<Position> &positions, float room);

private:
    static QVector<float> compressedWidths(const QVector<Position> &positions, const QVector<float> &floors,
                                           float room);
    static Fit scaledFloors(const QVector<Position> &positions, const QVector<float> &floors, float room);
};

} // namespace NObjects
