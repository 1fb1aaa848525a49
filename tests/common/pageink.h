#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTransform>
#include <limits>

class QGraphicsItem;
class QGraphicsPathItem;

namespace NObjects {
class NPaper;
class NBar;
class NBarSlot;
class NLine;
} // namespace NObjects

// Where the chords of a page stand and how far their ink reaches, read from
// what they draw (note heads, stems, rest glyphs, marks, brackets) in the
// page's own units, for checks that hold a spanner to its chords.
class PageInk
{
public:
    static constexpr qreal none = std::numeric_limits<qreal>::infinity();

    // How far a chord's ink reaches up and down.
    struct Reach
    {
        qreal top = none;
        qreal bottom = -none;
        void take(qreal y);
        void take(const QRectF &rect);
        // Reaches out to y on one side only.
        void reach(qreal y, bool above);
        // The edge on one side: the top above, the bottom below.
        qreal edge(bool above) const { return above ? top : bottom; }
        // How far y stands beyond the edge, outward.
        qreal beyond(qreal y, bool above) const { return above ? top - y : y - bottom; }
    };

    explicit PageInk(const NObjects::NPaper *paper);

    QPointF map(const QGraphicsItem *item, const QPointF &point) const;
    QRectF map(const QGraphicsItem *item, const QRectF &rect) const;
    QPainterPath map(const QGraphicsPathItem *item) const;

    // Heads, stem, rest glyphs and the marks inside slurs and tuplets.
    Reach inkOf(const NObjects::NBarSlot *chord) const;
    // What a tuplet's bracket clears: the ink, and the staff with a space to
    // spare on the bracket's side.
    Reach tupletInkOf(const NObjects::NBarSlot *chord) const;
    // What a slur clears: the tuplet's ink with the brackets of the chord's
    // tuplets on its line, their numbers' height beyond the hooks.
    Reach slurInkOf(const NObjects::NBarSlot *chord) const;

    // The middle of the chord's head column.
    qreal centreOf(const NObjects::NBarSlot *chord) const;
    // The x a tuplet's hook aims at, on the stem side.
    qreal stemSideOf(const NObjects::NBarSlot *chord, bool above) const;
    // The x at which a tuplet's bracket clears a chord: the middle of its
    // head, or its stem where the stem points to the bracket.
    qreal outerXOf(const NObjects::NBarSlot *chord, bool above) const;
    // Where a spanner running on from the line before starts, and where one
    // running on to the next line ends: after the leading items of the
    // staff's first bar, before the trailing items of its last.
    qreal runOnStart(const NObjects::NLine *line, int staff) const;
    qreal runOnEnd(const NObjects::NLine *line, int staff) const;

    QString chordName(const NObjects::NBarSlot *chord) const;
    // The outer edges the chord itself records, which the layout places
    // slurs and tuplets by, beside what it clears: named in a fault, they
    // tell a chord measured wrong from a spanner placed wrong.
    QString recordedEdges(const NObjects::NBarSlot *chord, bool above, const Reach &ink) const;

    const NObjects::NPaper *paper;

private:
    QTransform toPaper;
};
