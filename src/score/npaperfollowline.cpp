// The two lines playback draws over the score: the follow line, which
// walks with the sound through the follow map of the last performance,
// and the cue marker at the item playback starts from.
#include <QGraphicsLineItem>
#include <QLineF>
#include <QPointF>
#include <QRectF>

#include "score/itemkind.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nlineslot.h"
#include "score/npaper.h"

namespace NObjects {

void NPaper::setFollowMap(const QMultiMap<int, QGraphicsItem *> &map)
{
    // Walked backwards so that, under one time, the item entered last is
    // again the one entered last.
    QMultiMap<int, GuardedItem> guarded;
    for (auto it = map.constEnd(); it != map.constBegin();) {
        --it;
        guarded.insert(it.key(), GuardedItem(it.value()));
    }
    followMap = guarded;
    followKeys = followMap.uniqueKeys();
    followLineCounter = 0;
}

void NPaper::setFollowPositions(const QMap<int, QPair<int, int>> &map)
{
    followPositions = map;
}

void NPaper::resetFollowLineCounter()
{
    followLineCounter = 0;
}

void NPaper::updateFollowLine(int position, bool ensureVisible)
{
    if (position < 0) {
        followLine.hide();
        return;
    }
    // The search only moves forward: the caller resets the counter after
    // a jump back.
    const QList<int> &keys = followKeys;
    int found = -1;
    for (int i = followLineCounter; i < keys.size() && keys.at(i) <= position; ++i) {
        found = keys.at(i);
        followLineCounter = i;
    }
    QGraphicsItem *item = found >= 0 ? followMap.value(found).get() : nullptr;
    if (item && !isParked(item)) {
        followLine.setLine(followLineFor(item, true));
        if (ensureVisible)
            followLine.ensureVisible(QRectF(), 50, 50);
    }
    followLine.setVisible(ensureVisible);
}

QLineF NPaper::followLineFor(QGraphicsItem *item, bool allStaves)
{
    auto *slot = itemKind(item) == KindBarSlot ? static_cast<NBarSlot *>(item) : nullptr;
    NBar *bar = slot ? slot->bar() : qgraphicsitem_cast<NBar *>(item);
    NLineSlot *column = bar ? bar->lineSlot() : nullptr;
    if (!bar || !column || column->bars.isEmpty())
        return QLineF();
    qreal x;
    if (!slot) {
        bool anySlot = false;
        for (const QList<NBarSlot *> &voice : qAsConst(bar->voices))
            anySlot = anySlot || !voice.isEmpty();
        // An empty bar's line stands at the start of its content area.
        const qreal x0 =
            anySlot ? column->width - 5 - column->spacing.contentWidth : column->spacing.leadingWidth;
        x = mapFromItem(column, QPointF(x0, 0)).x();
    } else {
        QGraphicsItem *parent = item->parentItem();
        x = parent ? mapFromItem(parent, item->pos()).x() : mapFromScene(item->pos()).x();
    }
    NBar *top = allStaves ? column->bars.first() : bar;
    NBar *bottom = allStaves ? column->bars.last() : bar;
    const qreal y1 = mapFromItem(top, QPointF(0, top->topLineY())).y() - 10;
    const qreal y2 = mapFromItem(bottom, QPointF(0, bottom->bottomLineY())).y() + 10;
    return QLineF(x, y1, x, y2);
}

void NPaper::updateCueMarker()
{
    cuePending = false;
    QGraphicsItem *cue = cueItem;
    const ItemKind kind = itemKind(cue);
    const bool inScore = cue && (kind == KindBarSlot || kind == KindBar) && !isParked(cue);
    if (!inScore || cue->topLevelItem() != this) {
        cueMarker.hide();
        return;
    }
    cueMarker.setLine(followLineFor(cue, false));
    cueMarker.show();
    cueMarker.ensureVisible(QRectF(), 50, 50);
}

} // namespace NObjects
