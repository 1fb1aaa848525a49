#pragma once

#include <QTransform>
#include <QVarLengthArray>
#include <utility>

namespace NObjects {

class NSlur;
class SlurCurve;

// The curves of the slurs on one line, each with its transform to the page,
// found once for the line while its chords' extents are worked out: every
// chord under a slur asks for the slur's curve in turn, and no curve moves
// meanwhile.
class LineSlurCurves
{
public:
    explicit LineSlurCurves(int line) : line(line) {}

    struct Curve
    {
        const SlurCurve *item = nullptr; // none on this line
        QTransform toPage;
    };
    int lineIndex() const { return line; }
    // The slur's curve on this line.
    Curve of(const NSlur *slur);

private:
    int line;
    QVarLengthArray<std::pair<const NSlur *, Curve>, 8> known;
};

} // namespace NObjects
