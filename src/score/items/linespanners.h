#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QVector>

#include "score/items/nspanner.h"

namespace NObjects {

class NBarSlot;
class NDynamic;
class NLine;
class NSlur;
class NTuplet;

// The slurs, tuplets and dynamics on the chords of one line, each once in
// chord order with its chords on the line, for the stages of the line's
// layout that rebuild their items of the line against the final positions
// and move them with their staves.
class LineSpanners
{
public:
    LineSpanners(const NLine *line, int lineIndex);

    // A chord of the line, in line order, in the line's column of that index.
    void collect(NBarSlot *slot, int column);
    // The spanners the line's last layout drew that hold no chord of the
    // line now drop their item of the line; `drawn` becomes those of this
    // layout. (Only the line knows them: a spanner whose chords all moved
    // off the line hears of none of its layouts.)
    void dropDeparted(QVector<QPointer<NSpanner>> &drawn) const;
    void rebuildTuplets();
    void rebuildSlurs();
    // Letters first: the hairpins and dashed texts start after them.
    void rebuildLetters();
    void rebuildLineDynamics();
    // Moves each spanner's item of the line with the staff of its first
    // chord, which the second stacking of the staves moved by the shift.
    void shiftWithStaves(const QVector<float> &shiftOfStaff) const;
    int indexOfLine() const { return lineIndex; }
    // Whether each tuplet stands above its chords, in order.
    QVector<bool> tupletSides() const;

    QList<NTuplet *> tuplets;
    QList<NSlur *> slurs;
    QList<NDynamic *> letters;
    QList<NDynamic *> lineDynamics;

private:
    // A spanner's chords on the line and the columns they stand in.
    struct Run
    {
        QList<NBarSlot *> chords;
        int firstColumn = 0;
        int lastColumn = 0;
    };
    // Adds the chord to the spanner's run; true for the spanner's first chord.
    bool addToRun(NSpanner *spanner, NBarSlot *slot, int column);
    template <typename T> void rebuildAll(const QList<T *> &spanners);

    const NLine *line;
    int lineIndex;
    QHash<NSpanner *, Run> runs;
};

} // namespace NObjects
