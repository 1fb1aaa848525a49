/*
 * Measures chords, brackets and line ends in the paper's coordinates, going from the item to the
 * scene and through toPaper to the page. The ink builds up in layers: inkOf takes what the chord
 * itself draws, tupletInkOf adds room beside the staff, and slurInkOf adds the brackets on the
 * chord's line. A Reach starts inside out, its top at plus and its bottom at minus infinity, so
 * the first value taken sets both edges. The y axis points down: higher on the page is a smaller
 * y.
 */
#include "common/pageink.h"

#include <QGraphicsPathItem>

#include "common/pagegeometry.h"
#include "common/scoreplaces.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/items/nnote.h"
#include "score/items/nsymbol.h"
#include "score/items/ntuplet.h"
#include "score/npaper.h"

using namespace NObjects;
using PageGeometry::text;

void PageInk::Reach::take(qreal y)
{
    top = qMin(top, y);
    bottom = qMax(bottom, y);
}

void PageInk::Reach::take(const QRectF &rect)
{
    take(rect.top());
    take(rect.bottom());
}

void PageInk::Reach::reach(qreal y, bool above)
{
    if (above)
        top = qMin(top, y);
    else
        bottom = qMax(bottom, y);
}

// The inverse is taken once, here: if the paper's scene transform changes later, the measures
// still use the old one.
PageInk::PageInk(const NPaper *paper) : paper(paper), toPaper(paper->sceneTransform().inverted()) {}

QPointF PageInk::map(const QGraphicsItem *item, const QPointF &point) const
{
    return toPaper.map(item->mapToScene(point));
}

QRectF PageInk::map(const QGraphicsItem *item, const QRectF &rect) const
{
    return toPaper.mapRect(item->mapRectToScene(rect));
}

QPainterPath PageInk::map(const QGraphicsPathItem *item) const
{
    return toPaper.map(item->sceneTransform().map(item->path()));
}

PageInk::Reach PageInk::inkOf(const NBarSlot *chord) const
{
    Reach ink;
    for (const NNote *note : chord->notes)
        if (note)
            ink.take(map(note, note->boundingRect()));
    // Both ends are taken, since the stem may run up or down from the heads.
    if (!chord->notes.isEmpty() && chord->slotValue > 1) {
        ink.take(map(chord, chord->stemLine.p1()).y());
        ink.take(map(chord, chord->stemLine.p2()).y());
    }
    for (const QGraphicsItem *rest : chord->restItems)
        if (rest->isVisible())
            ink.take(map(rest, rest->boundingRect()));
    for (int location : {LocationAboveInner, LocationBelowInner})
        for (const NSymbol *symbol : chord->articulations[location])
            ink.take(map(symbol, symbol->boundingRect()));
    // Nothing was taken, so the chord's own origin serves as both edges; otherwise they would stay
    // infinite.
    if (ink.top == none)
        ink.take(map(chord, QPointF(0, 0)).y());
    return ink;
}

PageInk::Reach PageInk::tupletInkOf(const NBarSlot *chord) const
{
    Reach ink = inkOf(chord);
    const NBar *bar = chord->bar();
    // The edge only moves outward: with the top line at 0, a tuplet above takes a top of 3 to -4
    // but leaves one of -20 as it is.
    for (const NTuplet *tuplet : chord->tuplets)
        if (bar && tuplet->startSlot)
            ink.reach(tuplet->isAbove() ? map(bar, QPointF(0, bar->topLineY() - 4)).y()
                                        : map(bar, QPointF(0, bar->bottomLineY() + 4)).y(),
                      tuplet->isAbove());
    return ink;
}

PageInk::Reach PageInk::slurInkOf(const NBarSlot *chord) const
{
    Reach ink = chord->tuplets.isEmpty() ? inkOf(chord) : tupletInkOf(chord);
    const int line = chord->lineIndex();
    for (const NTuplet *tuplet : chord->tuplets) {
        const QGraphicsPathItem *bracket = tuplet->lineItems.value(line);
        const QGraphicsSimpleTextItem *number = tuplet->numberItems.value(line);
        // A tuplet with no bracket or number on this line, or with a hidden bracket, adds nothing
        // here.
        if (!bracket || !number || !bracket->isVisible())
            continue;
        const QPainterPath path = map(bracket);
        if (path.elementCount() < 4)
            continue;
        // The hook tips are the path's first point and its third.
        const qreal height = number->boundingRect().height();
        const QPointF s = path.elementAt(0);
        const QPointF e = path.elementAt(2);
        // The second point is the corner over the first hook tip; a smaller y there means that the
        // bracket lies above the chord.
        const bool above = path.elementAt(1).y < s.y();
        const qreal y = PageGeometry::yOnLine(s, e, centreOf(chord));
        // With the line through the tips at y 50 at the chord's centre and a number 12 high, a
        // bracket above reaches to 38, one below to 62.
        ink.reach(y + (above ? -height : height), above);
    }
    return ink;
}

qreal PageInk::centreOf(const NBarSlot *chord) const
{
    return map(chord, QPointF(chord->stemX() - chord->headWidth() / 2, 0)).x();
}

qreal PageInk::stemSideOf(const NBarSlot *chord, bool above) const
{
    const bool up = chord->isStemUp();
    const float hw = chord->headWidth();
    // With stemX 10 and a head 8 wide, above gives 10 for a stem up and 6 for a stem down; below
    // gives 6 and 2.
    const float x =
        above ? (up ? chord->stemX() : chord->stemX() - hw / 2) : chord->stemX() - hw / 2 - (up ? 0 : hw / 2);
    return map(chord, QPointF(x, 0)).x();
}

qreal PageInk::outerXOf(const NBarSlot *chord, bool above) const
{
    const bool towards = chord->isStemUp() == above;
    return map(chord, QPointF(towards ? chord->stemX() : chord->stemX() - chord->headWidth() / 2, 0)).x();
}

qreal PageInk::runOnStart(const NLine *line, int staff) const
{
    // A line without slots, or one whose first slot has no bar for the staff, gives 0.
    const NBar *bar = line->lineSlots.isEmpty() ? nullptr : line->lineSlots.first()->bars.value(staff);
    return bar ? map(bar, QPointF(bar->leadingWidth(false) - bar->leadingWidth(true), 0)).x() : 0;
}

qreal PageInk::runOnEnd(const NLine *line, int staff) const
{
    const NBar *bar = line->lineSlots.isEmpty() ? nullptr : line->lineSlots.last()->bars.value(staff);
    return bar ? map(bar, QPointF(bar->width - bar->trailingWidth(false), 0)).x() : 0;
}

QString PageInk::chordName(const NBarSlot *chord) const
{
    return ScorePlaces::described(paper, ScorePlaces::placeOf(paper, chord));
}

QString PageInk::recordedEdges(const NBarSlot *chord, bool above, const Reach &ink) const
{
    // The chord keeps these edges in its own coordinates, so they are mapped to the page before
    // they stand beside the ink.
    const qreal within = map(chord, QPointF(0, above ? chord->withinTop : chord->withinBottom)).y();
    const qreal tuplet = map(chord, QPointF(0, above ? chord->tupletTop : chord->tupletBottom)).y();
    return QStringLiteral("what it clears reaches y %1, it records y %2 within and %3 with its tuplets%4")
        .arg(text(ink.edge(above)), text(within), text(tuplet),
             chord->notes.isEmpty() ? QStringLiteral(", a rest") : QString());
}
