// Where the beam lies and what it draws: direction, slope, stem ends,
// secondary beams and stubs.
#include "score/items/nbeam.h"

#include <QHash>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "score/drawingconstants.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/npaper.h"

namespace NObjects {

namespace {

constexpr float beamShapeThickness = 3.5f;
constexpr float beamShapePenWidth = 1.1f;
// One raise lengthens every short stem enough, so a beam settles after one;
// the cap only guards against rounding ping-pong.
constexpr int beamShapeMaxRaises = 64;

// Whether c lies on the line through a and b, up to rounding.
bool beamShapeOnLine(const QPointF &a, const QPointF &b, const QPointF &c)
{
    const QPointF ab = b - a, ac = c - a;
    const qreal cross = ab.x() * ac.y() - ab.y() * ac.x();
    return qAbs(cross) <= 1e-9 * (qAbs(ab.x()) + qAbs(ab.y())) * (qAbs(ac.x()) + qAbs(ac.y()));
}

// Where a run ends: its last piece's edge at the line and at the body.
struct BeamShapeEnd
{
    QPointF atLine;
    QPointF atBody;
    bool operator==(const BeamShapeEnd &o) const { return atLine == o.atLine && atBody == o.atBody; }
};

uint qHash(const BeamShapeEnd &end, uint seed = 0)
{
    const qreal coordinates[] = {end.atLine.x(), end.atLine.y(), end.atBody.x(), end.atBody.y()};
    return qHashBits(coordinates, sizeof(coordinates), seed);
}

// The shapes with each run of pieces that continue one another on one line
// (a secondary beam is built a piece between each two stems) drawn as one:
// the strokes between the pieces fall inside the beam, and each piece is a
// path more on a PDF or SVG page. A piece is its line's start, the start
// and end moved by the thickness, and the line's end; it continues the
// first run that ends where it starts, found by that end rather than by
// asking every run (a long beam of stubs has as many runs as members).
QVector<QPolygonF> beamShapeRuns(const QVector<QPolygonF> &shapes)
{
    QVector<QPolygonF> runs;
    QHash<BeamShapeEnd, QVector<int>> runsEndingAt;
    for (const QPolygonF &shape : shapes) {
        int joined = -1;
        if (shape.size() == 4) {
            auto found = runsEndingAt.find({shape.at(0), shape.at(1)});
            if (found != runsEndingAt.end()) {
                QVector<int> &candidates = *found;
                for (int k = 0; k < candidates.size() && joined < 0; ++k) {
                    const QPolygonF &run = runs.at(candidates.at(k));
                    if (beamShapeOnLine(run.at(0), run.at(3), shape.at(3)) &&
                        beamShapeOnLine(run.at(1), run.at(2), shape.at(2))) {
                        joined = candidates.at(k);
                        candidates.remove(k);
                    }
                }
                if (candidates.isEmpty())
                    runsEndingAt.erase(found);
            }
        }
        if (joined >= 0) {
            QPolygonF &run = runs[joined];
            run[2] = shape.at(2);
            run[3] = shape.at(3);
        } else {
            joined = runs.size();
            runs << shape;
        }
        const QPolygonF &run = runs.at(joined);
        if (run.size() != 4)
            continue;
        // Kept in the order of the runs, so that the first one still wins.
        QVector<int> &ending = runsEndingAt[{run.at(3), run.at(2)}];
        ending.insert(std::lower_bound(ending.begin(), ending.end(), joined), joined);
    }
    return runs;
}

struct BeamShapeMetrics
{
    float scale = 1.0f;
    float distance = 24.0f;    // from the outermost note, before raising
    float levelSpacing = 7.5f; // between the primary and secondary beams
};

// A grace chord makes the whole beam smaller.
BeamShapeMetrics beamShapeMetricsFor(const QList<NBarSlot *> &members)
{
    BeamShapeMetrics m;
    for (const NBarSlot *slot : members) {
        if (slot->grace) {
            m.scale = GraceScale;
            m.distance = 16.0f;
            m.levelSpacing = 5.0f;
            break;
        }
    }
    return m;
}

// How far the far end rises over the near one for d levels between the
// outer notes of the end chords; flattens out above 8 levels.
float beamShapeSlopeHeight(int d)
{
    if (d <= 2)
        return 4.0f * float(d);
    return 4.0f * std::log2(float(qMin(d, 9)));
}

// Shortest stem from the outermost note to the beam.
float beamShapeMinimumStem(const NBarSlot *slot, float scale)
{
    return (float(slot->tremoloCount) * 6.0f + 20.0f + (std::log2(float(slot->slotValue)) - 3.0f) * 8.5f) *
           scale;
}

// floor(log2(value)): 3 for an eighth, 4 for a sixteenth.
int beamShapeValueLevel(int value)
{
    int k = 0;
    while (value > 1) {
        value >>= 1;
        ++k;
    }
    return k;
}

// Stubs point into the beam at its ends; inside, the chord's own choice, or
// towards the longer neighbour.
bool beamShapeStubPointsRight(const QList<NBarSlot *> &members, int i)
{
    if (i == 0)
        return true;
    if (i == members.size() - 1)
        return false;
    const NBarSlot *slot = members.at(i);
    if (slot->beamDir != BeamAuto)
        return slot->beamDir == BeamRight;
    const NBarSlot *previous = members.at(i - 1);
    if (previous->slotValue > members.at(i + 1)->slotValue)
        return previous->beamDir == BeamLeft;
    return true;
}

qreal beamShapeLineYAt(const QLineF &line, qreal x)
{
    if (std::fabs(line.dx()) < 1e-9)
        return line.y1();
    return line.y1() + (x - line.x1()) * line.dy() / line.dx();
}

} // namespace

qreal NBeam::stemXInBeam(const NBarSlot *slot) const
{
    return mapFromItem(slot, slot->stemLine.p1()).x();
}

void NBeam::rebuild()
{
    sortSlots();
    postClearEvent();
    const BeamShapeMetrics metrics = beamShapeMetricsFor(slotList);
    clearShapes();

    const int n = slotList.size();
    if (n < 2) {
        if (n == 1) {
            NBarSlot *remaining = slotList.first();
            if (remaining->beamActive && remaining->beam == this)
                remaining->setBeamed(this, 0, false);
        }
        // Drawing nothing, it stands as a beam read with one chord does,
        // not where its last shape stood.
        prepareGeometryChange();
        setPos(0, 0);
        left = right = top = bottom = 0;
        width = height = 1;
        setZValue(-1);
        update();
        return;
    }

    NBarSlot *first = slotList.first();
    NBarSlot *last = slotList.last();
    const qreal firstX = mapFromItem(first, QPointF(first->stemX(), 0)).x();
    const qreal lastX = mapFromItem(last, QPointF(last->stemX(), 0)).x();
    // Members out of order or on one x: nothing to draw until they move.
    // Their direction needs no places, though.
    if (firstX - lastX > 0.001 || std::fabs(lastX - firstX) < 0.001) {
        directUnplacedMembers();
        return;
    }

    autoStemUp = votedStemUp();
    const bool up = isStemUp();
    const float away = up ? -1.0f : 1.0f; // from the heads towards the beam, in y
    first->setStemType(up ? StemUp : StemDown);
    last->setStemType(up ? StemUp : StemDown);

    int outermost = up ? first->maxLevel : first->minLevel;
    for (const NBarSlot *slot : qAsConst(slotList))
        outermost = up ? qMax(outermost, slot->maxLevel) : qMin(outermost, slot->minLevel);
    const int e1 = up ? first->maxLevel : first->minLevel;
    const int e2 = up ? last->maxLevel : last->minLevel;
    slopeMode = e2 < e1 ? 2 : (e1 < e2 ? 1 : 0);
    const float slope = beamShapeSlopeHeight(std::abs(e2 - e1));

    const NBar *firstBar = first->bar();
    const NBar *lastBar = last->bar();
    const float base1 = float((firstBar ? firstBar->topLevel : 0) - outermost) * 4.0f;
    const float base2 = float((lastBar ? lastBar->topLevel : 0) - outermost) * 4.0f;
    float offset = 0;
    for (int raise = 0;; ++raise) {
        const float h = away * (offset + metrics.distance);
        const float startY = base1 + h - (slopeMode == 2 ? slope : 0.0f);
        const float endY = base2 + h - (slopeMode == 1 ? slope : 0.0f);
        setPos(first->mapToItem(parentItem(), QPointF(first->stemLine.x2(), startY)));
        const QLineF primary(mapFromItem(first, QPointF(first->stemLine.x2(), startY)),
                             mapFromItem(last, QPointF(last->stemLine.x2(), endY)));
        lines.append(primary);
        const float shortfall = placeStemEnds(primary, up, metrics.scale);
        if (shortfall <= 0 || raise >= beamShapeMaxRaises)
            break;
        offset += shortfall;
        clearShapes();
    }

    // A copy: adding the secondary lines may move the vector's storage.
    const QLineF primary = lines.first();
    addSecondaryLines(primary, away, metrics.levelSpacing);
    buildShapes(beamShapeThickness * metrics.scale * away);
    setZValue(1);
    postUpdateEvent();
}

bool NBeam::votedStemUp() const
{
    int upVotes = 0;
    for (const NBarSlot *slot : qAsConst(slotList))
        if (slot->autoStemUp)
            ++upVotes;
    return float(upVotes) / float(slotList.size()) >= 0.5f;
}

// Members not placed yet take the direction they will have once placed, and
// rebuild with it: a line measures the columns it has not laid out (the
// next line's first one, or those it takes over) before it places them, and
// a chord that turned its stem after that measurement made the column a
// little narrower or wider, so that later passes moved columns between
// lines, each move shifting every line after it.
void NBeam::directUnplacedMembers()
{
    autoStemUp = votedStemUp();
    const StemType type = isStemUp() ? StemUp : StemDown;
    for (NBarSlot *slot : qAsConst(slotList)) {
        // Beamed, though not yet drawn: without their flags, the chords
        // are measured as wide as they will stand once the beam is placed.
        slot->setBeamed(this, slot->beamY, true);
        if (slot->stemType == type)
            continue;
        slot->setStemTypeAndRebuild(type);
    }
}

float NBeam::placeStemEnds(const QLineF &primary, bool up, float scale)
{
    // Raising the beam by a member's shortfall lengthens every stem by as
    // much, so the raise that a restart at each short stem would add up to
    // is found in one pass: each stem still short after the raises before
    // it raises the beam to its own shortfall.
    float raise = 0;
    for (NBarSlot *slot : qAsConst(slotList)) {
        slot->setStemType(up ? StemUp : StemDown);
        const qreal x = stemXInBeam(slot);
        const float y = float(slot->mapFromItem(this, QPointF(x, beamShapeLineYAt(primary, x))).y());
        slot->setBeamed(this, y, true);
        const NBar *bar = slot->bar();
        const int top = bar ? bar->topLevel : 0;
        const float need = beamShapeMinimumStem(slot, scale);
        const float have =
            up ? float(top - slot->maxLevel) * 4.0f - y : y - float(top - slot->minLevel) * 4.0f;
        if (need - have - raise > 0.001f)
            raise = need - have;
    }
    return raise;
}

// Full secondary lines join neighbours that share a level; stubs, one head
// wide, mark the levels a chord has beyond its neighbour on the stub side.
void NBeam::addSecondaryLines(const QLineF &primary, float away, float levelSpacing)
{
    auto addLine = [&](qreal fromX, qreal toX, int level) {
        const qreal shift = -away * float(level) * levelSpacing;
        lines.append(QLineF(fromX, beamShapeLineYAt(primary, fromX) + shift, toX,
                            beamShapeLineYAt(primary, toX) + shift));
    };
    const int n = slotList.size();
    for (int i = 0; i < n; ++i) {
        const NBarSlot *slot = slotList.at(i);
        const int k = beamShapeValueLevel(slot->slotValue);
        const int extra = k - 3;
        const qreal x = stemXInBeam(slot);
        if (i + 1 < n && !slot->breaksBeam) {
            const NBarSlot *next = slotList.at(i + 1);
            const int shared = qMin(k, beamShapeValueLevel(next->slotValue)) - 3;
            for (int j = 1; j <= shared; ++j)
                addLine(x, stemXInBeam(next), j);
        }
        const bool right = beamShapeStubPointsRight(slotList, i);
        const NBarSlot *neighbour = slotList.at(right ? i + 1 : i - 1);
        int beyond = k - beamShapeValueLevel(neighbour->slotValue);
        if (!right && neighbour->breaksBeam)
            beyond = extra;
        const qreal tip = right ? x + slot->headWidth() : x - slot->headWidth();
        // Levels up to the primary one are the primary beam itself.
        for (int j = qMax(1, extra - qMax(0, beyond) + 1); j <= extra; ++j)
            addLine(x, tip, j);
    }
}

// Each line gets a body of the beam's thickness on its heads' side.
void NBeam::buildShapes(float thickness)
{
    bool firstPoint = true;
    for (const QLineF &line : qAsConst(lines)) {
        const QPolygonF shape({line.p1(), QPointF(line.x1(), line.y1() - thickness),
                               QPointF(line.x2(), line.y2() - thickness), line.p2()});
        shapes.append(shape);
        for (const QPointF &p : shape) {
            if (firstPoint) {
                prepareGeometryChange();
                left = right = float(p.x());
                top = bottom = float(p.y());
                firstPoint = false;
                continue;
            }
            left = qMin(left, float(p.x()));
            right = qMax(right, float(p.x()));
            top = qMin(top, float(p.y()));
            bottom = qMax(bottom, float(p.y()));
        }
    }
    width = right - left;
    height = bottom - top;
}

QRectF NBeam::boundingRect() const
{
    return QRectF(QPointF(left - 0.55, top - 0.55), QPointF(right + 1.1, bottom + 1.1));
}

void NBeam::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (clearing)
        return;
    const bool printing = paper && paper->printing;
    const QColor colour = paper ? paper->voiceColor(voice) : QColor(0, 0, 0);
    painter->setBrush(colour);
    if (paper && paper->hairlinePens && !printing)
        painter->setPen(Qt::NoPen);
    else
        painter->setPen(QPen(colour, beamShapePenWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (const QPolygonF &shape : beamShapeRuns(shapes))
        painter->drawConvexPolygon(shape);
    if (hoverState != 0 && !printing) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(hoverState == 2 ? hoverAlertColour() : hoverColour());
        painter->drawRoundedRect(boundingRect(), 3, 3);
    }
}

} // namespace NObjects
