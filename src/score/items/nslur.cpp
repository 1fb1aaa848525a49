#include "score/items/nslur.h"

#include <QBrush>
#include <QLineF>
#include <QPainterPath>
#include <QPen>
#include <QTransform>
#include <QVarLengthArray>
#include <QVector>
#include <algorithm>
#include <cmath>
#include <utility>

#include "score/commands/ncmderaseslur.h"
#include "score/commands/ncmdflipslur.h"
#include "score/items/itemmapping.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/items/slurcurve.h"
#include "score/items/trialoutline.h"
#include "score/npaper.h"

namespace NObjects {

namespace {

// The collision pass steps the curve outward one unit at a time and the
// shrinking pass shortens the arms one unit at a time; both stop here even
// when the geometry never settles (a chord far off the staff, or values
// that are not numbers).
constexpr int slurMaxSteps = 2000;
constexpr float collisionThickness = 1.75f;
// How far aside of a chord to look for what may move over it while the
// arms shorten: far, so that a chord the curve stands clear of is measured
// again only after many steps, or else near, for one the curve nears.
constexpr qreal farAside = 12;
constexpr qreal nearAside = 4;

// Skips a slot lying at, or beyond, one of the ends along the chord.
bool atOrBeyondEnd(float t)
{
    return t < -0.001f || std::fabs(t) < 0.001f || t > 1.001f || std::fabs(t - 1.0f) < 0.001f;
}

QPointF polar(const QPointF &origin, qreal angle, qreal length)
{
    QLineF line = QLineF::fromPolar(length, angle);
    return origin + line.p2();
}

// How far the curve may move before it must be measured over a chord
// again, as its arms last stood.
struct Measured
{
    qreal arm1 = 0;
    qreal arm2 = 0;
    qreal clear = -1;
};

// The chords' rects a slur's curve must not reach into while its arms
// shorten, each kept with how far the curve may move before it must be
// measured there again: shortening an arm by one moves no point of the
// curve by more than 4/9 of a unit, so most chords are measured once.
class ShrinkingClearance
{
public:
    // `below`: the curve stands below the rects. `measured` is working
    // room, one for each rect.
    ShrinkingClearance(const QVector<QRectF> &rects, QVector<Measured> &measured, bool below)
        : rects(rects), measured(measured), below(below)
    {
        measured.fill(Measured(), rects.size());
    }

    // The room around a rect as an outline with these arms left it.
    void leftRoom(int i, qreal arm1, qreal arm2, qreal clear) { measured[i] = {arm1, arm2, clear}; }

    bool reachedBy(TrialOutline &trial, qreal arm1, qreal arm2)
    {
        // Beyond the 4/9, room for rounding.
        constexpr qreal movedByUnit = 0.5;
        for (int i = 0; i < rects.size(); ++i) {
            Measured &at = measured[i];
            if (movedByUnit * (qAbs(arm1 - at.arm1) + qAbs(arm2 - at.arm2)) < at.clear)
                continue;
            // A rect the curve came near stays near it (an end's chord, which
            // the curve touches): it is measured without the band.
            qreal clear = 0;
            if (at.clear != 0) {
                clear = trial.band().clearance(rects.at(i), farAside);
                if (clear == 0)
                    clear = trial.band().clearance(rects.at(i), nearAside);
            }
            if (clear > 0) {
                at = {arm1, arm2, clear};
                continue;
            }
            at.clear = 0;
            if (trial.reachesInto(rects.at(i), below))
                return true;
        }
        return false;
    }

private:
    const QVector<QRectF> &rects;
    QVector<Measured> &measured;
    bool below;
};

// A chord's stem and head width, asked once for each chord.
struct Heads
{
    float stem;
    float width;
    float centre() const { return stem - width / 2; }
};

Heads headsOf(const NBarSlot *slot)
{
    return Heads{slot->stemX(), slot->headWidth()};
}

// A line's working arrays, one entry for each chord, kept from line to
// line: a score of many slurs builds thousands of lines, and allocating the
// arrays anew for each cost more than filling them.
struct LineWork
{
    QVector<ItemMapping> toSlur;
    QVector<Heads> heads;
    QVector<QPointF> outerPoints;
    QVector<QRectF> rects;
    QVector<qreal> rooms;
    QVector<float> along; // where the chord stands along the chord line
    QVector<Measured> measured;

    void reset(int chords)
    {
        // Clearing keeps what each array holds room for.
        toSlur.clear();
        toSlur.reserve(chords);
        heads.clear();
        heads.reserve(chords);
        outerPoints.clear();
        outerPoints.reserve(chords);
        rects.clear();
        rects.reserve(chords);
        rooms.fill(-1, chords);
        along.clear();
        along.reserve(chords);
    }
};

LineWork &lineWork()
{
    static LineWork work;
    return work;
}

// The collision pass asks the band about this many chords at once: the room
// it leaves around their joint rect is room around each of them, and only a
// run the curve comes near is measured in parts.
constexpr int collisionRun = 8;

// The least rect holding both of two normalized rects.
QRectF joinedRects(const QRectF &a, const QRectF &b)
{
    return QRectF(QPointF(qMin(a.left(), b.left()), qMin(a.top(), b.top())),
                  QPointF(qMax(a.right(), b.right()), qMax(a.bottom(), b.bottom())));
}

} // namespace

NSlur::NSlur(NPaper *paper, QGraphicsItem *parent) : NSpanner(paper, parent, KindSlur)
{
    if (paper)
        connect(paper, &NPaper::linesRepositioned, this, &NSpanner::followLines);
}

NSlur::~NSlur()
{
    detachAll();
}

QGraphicsItem *NSlur::lineItem(int lineIndex) const
{
    return lineItems.value(lineIndex);
}

void NSlur::updateSlur(UpdateType type)
{
    requestRebuild(type);
}

void NSlur::updateSlur()
{
    requestRebuild(UpdateDeferred);
}

void NSlur::attachTo(NBarSlot *slot)
{
    slot->attachSlur(this, false);
}

void NSlur::detachFrom(NBarSlot *slot)
{
    slot->detachSlur(this);
}

void NSlur::clearLineItems()
{
    qDeleteAll(lineItems);
    lineItems.clear();
}

QList<QGraphicsItem *> NSlur::hitItems() const
{
    return itemsOf(lineItems);
}

bool NSlur::erasedBy(int eraserMode) const
{
    return eraserMode == EraseAny || eraserMode == EraseSlurs;
}

QUndoCommand *NSlur::eraseCommand()
{
    return new NCmdEraseSlur(paper, this, nullptr);
}

QUndoCommand *NSlur::flipCommand()
{
    return new NCmdFlipSlur(paper, this, isAbove() ? StemDown : StemUp);
}

QPointF NSlur::outerArm(const QPointF &end, const QPointF &control, float thickness)
{
    QLineF arm(end, control);
    arm.setLength(arm.length() + thickness);
    return arm.p2();
}

QPainterPath NSlur::outline(const QPointF &start, const QPointF &c1, const QPointF &c2, const QPointF &end,
                            float thickness)
{
    QPainterPath path(start);
    path.cubicTo(c1, c2, end);
    path.cubicTo(outerArm(end, c2, thickness), outerArm(start, c1, thickness), start);
    path.closeSubpath();
    return path;
}

float NSlur::liftForChords(QPointF &s, QPointF &e, const QVector<QPointF> &outerPoints, bool below,
                           float base)
{
    const float d = below ? 1.0f : -1.0f;
    float h = base;
    auto along = [&s, &e](const QPointF &p) { return float((p.x() - s.x()) / (e.x() - s.x())); };
    // Chords that stand out beyond the chord line lift the curve. They are
    // kept by how far they stand out, furthest first, one to a distance (the
    // last met): a map's order, in a small array.
    QVarLengthArray<std::pair<float, QPointF>, 32> protruding;
    const QLineF chord(s, e);
    const QLineF across = QLineF::fromPolar(100, chord.angle() + 90 * d);
    for (const QPointF &p : outerPoints) {
        const float t = along(p);
        if (atOrBeyondEnd(t))
            continue;
        const qreal yOnChord = s.y() + t * (e.y() - s.y());
        if (below ? p.y() < yOnChord : p.y() > yOnChord)
            continue;
        const QLineF perpendicular = across.translated(p);
        QPointF foot;
        if (perpendicular.intersects(chord, &foot) == QLineF::NoIntersection)
            continue;
        const float dist = float(QLineF(p, foot).length());
        h = qMax(h, dist + base);
        const std::pair<float, QPointF> entry(-(dist + base), p);
        auto at = std::lower_bound(protruding.begin(), protruding.end(), entry,
                                   [](const std::pair<float, QPointF> &a,
                                      const std::pair<float, QPointF> &b) { return a.first < b.first; });
        if (at != protruding.end() && !(entry.first < at->first))
            at->second = p;
        else
            protruding.insert(at, entry);
    }
    // A chord close to an end pushes that end outward instead.
    for (const auto &entry : qAsConst(protruding)) {
        const QPointF p = entry.second;
        const float a = float(p.x() - s.x());
        const float c = float(e.x() - p.x());
        if (below) {
            if (p.y() > s.y() && a / float(p.y() - s.y()) < 1.5f) {
                s.setY(p.y() - a * 0.6666667f);
                h = base;
            }
            if (p.y() > e.y() && c / float(p.y() - e.y()) < 1.5f) {
                e.setY(p.y() - c * 0.6666667f);
                h = base;
            }
        } else {
            if (s.y() > p.y() && a / float(s.y() - p.y()) < 1.5f) {
                s.setY(p.y() + a * 0.6666667f);
                h = base;
            }
            if (e.y() > p.y() && c / float(e.y() - p.y()) < 1.5f) {
                e.setY(p.y() + c * 0.6666667f);
                h = base;
            }
        }
        clampSlurAngle(s, e, below);
    }

    return h;
}

void NSlur::prepareBuild()
{
    // Above where any stem points down.
    autoAbove = stemsUp() < attachedSlots.size();
}

void NSlur::finishBuild()
{
    emit curvesChanged();
}

void NSlur::dropLineItems(int lineIndex)
{
    delete lineItems.take(lineIndex);
}

void NSlur::buildLine(int lineIndex, const QList<NBarSlot *> &chords, LinePlace place)
{
    const bool firstLine = place.first;
    const bool lastLine = place.last;
    const bool oneLine = firstLine && lastLine;
    const int staff = staffIndex();
    const bool above = isAbove();
    const float d = above ? -1.0f : 1.0f;
    const bool below = !above;
    const float shortOffset = 2 * d;
    const float longOffset = 4 * d;
    const float step = 1 * d;
    NBarSlot *first = chords.first();
    NBarSlot *last = chords.last();
    NLine *line = paper->lines.at(lineIndex);
    auto outer = [above](const NBarSlot *slot) { return above ? slot->tupletTop : slot->tupletBottom; };
    QPointF s;
    if (firstLine) {
        QPointF anchor(headsOf(first).centre(), outer(first));
        if (above && first->isStemUp())
            anchor = QPointF(first->stemLine.x1() + 5.55, first->tupletTop);
        anchorAt(first, anchor);
    } else {
        NBar *bar = barAt(line->lineSlots.first(), staff);
        const qreal x =
            bar ? mapped(bar, QPointF(bar->leadingWidth(false) - bar->leadingWidth(true), 0)).x() : 0;
        s = QPointF(x, mapped(last, QPointF(0, outer(last))).y());
    }
    QPointF e = mapped(last, QPointF(headsOf(last).centre(), outer(last)));
    if (!lastLine) {
        NBar *bar = barAt(line->lineSlots.last(), staff);
        if (bar)
            e.setX(mapped(bar, QPointF(bar->width - bar->trailingWidth(false), 0)).x());
        e.setY(s.y());
    }

    // A slur between a grace note and its main note.
    auto oneRegular = [this]() {
        int regular = 0;
        for (NBarSlot *slot : qAsConst(attachedSlots))
            if (!slot->grace)
                ++regular;
        return regular == 1;
    };
    if (chords.size() >= 2 && oneLine && oneRegular()) {
        if (first->grace && !last->grace) {
            e.setX(mapRectFromItem(last, last->boundingRect()).left());
            e.setY(s.y() + longOffset);
        } else if (!first->grace && last->grace) {
            e.setX(mapped(last, QPointF(last->stemX(), 0)).x());
            s.setX(mapRectFromItem(first, first->boundingRect()).right());
            s.setY(e.y() + longOffset);
        }
    }

    if (attachedSlots.size() == 1 || float(s.x() - e.x()) > 0.001f ||
        std::fabs(float(e.x() - s.x())) < 0.001f)
        e.setX(s.x() + 1.5 * first->headWidth());

    const float offset = e.x() - s.x() < 80 ? shortOffset : longOffset;
    s.ry() += offset;
    e.ry() += offset;
    clampSlurAngle(s, e, below);

    const float base = e.x() - s.x() > 80 ? 20.0f : 3.0f;
    auto along = [&s, &e](const QPointF &p) { return float((p.x() - s.x()) / (e.x() - s.x())); };

    // Each chord's points in the slur's coordinates, by one transform a
    // chord through the page, whose transforms the items keep: working out
    // each chord's way to the slur would walk the item tree.
    const QTransform slurToPage = sceneTransform();
    LineWork &work = lineWork();
    work.reset(chords.size());
    QVector<ItemMapping> &toSlur = work.toSlur;
    QVector<Heads> &heads = work.heads;
    QVector<QPointF> &outerPoints = work.outerPoints;
    for (NBarSlot *slot : chords) {
        toSlur.append(ItemMapping(slot->sceneTransform(), slurToPage));
        heads.append(headsOf(slot));
        outerPoints.append(toSlur.last().map(QPointF(heads.last().centre(), outer(slot))));
    }
    const float h = liftForChords(s, e, outerPoints, below, base);
    const float arm = h * 1.3333334f;
    QPointF c1;
    QPointF c2;
    auto placeArms = [&]() {
        const qreal angle = QLineF(s, e).angle();
        c1 = polar(s, angle - 65 * d, arm);
        c2 = polar(e, angle - 115 * d, arm);
    };
    placeArms();

    // The rect of each chord the curve must clear: from its bar's staff to
    // beyond the chord. Where a chord stands along the chord line holds while
    // the curve moves: only its ends' heights change.
    QVector<QRectF> &rects = work.rects;
    QVector<float> &alongs = work.along;
    const NBar *barOfRect = nullptr;
    QRectF barRect;
    for (int k = 0; k < chords.size(); ++k) {
        const NBarSlot *slot = chords.at(k);
        const ItemMapping &toSlot = toSlur.at(k);
        const NBar *bar = slot->bar();
        if (bar != barOfRect || !bar) {
            barOfRect = bar;
            barRect =
                bar ? ItemMapping(bar->sceneTransform(), slurToPage).mapRect(bar->boundingRect()) : QRectF();
        }
        const Heads &head = heads.at(k);
        const qreal x1 = toSlot.map(QPointF(head.stem - head.width, 0)).x();
        const qreal x2 = toSlot.map(QPointF(head.stem, 0)).x();
        QRectF r;
        if (below)
            r = QRectF(QPointF(x1, barRect.top()),
                       QPointF(x2, toSlot.map(QPointF(0, slot->tupletBottom + offset)).y()));
        else
            r = QRectF(QPointF(x1, toSlot.map(QPointF(0, slot->tupletTop + offset)).y()),
                       QPointF(x2, barRect.bottom()));
        rects.append(r.normalized());
        alongs.append(along(toSlot.map(QPointF(head.centre(), 0))));
    }

    // Collision pass: the curve moves outward until it clears every chord.
    // The room the band leaves around a chord it stands clear of is kept
    // for the shrinking, for the chords after the last that moved it.
    QVector<qreal> &rooms = work.rooms;
    int lastMoved = 0;
    TrialOutline trial(s, c1, c2, e, collisionThickness);
    // Runs of chords in order, each settled at once where the band leaves
    // room around the run's joint rect, or else halved down to single chords.
    QVarLengthArray<std::pair<int, int>, 16> runs;
    for (int from = (chords.size() - 1) / collisionRun * collisionRun; from >= 0; from -= collisionRun)
        runs.append({from, qMin(chords.size(), from + collisionRun)});
    while (!runs.isEmpty()) {
        const auto [from, to] = runs.last();
        runs.removeLast();
        if (to - from > 1) {
            QRectF joint;
            bool any = false;
            for (int k = from; k < to; ++k)
                if (!atOrBeyondEnd(alongs.at(k))) {
                    joint = any ? joinedRects(joint, rects.at(k)) : rects.at(k);
                    any = true;
                }
            if (!any)
                continue;
            const qreal room = trial.band().clearance(joint, farAside);
            if (room > 0) {
                for (int k = from; k < to; ++k)
                    if (!atOrBeyondEnd(alongs.at(k)))
                        rooms[k] = room;
                continue;
            }
            const int middle = (from + to) / 2;
            runs.append({middle, to});
            runs.append({from, middle});
            continue;
        }
        const int k = from;
        const float t = alongs.at(k);
        if (atOrBeyondEnd(t))
            continue;
        const QRectF &r = rects.at(k);
        const qreal room = trial.band().clearance(r, farAside);
        if (room > 0) {
            rooms[k] = room;
            continue;
        }
        for (int i = 0; i < slurMaxSteps && trial.meets(r, below); ++i) {
            s.ry() += (1 - t) * step;
            e.ry() += t * step;
            clampSlurAngle(s, e, below);
            placeArms();
            trial = TrialOutline(s, c1, c2, e, collisionThickness);
            lastMoved = k;
        }
    }

    // Shrinking: each arm shortens while the curve stays clear of the chords.
    const float chordLength = float(QLineF(s, e).length());
    const float k = chordLength <= 50    ? 0.25f
                    : chordLength <= 140 ? 1.0f / 6.0f
                    : chordLength <= 450 ? 0.08823528917f
                                         : 0.04285714169f;
    const float shortest = k * chordLength;
    QLineF arm1(s, c1);
    QLineF arm2(e, c2);
    // Each arm's length as last set, measured once.
    qreal lengths[2] = {arm1.length(), arm2.length()};
    bool active1 = true;
    bool active2 = true;
    ShrinkingClearance clearance(rects, work.measured, below);
    for (int i = lastMoved; i < rects.size(); ++i)
        if (rooms.at(i) > 0)
            clearance.leftRoom(i, lengths[0], lengths[1], rooms.at(i));
    for (int pass = 0; pass < slurMaxSteps && (active1 || active2); ++pass) {
        for (int which = 0; which < 2; ++which) {
            QLineF &armLine = which == 0 ? arm1 : arm2;
            bool &active = which == 0 ? active1 : active2;
            if (!active)
                continue;
            const qreal length = lengths[which];
            if (!(length - 1 >= shortest)) {
                armLine.setLength(shortest);
                lengths[which] = armLine.length();
                active = false;
                continue;
            }
            armLine.setLength(length - 1);
            lengths[which] = armLine.length();
            TrialOutline shorter(s, arm1.p2(), arm2.p2(), e, collisionThickness);
            if (clearance.reachedBy(shorter, lengths[0], lengths[1])) {
                armLine.setLength(length);
                lengths[which] = armLine.length();
                active = false;
            }
        }
    }

    const float thickness = chordLength > 50 ? 1.75f : 1.1666666f;
    const QColor colour = paper->voiceColor(last->voice);
    auto *item = new SlurCurve(this);
    QPen pen(colour);
    pen.setWidthF(1.0);
    pen.setJoinStyle(Qt::RoundJoin);
    item->setPen(pen);
    item->setBrush(colour);
    item->setOutline(outline(s, arm1.p2(), arm2.p2(), e, thickness));
    lineItems.insert(lineIndex, item);
}

} // namespace NObjects
