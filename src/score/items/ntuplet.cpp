#include "score/items/ntuplet.h"

#include <QFont>
#include <QGraphicsPathItem>
#include <QGraphicsSimpleTextItem>
#include <QPainterPath>
#include <QPen>
#include <cmath>

#include "score/commands/ncmderasetuplet.h"
#include "score/commands/ncmdfliptuplet.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/npaper.h"
#include "score/sharedconstants.h"

namespace NObjects {

NTuplet::NTuplet(NPaper *paper, QGraphicsItem *parent) : NSpanner(paper, parent, KindTuplet)
{
    autoAbove = true;
    if (paper)
        connect(paper, &NPaper::linesRepositioned, this, &NSpanner::followLines);
}

NTuplet::~NTuplet()
{
    detachAll();
}

QGraphicsItem *NTuplet::lineItem(int lineIndex) const
{
    return lineItems.value(lineIndex);
}

QString NTuplet::numberText(int dividend, int divisor)
{
    if (divisor >= 2 && divisor <= 4)
        return QString::number(dividend);
    return QStringLiteral("%1:%2").arg(dividend).arg(divisor);
}

void NTuplet::updateTuplet(UpdateType type)
{
    requestRebuild(type);
}

void NTuplet::updateTuplet()
{
    requestRebuild(UpdateDeferred);
}

void NTuplet::setTupletType(int newDividend, int newDivisor)
{
    if (dividend == newDividend && divisor == newDivisor)
        return;
    dividend = newDividend;
    divisor = newDivisor;
    updateTuplet(UpdateDeferred);
    emit tupletChanged();
}

void NTuplet::attachTo(NBarSlot *slot)
{
    slot->attachTuplet(this, false);
}

void NTuplet::detachFrom(NBarSlot *slot)
{
    slot->detachTuplet(this);
}

void NTuplet::clearLineItems()
{
    // Each number is a child of its bracket and goes with it.
    qDeleteAll(lineItems);
    lineItems.clear();
    numberItems.clear();
    outerEdges.clear();
}

QList<QGraphicsItem *> NTuplet::hitItems() const
{
    return itemsOf(lineItems) + itemsOf(numberItems);
}

bool NTuplet::erasedBy(int eraserMode) const
{
    return eraserMode == EraseAny || eraserMode == EraseTuplets;
}

QUndoCommand *NTuplet::eraseCommand()
{
    return new NCmdEraseTuplet(paper, this, nullptr);
}

QUndoCommand *NTuplet::flipCommand()
{
    return new NCmdFlipTuplet(paper, this, isAbove() ? StemDown : StemUp);
}

void NTuplet::prepareBuild()
{
    // Below where fewer than half of the stems point up.
    autoAbove = attachedSlots.isEmpty() || !(float(stemsUp()) / float(attachedSlots.size()) < 0.5f);
}

void NTuplet::finishBuild()
{
    emit lineItemsChanged();
}

void NTuplet::dropLineItems(int lineIndex)
{
    // The number is a child of its bracket and goes with it.
    delete lineItems.take(lineIndex);
    numberItems.remove(lineIndex);
    outerEdges.remove(lineIndex);
}

void NTuplet::moveLineItems(int lineIndex, const QPointF &delta)
{
    NSpanner::moveLineItems(lineIndex, delta);
    auto edge = outerEdges.find(lineIndex);
    if (edge != outerEdges.end()) {
        edge->first += delta;
        edge->second += delta;
    }
}

void NTuplet::buildLine(int lineIndex, const QList<NBarSlot *> &chords, LinePlace place)
{
    const bool firstLine = place.first;
    const bool lastLine = place.last;
    const int staff = staffIndex();
    const bool above = isAbove();
    const float hookOffset = above ? -4.0f : 4.0f;
    const float d = above ? -1.0f : 1.0f;
    NBarSlot *first = chords.first();
    NBarSlot *last = chords.last();
    NLine *line = paper->lines.at(lineIndex);

    // The point on the stem side of a chord where the bracket's hook aims.
    auto stemSide = [above](const NBarSlot *slot) {
        const bool up = slot->isStemUp();
        if (above)
            return QPointF(up ? slot->stemX() : slot->stemX() - slot->headWidth() / 2, slot->withinTop);
        const float x = slot->stemX() - slot->headWidth() / 2 - (up ? 0 : slot->headWidth() / 2);
        return QPointF(x, slot->withinBottom);
    };
    auto staffEdge = [above](const NBar *bar) { return above ? bar->topLineY() : bar->bottomLineY(); };

    QPointF s;
    if (firstLine) {
        anchorAt(first, stemSide(first));
    } else if (NBar *bar = barAt(line->lineSlots.first(), staff)) {
        s = mapped(bar, QPointF(bar->leadingWidth(false) - bar->leadingWidth(true), staffEdge(bar)));
    }
    QPointF e;
    if (lastLine) {
        e = mapped(last, stemSide(last));
    } else if (NBar *bar = barAt(line->lineSlots.last(), staff)) {
        e = mapped(bar, QPointF(bar->width - bar->trailingWidth(false), staffEdge(bar)));
    }

    NBarSlot *outermost = first;
    for (NBarSlot *slot : chords) {
        if (above ? slot->withinTop < outermost->withinTop : slot->withinBottom > outermost->withinBottom)
            outermost = slot;
    }

    if (float(s.x() - e.x()) > 0.001f || std::fabs(float(e.x() - s.x())) < 0.001f)
        e.setX(s.x() + 1.5 * first->headWidth());
    clampSlurAngle(s, e, !above);

    // The bracket runs parallel to the chord, clear of the outermost chord.
    const bool outerUp = outermost->isStemUp();
    QPointF p;
    if (above)
        p = QPointF(outerUp ? outermost->stemX() : outermost->stemX() - outermost->headWidth() / 2,
                    outermost->withinTop);
    else
        p = QPointF(outerUp ? outermost->stemX() - outermost->headWidth() / 2 : outermost->stemX(),
                    outermost->withinBottom);
    p = mapped(outermost, p);
    const float shift =
        float(p.y() - s.y()) - float(p.x() - s.x()) / float(e.x() - s.x()) * float(e.y() - s.y());
    s.ry() += shift + hookOffset;
    e.ry() += shift + hookOffset;

    auto *bracket = new QGraphicsPathItem(this);
    auto *number = new QGraphicsSimpleTextItem(bracket);
    QFont font(SharedConstants::tupletFontFamily);
    font.setPointSizeF(14);
    font.setWeight(75);
    font.setItalic(true);
    number->setFont(font);
    number->setText(numberText(dividend, divisor));
    const QRectF numberBox = number->boundingRect();
    QPointF numberPos = (s + e) / 2 - QPointF(numberBox.width() / 2, numberBox.height() * 0.2);
    if (above)
        numberPos.ry() -= numberBox.height() / 2;
    number->setPos(numberPos);

    const qreal h = numberBox.height();
    outerStart = QPointF(s.x(), s.y() + h * d);
    outerEnd = QPointF(e.x(), e.y() + h * d);
    outerEdges.insert(lineIndex, qMakePair(outerStart, outerEnd));

    auto onBracket = [&](qreal x) {
        return QPointF(x, s.y() + hookOffset + (x - s.x()) / (e.x() - s.x()) * (e.y() - s.y()));
    };
    const QRectF numberRect = mapRectFromItem(number, numberBox);
    const QPointF hookStart = s + QPointF(0, hookOffset);
    const QPointF hookEnd = e + QPointF(0, hookOffset);
    QPainterPath path(s);
    path.lineTo(hookStart);
    path.moveTo(e);
    path.lineTo(hookEnd);
    path.lineTo(onBracket(numberRect.right() + 3));
    path.moveTo(onBracket(numberRect.left() - 3));
    path.lineTo(hookStart);
    bracket->setPath(path);
    QPen pen(Qt::black);
    pen.setWidthF(1.25);
    pen.setCapStyle(Qt::RoundCap);
    bracket->setPen(pen);
    bracket->setBrush(Qt::NoBrush);

    numberItems.insert(lineIndex, number);
    lineItems.insert(lineIndex, bracket);
    growBounds(mapRectFromItem(bracket, bracket->boundingRect()));
    growBounds(numberRect);
}

} // namespace NObjects
