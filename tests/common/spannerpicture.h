#pragma once

#include <QList>
#include <QPainterPath>
#include <QRectF>
#include <QString>

#include "common/scoreplaces.h"

namespace NObjects {
class NPaper;
class NSpanner;
} // namespace NObjects

// What a slur, tuplet or dynamic shows on the page: its chords (the run
// and those it is attached to, by their places in the score), its bounds
// on the page, and its visible children with the line index each is filed
// under (-1 for none), each with its rectangle and path on the page and the
// rectangles of its visible children. Two pictures compare whether they
// come from one score or from two. The bounds must be what the children
// draw: the scene's index, its hit tests and the repaints of the spanner's
// hover mark go by them.
class SpannerPicture
{
public:
    SpannerPicture(const NObjects::NPaper *paper, const NObjects::NSpanner *spanner);

    // "slur", "tuplet" or "dynamic".
    static QString kindOf(const NObjects::NSpanner *spanner);

    // The first way this picture differs from the other, which `other`
    // names ("a whole rebuild"); empty when they agree.
    QString firstDifference(const SpannerPicture &o, const QString &other) const;

    // Whether it draws anything.
    bool drawsAnything() const { return !drawn.isEmpty(); }

private:
    struct Drawn
    {
        int line = -1;
        QRectF rect;
        QPainterPath path;
        QList<QRectF> children;
    };
    static QString filing(const QList<Drawn> &drawn);

    QList<ScorePlaces::Place> run;
    QList<ScorePlaces::Place> attached;
    QRectF bounds;
    // What the visible children draw together.
    QRectF drawnBounds;
    QList<Drawn> drawn;
};
