#include "common/spannerplacement.h"

#include <QGraphicsPathItem>
#include <QMap>
#include <QStringList>
#include <QtMath>
#include <algorithm>
#include <cmath>

#include "common/pagegeometry.h"
#include "common/pageink.h"
#include "common/spannertruth.h"
#include "score/items/nbarslot.h"
#include "score/items/nslur.h"
#include "score/items/ntuplet.h"
#include "score/items/slurcurve.h"
#include "score/npaper.h"

using namespace NObjects;
using PageGeometry::text;
using Reach = PageInk::Reach;

namespace SpannerPlacement {

namespace {

constexpr qreal none = PageInk::none;
// Where an end stands along the line may differ from the rule's point by
// the rounding of the places it was mapped through; a fault is units off.
constexpr qreal xSlack = 1.5;
// A head's glyph reaches a little beyond the extent its chord records, and
// a stem's end a unit short of it.
constexpr qreal inkSlack = 0.5;
constexpr qreal recordSlack = 1;
// A slur's ends start 2 or 4 beyond their chords' outer edge...
constexpr qreal slurOffset = 4;
// ...and move further only as far as the steep ends and the collision pass
// need to clear the chords between: where a run of chords stands out (a
// tuplet's bracket), the ends rise over it so that the curve's flat middle
// clears it, within three staff spaces of it.
constexpr qreal slurMargin = 24;
constexpr qreal slurFarthest = slurOffset + slurMargin + recordSlack;
// The curve's middle rises about 0.91 of its height over the line of its
// ends, the height being its base (20 on wide curves) beyond what stands
// out; the crescent's outer edge, its arms 1.75 longer, about 1.2 more.
constexpr qreal slurBaseRise = 0.91 * 20;
constexpr qreal slurOuterEdge = 1.75 + 1.2;
// The arms shorten no further than a share of the line between the ends,
// the smaller the longer the line, at 65 degrees to it.
qreal shortestArm(qreal chordLength)
{
    const qreal share = chordLength <= 50    ? 0.25
                        : chordLength <= 140 ? 1.0 / 6
                        : chordLength <= 450 ? 0.08823528917
                                             : 0.04285714169;
    return share * chordLength;
}
const qreal armSine = std::sin(qDegreesToRadians(65.0));
// A tuplet's hook tips stand 4 beyond the chord that stands out most; the
// extents it measures lie within 3 of the ink.
constexpr qreal hookGap = 4;
constexpr qreal hookSlack = 3;

QString side(bool above)
{
    return above ? QStringLiteral("above") : QStringLiteral("below");
}

// The faults of one spanner, each under its name and line.
class Faults
{
public:
    explicit Faults(const QString &name) : name(name) {}
    void add(int line, const QString &fault)
    {
        found.append(QStringLiteral("%1, line %2: %3").arg(name).arg(line).arg(fault));
    }
    // Whether the item is drawn on the side its stems give.
    bool onSide(int line, const QString &item, bool drawnAbove, bool above)
    {
        if (drawnAbove != above)
            add(line, QStringLiteral("%1 %2 its chords where its stems put it %3")
                          .arg(item, side(drawnAbove), side(above)));
        return drawnAbove == above;
    }
    // Whether an end stands along the line where the rules put it.
    void at(int line, const QString &end, qreal x, qreal wanted, const QString &by)
    {
        if (qAbs(x - wanted) > xSlack)
            add(line,
                QStringLiteral("%1 at x %2 where %3 puts it at %4").arg(end, text(x), by, text(wanted)));
    }
    QStringList found;

private:
    QString name;
};

// The spanner's chords on each line that holds some, ordered by x.
QMap<int, QList<NBarSlot *>> chordsByLine(const PageInk &page, const NSpanner *spanner)
{
    QMap<int, QList<NBarSlot *>> lines;
    for (NBarSlot *chord : spanner->slotList) {
        const int line = chord->lineIndex();
        if (line >= 0)
            lines[line].append(chord);
    }
    for (QList<NBarSlot *> &chords : lines)
        std::stable_sort(chords.begin(), chords.end(), [&page](const NBarSlot *a, const NBarSlot *b) {
            return page.centreOf(a) < page.centreOf(b);
        });
    return lines;
}

// A spanner's item of one line, with its chords there.
struct SpannerLine
{
    const PageInk &page;
    int line;
    const QList<NBarSlot *> &chords;
    bool first;
    bool last;
    Faults &faults;

    // The item's path on the page; false (with a fault) where it draws none.
    bool drawn(const QGraphicsPathItem *item, const QString &what, QPainterPath *path) const
    {
        if (!item || !item->isVisible()) {
            faults.add(line, QStringLiteral("no %1 over its %2 chords there").arg(what).arg(chords.size()));
            return false;
        }
        *path = page.map(item);
        return path->elementCount() >= 4;
    }
    QString by(bool start) const
    {
        if (start)
            return first ? page.chordName(chords.first()) : QStringLiteral("the staff's start");
        return last ? page.chordName(chords.last()) : QStringLiteral("the staff's end");
    }
    qreal startX(int staff, qreal atChord) const
    {
        return first ? atChord : page.runOnStart(page.paper->lines.at(line), staff);
    }
    qreal endX(int staff, qreal atChord) const
    {
        return last ? atChord : page.runOnEnd(page.paper->lines.at(line), staff);
    }
    // The outermost edge of what the line's chords clear.
    qreal outermost(bool above, Reach (PageInk::*clears)(const NBarSlot *) const) const
    {
        qreal found = above ? none : -none;
        for (const NBarSlot *chord : chords) {
            const qreal edge = (page.*clears)(chord).edge(above);
            found = above ? qMin(found, edge) : qMax(found, edge);
        }
        return found;
    }
};

// A slur with one regular chord and grace chords on one line ends by the
// grace chords' own rule.
bool graceSlur(const NSlur *slur)
{
    int regular = 0;
    for (const NBarSlot *chord : slur->attachedSlots)
        regular += chord->grace ? 0 : 1;
    return regular == 1 && slur->attachedSlots.size() >= 2;
}

// The checks of a slur's curve on one line.
class SlurLine
{
public:
    SlurLine(const NSlur *slur, const SpannerLine &at) : slur(slur), at(at), page(at.page), line(at.line) {}

    void check()
    {
        QPainterPath path;
        if (!at.drawn(slur->lineItems.value(line), QStringLiteral("curve"), &path))
            return;
        s = path.elementAt(0);
        c1 = path.elementAt(1);
        c2 = path.elementAt(2);
        e = path.elementAt(3);
        bool stemDown = false;
        for (const NBarSlot *chord : slur->attachedSlots)
            stemDown = stemDown || !chord->isStemUp();
        above = slur->staffPos == StemUp || (slur->staffPos == StemAuto && stemDown);
        const bool drawnAbove = (s.y() + 3 * c1.y() + 3 * c2.y() + e.y()) / 8 < (s.y() + e.y()) / 2;
        if (!at.faults.onSide(line, QStringLiteral("curves"), drawnAbove, above))
            return;
        special = graceSlur(slur) || slur->attachedSlots.size() == 1 || at.chords.size() == 1;
        outermost = at.outermost(above, &PageInk::slurInkOf);
        if (!special)
            endsAlongTheLine();
        endsAcrossTheLine();
        curveHeight(path.boundingRect());
        if (!special)
            clearOfTheChords(path);
    }

private:
    // Each end where its chord stands, or at the staff's end where the
    // slur runs on; right of the stem where it starts above a stem up.
    void endsAlongTheLine()
    {
        const NBarSlot *first = at.chords.first();
        const int staff = slur->staffIndex();
        const qreal startX = above && first->isStemUp()
                                 ? page.map(first, QPointF(first->stemLine.x1() + 5.55, 0)).x()
                                 : page.centreOf(first);
        at.faults.at(line, QStringLiteral("starts"), s.x(), at.startX(staff, startX), at.by(true));
        at.faults.at(line, QStringLiteral("ends"), e.x(), at.endX(staff, page.centreOf(at.chords.last())),
                     at.by(false));
    }

    qreal beyondOutermost(qreal y) const { return above ? outermost - y : y - outermost; }

    // Where the chords themselves say they reach, which the layout goes by:
    // named with a fault, it tells a chord that records a stale extent.
    QString recordedOutermost() const
    {
        const NBarSlot *found = nullptr;
        qreal y = 0;
        for (const NBarSlot *chord : at.chords) {
            const qreal edge =
                page.map(chord, QPointF(0, above ? chord->tupletTop : chord->tupletBottom)).y();
            if (!found || (above ? edge < y : edge > y)) {
                found = chord;
                y = edge;
            }
        }
        return QStringLiteral("the line's chords record their outermost edge at y %1 (%2) and reach y %3")
            .arg(text(y), page.chordName(found), text(outermost));
    }

    // Each end by the chord it stands by, within what the line's chords ask
    // for. The start stands by the first chord on the first line, by the
    // line's last chord on the others; the end by the last chord on the last
    // line, level with the start before that.
    void endsAcrossTheLine()
    {
        const NBarSlot *startChord = at.first ? at.chords.first() : at.chords.last();
        const struct
        {
            const char *name;
            QPointF point;
            const NBarSlot *chord;
        } ends[] = {{"start", s, startChord}, {"end", e, at.last ? at.chords.last() : startChord}};
        for (const auto &end : ends) {
            const Reach ink = page.slurInkOf(end.chord);
            const qreal beyond = ink.beyond(end.point.y(), above);
            const QString where = QStringLiteral("%1 (at y %2; %3)")
                                      .arg(page.chordName(end.chord), text(end.point.y()),
                                           page.recordedEdges(end.chord, above, ink));
            if (!special && beyond < -inkSlack)
                at.faults.add(line, QStringLiteral("its %1 stands %2 units inside %3")
                                        .arg(QLatin1String(end.name), text(-beyond), where));
            if (beyondOutermost(end.point.y()) > slurFarthest)
                at.faults.add(line,
                              QStringLiteral("its %1 stands %2 units beyond %3, %4 units beyond the line's "
                                             "outermost chord, where the rules allow %5; %6")
                                  .arg(QLatin1String(end.name), text(beyond), where,
                                       text(beyondOutermost(end.point.y())), text(slurFarthest),
                                       recordedOutermost()));
        }
    }

    // A chord beside an end (the first, whose slur starts right of its
    // stem) is measured against that end.
    qreal alongTheCurve(const NBarSlot *chord) const
    {
        return qBound(qMin(s.x(), e.x()), page.centreOf(chord), qMax(s.x(), e.x()));
    }

    // How far the curve of these ends rises over their line at x with its
    // arms at their shortest.
    qreal shortestRiseAt(qreal x) const
    {
        const qreal arm = shortestArm(QLineF(s, e).length());
        auto shortened = [arm](const QPointF &end, const QPointF &control) {
            const QLineF line(end, control);
            return line.length() > 0 ? end + (control - end) * (arm / line.length()) : end;
        };
        return qAbs(PageGeometry::yOnCubic(s, shortened(s, c1), shortened(e, c2), e, x) -
                    PageGeometry::yOnLine(s, e, x));
    }

    // No higher than its base height beyond what stands out most, or than
    // its shortest arms lift it; and near a chord: the collision pass stops
    // where the curve meets a chord, and the arms stop shortening where they
    // would, or else they are at their shortest and the ends stand by their
    // chords, so that the chord that stands out most is no further from the
    // curve than the ends may stand beyond it and the shortest arms lift the
    // curve over it (a long slur's segment on a middle line runs level with
    // its ends and rises over its chords by its length).
    void curveHeight(const QRectF &bounds)
    {
        const qreal peak = beyondOutermost(above ? bounds.top() : bounds.bottom());
        const qreal shortestPeak = 0.75 * armSine * shortestArm(QLineF(s, e).length());
        const qreal highest = slurFarthest + qMax(slurBaseRise, shortestPeak) + slurOuterEdge;
        if (peak > highest)
            at.faults.add(line, QStringLiteral("its curve rises %1 units beyond the line's outermost chord, "
                                               "where the rules allow %2 (curve %3); %4")
                                    .arg(text(peak), text(highest), text(bounds), recordedOutermost()));
        qreal nearest = none;
        const NBarSlot *nearestChord = nullptr;
        const NBarSlot *outermostChord = nullptr;
        for (const NBarSlot *chord : at.chords) {
            const Reach ink = page.slurInkOf(chord);
            const qreal gap = ink.beyond(PageGeometry::yOnCubic(s, c1, c2, e, alongTheCurve(chord)), above);
            if (gap < nearest) {
                nearest = gap;
                nearestChord = chord;
            }
            if (!outermostChord && ink.edge(above) == outermost)
                outermostChord = chord;
        }
        if (!nearestChord || !outermostChord)
            return;
        const qreal touch = slurFarthest + shortestRiseAt(alongTheCurve(outermostChord)) + recordSlack;
        if (nearest > touch)
            at.faults.add(line,
                          QStringLiteral("its curve stands %1 units clear of its nearest chord, %2, where "
                                         "the rules bring it within %3 of %4; %5")
                              .arg(text(nearest), page.chordName(nearestChord), text(touch),
                                   page.chordName(outermostChord), recordedOutermost()));
    }

    // Clear of the chords between its ends.
    void clearOfTheChords(const QPainterPath &path)
    {
        for (const NBarSlot *chord : at.chords) {
            const qreal t = (page.centreOf(chord) - s.x()) / (e.x() - s.x());
            if (t < 0.02 || t > 0.98)
                continue;
            const Reach ink = page.slurInkOf(chord);
            const qreal left = page.map(chord, QPointF(chord->stemX() - chord->headWidth(), 0)).x();
            const qreal right = page.map(chord, QPointF(chord->stemX(), 0)).x();
            const QRectF core = QRectF(QPointF(left, ink.top), QPointF(right, ink.bottom))
                                    .normalized()
                                    .adjusted(inkSlack, inkSlack, -inkSlack, -inkSlack);
            if (core.isValid() && path.intersects(core))
                at.faults.add(line, QStringLiteral("its curve runs through %1 (ink %2)")
                                        .arg(page.chordName(chord), text(core)));
        }
    }

    const NSlur *slur;
    const SpannerLine &at;
    const PageInk &page;
    int line;
    QPointF s, c1, c2, e;
    bool above = false;
    bool special = false;
    qreal outermost = none;
};

// A tuplet's bracket on one line: on the side most stems point to, its
// hooks at its end chords' stems or the staff's ends, the line of its hook
// tips four units beyond the chord that stands out most.
void checkTupletLine(const NTuplet *tuplet, const SpannerLine &at)
{
    const PageInk &page = at.page;
    QPainterPath path;
    if (!at.drawn(tuplet->lineItems.value(at.line), QStringLiteral("bracket"), &path))
        return;
    // The hook tips are the path's first point and its third.
    const QPointF s = path.elementAt(0);
    const QPointF e = path.elementAt(2);
    int up = 0;
    for (const NBarSlot *chord : tuplet->attachedSlots)
        up += chord->isStemUp() ? 1 : 0;
    const bool above =
        tuplet->staffPos == StemUp ||
        (tuplet->staffPos == StemAuto && float(up) / float(tuplet->attachedSlots.size()) >= 0.5f);
    if (!at.faults.onSide(at.line, QStringLiteral("has its bracket"), path.elementAt(1).y < s.y(), above))
        return;
    const int staff = tuplet->staffIndex();
    at.faults.at(at.line, QStringLiteral("its bracket starts"), s.x(),
                 at.startX(staff, page.stemSideOf(at.chords.first(), above)), at.by(true));
    if (tuplet->attachedSlots.size() > 1)
        at.faults.at(at.line, QStringLiteral("its bracket ends"), e.x(),
                     at.endX(staff, page.stemSideOf(at.chords.last(), above)), at.by(false));
    // Measured on the ink, the chord that stands out most is one of those
    // within the slack of the outermost.
    const qreal outermost = at.outermost(above, &PageInk::tupletInkOf);
    qreal nearest = none;
    const NBarSlot *nearestChord = nullptr;
    for (const NBarSlot *chord : at.chords) {
        const Reach ink = page.tupletInkOf(chord);
        if (qAbs(ink.edge(above) - outermost) > hookSlack)
            continue;
        const qreal gap = ink.beyond(PageGeometry::yOnLine(s, e, page.outerXOf(chord, above)), above);
        if (!nearestChord || qAbs(gap - hookGap) < qAbs(nearest - hookGap)) {
            nearest = gap;
            nearestChord = chord;
        }
    }
    if (nearestChord && qAbs(nearest - hookGap) > hookSlack)
        at.faults.add(at.line,
                      QStringLiteral("its hook tips stand %1 units beyond the chord that stands out most, "
                                     "%2 (%3), where the rules put them %4 beyond it (hooks at %5 and %6)")
                          .arg(text(nearest), page.chordName(nearestChord),
                               page.recordedEdges(nearestChord, above, page.tupletInkOf(nearestChord)),
                               text(hookGap), text(s), text(e)));
}

template <typename Kind, typename Check> void checkEvery(const PageInk &page, Check check, QStringList &found)
{
    for (int i = 0; i < page.paper->spanners.size(); ++i) {
        auto *spanner = qobject_cast<const Kind *>(page.paper->spanners.at(i));
        if (!spanner || spanner->slotList.isEmpty())
            continue;
        const QMap<int, QList<NBarSlot *>> lines = chordsByLine(page, spanner);
        Faults faults(SpannerTruth::named(page.paper, i, spanner));
        for (auto it = lines.cbegin(); it != lines.cend(); ++it)
            check(spanner, SpannerLine{page, it.key(), it.value(), it == lines.cbegin(),
                                       it.key() == lines.lastKey(), faults});
        found += faults.found;
    }
}

} // namespace

QString faults(const NPaper *paper)
{
    const PageInk page(paper);
    QStringList found;
    checkEvery<NSlur>(
        page, [](const NSlur *slur, const SpannerLine &at) { SlurLine(slur, at).check(); }, found);
    checkEvery<NTuplet>(page, checkTupletLine, found);
    return found.join(QLatin1Char('\n'));
}

} // namespace SpannerPlacement
