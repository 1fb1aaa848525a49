#include "score/items/linespanners.h"

#include "score/items/nbarslot.h"
#include "score/items/ndynamic.h"
#include "score/items/nslur.h"
#include "score/items/ntuplet.h"

namespace NObjects {

namespace {

template <typename T> void addOnce(QList<T *> &list, T *item)
{
    if (item && !list.contains(item))
        list.append(item);
}

template <typename T>
void shiftAll(const QList<T *> &spanners, int lineIndex, const QVector<float> &shiftOfStaff)
{
    for (T *spanner : spanners) {
        const int staff = spanner->staffIndex();
        if (staff >= 0 && staff < shiftOfStaff.size() && shiftOfStaff.at(staff) != 0)
            spanner->shiftLineItem(lineIndex, shiftOfStaff.at(staff));
    }
}

template <typename T> void rebuildAll(const QList<T *> &spanners)
{
    for (T *spanner : spanners)
        spanner->requestRebuild(UpdateImmediate);
}

} // namespace

void LineSpanners::collect(const NBarSlot *slot)
{
    for (NTuplet *tuplet : slot->tuplets)
        addOnce(tuplets, tuplet);
    for (NSlur *slur : slot->slurs)
        addOnce(slurs, slur);
    for (NDynamic *dynamic : slot->dynamics)
        addOnce(dynamic && dynamic->isLine() ? lineDynamics : letters, dynamic);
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

void LineSpanners::shiftWithStaves(int lineIndex, const QVector<float> &shiftOfStaff) const
{
    shiftAll(tuplets, lineIndex, shiftOfStaff);
    shiftAll(slurs, lineIndex, shiftOfStaff);
    shiftAll(letters, lineIndex, shiftOfStaff);
    shiftAll(lineDynamics, lineIndex, shiftOfStaff);
}

} // namespace NObjects
