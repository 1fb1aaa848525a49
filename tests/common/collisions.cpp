#include "common/collisions.h"

#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QtMath>

#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/items/nnote.h"
#include "score/npaper.h"
#include "score/qcolorgraphicssvgitem.h"

using namespace NObjects;

namespace Collisions {

namespace {

constexpr qreal pixelsPerUnit = 16;

// The item's own painting (not its children) as coverage over an area of
// the scene.
QImage coverage(const QGraphicsItem *item, const QRectF &area)
{
    QImage image(qCeil(area.width() * pixelsPerUnit), qCeil(area.height() * pixelsPerUnit),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(pixelsPerUnit, pixelsPerUnit);
    painter.translate(-area.topLeft());
    painter.setTransform(item->sceneTransform(), true);
    QStyleOptionGraphicsItem option;
    const_cast<QGraphicsItem *>(item)->paint(&painter, &option, nullptr);
    return image;
}

QString where(const NBarSlot *slot)
{
    const QPointF at = slot->scenePos();
    return QStringLiteral("voice %1, value %2 at (%3, %4)")
        .arg(slot->voice)
        .arg(slot->slotValue)
        .arg(at.x(), 0, 'f', 1)
        .arg(at.y(), 0, 'f', 1);
}

QList<const QGraphicsItem *> headsOf(const NBarSlot *slot)
{
    QList<const QGraphicsItem *> heads;
    for (const NNote *note : slot->notes)
        if (note && note->glyph)
            heads << note->glyph;
    return heads;
}

} // namespace

bool inksOverlap(const QGraphicsItem *a, const QGraphicsItem *b)
{
    if (!a->isVisible() || !b->isVisible())
        return false;
    const QRectF area = a->sceneBoundingRect() & b->sceneBoundingRect();
    if (area.width() <= 0 || area.height() <= 0)
        return false;
    const QImage first = coverage(a, area);
    const QImage second = coverage(b, area);
    for (int y = 0; y < first.height(); ++y) {
        const QRgb *p = reinterpret_cast<const QRgb *>(first.constScanLine(y));
        const QRgb *q = reinterpret_cast<const QRgb *>(second.constScanLine(y));
        for (int x = 0; x < first.width(); ++x)
            if (qAlpha(p[x]) >= 128 && qAlpha(q[x]) >= 128)
                return true;
    }
    return false;
}

QStringList flagsOverHeads(const QList<NBarSlot *> &slotList)
{
    QStringList found;
    for (const NBarSlot *slot : slotList)
        for (const QGraphicsItem *flag : slot->glyphItems)
            for (const QGraphicsItem *head : headsOf(slot))
                if (inksOverlap(flag, head)) {
                    found << QStringLiteral("flag over a head: ") + where(slot);
                    break;
                }
    return found;
}

QStringList restsOverHeads(const QList<NBarSlot *> &slotList)
{
    QStringList found;
    for (const NBarSlot *rest : slotList) {
        // A hidden rest (another voice sounds there) covers nothing.
        if (!rest->notes.isEmpty() || !rest->restVisible)
            continue;
        for (const NBarSlot *other : rest->coincidents) {
            if (!other || other == rest)
                continue;
            for (const QGraphicsItem *piece : rest->restItems)
                for (const QGraphicsItem *head : headsOf(other))
                    if (inksOverlap(piece, head))
                        found << QStringLiteral("rest over a head of voice %1: ").arg(other->voice) +
                                     where(rest);
        }
    }
    found.removeDuplicates();
    return found;
}

QStringList namesOverNames(NPaper *paper)
{
    QStringList found;
    for (int l = 0; l < paper->lines.size(); ++l) {
        const QList<QGraphicsSimpleTextItem *> &names = paper->lines.at(l)->staffNames;
        for (int i = 0; i < names.size(); ++i)
            for (int k = i + 1; k < names.size(); ++k)
                if (names.at(i)->sceneBoundingRect().intersects(names.at(k)->sceneBoundingRect()))
                    found << QStringLiteral("line %1: \"%2\" over \"%3\"")
                                 .arg(l + 1)
                                 .arg(names.at(i)->text(), names.at(k)->text());
    }
    return found;
}

QList<NBarSlot *> allSlots(NPaper *paper)
{
    QList<NBarSlot *> slotList;
    for (const NLine *line : qAsConst(paper->lines))
        for (const NLineSlot *column : line->lineSlots)
            for (const NBar *bar : column->bars)
                for (const QList<NBarSlot *> &voice : bar->voices)
                    slotList += voice;
    return slotList;
}

} // namespace Collisions
