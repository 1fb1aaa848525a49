/*
 * Scans the slurs already asked about before reading a curve and its scene transform, and
 * remembers a slur without a curve here too.
 */
#include "score/items/lineslurcurves.h"

#include "score/items/nslur.h"
#include "score/items/slurcurve.h"

namespace NObjects {

LineSlurCurves::Curve LineSlurCurves::of(const NSlur *slur)
{
    for (const auto &entry : qAsConst(known))
        if (entry.first == slur)
            return entry.second;
    Curve curve;
    curve.item = slur->lineItems.value(line);
    if (curve.item)
        curve.toPage = curve.item->sceneTransform();
    known.append({slur, curve});
    return curve;
}

} // namespace NObjects
