#include "score/items/nspanner.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QLineF>
#include <QPainter>
#include <QUndoCommand>
#include <QtMath>
#include <algorithm>
#include <cmath>

#include "score/disconnectboth.h"
#include "score/drawingconstants.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/npaper.h"
#include "score/postonce.h"
#include "score/toolselecttype.h"

namespace NObjects {

NSpanner::NSpanner(NPaper *paper, QGraphicsItem *parent, ItemKind kind)
    : QObject(), QGraphicsItem(nullptr), paper(paper)
{
    setData(ItemKindKey, kind);
    setCacheMode(NoCache);
    setAcceptHoverEvents(true);
    setParentItem(parent);
    setZValue(1.0);
    if (paper)
        paper->spannerEntry(this);
}

NSpanner::~NSpanner() = default;

bool NSpanner::isAbove() const
{
    return staffPos == StemUp || (staffPos == StemAuto && autoAbove);
}

void NSpanner::shiftLineItem(int lineIndex, float dy)
{
    if (QGraphicsItem *item = lineItem(lineIndex))
        item->moveBy(0, dy);
}

int NSpanner::lineIndexOf(const NBarSlot *slot) const
{
    NBar *bar = slot ? slot->bar() : nullptr;
    NLineSlot *column = bar ? bar->lineSlot() : nullptr;
    NLine *line = column ? column->line() : nullptr;
    return line && paper ? paper->lines.indexOf(line) : -1;
}

QRectF NSpanner::boundingRect() const
{
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

void NSpanner::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (!hover || (paper && paper->printing))
        return;
    painter->setPen(Qt::NoPen);
    painter->setBrush(hoverColour());
    for (QGraphicsItem *item : hitItems())
        painter->drawRoundedRect(mapRectFromItem(item, item->boundingRect()), 3.0, 3.0);
    painter->setBrush(Qt::NoBrush);
}

bool NSpanner::event(QEvent *event)
{
    switch (int(event->type())) {
    case RebuildEvent:
        if (rebuildPending) {
            rebuildPending = false;
            rebuild();
        }
        return true;
    case UpdateEvent:
        repaintPending = false;
        update();
        return true;
    case ClearEvent:
        clearPending = false;
        update(oldArea);
        return true;
    default:
        return QObject::event(event);
    }
}

void NSpanner::postUpdateEvent()
{
    postOnce(this, repaintPending, UpdateEvent, 0);
}

void NSpanner::postClearEvent()
{
    postOnce(this, clearPending, ClearEvent, 0);
}

// ---- ends and slot list ---------------------------------------------------

void NSpanner::setSlots(NBarSlot *start, NBarSlot *end)
{
    NBarSlot *first = paper ? paper->earlierSlot(start, end) : start;
    startSlot = first;
    endSlot = first == start ? end : start;
    requestRebuild(UpdateDeferred);
    emit endSlotsChanged();
}

void NSpanner::setStaffPos(StemType stemtype)
{
    if (staffPos == stemtype)
        return;
    staffPos = stemtype;
    requestRebuild(UpdateDeferred);
    emit staffPosChanged();
}

void NSpanner::requestRebuild(UpdateType type)
{
    updateSlotList();
    if (type == UpdateImmediate) {
        rebuildPending = false;
        rebuild();
        return;
    }
    postOnce(this, rebuildPending, RebuildEvent, 1);
}

void NSpanner::removeSignalled()
{
    QObject *gone = sender();
    if (!gone)
        return;
    // The slot is being destroyed: compare by address only.
    for (int i = attachedSlots.size() - 1; i >= 0; --i)
        if (static_cast<QObject *>(attachedSlots.at(i)) == gone)
            attachedSlots.removeAt(i);
    if (static_cast<QObject *>(startSlot) == gone)
        startSlot = nullptr;
    if (static_cast<QObject *>(endSlot) == gone)
        endSlot = nullptr;
    updateSlotList();
}

void NSpanner::disconnectLines()
{
    for (const QPointer<NLine> &line : qAsConst(connectedLines)) {
        if (!line)
            continue;
        disconnectBoth(this, line);
    }
    connectedLines.clear();
}

void NSpanner::updateSlotList()
{
    disconnectLines();
    slotList.clear();
    if (!startSlot || !endSlot || !paper)
        return;
    NBar *startBar = startSlot->bar();
    NBar *endBar = endSlot->bar();
    NLineSlot *startColumn = startBar ? startBar->lineSlot() : nullptr;
    NLineSlot *endColumn = endBar ? endBar->lineSlot() : nullptr;
    if (!startColumn || !endColumn)
        return;
    const int staff = startColumn->bars.indexOf(startBar);
    const int voice = startSlot->voice;
    const int startLine = paper->lines.indexOf(startColumn->line());
    const int endLine = paper->lines.indexOf(endColumn->line());
    if (staff < 0 || startLine < 0 || endLine < 0)
        return;
    const int startIndex = paper->lines.at(startLine)->lineSlots.indexOf(startColumn);
    const int endIndex = paper->lines.at(endLine)->lineSlots.indexOf(endColumn);
    bool started = false;
    for (int i = startLine; i <= endLine; ++i) {
        NLine *line = paper->lines.at(i);
        if (line->lineSlots.isEmpty())
            continue;
        connect(this, &NSpanner::endSlotsChanged, line, qOverload<>(&NLine::reposition));
        connect(this, &NSpanner::staffPosChanged, line, qOverload<>(&NLine::reposition));
        connectedLines.append(line);
        const int from = i == startLine ? startIndex : 0;
        const int to = i == endLine ? endIndex : line->lineSlots.size() - 1;
        for (int c = qMax(from, 0); c <= to; ++c) {
            NBar *bar = barAt(line->lineSlots.at(c), staff);
            if (!bar || voice < 0 || voice >= bar->voices.size())
                continue;
            for (NBarSlot *slot : qAsConst(bar->voices.at(voice))) {
                if (!started && i == startLine && c == from) {
                    if (slot != startSlot)
                        continue;
                    started = true;
                } else {
                    started = true;
                }
                slotList.append(slot);
                if (i == endLine && c == to && slot == endSlot)
                    return;
            }
        }
    }
}

// ---- rebuild helpers ------------------------------------------------------

QMultiMap<int, NBarSlot *> NSpanner::beginRebuild()
{
    // The scene must learn of the change before the bounds move, or its
    // index keeps the old extent.
    prepareGeometryChange();
    oldArea = boundingRect();
    top = bottom = left = right = 0;
    clearLineItems();
    for (NBarSlot *slot : qAsConst(attachedSlots)) {
        if (slotList.contains(slot))
            continue;
        detachFrom(slot);
        disconnectBoth(this, slot);
    }
    attachedSlots = slotList;
    QMultiMap<int, NBarSlot *> byLine;
    for (NBarSlot *slot : qAsConst(attachedSlots)) {
        attachTo(slot);
        connect(slot, &NBarSlot::parentChanged, this, &NSpanner::updateSlotList, Qt::UniqueConnection);
        connect(slot, &QObject::destroyed, this, &NSpanner::removeSignalled, Qt::UniqueConnection);
        byLine.insert(lineIndexOf(slot), slot);
    }
    return byLine;
}

void NSpanner::endRebuild()
{
    postClearEvent();
    prepareGeometryChange();
    postUpdateEvent();
}

void NSpanner::detachAll()
{
    disconnectLines();
    for (NBarSlot *slot : qAsConst(attachedSlots)) {
        disconnectBoth(this, slot);
        detachFrom(slot);
    }
    attachedSlots.clear();
}

int NSpanner::staffIndex() const
{
    NBar *bar = attachedSlots.isEmpty() ? nullptr : attachedSlots.first()->bar();
    NLineSlot *column = bar ? bar->lineSlot() : nullptr;
    return column ? column->bars.indexOf(bar) : -1;
}

NBar *NSpanner::barAt(const NLineSlot *column, int staff) const
{
    return column && staff >= 0 && staff < column->bars.size() ? column->bars.at(staff) : nullptr;
}

QList<NBarSlot *> NSpanner::slotsOfLine(const QMultiMap<int, NBarSlot *> &byLine, int lineIndex) const
{
    // values() gives the last filed first; the run's order breaks ties of x.
    QList<NBarSlot *> chords = byLine.values(lineIndex);
    std::reverse(chords.begin(), chords.end());
    std::stable_sort(chords.begin(), chords.end(), [this](NBarSlot *a, NBarSlot *b) {
        return mapped(a->parentItem(), a->pos()).x() < mapped(b->parentItem(), b->pos()).x();
    });
    return chords;
}

QPointF NSpanner::mapped(const QGraphicsItem *item, const QPointF &point) const
{
    return item ? mapFromItem(item, point) : mapFromScene(point);
}

void NSpanner::growBounds(const QRectF &rect)
{
    left = qMin(left, float(rect.left()));
    right = qMax(right, float(rect.right()));
    top = qMin(top, float(rect.top()));
    bottom = qMax(bottom, float(rect.bottom()));
}

void NSpanner::anchorAt(const QGraphicsItem *item, const QPointF &point)
{
    QGraphicsItem *parent = parentItem();
    setPos(parent ? item->mapToItem(parent, point) : item->mapToScene(point));
}

// ---- mouse ------------------------------------------------------------------

bool NSpanner::hits(const QPointF &scenePos) const
{
    for (QGraphicsItem *item : hitItems())
        if (item->boundingRect().contains(item->mapFromScene(scenePos)))
            return true;
    return false;
}

void NSpanner::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    const int category = paper ? paper->toolCategory : 0;
    const bool tool = (category == CategoryEraser && erasedBy(paper->toolEraser)) || category == CategoryFlip;
    if (event->button() == Qt::LeftButton && !attachedSlots.isEmpty() && tool && hits(event->scenePos()))
        event->accept();
    else
        event->ignore();
}

void NSpanner::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    const int category = paper ? paper->toolCategory : 0;
    if (category == CategoryEraser)
        paper->undoStack.push(eraseCommand());
    else if (category == CategoryFlip)
        paper->undoStack.push(flipCommand());
    else {
        event->ignore();
        return;
    }
    event->accept();
}

void NSpanner::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    if (paper && paper->toolCategory == CategoryFlip && !attachedSlots.isEmpty() && hits(event->scenePos())) {
        event->accept();
        hover = 1;
        update();
        return;
    }
    event->ignore();
}

void NSpanner::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    if (!hover) {
        event->ignore();
        return;
    }
    event->accept();
    hover = 0;
    update();
}

// ---- shared geometry ----------------------------------------------------------

void clampSlurAngle(QPointF &start, QPointF &end, bool below)
{
    float angle = float(QLineF(start, end).angle());
    if (angle > 90)
        angle -= 360;
    if (std::fabs(angle) <= 25)
        return;
    const qreal rise = (end.x() - start.x()) * std::tan(qDegreesToRadians(25.0));
    if (below) {
        if (start.y() < end.y())
            start.setY(end.y() - rise);
        else
            end.setY(start.y() - rise);
    } else {
        if (start.y() > end.y())
            start.setY(end.y() + rise);
        else
            end.setY(start.y() + rise);
    }
}

} // namespace NObjects
