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
        painter->save();
        painter->setWorldTransform(item->deviceTransform(view));
        painter->setOpacity(opacity * item->effectiveOpacity());
        item->paint(painter, &option, nullptr);
        painter->restore();
    }
    painter->setWorldTransform(view);
    drawForeground(painter, source);
    painter->restore();
}

} // namespace NObjects
