/*
 * Takes a snapshot of a spanner's chords and drawn items in page coordinates, then compares two
 * snapshots and words the first mismatch. The constructor does all the reading: it turns chords
 * into places, looks up the line of each visible child, maps the geometry to the scene and sorts
 * the result. The comparison then works on the stored values alone, pairing items by index, so it
 * relies on that sort and needs neither spanner any more.
 */
#include "common/spannerpicture.h"

#include <QGraphicsPathItem>
#include <QHash>
#include <QStringList>
#include <algorithm>

#include "common/pagegeometry.h"
#include "score/items/nbarslot.h"
#include "score/items/ndynamic.h"
#include "score/items/nslur.h"
#include "score/items/nspanner.h"
#include "score/items/ntuplet.h"
#include "score/items/slurcurve.h"
#include "score/npaper.h"

using namespace NObjects;
using PageGeometry::near;
using PageGeometry::text;

namespace {

// Turns the map from line to item around, so that the constructor can ask for the line of a child
// it meets in childItems(). Keys are addresses, used for lookup only.
template <typename Item> QHash<const QGraphicsItem *, int> filedUnder(const QMap<int, Item *> &items)
{
    QHash<const QGraphicsItem *, int> lines;
    for (auto it = items.cbegin(); it != items.cend(); ++it)
        lines.insert(it.value(), it.key());
    return lines;
}

// Each kind keeps its own lineItems, hence the casts. Another kind gives an empty hash, which
// files its children under -1.
QHash<const QGraphicsItem *, int> filedUnder(const NSpanner *spanner)
{
    if (auto *slur = qobject_cast<const NSlur *>(spanner))
        return filedUnder(slur->lineItems);
    if (auto *tuplet = qobject_cast<const NTuplet *>(spanner))
        return filedUnder(tuplet->lineItems);
    if (auto *dynamic = qobject_cast<const NDynamic *>(spanner))
        return filedUnder(dynamic->lineItems);
    return {};
}

// Places stand in for the chord pointers, which would differ between two scores even where the
// chords correspond. The order of the list is kept and counts in the comparison.
QList<ScorePlaces::Place> placesOf(const NPaper *paper, const QList<NBarSlot *> &chords)
{
    QList<ScorePlaces::Place> places;
    for (const NBarSlot *chord : chords)
        places.append(ScorePlaces::placeOf(paper, chord));
    return places;
}

} // namespace

SpannerPicture::SpannerPicture(const NPaper *paper, const NSpanner *spanner)
{
    run = placesOf(paper, spanner->slotList);
    attached = placesOf(paper, spanner->attachedSlots);
    bounds = spanner->sceneBoundingRect();
    const QHash<const QGraphicsItem *, int> lines = filedUnder(spanner);
    for (const QGraphicsItem *child : spanner->childItems()) {
        if (!child->isVisible())
            continue;
        Drawn item;
        item.line = lines.value(child, -1);
        item.rect = child->sceneBoundingRect();
        // Items that are not plain path items keep an empty path and are compared by their
        // rectangles and children.
        if (auto *path = qgraphicsitem_cast<const QGraphicsPathItem *>(child))
            item.path = child->sceneTransform().map(path->path());
        for (const QGraphicsItem *grandchild : child->childItems())
            if (grandchild->isVisible())
                item.children.append(grandchild->sceneBoundingRect());
        // A child's sceneBoundingRect() leaves out its own children, so their rectangles are
        // united separately. This goes one level deep.
        drawnBounds |= item.rect;
        for (const QRectF &rect : qAsConst(item.children))
            drawnBounds |= rect;
        drawn.append(item);
    }
    std::sort(drawn.begin(), drawn.end(), [](const Drawn &a, const Drawn &b) {
        return a.line != b.line ? a.line < b.line : a.rect.top() < b.rect.top();
    });
}

QString SpannerPicture::kindOf(const NSpanner *spanner)
{
    if (qobject_cast<const NSlur *>(spanner))
        return QStringLiteral("slur");
    if (qobject_cast<const NTuplet *>(spanner))
        return QStringLiteral("tuplet");
    return QStringLiteral("dynamic");
}

QString SpannerPicture::filing(const QList<Drawn> &drawn)
{
    QStringList lines;
    for (const Drawn &item : drawn)
        lines.append(QString::number(item.line));
    return lines.join(QLatin1Char(' '));
}

// Goes from coarse to fine: chords, then the number and lines of the items, then their geometry,
// and the bounds last, so that the message names the most basic difference.
QString SpannerPicture::firstDifference(const SpannerPicture &o, const QString &other) const
{
    // The places themselves are compared, so runs of equal length still differ when one chord
    // does.
    if (run != o.run)
        return QStringLiteral("spans %1 chords where %2 spans %3")
            .arg(run.size())
            .arg(other)
            .arg(o.run.size());
    if (attached != o.attached)
        return QStringLiteral("holds %1 chords where %2 holds %3")
            .arg(attached.size())
            .arg(other)
            .arg(o.attached.size());
    // Past this check both lists have the same length and lines, which lets the loop below use one
    // index for both.
    if (drawn.size() != o.drawn.size() || filing(drawn) != filing(o.drawn))
        return QStringLiteral("has visible children filed under lines [%1] where %2 has [%3]")
            .arg(filing(drawn), other, filing(o.drawn));
    for (int i = 0; i < drawn.size(); ++i) {
        const Drawn &a = drawn.at(i);
        const Drawn &b = o.drawn.at(i);
        if (!near(a.rect, b.rect))
            return QStringLiteral("draws line %1 at %2 where %3 draws it at %4")
                .arg(a.line)
                .arg(text(a.rect), other, text(b.rect));
        if (!near(a.path, b.path))
            return QStringLiteral("draws another path on line %1: %2")
                .arg(a.line)
                .arg(PageGeometry::firstParting(a.path, b.path, other));
        // Must come before the loop over the children, which reads both lists up to this count.
        if (a.children.size() != b.children.size())
            return QStringLiteral("has %1 visible items in its item of line %2 where %3 has %4")
                .arg(a.children.size())
                .arg(a.line)
                .arg(other)
                .arg(b.children.size());
        for (int k = 0; k < a.children.size(); ++k)
            if (!near(a.children.at(k), b.children.at(k)))
                return QStringLiteral("draws an item of line %1 at %2 where %3 draws it at %4")
                    .arg(a.line)
                    .arg(text(a.children.at(k)), other, text(b.children.at(k)));
    }
    // Tests each picture against itself, so bounds that are wrong in the same way on both sides
    // are still reported. A spanner that draws nothing is passed over.
    for (const SpannerPicture *picture : {this, &o})
        if (!picture->drawn.isEmpty() && !near(picture->bounds, picture->drawnBounds))
            return QStringLiteral("%1 the bounds %2 where its items draw over %3")
                .arg(picture == this ? QStringLiteral("has") : other + QStringLiteral(" has"),
                     text(picture->bounds), text(picture->drawnBounds));
    if (!drawn.isEmpty() && !near(bounds, o.bounds))
        return QStringLiteral("has the bounds %1 where %2 has %3").arg(text(bounds), other, text(o.bounds));
    return QString();
}
