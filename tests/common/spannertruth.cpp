#include "common/spannertruth.h"

#include <QGraphicsPathItem>
#include <QHash>
#include <QList>
#include <QPainterPath>
#include <QStringList>
#include <algorithm>

#include "score/items/nbarslot.h"
#include "score/items/ndynamic.h"
#include "score/items/nslur.h"
#include "score/items/nspanner.h"
#include "score/items/ntuplet.h"
#include "score/items/slurcurve.h"
#include "score/npaper.h"

using namespace NObjects;

namespace SpannerTruth {

namespace {

// Items moved with their lines pick up rounding; a fault is units away.
constexpr qreal tolerance = 0.01;

// One visible child of a spanner on the page.
struct Drawn
{
    int line = -1;
    QRectF rect;
    QPainterPath path;
    QList<QRectF> children;
};

struct Picture
{
    QList<NBarSlot *> run;
    QList<NBarSlot *> attached;
    QRectF bounds;
    QList<Drawn> drawn;
};

template <typename Item> QHash<const QGraphicsItem *, int> filedUnder(const QMap<int, Item *> &items)
{
    QHash<const QGraphicsItem *, int> lines;
    for (auto it = items.cbegin(); it != items.cend(); ++it)
        lines.insert(it.value(), it.key());
    return lines;
}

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

Picture pictureOf(const NSpanner *spanner)
{
    Picture picture;
    picture.run = spanner->slotList;
    picture.attached = spanner->attachedSlots;
    picture.bounds = spanner->sceneBoundingRect();
    const QHash<const QGraphicsItem *, int> lines = filedUnder(spanner);
    for (const QGraphicsItem *child : spanner->childItems()) {
        if (!child->isVisible())
            continue;
        Drawn drawn;
        drawn.line = lines.value(child, -1);
        drawn.rect = child->sceneBoundingRect();
        if (auto *path = qgraphicsitem_cast<const QGraphicsPathItem *>(child))
            drawn.path = child->sceneTransform().map(path->path());
        for (const QGraphicsItem *grandchild : child->childItems())
            if (grandchild->isVisible())
                drawn.children.append(grandchild->sceneBoundingRect());
        picture.drawn.append(drawn);
    }
    std::sort(picture.drawn.begin(), picture.drawn.end(), [](const Drawn &a, const Drawn &b) {
        return a.line != b.line ? a.line < b.line : a.rect.top() < b.rect.top();
    });
    return picture;
}

bool near(qreal a, qreal b)
{
    return qAbs(a - b) <= tolerance;
}

bool near(const QRectF &a, const QRectF &b)
{
    return near(a.left(), b.left()) && near(a.top(), b.top()) && near(a.right(), b.right()) &&
           near(a.bottom(), b.bottom());
}

bool near(const QPainterPath &a, const QPainterPath &b)
{
    if (a.elementCount() != b.elementCount())
        return false;
    for (int i = 0; i < a.elementCount(); ++i) {
        const QPainterPath::Element p = a.elementAt(i);
        const QPainterPath::Element q = b.elementAt(i);
        if (p.type != q.type || !near(p.x, q.x) || !near(p.y, q.y))
            return false;
    }
    return true;
}

QString text(const QRectF &rect)
{
    return QStringLiteral("(%1, %2, %3 x %4)")
        .arg(rect.x(), 0, 'f', 1)
        .arg(rect.y(), 0, 'f', 1)
        .arg(rect.width(), 0, 'f', 1)
        .arg(rect.height(), 0, 'f', 1);
}

QString filing(const QList<Drawn> &drawn)
{
    QStringList lines;
    for (const Drawn &item : drawn)
        lines.append(QString::number(item.line));
    return lines.join(QLatin1Char(' '));
}

// The first way the laid-out picture differs from the rebuilt one.
QString firstDifference(const Picture &laidOut, const Picture &rebuilt)
{
    if (laidOut.run != rebuilt.run)
        return QStringLiteral("spans %1 chords where a whole rebuild spans %2")
            .arg(laidOut.run.size())
            .arg(rebuilt.run.size());
    if (laidOut.attached != rebuilt.attached)
        return QStringLiteral("holds %1 chords where a whole rebuild holds %2")
            .arg(laidOut.attached.size())
            .arg(rebuilt.attached.size());
    if (laidOut.drawn.size() != rebuilt.drawn.size() || filing(laidOut.drawn) != filing(rebuilt.drawn))
        return QStringLiteral("has visible children filed under lines [%1] where a whole rebuild has [%2]")
            .arg(filing(laidOut.drawn), filing(rebuilt.drawn));
    for (int i = 0; i < laidOut.drawn.size(); ++i) {
        const Drawn &a = laidOut.drawn.at(i);
        const Drawn &b = rebuilt.drawn.at(i);
        if (!near(a.rect, b.rect))
            return QStringLiteral("draws line %1 at %2 where a whole rebuild draws it at %3")
                .arg(a.line)
                .arg(text(a.rect), text(b.rect));
        if (!near(a.path, b.path))
            return QStringLiteral("draws another path on line %1").arg(a.line);
        if (a.children.size() != b.children.size())
            return QStringLiteral("has %1 visible items in its item of line %2 where a whole rebuild has %3")
                .arg(a.children.size())
                .arg(a.line)
                .arg(b.children.size());
        for (int k = 0; k < a.children.size(); ++k)
            if (!near(a.children.at(k), b.children.at(k)))
                return QStringLiteral("draws an item of line %1 at %2 where a whole rebuild draws it at %3")
                    .arg(a.line)
                    .arg(text(a.children.at(k)), text(b.children.at(k)));
    }
    if (!laidOut.drawn.isEmpty() && !near(laidOut.bounds, rebuilt.bounds))
        return QStringLiteral("has the bounds %1 where a whole rebuild has %2")
            .arg(text(laidOut.bounds), text(rebuilt.bounds));
    return QString();
}

QString kindOf(const NSpanner *spanner)
{
    if (qobject_cast<const NSlur *>(spanner))
        return QStringLiteral("slur");
    if (qobject_cast<const NTuplet *>(spanner))
        return QStringLiteral("tuplet");
    return QStringLiteral("dynamic");
}

} // namespace

QString differencesFromWholeRebuilds(NPaper *paper)
{
    QStringList differences;
    const QList<QObject *> spanners = paper->spanners;
    for (int i = 0; i < spanners.size(); ++i) {
        auto *spanner = qobject_cast<NSpanner *>(spanners.at(i));
        if (!spanner)
            continue;
        const Picture laidOut = pictureOf(spanner);
        spanner->requestRebuild(UpdateImmediate);
        const QString difference = firstDifference(laidOut, pictureOf(spanner));
        if (!difference.isEmpty())
            differences.append(QStringLiteral("%1 %2 %3").arg(kindOf(spanner)).arg(i).arg(difference));
    }
    return differences.join(QLatin1Char('\n'));
}

} // namespace SpannerTruth
