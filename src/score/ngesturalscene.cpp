#include "score/ngesturalscene.h"

#include <QGraphicsItem>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

namespace NObjects {

NGesturalScene::NGesturalScene(QObject *parent) : QGraphicsScene(parent) {}

NGesturalScene::~NGesturalScene() = default;

void NGesturalScene::dropPaper()
{
    paper = nullptr;
    clear();
}

void NGesturalScene::renderArea(QPainter *painter, const QRectF &target, const QRectF &source)
{
    if (source.isEmpty() || target.isEmpty())
        return;
    // What render() would do first: items made since the last event loop
    // are polished before they are drawn.
    QMetaObject::invokeMethod(this, "_q_polishItems", Qt::DirectConnection);
    const QList<QGraphicsItem *> shown = items(source, Qt::IntersectsItemBoundingRect, Qt::AscendingOrder);

    const qreal ratio = qMin(target.width() / source.width(), target.height() / source.height());
    painter->save();
    painter->setClipRect(target, Qt::IntersectClip);
    painter->setWorldTransform(QTransform()
                                   .translate(target.left(), target.top())
                                   .scale(ratio, ratio)
                                   .translate(-source.left(), -source.top()),
                               true);
    drawBackground(painter, source);
    const QTransform view = painter->worldTransform();
    const qreal opacity = painter->opacity();
    // Each item starts from the same state, set back after it rather than
    // saved and restored around it: a save flushes the state to a vector
    // engine, so every item that draws nothing (a note's own item, an
    // empty accidental column) would still leave a block of state in a PDF
    // or SVG.
    const QPen pen = painter->pen();
    const QBrush brush = painter->brush();
    const QFont font = painter->font();
    const QPainter::RenderHints hints = painter->renderHints();
    const QPainter::CompositionMode composition = painter->compositionMode();
    const QPointF brushOrigin = painter->brushOrigin();
    const QBrush background = painter->background();
    const Qt::BGMode backgroundMode = painter->backgroundMode();
    QStyleOptionGraphicsItem option;
    for (QGraphicsItem *item : shown) {
        if (item->flags() & QGraphicsItem::ItemHasNoContents)
            continue;
        const QRectF box = item->boundingRect();
        option.state = QStyle::State_None;
        option.rect = box.toRect();
        option.exposedRect = box;
        if (item->isSelected())
            option.state |= QStyle::State_Selected;
        if (item->isEnabled())
            option.state |= QStyle::State_Enabled;
        if (item->hasFocus())
            option.state |= QStyle::State_HasFocus;
        option.styleObject = item->toGraphicsObject();
        painter->setWorldTransform(item->deviceTransform(view));
        painter->setOpacity(opacity * item->effectiveOpacity());
        item->paint(painter, &option, nullptr);
        // Most setters mark the state changed even for the value it holds.
        if (painter->pen() != pen)
            painter->setPen(pen);
        if (painter->brush() != brush)
            painter->setBrush(brush);
        if (painter->font() != font)
            painter->setFont(font);
        if (painter->renderHints() != hints) {
            painter->setRenderHints(~QPainter::RenderHints(), false);
            painter->setRenderHints(hints, true);
        }
        if (painter->compositionMode() != composition)
            painter->setCompositionMode(composition);
        if (painter->brushOrigin() != brushOrigin)
            painter->setBrushOrigin(brushOrigin);
        if (painter->background() != background)
            painter->setBackground(background);
        if (painter->backgroundMode() != backgroundMode)
            painter->setBackgroundMode(backgroundMode);
    }
    painter->setOpacity(opacity);
    painter->setWorldTransform(view);
    drawForeground(painter, source);
    painter->restore();
}

} // namespace NObjects
