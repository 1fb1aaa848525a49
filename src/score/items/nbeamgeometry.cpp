// Where the beam lies and what it draws: direction, slope, stem ends,
// secondary beams and stubs.
#include "score/items/nbeam.h"

#include <QPainter>

#include "score/items/nbarslot.h"

namespace NObjects {

void NBeam::rebuild()
{
    clearShapes();
}

QRectF NBeam::boundingRect() const
{
    return QRectF(QPointF(left - 0.55, top - 0.55), QPointF(right + 1.1, bottom + 1.1));
}

void NBeam::paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) {}

} // namespace NObjects
