#include "score/items/lineslurcurves.h"

#include "score/items/nslur.h"
#include "score/items/slurcurve.h"

namespace NObjects {

const LineSlurCurves::Curve *LineSlurCurves::of(const NSlur *slur, int lineIndex)
{
    if (lineIndex != line)
        return nullptr;
    for (const auto &entry : qAsConst(known))
        if (entry.first == slur)
            return &entry.second;
    Curve curve;
    curve.item = slur->lineItems.value(line);
    if (curve.item)
        curve.toPage = curve.item->sceneTransform();
    known.append({slur, curve});
    return &known.last().second;
}

} // namespace NObjects
