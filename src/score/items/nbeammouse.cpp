// Clicks on a beam: the Eraser removes it, the Flip tool turns its stems.
#include "score/items/nbeam.h"

#include <QGraphicsSceneMouseEvent>

namespace NObjects {

void NBeam::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    event->ignore();
}

void NBeam::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    event->ignore();
}

void NBeam::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    event->ignore();
}

void NBeam::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    event->ignore();
}

} // namespace NObjects
