/*
 * Paints the staff lines itself and leaves the clef and the accidentals to two child items. The
 * level range fixes where both children sit and how large the item is. A click is handed to the
 * cluster, whose change signal is relayed as keySigChanged.
 */
#include "tuning/nkeysigpreview.h"

#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSvgItem>
#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QRectF>

#include "score/items/naccidentalcluster.h"

using NObjects::NAccidentalCluster;

NKeySigPreview::NKeySigPreview(NObjects::NPaper *paper, QGraphicsItem *parent)
    : QObject(), QGraphicsItem(parent)
{
    cluster = new NAccidentalCluster(paper, this);
    cluster->setFixedRange(true);
    clef = new QGraphicsSvgItem(QStringLiteral(":/clefs/svg/cleftreble.svg"), this);
    clef->setScale(0.09);
    clef->setCacheMode(QGraphicsItem::NoCache);
    setLevelRange(0, 8);
    connect(cluster, &NAccidentalCluster::clusterListChanged, this, &NKeySigPreview::keySigChanged);
}

void NKeySigPreview::setLevelRange(int min, int max)
{
    minLevel = min;
    maxLevel = max;
    // The clef keeps its place relative to level 2, whose line lies at (max - 2) * 4. For max 8
    // that line is at 24 and the clef at -13.
    clef->setPos(0, (max - 2) * 4 - 37);
    height = (max - min + 1) * 4;
    const QRectF clefRect = mapRectFromItem(clef, clef->boundingRect());
    cluster->setPos(clefRect.right() + 2, 0);
    cluster->setStaffRange(min, max);
    const float needed = float(mapRectFromItem(cluster, cluster->boundingRect()).width() + clefRect.width());
    // The width only grows, so a narrower range later keeps the wider staff.
    if (needed > width)
        width = needed;
    prepareGeometryChange();
    update();
}

void NKeySigPreview::setKeySignature(const QList<LevelAccidental> &key, int levelCount)
{
    cluster->setAccidentals(key, nullptr, false);
    cluster->setKeySignaturePreview(levelCount);
}

QRectF NKeySigPreview::boundingRect() const
{
    return QRectF(0, -5, width, height + 10);
}

void NKeySigPreview::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setPen(QPen(Qt::black, 0));
    for (int i = minLevel; i <= maxLevel; ++i) {
        // Lines lie on even levels only: 0 to 8 gives five lines, 8 units apart.
        if (i % 2 != 0)
            continue;
        const qreal y = (maxLevel - i) * 4;
        painter->drawLine(QPointF(0, y), QPointF(width, y));
    }
}

void NKeySigPreview::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // Without accepting the press, the item would not receive the release that does the edit.
    event->accept();
}

void NKeySigPreview::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    cluster->editAt(cluster->mapFromItem(this, event->pos()));
}
