/*
 * Draws a tuplet's bracket, broken around its number, once for each system line the tuplet
 * crosses. Changes only request a rebuild; the overridden build hooks then choose the side, lay
 * out each line and dispose of what is left over. Brackets given up during a rebuild wait in
 * spareMarks, where buildLine looks before making new ones. The maps of brackets, numbers and
 * outer edges share the line index as key and must change together.
 */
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

// Detaching happens here, while virtual calls still reach this class's overrides such as
// detachFrom; in the base destructor they no longer would.
NTuplet::~NTuplet()
{
    detachAll();
}

QGraphicsItem *NTuplet::lineItem(int lineIndex) const
{
    return lineItems.value(lineIndex);
}

// Three in the time of two shows "3", while seven in the time of eight shows "7:8".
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

// Setting the same ratio again neither rebuilds nor emits tupletChanged.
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
    // A copy of the keys is walked because spareLineMark removes entries from the map.
    const QList<int> lines = lineItems.keys();
    for (int lineIndex : lines)
        spareLineMark(lineIndex);
    numberItems.clear();
    outerEdges.clear();
}

// Only the bracket decides whether a mark is kept, since it is the number's parent. A line without
// one adds nothing.
void NTuplet::spareLineMark(int lineIndex)
{
    QGraphicsPathItem *bracket = lineItems.take(lineIndex);
    QGraphicsSimpleTextItem *number = numberItems.take(lineIndex);
    outerEdges.remove(lineIndex);
    if (bracket)
        spareMarks.insert(lineIndex, {bracket, number});
}

// An empty result, with a null bracket, tells buildLine to create new items.
NTuplet::LineMark NTuplet::takeSpareMark(int lineIndex)
{
    if (spareMarks.isEmpty())
        return {};
    auto spare = spareMarks.find(lineIndex);
    if (spare == spareMarks.end())
        spare = spareMarks.begin();
    const LineMark mark = *spare;
    spareMarks.erase(spare);
    return mark;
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

// One stem up out of two is exactly half and stays above; one out of three goes below. No chords
// at all also means above.
void NTuplet::prepareBuild()
{
    // Below where fewer than half of the stems point up.
    autoAbove = attachedSlots.isEmpty() || !(float(stemsUp()) / float(attachedSlots.size()) < 0.5f);
}

void NTuplet::finishBuild()
{
    // The marks no line took back: each number goes with its bracket.
    for (const LineMark &spare : qAsConst(spareMarks)) {
        // Deleting a bracket also deletes its child number, so only the bracket is handed over or
        // deleted.
        if (paper)
            paper->retireItem(spare.bracket);
        else
            delete spare.bracket;
    }
    spareMarks.clear();
    emit lineItemsChanged();
}

void NTuplet::dropLineItems(int lineIndex)
{
    spareLineMark(lineIndex);
}

// The outer edges are stored as plain points, not items, so they do not follow the bracket and
// need the same shift.
void NTuplet::moveLineItems(int lineIndex, const QPointF &delta)
{
    NSpanner::moveLineItems(lineIndex, delta);
    auto edge = outerEdges.find(lineIndex);
    if (edge != outerEdges.end()) {
        edge->first += delta;
        edge->second += delta;
    }
}

// Needs at least one chord and a paper. A line from s to e is fitted to the chords, limited in
// slope and pushed past the outermost chord; the hooks start on it and the bracket runs a further
// hookOffset out.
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
    // On the first line the chord's point goes to anchorAt and s stays (0, 0). A line the tuplet
    // enters or leaves midway takes its open end from the staff edge of its first or last bar.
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

    // Outermost means the smallest y above the staff and the greatest below; on a tie the earlier
    // chord stays.
    NBarSlot *outermost = first;
    for (NBarSlot *slot : chords) {
        if (above ? slot->withinTop < outermost->withinTop : slot->withinBottom > outermost->withinBottom)
            outermost = slot;
    }

    // An end at or left of the start, as with a single chord, moves 1.5 head widths right of it.
    // The slope calculations below divide by this distance and would otherwise divide by zero.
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
    // The shift is the height of p over the s to e line at p's x. With s (0, 0), e (40, 8) and p
    // (20, -6) it is -6 - 20 / 40 * 8 = -10, which brings the line through p; hookOffset then
    // lifts it 4 clear.
    const float shift =
        float(p.y() - s.y()) - float(p.x() - s.x()) / float(e.x() - s.x()) * float(e.y() - s.y());
    s.ry() += shift + hookOffset;
    e.ry() += shift + hookOffset;

    LineMark mark = takeSpareMark(lineIndex);
    if (!mark.bracket) {
        mark.bracket = new QGraphicsPathItem(this);
        QPen pen(Qt::black);
        pen.setWidthF(1.25);
        pen.setCapStyle(Qt::RoundCap);
        mark.bracket->setPen(pen);
        mark.bracket->setBrush(Qt::NoBrush);
        // As a child of the bracket, the number moves and is deleted with it.
        mark.number = new QGraphicsSimpleTextItem(mark.bracket);
        QFont font(SharedConstants::tupletFontFamily);
        font.setPointSizeF(14);
        font.setWeight(75);
        font.setItalic(true);
        mark.number->setFont(font);
    }
    QGraphicsPathItem *bracket = mark.bracket;
    QGraphicsSimpleTextItem *number = mark.number;
    // A mark taken back may have moved with its staff.
    bracket->setPos(0, 0);
    // Set before measuring, because a reused mark may still hold the text of an older ratio or
    // another line.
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

    // Gives the point at x on the bracket's sloping line, so both arms stay aligned across the
    // gap.
    auto onBracket = [&](qreal x) {
        return QPointF(x, s.y() + hookOffset + (x - s.x()) / (e.x() - s.x()) * (e.y() - s.y()));
    };
    const QRectF numberRect = mapRectFromItem(number, numberBox);
    const QPointF hookStart = s + QPointF(0, hookOffset);
    const QPointF hookEnd = e + QPointF(0, hookOffset);
    // The two arms stop 3 units short of the number on either side, leaving the gap it stands in.
    QPainterPath path(s);
    path.lineTo(hookStart);
    path.moveTo(e);
    path.lineTo(hookEnd);
    path.lineTo(onBracket(numberRect.right() + 3));
    path.moveTo(onBracket(numberRect.left() - 3));
    path.lineTo(hookStart);
    bracket->setPath(path);

    numberItems.insert(lineIndex, number);
    lineItems.insert(lineIndex, bracket);
}

} // namespace NObjects
