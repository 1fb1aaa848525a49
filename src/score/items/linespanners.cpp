/*
 * Sorts the spanners of one line's chords by kind and has them rebuild, shift or drop their items
 * on that line. collect() fills the runs and the four lists chord by chord, and the later stages
 * read them, so the line's chords have to be collected before dropDeparted() or a rebuild is
 * called. The runs and lists hold plain pointers, so the spanners must outlive their use here.
 */
#include "score/items/linespanners.h"

#include "score/items/nbarslot.h"
#include "score/items/ndynamic.h"
#include "score/items/nslur.h"
#include "score/items/ntuplet.h"

namespace NObjects {

namespace {

template <typename T>
void shiftAll(const QList<T *> &spanners, int lineIndex, const QVector<float> &shiftOfStaff)
{
    for (T *spanner : spanners) {
        const int staff = spanner->staffIndex();
        // A staff index outside the vector is passed over, and a shift of exactly 0 costs the
        // spanner no call.
        if (staff >= 0 && staff < shiftOfStaff.size() && shiftOfStaff.at(staff) != 0)
            spanner->shiftLineItem(lineIndex, shiftOfStaff.at(staff));
    }
}

} // namespace

LineSpanners::LineSpanners(const NLine *line, int lineIndex) : line(line), lineIndex(lineIndex) {}

bool LineSpanners::addToRun(NSpanner *spanner, NBarSlot *slot, int column)
{
    auto run = runs.find(spanner);
    const bool first = run == runs.end();
    if (first) {
        run = runs.insert(spanner, Run());
        run->firstColumn = column;
    }
    run->chords.append(slot);
    // Overwritten by each later chord, so the run ends at the right column only when chords arrive
    // in line order.
    run->lastColumn = column;
    return first;
}

void LineSpanners::collect(NBarSlot *slot, int column)
{
    for (NTuplet *tuplet : qAsConst(slot->tuplets))
        if (tuplet && addToRun(tuplet, slot, column))
            tuplets.append(tuplet);
    for (NSlur *slur : qAsConst(slot->slurs))
        if (slur && addToRun(slur, slot, column))
            slurs.append(slur);
    for (NDynamic *dynamic : qAsConst(slot->dynamics))
        if (dynamic && addToRun(dynamic, slot, column))
            (dynamic->isLine() ? lineDynamics : letters).append(dynamic);
}

void LineSpanners::dropDeparted(QVector<QPointer<NSpanner>> &drawn) const
{
    // The guarded pointer is null for a spanner deleted since the last layout, which is skipped.
    // Before collect() has run, `runs` is empty and every spanner still alive would drop its item.
    for (const QPointer<NSpanner> &spanner : qAsConst(drawn))
        if (spanner && !runs.contains(spanner.data()))
            spanner->dropLine(lineIndex);
    drawn.clear();
    drawn.reserve(runs.size());
    for (auto it = runs.cbegin(); it != runs.cend(); ++it)
        drawn.append(it.key());
}

template <typename T> void LineSpanners::rebuildAll(const QList<T *> &spanners)
{
    for (T *spanner : spanners) {
        const Run run = runs.value(spanner);
        spanner->rebuildLine(line, lineIndex, run.chords, run.firstColumn, run.lastColumn);
    }
}

void LineSpanners::rebuildTuplets()
{
    rebuildAll(tuplets);
}

void LineSpanners::rebuildSlurs()
{
    rebuildAll(slurs);
}

void LineSpanners::rebuildLetters()
{
    rebuildAll(letters);
}

void LineSpanners::rebuildLineDynamics()
{
    rebuildAll(lineDynamics);
}

QVector<bool> LineSpanners::tupletSides() const
{
    QVector<bool> sides;
    sides.reserve(tuplets.size());
    for (const NTuplet *tuplet : tuplets)
        sides.append(tuplet->isAbove());
    return sides;
}

void LineSpanners::shiftWithStaves(const QVector<float> &shiftOfStaff) const
{
    shiftAll(tuplets, lineIndex, shiftOfStaff);
    shiftAll(slurs, lineIndex, shiftOfStaff);
    shiftAll(letters, lineIndex, shiftOfStaff);
    shiftAll(lineDynamics, lineIndex, shiftOfStaff);
}

} // namespace NObjects
