/*
 * Shows an accidental next to a note and lets the mouse change its scale and vertical offset. The
 * scale and the two offsets are the state that counts; updateTransform derives the picture's
 * place, the handle and the bounds from them and has to run after each change. A press chooses the
 * drag mode and stores where the picture was grabbed, moves update the values, and the release
 * reports them. Values set from outside through setTransforms are not reported back.
 */
#include "tuning/symbolpreviewer.h"

#include <QBrush>
#include <QColor>
#include <QCursor>
#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSvgItem>
#include <QPainter>
#include <QPen>
#include <QSvgRenderer>

#include "score/svgrecolour.h"

namespace {
const QColor handleColour(29, 130, 199);
// The staff's lines; the note head sits between the third and the fourth.
constexpr qreal firstLine = 34;
constexpr qreal lineSpacing = 8;
} // namespace

SymbolPreviewer::SymbolPreviewer() : renderer(new QSvgRenderer(this))
{
    symbolItem = new QGraphicsSvgItem(this);
    symbolItem->setSharedRenderer(renderer);
    symbolItem->setCursor(Qt::SizeAllCursor);
    symbolItem->setCacheMode(QGraphicsItem::NoCache);

    noteItem = new QGraphicsSvgItem(QStringLiteral(":/notes/svg/quarternote.svg"), this);
    const qreal noteHeight = noteItem->boundingRect().height();
    // One staff space is 8 units, so the head is scaled to fill it exactly; the check avoids
    // dividing by zero when the picture has no height.
    if (noteHeight > 0)
        noteItem->setScale(8.0 / noteHeight);
    // This relies on the default bounds of 0 to 100, before updateTransform may widen them: both
    // coordinates come to 50. The head then spans 50 to 58, between the lines at those heights.
    noteItem->setPos((bottom - top) * 0.5, (right - 40 - left) * 0.5 + 20);
    noteItem->setCacheMode(QGraphicsItem::NoCache);

    stem = new QGraphicsLineItem(this);
    QPen stemPen;
    stemPen.setWidthF(1.1);
    stem->setPen(stemPen);
    const QRectF head = noteItem->mapRectToParent(noteItem->boundingRect());
    // Half the pen width of 1.1 is taken off, so that the stem's right edge is flush with the
    // head.
    const qreal stemX = head.right() - 0.55;
    const qreal stemY = head.top() + head.height() / 2;
    stem->setLine(stemX, stemY, stemX, stemY - 28);

    handle = new QGraphicsEllipseItem(this);
    handle->setBrush(QBrush(handleColour));
    QPen handlePen;
    handlePen.setWidthF(1.0);
    handle->setPen(handlePen);
    handle->setCursor(Qt::SizeBDiagCursor);
    handle->hide();

    updateTransform();
    setAcceptHoverEvents(true);
}

SymbolPreviewer::~SymbolPreviewer()
{
    // Items deleted here leave the child list, so the base class destructor deletes only the
    // remaining handle. The renderer, a QObject child, outlives them all.
    delete symbolItem;
    delete noteItem;
    delete stem;
}

void SymbolPreviewer::setSymbolSvg(const QByteArray &svg)
{
    // The picture may come from any file: it is drawn as a score would
    // draw it, without anything that points outside the document.
    renderer->load(NObjects::SvgRecolour::hardened(svg));
    // Setting the same renderer again makes the item take its size from the newly loaded document.
    // This must come before updateTransform, which reads that size.
    symbolItem->setSharedRenderer(renderer);
    updateTransform();
}

void SymbolPreviewer::setTransforms(float scale, float xOffset, float yOffset)
{
    m_scale = scale;
    m_xOffset = xOffset;
    m_yOffset = yOffset;
    updateTransform();
}

QRectF SymbolPreviewer::pictureRect() const
{
    return symbolItem->mapRectToParent(symbolItem->boundingRect());
}

QRectF SymbolPreviewer::handleRect() const
{
    return handle->rect();
}

void SymbolPreviewer::updateTransform()
{
    // The scene must be told before the bounds change, or its index would keep the old area.
    prepareGeometryChange();
    symbolItem->setScale(m_scale);
    const qreal width = symbolItem->boundingRect().width() * m_scale;
    // The picture's right edge stays at 48 plus the x offset at any scale, so it grows away from
    // the note: a width of 20 at scale 0.5 puts the left edge at 38. Vertically, its top is at 54
    // plus the y offset.
    symbolItem->setPos(48 - width + m_xOffset, noteItem->pos().y() + 4 + m_yOffset);
    const QRectF picture = pictureRect();
    handle->setRect(QRectF(picture.left() - 2, picture.bottom() - 2, 4, 4));
    // Starting again from the 100-unit square lets the bounds shrink once the picture does. The
    // extra 4 units at the left and bottom leave room for the handle, which reaches 2 units past
    // the corner.
    left = 0;
    top = 0;
    right = 100;
    bottom = 100;
    top = qMin<float>(top, picture.top());
    bottom = qMax<float>(bottom, picture.bottom() + 4);
    left = qMin<float>(left, picture.left() - 4);
    right = qMax<float>(right, picture.right());
    update();
    if (scene())
        scene()->setSceneRect(mapRectToScene(boundingRect()));
}

QRectF SymbolPreviewer::boundingRect() const
{
    return QRectF(left, top, right - left, bottom - top);
}

void SymbolPreviewer::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    for (int i = 0; i < 5; ++i) {
        const qreal y = firstLine + lineSpacing * i;
        painter->drawLine(QPointF(left, y), QPointF(right, y));
    }
    if (hover) {
        QPen frame(handleColour);
        frame.setWidthF(1.5);
        painter->setPen(frame);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(pictureRect());
    }
}

void SymbolPreviewer::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    event->accept();
}

void SymbolPreviewer::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    event->accept();
    const QPointF p = event->pos();
    // The handle is tested as well because part of it lies outside the picture; otherwise it would
    // vanish as the pointer reached it.
    const bool over = symbolItem->boundingRect().contains(symbolItem->mapFromParent(p)) ||
                      handle->contains(handle->mapFromParent(p));
    hover = over;
    handle->setVisible(over);
    update();
}

void SymbolPreviewer::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    event->accept();
    hover = false;
    update();
}

void SymbolPreviewer::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    const QPointF p = event->pos();
    // The handle comes first, since it overlaps the picture's corner and a press there would
    // otherwise start a move.
    if (handle->mapRectToParent(handle->boundingRect()).contains(p)) {
        event->accept();
        dragMode = ScaleDrag;
        // Keeping the distance from the pointer to the edge stops the picture from jumping at the
        // first move.
        grabOffset = p.y() - pictureRect().bottom();
    } else if (symbolItem->contains(symbolItem->mapFromParent(p))) {
        event->accept();
        dragMode = MoveDrag;
        grabOffset = p.y() - symbolItem->pos().y();
    } else {
        event->ignore();
    }
}

void SymbolPreviewer::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    const QPointF p = event->pos();
    if (dragMode == MoveDrag) {
        event->accept();
        // Solves the placing in updateTransform for the offset. Grabbed at 60 with its top at 54,
        // the picture has a grab offset of 6; moving to 65 gives 61 - 56 = 5, and the top lands at
        // 59.
        m_yOffset = float((p.y() - 4) - (grabOffset + noteItem->pos().y()));
    } else if (dragMode == ScaleDrag) {
        event->accept();
        // A picture without height cannot be scaled by its height: it
        // keeps its scale.
        const qreal naturalHeight = symbolItem->boundingRect().height();
        // The top edge does not depend on the scale, so only the bottom follows the pointer. With
        // the top at 54, a natural height of 40 and no grab offset, dragging to 74 gives 0.5.
        if (naturalHeight > 0)
            m_scale = float((p.y() - pictureRect().top() - grabOffset) / naturalHeight);
    } else {
        event->ignore();
    }
    updateTransform();
}

void SymbolPreviewer::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (dragMode == NoDrag) {
        event->ignore();
        return;
    }
    event->accept();
    dragMode = NoDrag;
    // Sent once per drag, and also after a press without movement, when the values are unchanged.
    emit transformsChanged(m_scale, m_xOffset, m_yOffset);
}
