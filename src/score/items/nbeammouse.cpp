// Clicks on a beam: the Eraser removes it, the Flip tool turns its stems.
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>

#include "score/commands/ncmderasebeam.h"
#include "score/commands/ncmdflipbeam.h"
#include "score/items/nbeam.h"
#include "score/npaper.h"
#include "score/toolselecttype.h"

namespace NObjects {

namespace {

// The Eraser takes beams in its "any object" and "beams" modes.
bool beamEraserActive(const NPaper *paper)
{
    return paper->toolCategory == CategoryEraser &&
           (paper->toolEraser == EraseAny || paper->toolEraser == EraseBeams);
}

} // namespace

void NBeam::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // A beam of one chord is not drawn, so it takes no clicks.
    if (paper && event->button() == Qt::LeftButton && slotList.size() >= 2 &&
        (beamEraserActive(paper) || paper->toolCategory == CategoryFlip))
        event->accept();
    else
        event->ignore();
}

void NBeam::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (paper && beamEraserActive(paper)) {
        paper->undoStack.push(new NCmdEraseBeam(paper, this));
        event->accept();
    } else if (paper && paper->toolCategory == CategoryFlip) {
        event->accept();
        paper->undoStack.push(new NCmdFlipBeam(paper, this, isStemUp() ? StemDown : StemUp));
    } else {
        event->ignore();
    }
}

void NBeam::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    if (paper && slotList.size() >= 2 && paper->toolCategory == CategoryFlip) {
        hoverState = 1;
        event->accept();
        update();
    } else {
        event->ignore();
    }
}

void NBeam::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    if (hoverState != 0) {
        hoverState = 0;
        event->accept();
        update();
    } else {
        event->ignore();
    }
}

} // namespace NObjects
