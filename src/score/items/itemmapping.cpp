#include "score/items/itemmapping.h"

ItemMapping::ItemMapping(const QTransform &fromToPage, const QTransform &intoToPage)
{
    const QTransform::TransformationType from = fromToPage.type();
    const QTransform::TransformationType into = intoToPage.type();
    shift = from <= QTransform::TxTranslate && into <= QTransform::TxTranslate;
    if (!shift) {
        whole = fromToPage * intoToPage.inverted();
        return;
    }
    // As Qt composes shifts: a shift by nothing leaves the other as it is.
    const qreal backX = into == QTransform::TxNone ? 0 : -intoToPage.dx();
    const qreal backY = into == QTransform::TxNone ? 0 : -intoToPage.dy();
    if (from == QTransform::TxNone) {
        dx = backX;
        dy = backY;
    } else if (into == QTransform::TxNone) {
        dx = fromToPage.dx();
        dy = fromToPage.dy();
    } else {
        dx = fromToPage.dx() + backX;
        dy = fromToPage.dy() + backY;
    }
    // Qt takes a shift within rounding of nothing for none, and maps a
    // point by it as it is.
    none = qFuzzyIsNull(dx) && qFuzzyIsNull(dy);
}
