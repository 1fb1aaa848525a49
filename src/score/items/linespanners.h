#pragma once

#include <QList>
#include <QVector>

namespace NObjects {

class NBarSlot;
class NDynamic;
class NSlur;
class NSpanner;
class NTuplet;

// The slurs, tuplets and dynamics on the chords of one line, each once in
// chord order, for the stages of the line's layout that rebuild them
// against the final positions and move them with their staves.
class LineSpanners
{
public:
    void collect(const NBarSlot *slot);
    void rebuildTuplets();
    void rebuildSlurs();
    // Letters first: the hairpins and dashed texts start after them.
    void rebuildLetters();
    void rebuildLineDynamics();
    // Moves each spanner's item of the line with the staff of its first
    // chord, which the second stacking of the staves moved by the shift.
    void shiftWithStaves(int lineIndex, const QVector<float> &shiftOfStaff) const;

    QList<NTuplet *> tuplets;
    QList<NSlur *> slurs;
    QList<NDynamic *> letters;
    QList<NDynamic *> lineDynamics;
};

} // namespace NObjects
