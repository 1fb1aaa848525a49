#include "score/ngesturalscene.h"

#include <QGraphicsItem>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include "kit/scenepolish.h"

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
    renderItems(painter, target, source, itemsOfAreas({source}).first());
}

QVector<QList<QGraphicsItem *>> NGesturalScene::itemsOfAreas(const QVector<QRectF> &areas)
{
    // What render() would do first: items made since the last event loop
    // are polished before they are drawn.
    ScenePolish::polishNewItems(this);
    QVector<QList<QGraphicsItem *>> shown(areas.size());
    if (areas.size() == 1) {
        shown[0] = items(areas.first(), Qt::IntersectsItemBoundingRect, Qt::AscendingOrder);
        return shown;
    }
    QRectF all;
    for (const QRectF &area : areas)
        all |= area;
    // Each area takes the items whose box meets it, as items() finds them;
    // a part of the list in paint order is in paint order.
    for (QGraphicsItem *item : items(all, Qt::IntersectsItemBoundingRect, Qt::AscendingOrder)) {
        QRectF box = item->boundingRect();
        // items() counts a line as a box of a hundred-thousandth across.
        if (box.width() == 0)
            box.adjust(-0.00001, 0, 0.00001, 0);
        if (box.height() == 0)
            box.adjust(0, -0.00001, 0, 0.00001);
        box = item->sceneTransform().mapRect(box);
        for (int i = 0; i < areas.size(); ++i)
            if (areas.at(i).intersects(box))
                shown[i] << item;
    }
    return shown;
}

void NGesturalScene::renderItems(QPainter *painter, const QRectF &target, const QRectF &source,
                                 const QList<QGraphicsItem *> &shown)
{
    if (source.isEmpty() || target.isEmpty())
        return;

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
