// Rebuilding a chord slot's drawing from its musical state, and painting
// what is not a child item (stem, ledger lines, dots, slash, strokes).
#include <QGraphicsRectItem>
#include <QPainter>
#include <QScopeGuard>
#include <QSet>
#include <QSvgRenderer>
#include <QVarLengthArray>
#include <cmath>

#include "score/drawingconstants.h"
#include "score/items/naccidentalcluster.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nnote.h"
#include "score/items/svgglyphs.h"
#include "score/npaper.h"
#include "score/qcolorgraphicssvgitem.h"

namespace NObjects {

namespace {

constexpr float slotHeadStartX = 3.5f;
constexpr float slotLedgerPen = 1.25f;
constexpr float slotDotDiameter = 3.0f;
constexpr float slotDotSpacing = 6.25f;
constexpr float slotFlagScale = 0.09f;
constexpr float slotQuarterRestScale = 0.17f;
constexpr float slotRestPieceScale = 0.18f;
// The least room between a rest moved for another voice and that voice's heads.
constexpr float slotRestHeadClearance = 4.0f;

int slotFlagCount(int value)
{
    int k = 0;
    for (qint64 v = 8; v <= value; v *= 2)
        ++k;
    return k;
}

int evenAtOrAbove(int e)
{
    return (e % 2 == 0) ? e : e + 1;
}

int evenAtOrBelow(int e)
{
    return (e % 2 == 0) ? e : e - 1;
}

// The glyph of a rest, and the boxes it is drawn in relative to the y of the
// rest's level: a whole or half rest block; the quarter-rest glyph; or one
// eighth-rest piece per flag of the value, each a line lower and 2.5 further
// left than the one above, the top one a line higher from the 32nd on.
QString restGlyphPath(int value)
{
    return value < 8 ? QStringLiteral(":/rests/svg/rest4.svg") : QStringLiteral(":/rests/svg/rest8.svg");
}

float restGlyphScale(int value)
{
    return value < 8 ? slotQuarterRestScale : slotRestPieceScale;
}

QList<QRectF> restGlyphBoxes(int value)
{
    if (value == 1 || value == 2)
        return {QRectF(2, value == 1 ? -4 : 0, 12, 4)};
    const QSizeF glyph =
        QSizeF(SvgGlyphs::renderer(restGlyphPath(value))->defaultSize()) * restGlyphScale(value);
    if (value < 8)
        return {QRectF(QPointF(2, 0), glyph)};
    const int m = int(std::floor(std::log2(double(value))));
    QList<QRectF> pieces;
    for (int i = 0; i <= m - 3; ++i)
        pieces << QRectF(QPointF(((m - 3) - i) * 2.5f + 2, (2 * i - (value > 31 ? 2 : 0)) * 4.0f + 1.5f),
                         glyph);
    return pieces;
}

bool slotItemsAreLastChildren(const QList<QGraphicsItem *> &children, const QList<QGraphicsItem *> &items)
{
    if (items.size() > children.size())
        return false;
    for (int i = children.size() - items.size(); i < children.size(); ++i)
        if (!items.contains(children.at(i)))
            return false;
    return true;
}

} // namespace

// The passes run in the order of the chord's geometry: what the notes say,
// the stem direction, the heads, the stem and what hangs on it, the width.
void NBarSlot::rebuild()
{
    NBar *b = bar();
    rebuiltInRun = 0;
    if (!b)
        return;
    // Declared first, so it runs last.
    const auto noteRebuilt = qScopeGuard([this] {
        rebuiltInRun = paper && paper->schedule.running() ? paper->schedule.run() : 0;
        rebuiltTopY = topY;
        rebuiltBottomY = bottomY;
    });
    // The extents below are part of the bounding box; the scene's index must
    // hear of the change before it happens, or it keeps the old place.
    prepareGeometryChange();
    const int top = b->topLevel;
    const int n = b->lineCount;

    resetGeometry();
    const auto parkUnused = qScopeGuard([this] { parkSpares(); });
    prepareOwnCluster();
    GraceAccidentals graceAccidentals;
    const int levelSum = readNotes(graceAccidentals);
    const int voicesInUse = voicesInUseOf(b);

    if (noteCount == 0) {
        buildRest(top, n);
        return;
    }

    const bool up = chooseStemDirection(levelSum, n, voicesInUse);
    const int flags = slotFlagCount(slotValue);
    const float x0 = headOrigin(up, graceAccidentals, b);
    placeHeads(x0, up);

    float cursor = 0;
    buildStem(top, x0, flags, voicesInUse, &cursor);
    if (flags > 0 && !beamActive)
        buildFlags(flags);

    float extent = chordExtent(cursor, up, flags);
    if (tremoloCount > 0) {
        extent += 6;
        buildTremolo(flags);
    }
    buildGraceSlash(up);
    finishWidth(extent);
}

bool NBarSlot::standsAsRebuilt() const
{
    if (!paper || !paper->schedule.running() || rebuiltInRun != paper->schedule.run() || beam || beamActive ||
        grace || notes.isEmpty() || noteCount == 0)
        return false;
    // A rebuild takes its flags back where they are the last children, and
    // makes them anew behind anything stacked after them.
    return slotItemsAreLastChildren(childItems(), glyphItems + restItems + parkedItems);
}

void NBarSlot::resetGeometry()
{
    minLevel = maxLevel = 0;
    flippedLevels.clear();
    graceClusterWidth = 0;
    hasFlippedHeads = hasAccidentals = false;
    headColumnWidth = 0;
    noteCount = 0;
    hasTies = false;
    tremoloLines.clear();
    // Flags and rest pieces are reused across rebuilds when they are the last
    // children, so the stacking stays what new items would get; what this
    // rebuild does not take back is hidden when it ends.
    spareItems = glyphItems + restItems + parkedItems;
    if (!slotItemsAreLastChildren(childItems(), spareItems))
        dropSpares();
    glyphItems.clear();
    restItems.clear();
    parkedItems.clear();
}

// A grace chord shows its accidentals in its own cluster, in front of it.
void NBarSlot::prepareOwnCluster()
{
    if (!grace) {
        if (accidentalCluster)
            accidentalCluster->hide();
        return;
    }
    if (!accidentalCluster) {
        // Painted first, under everything else of the chord, as when every
        // chord made its cluster on being made.
        const QList<QGraphicsItem *> children = childItems();
        accidentalCluster = new NAccidentalCluster(paper, this);
        accidentalCluster->setSmallGlyphs(true);
        if (!children.isEmpty())
            accidentalCluster->stackBefore(children.first());
    }
    accidentalCluster->clear();
    accidentalCluster->show();
}

// Counts the notes, their levels, accidentals and ties; returns the sum of
// their levels.
int NBarSlot::readNotes(GraceAccidentals &graceAccidentals)
{
    int levelSum = 0;
    for (auto it = notes.cbegin(); it != notes.cend(); ++it) {
        NNote *note = it.value();
        if (!note)
            continue;
        if (noteCount == 0)
            minLevel = maxLevel = it.key();
        ++noteCount;
        if (!note->accidental.isNull()) {
            hasAccidentals = true;
            if (grace) {
                graceAccidentals.accidentals.insert(it.key(), note->accidental);
                graceAccidentals.colours.insert(it.key(), -1);
            }
        }
        if (note->tied)
            hasTies = true;
        note->setGrace(grace, voice);
        headColumnWidth = qMax(headColumnWidth, note->glyphWidth);
        levelSum += it.key();
        minLevel = qMin(minLevel, it.key());
        maxLevel = qMax(maxLevel, it.key());
    }
    return levelSum;
}

int NBarSlot::voicesInUseOf(const NBar *b)
{
    int voicesInUse = 0;
    for (const QList<NBarSlot *> &list : qAsConst(b->voices))
        if (!list.isEmpty())
            ++voicesInUse;
    return voicesInUse;
}

// The automatic direction, stored in autoStemUp; returns the direction the
// stem takes.
bool NBarSlot::chooseStemDirection(int levelSum, int lineCount, int voicesInUse)
{
    const bool wasUp = isStemUp();
    bool up = true;
    if (!grace && lineCount != 1) {
        const float mean = float(levelSum) / float(noteCount);
        up = mean < float(lineCount - 1);
    }
    if (voicesInUse > 1)
        up = voice % 2 == 0;
    autoStemUp = up;
    up = isStemUp();
    if (voicesInUse > 1 && up != wasUp)
        announce(&NBarSlot::stemChanged);
    return up;
}

// Where the head column starts: after the strokes of a stem-down tremolo, and
// for a grace chord after its own accidentals.
float NBarSlot::headOrigin(bool up, const GraceAccidentals &graceAccidentals, NBar *b)
{
    float x0 = (!up && tremoloCount > 0) ? 8.5f : slotHeadStartX;
    if (grace) {
        accidentalCluster->setColumnAccidentals(graceAccidentals.accidentals, graceAccidentals.colours, b);
        graceClusterWidth =
            float(accidentalCluster->mapRectToParent(accidentalCluster->boundingRect()).width());
        x0 = graceClusterWidth + slotHeadStartX + ((!up && tremoloCount > 0) ? 5.0f : 0.0f);
    }
    return x0;
}

// How far the chord reaches right of its stem cursor: dots, a flag, a tie.
float NBarSlot::chordExtent(float cursor, bool up, int flags) const
{
    float run = dotCount * slotDotSpacing;
    float x = cursor + 1.1f;
    if (dotCount > 0)
        run += 1.75f;
    else if (up && flags > 0 && !beamActive)
        x += grace ? 5.3333335f : 8.0f;
    return x + run + (hasTies ? 8.0f : 0.0f);
}

void NBarSlot::buildGraceSlash(bool up)
{
    graceSlashLine = QLineF();
    if (grace && graceSlash) {
        const QPointF start(stemLine.x2() + 4 + (slotValue > 7 ? 2 : 0), stemLine.y2() + (up ? 3 : -3));
        graceSlashLine = QLineF::fromPolar(10, up ? -150 : 150).translated(start);
    }
}

void NBarSlot::finishWidth(float extent)
{
    prepareGeometryChange();
    width = extent + freeRight();
    update();
}

float NBarSlot::freeRight() const
{
    return grace ? 3.3333335f : 5.0f;
}

// Seconds put one head of each pair on the other side of the stem.
void NBarSlot::placeHeads(float x0, bool up)
{
    if (up) {
        for (auto it = notes.cbegin(); it != notes.cend(); ++it)
            if (notes.value(it.key() - 1) && !flippedLevels.value(it.key() - 1))
                flippedLevels.insert(it.key(), true);
    } else {
        for (auto it = notes.cend(); it != notes.cbegin();) {
            --it;
            if (notes.value(it.key() + 1) && !flippedLevels.value(it.key() + 1))
                flippedLevels.insert(it.key(), true);
        }
    }
    hasFlippedHeads = !flippedLevels.isEmpty();
    for (auto it = notes.cbegin(); it != notes.cend(); ++it) {
        NNote *note = it.value();
        if (!note)
            continue;
        const bool flipped = flippedLevels.value(it.key());
        note->setPos(x0, note->pos().y());
        note->setFlipped(up ? flipped : (hasFlippedHeads && !flipped));
    }
}

float NBarSlot::buildStem(int top, float x0, int flags, int voicesInUse, float *cursor)
{
    const bool up = isStemUp();
    float len = 28.0f;
    if (slotValue <= 1)
        len = 0;
    else if (grace)
        len = 18.666668f;
    else if (voicesInUse > 1 && tremoloCount <= 0)
        len = 24.347828f;
    const float f = grace ? 4.0f : 6.0f;
    float lengthening = flags > 2 ? (flags - 2) * f : 0.0f;
    if (tremoloCount > 0) {
        if (slotValue > 7)
            lengthening += tremoloCount * 6.0f;
        else if (tremoloCount > 2)
            lengthening += (tremoloCount - 2) * 6.0f;
    }
    if (up) {
        const float x = x0 + headColumnWidth - StemInset;
        const float y1 = (top - minLevel) * 4.0f - 1;
        float y2 = (top - maxLevel) * 4.0f - len - lengthening;
        if (beamActive)
            y2 = beamY;
        stemLine = QLineF(x, y1, x, y2);
        topY = y2 - 1;
        bottomY = y1 + 5;
        *cursor = hasFlippedHeads ? x + headColumnWidth : x;
    } else {
        const float x = x0 + StemInset + (hasFlippedHeads ? headColumnWidth : 0.0f);
        const float y1 = (top - maxLevel) * 4.0f + 1;
        float y2 = (top - minLevel) * 4.0f + len + lengthening;
        if (beamActive)
            y2 = beamY;
        stemLine = QLineF(x, y1, x, y2);
        bottomY = y2 + 1;
        topY = y1 - 5;
        *cursor = x + headColumnWidth;
    }
    return len;
}

// A spare item of the kind asked for, or null. Deleting items mid-layout
// makes the scene search its pending lists. Each geometry setter of an item
// in a scene costs a geometry change, the scale's even where the value
// stays: a reused item is given the caller's transform, scale and place at
// once, not reset first and moved after.
template <typename Item>
Item *NBarSlot::takeSpare(const QTransform &transform, qreal scale, const QPointF &pos)
{
    for (int i = 0; i < spareItems.size(); ++i) {
        if (auto *item = dynamic_cast<Item *>(spareItems.at(i))) {
            spareItems.removeAt(i);
            item->show();
            item->setTransform(transform);
            if (item->scale() != scale)
                item->setScale(scale);
            item->setPos(pos);
            item->setOpacity(1);
            return item;
        }
    }
    return nullptr;
}

QcolorGraphicsSvgItem *NBarSlot::spareGlyph(const QString &fileName, const QColor &colour,
                                            const QTransform &transform, qreal scale, const QPointF &pos)
{
    QcolorGraphicsSvgItem *glyph = takeSpare<QcolorGraphicsSvgItem>(transform, scale, pos);
    if (glyph) {
        glyph->setFileAndColour(fileName, colour);
        return glyph;
    }
    glyph = new QcolorGraphicsSvgItem(fileName, colour, this);
    glyph->setTransform(transform);
    if (scale != 1)
        glyph->setScale(scale);
    glyph->setPos(pos);
    return glyph;
}

QGraphicsPathItem *NBarSlot::spareCurve()
{
    QGraphicsPathItem *item = takeSpare<QGraphicsPathItem>();
    return item ? item : new QGraphicsPathItem(this);
}

void NBarSlot::dropSpares()
{
    for (QGraphicsItem *item : qAsConst(spareItems)) {
        if (paper)
            paper->retireItem(item);
        else
            delete item;
    }
    spareItems.clear();
}

void NBarSlot::parkSpares()
{
    for (QGraphicsItem *item : qAsConst(spareItems))
        item->hide();
    parkedItems = spareItems;
    spareItems.clear();
}

QGraphicsRectItem *NBarSlot::spareRect(const QRectF &rect)
{
    QGraphicsRectItem *item = takeSpare<QGraphicsRectItem>();
    if (!item)
        return new QGraphicsRectItem(rect, this);
    item->setRect(rect);
    return item;
}

// Flags hang from the stem end, the full one nearest the heads.
void NBarSlot::buildFlags(int flags)
{
    const bool up = isStemUp();
    const float f = grace ? 4.0f : 6.0f;
    const QColor colour = paper ? paper->voiceColor(voice) : QColor(0, 0, 0);
    for (int i = 0; i < flags; ++i) {
        const QString path = i == flags - 1 ? QStringLiteral(":/notes/svg/tail.svg")
                                            : QStringLiteral(":/notes/svg/tailshort.svg");
        const float y = up ? float(stemLine.y2()) - 1 + i * f : float(stemLine.y2()) + 1 - i * f;
        auto *flag = spareGlyph(path, colour,
                                QTransform::fromScale(slotFlagScale, up ? slotFlagScale : -slotFlagScale),
                                grace ? GraceScale : 1, QPointF(stemLine.x2(), y));
        flag->setCacheMode(NoCache);
        glyphItems.append(flag);
    }
}

void NBarSlot::buildTremolo(int flags)
{
    const bool up = isStemUp();
    const float d = up ? 1.0f : -1.0f;
    float y;
    if (beam) {
        y = up ? float(stemLine.y1()) - 12 : float(stemLine.y1()) + 8;
    } else {
        y = up ? float(stemLine.y2()) + 6 : float(stemLine.y2()) - 8;
        if (slotValue > 7)
            y += (flags + 1) * 6 * d;
        if (slotValue == 8)
            y += 6 * d;
    }
    for (int i = 0; i < tremoloCount; ++i) {
        const QLineF stroke = QLineF::fromPolar(11, -165).translated(stemLine.x2() + 5, y);
        tremoloLines.append(stroke);
        const float rise = float(stroke.y2() - stroke.y1());
        y += beam ? 2 * d * -rise : 2 * d * rise;
    }
}

// ---- rests --------------------------------------------------------------

bool NBarSlot::restPlacementStale() const
{
    NBar *b = bar();
    return notes.isEmpty() && b && restLevelAmongVoices(b->topLevel, b->lineCount) != restLevel;
}

int NBarSlot::restLevelAmongVoices(int top, int lineCount) const
{
    Q_UNUSED(lineCount)
    const int p = restLevelFor();
    QList<NBarSlot *> chords;
    QList<NBarSlot *> rests;
    for (auto it = coincidents.cbegin(); it != coincidents.cend(); ++it) {
        NBarSlot *other = it.value();
        if (!other || other == this)
            continue;
        (other->notes.isEmpty() ? rests : chords).append(other);
    }
    if (chords.isEmpty()) {
        int below = 0;
        for (NBarSlot *rest : qAsConst(rests))
            if (rest->voice < voice)
                ++below;
        return p + int(std::trunc((rests.size() * 0.5f - below) * 8));
    }
    NBarSlot *low = chords.first();
    NBarSlot *high = chords.first();
    for (NBarSlot *chord : qAsConst(chords)) {
        if (chord->voice < low->voice)
            low = chord;
        if (chord->voice > high->voice)
            high = chord;
    }
    auto restsBetween = [&rests](int from, int to) {
        int c = 0;
        for (NBarSlot *rest : qAsConst(rests))
            if (rest->voice > qMin(from, to) && rest->voice < qMax(from, to))
                ++c;
        return c;
    };
    if (voice < low->voice) {
        // Above the highest-numbered chord.
        const float y = float(mapFromItem(high, QPointF(0, high->slurTop)).y());
        const int level = int(std::ceil(top - y / 4.0f));
        const int e = evenAtOrAbove(level - p + 8 * restsBetween(voice, low->voice) + 6) + 2;
        return restLevelClearOf(chords, top, p + e, true);
    }
    const float y = float(mapFromItem(low, QPointF(0, low->slurBottom)).y());
    const int level = int(std::floor(top - y / 4.0f));
    const int e = evenAtOrBelow(level - p - 8 * restsBetween(low->voice, voice)) - 2;
    QList<NBarSlot *> higherVoices;
    for (NBarSlot *chord : qAsConst(chords))
        if (chord->voice < voice)
            higherVoices.append(chord);
    return restLevelClearOf(higherVoices, top, p + e, false);
}

// The levels above keep a rest a fixed distance from the chord whatever its
// height, so a 64th rest would touch the heads and a 128th cross them: the
// rest moves on, a line at a time, until every glyph of it that stands over
// or under a head of the chords it passes keeps the clearance from it.
int NBarSlot::restLevelClearOf(const QList<NBarSlot *> &chords, int top, int level, bool above) const
{
    QList<QRectF> heads;
    for (const NBarSlot *chord : chords)
        for (const NNote *note : chord->notes)
            if (note)
                heads << mapRectFromItem(note, note->boundingRect());
    const QList<QRectF> glyphs = restGlyphBoxes(slotValue);
    auto clearAt = [&](int candidate) {
        const float y = (top - candidate) * 4.0f;
        for (const QRectF &box : glyphs) {
            const QRectF glyph = box.translated(0, y);
            for (const QRectF &head : heads) {
                if (glyph.right() < head.left() || head.right() < glyph.left())
                    continue;
                if (above ? glyph.bottom() > head.top() - slotRestHeadClearance
                          : glyph.top() < head.bottom() + slotRestHeadClearance)
                    return false;
            }
        }
        return true;
    };
    // A line per step; no rest and chord are so tall that this runs out.
    for (int step = 0; step < 64 && !clearAt(level); ++step)
        level += above ? 2 : -2;
    return level;
}

void NBarSlot::buildRest(int top, int lineCount)
{
    autoStemUp = true;
    topY = bottomY = 0;
    restLevel = restLevelAmongVoices(top, lineCount);
    auto yOf = [top](int level) { return (top - level) * 4.0f; };
    const QColor colour = paper ? paper->voiceColor(voice) : QColor(0, 0, 0);

    const QList<QRectF> glyphs = restGlyphBoxes(slotValue);
    if (slotValue == 1 || slotValue == 2) {
        restItems.append(spareRect(glyphs.first().translated(0, yOf(restLevel))));
        if (restLevel < 0 || restLevel > 2 * lineCount - 2) {
            const float ledgerY = slotValue == 1 ? yOf(restLevel) - 4 : yOf(restLevel) + 4;
            restItems.append(spareRect(QRectF(-2, ledgerY, 20, 1)));
        }
        for (QGraphicsItem *item : qAsConst(restItems)) {
            auto *rect = static_cast<QGraphicsRectItem *>(item);
            rect->setPen(Qt::NoPen);
            rect->setBrush(QColor(0, 0, 0));
        }
    } else {
        for (const QRectF &box : glyphs) {
            auto *glyph =
                spareGlyph(restGlyphPath(slotValue), colour, QTransform(), restGlyphScale(slotValue),
                           QPointF(box.left(), yOf(restLevel) + box.top()));
            restItems.append(glyph);
        }
    }
    // The glyphs start at x 2; the head column ends at the rightmost.
    float right = 0;
    for (const QRectF &box : glyphs)
        right = qMax(right, float(box.right()));
    headColumnWidth = right - 2;
    bool first = true;
    for (QGraphicsItem *item : qAsConst(restItems)) {
        item->setCacheMode(NoCache);
        const QRectF r = item->mapRectToParent(item->boundingRect());
        topY = first ? float(r.top()) : qMin(topY, float(r.top()));
        bottomY = first ? float(r.bottom()) : qMax(bottomY, float(r.bottom()));
        first = false;
    }
    stemLine = QLineF(headColumnWidth + 1.5f, topY, headColumnWidth + 1.5f, bottomY);
    graceSlashLine = QLineF();
    const float extent = dotCount * slotDotSpacing + 2 + headColumnWidth;
    updateRestVisibility();
    finishWidth(extent);
}

// ---- bounding rectangle and painting ------------------------------------------

QRectF NBarSlot::boundingRect() const
{
    const float y = topY >= -4 ? -4.0f : topY - 4;
    float h = height + 4;
    if (topY < -4)
        h += std::fabs(topY - 4);
    if (bottomY - y > h)
        h = bottomY - y + 4;
    return QRectF(0, y, width, h);
}

void NBarSlot::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    NBar *b = bar();
    if (!b)
        return;
    const int top = b->topLevel;
    const bool printing = paper && paper->printing;
    const QRectF bounds = boundingRect();
    if (hoverState != 0 && !printing) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(hoverState == 2 ? hoverAlertColour() : hoverColour());
        painter->drawRoundedRect(bounds, 3, 3);
    }
    if (marked) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(markerColor);
        painter->drawRoundedRect(QRectF(bounds.x(), dynamicTop, bounds.width(), dynamicBottom - dynamicTop),
                                 3, 3);
    }
    if (notes.isEmpty()) {
        paintRestDots(painter, top);
        return;
    }

    const bool hairline = paper && paper->hairlinePens && !printing;
    const bool antialiased = painter->testRenderHint(QPainter::Antialiasing);
    QPen pen(paper ? paper->voiceColor(voice) : QColor(0, 0, 0), hairline ? 0 : StemPenWidth);
    pen.setCapStyle(Qt::RoundCap);
    if (hairline)
        painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(pen);
    if (slotValue > 1)
        painter->drawLine(stemLine);
    paintLedgerLines(painter, top, b->lineCount);
    painter->setRenderHint(QPainter::Antialiasing, antialiased);

    if (dotCount > 0)
        paintDots(painter, top);
    if (grace) {
        if (graceSlash) {
            painter->setPen(QPen(QColor(0, 0, 0), 1.0));
            painter->setBrush(Qt::NoBrush);
            painter->drawLine(graceSlashLine);
        }
    } else if (tremoloCount > 0) {
        painter->setPen(QPen(QColor(0, 0, 0), 3.5));
        painter->setBrush(Qt::NoBrush);
        painter->drawLines(tremoloLines);
    }
}

void NBarSlot::paintLedgerLines(QPainter *painter, int top, int lineCount) const
{
    QPen pen = painter->pen();
    pen.setWidthF(pen.widthF() > 0 ? slotLedgerPen : 0);
    painter->setPen(pen);
    const bool wide = tremoloCount > 0 && !isStemUp();
    const float left = wide ? 3.625f : 0.625f;
    const float right = wide ? 10.0f : 7.0f;
    // One stroke for all of them: a PDF or SVG then holds one path, not a
    // stroke of its own for every line.
    QVarLengthArray<QLineF, 16> lines;
    for (auto it = notes.cbegin(); it != notes.cend(); ++it) {
        NNote *note = it.value();
        if (!note)
            continue;
        const float shift = note->flipped ? headColumnWidth : 0.0f;
        const float x1 = shift + graceClusterWidth + left;
        const float x2 = shift + right + graceClusterWidth + note->glyphWidth;
        const int level = it.key();
        for (int j = -2; j >= level; j -= 2)
            lines.append(QLineF(x1, (top - j) * 4.0f, x2, (top - j) * 4.0f));
        for (int j = 2 * lineCount; j <= level; j += 2)
            lines.append(QLineF(x1, (top - j) * 4.0f, x2, (top - j) * 4.0f));
    }
    if (!lines.isEmpty())
        painter->drawLines(lines.constData(), lines.size());
}

// A dot sits in a space; it steps up when a later voice's note fills the
// space below it. One level per dotted space, in ascending order.
QList<int> NBarSlot::dotLevels() const
{
    NBar *b = bar();
    const int lineCount = b ? b->lineCount : 5;
    QSet<int> otherLevels;
    for (auto it = coincidents.cbegin(); it != coincidents.cend(); ++it) {
        NBarSlot *other = it.value();
        if (other && other != this && other->voice >= voice)
            for (auto n = other->notes.cbegin(); n != other->notes.cend(); ++n)
                otherLevels.insert(n.key());
    }
    QList<int> levels;
    for (auto it = notes.cbegin(); it != notes.cend(); ++it) {
        const int level = it.key();
        int d = level;
        if (level % 2 == 0)
            d = notes.contains(level + 1) ? level - 1 : level + 1;
        if (otherLevels.contains(d - 1) && !notes.contains(d - 1))
            d += d <= 2 * lineCount - 2 ? 2 : 1;
        if (!levels.contains(d))
            levels.append(d);
    }
    return levels;
}

float NBarSlot::dotX(int index) const
{
    if (notes.isEmpty())
        return ((hasFlippedHeads ? 1 : 0) + 1) * headColumnWidth + 8 + graceClusterWidth +
               index * slotDotSpacing;
    // stemX already lies right of a grace chord's own cluster: adding the
    // cluster's width again would put the dots far from the heads, outside
    // the slot.
    return stemX() + 4 + index * slotDotSpacing + ((isStemUp() && hasFlippedHeads) ? headColumnWidth : 0.0f);
}

void NBarSlot::paintDots(QPainter *painter, int top) const
{
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(0, 0, 0));
    const QList<int> levels = dotLevels();
    for (int d : levels)
        for (int i = 0; i < dotCount; ++i)
            painter->drawEllipse(QPointF(dotX(i), (top - d) * 4.0f), slotDotDiameter / 2,
                                 slotDotDiameter / 2);
}

void NBarSlot::paintRestDots(QPainter *painter, int top) const
{
    if (dotCount <= 0)
        return;
    int alpha = 255;
    if (!restVisible)
        alpha = showsHiddenRest() ? 76 : 0;
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(0, 0, 0, alpha));
    const int e = restLevel - (slotValue > 2 ? 1 : 0);
    const int d = e % 2 == 0 ? e - 1 : e;
    for (int i = 0; i < dotCount; ++i)
        painter->drawEllipse(QPointF(dotX(i), (top - d) * 4.0f), slotDotDiameter / 2, slotDotDiameter / 2);
}

} // namespace NObjects
