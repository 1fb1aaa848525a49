/*
 * Draws a dynamic mark over a run of chords, with one graphics item per line of the score, and
 * works out its loudness and duration. The option setters request a rebuild; buildLine() then
 * finds a line's two ends, makes the item for the type, places it vertically and files it in
 * lineItems. Coordinates are the mark's own, with the first chord as anchor. Marks on the same
 * chord read each other's lineItems, so a swell can stop clear of a letter.
 */
#include "score/items/ndynamic.h"

#include <QGraphicsPathItem>
#include <QPainterPath>
#include <QPen>
#include <cmath>

#include "score/commands/ncmderasedynamic.h"
#include "score/commands/ncmdflipdynamic.h"
#include "score/itemkind.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/npaper.h"
#include "score/qcolorgraphicssvgitem.h"

namespace NObjects {

namespace {

struct DynamicRow
{
    const char *glyph;
    float scale;
    float loudness;
};

// The type's numeric value is the index, so rows and enum must keep the same order. A null glyph
// makes glyphPath() return an empty string.
const DynamicRow dynamicRows[] = {
    {nullptr, 0, 0},
    {nullptr, 0, 0},
    {":/dynamics/svg/cresc.svg", 0.55f, 0},
    {":/dynamics/svg/dim.svg", 0.55f, 0},
    {":/dynamics/svg/cresc.svg", 0.55f, 0},
    {":/dynamics/svg/dim.svg", 0.55f, 0},
    {":/dynamics/svg/mp.svg", 0.6f, 0.45f},
    {":/dynamics/svg/p.svg", 0.6f, 0.35f},
    {":/dynamics/svg/pp.svg", 0.6f, 0.25f},
    {":/dynamics/svg/ppp.svg", 0.6f, 0.1f},
    {":/dynamics/svg/mf.svg", 0.625f, 0.65f},
    {":/dynamics/svg/f.svg", 0.625f, 0.8f},
    {":/dynamics/svg/ff.svg", 0.625f, 0.9f},
    {":/dynamics/svg/fff.svg", 0.625f, 1.0f},
    {":/dynamics/svg/sfz.svg", 0.625f, 1.0f},
    {":/dynamics/svg/sfp.svg", 0.625f, 1.0f},
};
constexpr int dynamicTypeCount = int(sizeof(dynamicRows) / sizeof(dynamicRows[0]));

bool isLetter(int type)
{
    return type >= mP && type <= sFp;
}

// Also false for a slot without a bar or with a voice the bar lacks, so slot->bar() may be used
// after a true result.
bool firstOfVoice(const NBarSlot *slot)
{
    NBar *bar = slot->bar();
    return bar && slot->voice >= 0 && slot->voice < bar->voices.size() &&
           !bar->voices.at(slot->voice).isEmpty() && bar->voices.at(slot->voice).first() == slot;
}

bool lastOfVoice(const NBarSlot *slot)
{
    NBar *bar = slot->bar();
    return bar && slot->voice >= 0 && slot->voice < bar->voices.size() &&
           !bar->voices.at(slot->voice).isEmpty() && bar->voices.at(slot->voice).last() == slot;
}

int staffOf(const NBarSlot *slot)
{
    NBar *bar = slot->bar();
    NLineSlot *column = bar ? bar->lineSlot() : nullptr;
    return column ? column->bars.indexOf(bar) : -1;
}

} // namespace

NDynamic::NDynamic(NPaper *paper, QGraphicsItem *parent) : NSpanner(paper, parent, KindDynamic)
{
    staffPos = StemDown;
    if (paper)
        connect(paper, &NPaper::linesRepositioned, this, &NSpanner::followLines);
}

NDynamic::~NDynamic()
{
    detachAll();
}

QGraphicsItem *NDynamic::lineItem(int lineIndex) const
{
    return lineItems.value(lineIndex);
}

float NDynamic::volumeFactor(int type)
{
    return isLetter(type) ? dynamicRows[type].loudness : 0.0f;
}

float NDynamic::volumeFactor() const
{
    return volumeFactor(dynamicType);
}

QString NDynamic::glyphPath(int type)
{
    return type >= 0 && type < dynamicTypeCount && dynamicRows[type].glyph
               ? QString::fromLatin1(dynamicRows[type].glyph)
               : QString();
}

float NDynamic::glyphScale(int type)
{
    return type >= 0 && type < dynamicTypeCount ? dynamicRows[type].scale : 1.0f;
}

// Adds up the chords before the last one: of three chords, the first two count. A single chord
// counts in full, an empty list gives 0, and grace chords add nothing.
float NDynamic::spanDuration(float tempo, bool fixedTempo) const
{
    int n = slotList.size();
    if (n != 1)
        --n;
    float sum = 0;
    for (int i = 0; i < n; ++i) {
        NBarSlot *slot = slotList.at(i);
        if (slot->grace)
            continue;
        // A column's own tempo replaces the current one and carries on to later chords; a column
        // reporting 0 leaves it alone.
        if (!fixedTempo) {
            NBar *bar = slot->bar();
            NLineSlot *column = bar ? bar->lineSlot() : nullptr;
            const float bpm = column ? column->tempoBpm() : 0.0f;
            if (bpm > 0)
                tempo = bpm;
        }
        sum += slot->durationMs(tempo);
    }
    return sum;
}

// ---- options ------------------------------------------------------------------

void NDynamic::changeOption(bool &field, bool value, void (NDynamic::*changed)())
{
    if (field == value)
        return;
    field = value;
    updateDynamic(UpdateDeferred);
    emit(this->*changed)();
}

void NDynamic::setDynamicType(DynamicType type)
{
    if (dynamicType == type)
        return;
    dynamicType = type;
    emit dynamicTypeChanged();
}

void NDynamic::setAffectsBothStaves(bool yes)
{
    changeOption(affectsBothStaves, yes, &NDynamic::staffAOEchanged);
}

void NDynamic::setExtendToBarStart(bool yes)
{
    changeOption(extendToBarStart, yes, &NDynamic::extensionsChanged);
}

void NDynamic::setExtendToBarEnd(bool yes)
{
    changeOption(extendToBarEnd, yes, &NDynamic::extensionsChanged);
}

void NDynamic::updateDynamic(UpdateType type)
{
    requestRebuild(type);
}

void NDynamic::updateDynamic()
{
    requestRebuild(UpdateDeferred);
}

// ---- spanner hooks ------------------------------------------------------------

void NDynamic::attachTo(NBarSlot *slot)
{
    slot->attachDynamic(this, false);
}

void NDynamic::detachFrom(NBarSlot *slot)
{
    slot->detachDynamic(this);
}

void NDynamic::clearLineItems()
{
    qDeleteAll(lineItems);
    lineItems.clear();
}

QList<QGraphicsItem *> NDynamic::hitItems() const
{
    return itemsOf(lineItems);
}

bool NDynamic::erasedBy(int eraserMode) const
{
    return eraserMode == EraseAny || eraserMode == EraseDynamics;
}

QUndoCommand *NDynamic::eraseCommand()
{
    return new NCmdEraseDynamic(paper, this, nullptr);
}

QUndoCommand *NDynamic::flipCommand()
{
    return new NCmdFlipDynamic(paper, this, isAbove() ? StemDown : StemUp);
}

// ---- rebuild --------------------------------------------------------------------

void NDynamic::finishBuild()
{
    emit lineItemsChanged();
}

void NDynamic::dropLineItems(int lineIndex)
{
    delete lineItems.take(lineIndex);
}

QPen NDynamic::linePen() const
{
    QPen pen;
    if (dynamicType == CrescendoDash || dynamicType == DecrescendoDash) {
        // Dash lengths are in pen widths: at 1.25 wide, a dash is 0.5 * 1.25 = 0.625 units and a
        // gap 7 * 1.25 = 8.75. The offset skips the first dash, so the line opens with a gap.
        pen.setDashPattern({0.5, 7.0});
        pen.setDashOffset(0.5);
        pen.setWidthF(1.25);
    } else {
        pen.setStyle(Qt::SolidLine);
        pen.setWidthF(1.5);
    }
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// Boxes, in this mark's coordinates, of the letters on the same chord, side and placement. A
// letter with no item on this line yet is left out. This mark's betweenStaves must already be
// settled.
QList<QRectF> NDynamic::letterAreas(NBarSlot *slot, int lineIndex) const
{
    QList<QRectF> areas;
    for (NDynamic *letter : qAsConst(slot->dynamics)) {
        if (!letter || letter->isAbove() != isAbove() || letter->betweenStaves != betweenStaves ||
            !isLetter(letter->dynamicType))
            continue;
        QGraphicsItem *item = letter->lineItems.value(lineIndex);
        if (item)
            areas.append(mapRectFromItem(item, item->boundingRect()));
    }
    return areas;
}

// Furthest right edge among letters that start at or left of x0, or 0, the mark's origin, if there
// is none. A letter from -6 to 7 moves the start to 7.
float NDynamic::afterLetters(NBarSlot *slot, int lineIndex, float x0) const
{
    float r = 0;
    for (const QRectF &rect : letterAreas(slot, lineIndex)) {
        if (rect.right() > r && rect.left() - x0 < 0.001)
            r = float(rect.right());
    }
    return r;
}

// Smallest left edge among letters that reach x1 or beyond, else x1. With x1 at 100, a letter from
// 94 to 107 moves the end to 94.
float NDynamic::beforeLetters(NBarSlot *slot, int lineIndex, float x1) const
{
    float l = x1;
    for (const QRectF &rect : letterAreas(slot, lineIndex)) {
        if (rect.left() < l && rect.right() - x1 > -0.001)
            l = float(rect.left());
    }
    return l;
}

// The chord list must not be empty, since its first and last are read at once. The mark is
// positioned before anything is mapped into its coordinates, and betweenStaves is settled before
// letters are compared.
void NDynamic::buildLine(int lineIndex, const QList<NBarSlot *> &chords, LinePlace place)
{
    const bool firstLine = place.first;
    const bool lastLine = place.last;
    const int staff = staffIndex();
    const bool below = staffPos != StemUp;
    NBarSlot *first = chords.first();
    NBarSlot *last = chords.last();
    NLine *line = paper->lines.at(lineIndex);
    auto band = [below](const NBarSlot *slot) {
        return below ? slot->dynamicBandBottom : slot->dynamicBandTop;
    };
    auto headCentre = [](const NBarSlot *slot) { return slot->stemX() - slot->headWidth() / 2; };

    float x0 = 0;
    if (firstLine) {
        anchorAt(first, QPointF(headCentre(first), band(first)));
        if (extendToBarStart && firstOfVoice(first)) {
            NBar *bar = first->bar();
            QGraphicsItem *parent = parentItem();
            const QPointF start(bar->leadingWidth(false), 0);
            // Moves the whole mark and leaves x0 at 0. setX() takes parent coordinates, which are
            // scene coordinates when there is no parent.
            setX((parent ? bar->mapToItem(parent, start) : bar->mapToScene(start)).x());
        }
    } else if (NBar *bar = barAt(line->lineSlots.first(), staff)) {
        x0 = float(mapped(bar, QPointF(bar->leadingWidth(false) - bar->leadingWidth(true), 0)).x());
    }

    float x1 = 0;
    bool extended = false;
    if (!lastLine) {
        if (NBar *bar = barAt(line->lineSlots.last(), staff))
            x1 = float(mapped(bar, QPointF(bar->width - bar->trailingWidth(false), 0)).x());
    } else {
        x1 = float(mapped(last, QPointF(headCentre(last), band(last))).x());
        if (extendToBarEnd && lastOfVoice(last)) {
            NBar *bar = last->bar();
            x1 = float(mapped(bar, QPointF(bar->width - bar->trailingWidth(false), 0)).x());
            extended = true;
        }
    }
    // On a single chord both ends coincide; then, or if they cross, the length becomes 1.5 heads.
    // With x0 at 0 and a head 10 wide, x1 is 15 and a hairpin runs from 4 to 11.
    if (x0 - x1 > 0.001f || std::fabs(x1 - x0) < 0.001f)
        x1 = x0 + 1.5f * first->headWidth();

    NBar *firstBar = first->bar();
    NLineSlot *firstColumn = firstBar ? firstBar->lineSlot() : nullptr;
    const int firstStaff = firstColumn ? firstColumn->bars.indexOf(firstBar) : -1;
    // Needs a neighbouring staff on the mark's side: of two staves, index 0 can place below (0 <
    // 1) and index 1 above (1 > 0).
    betweenStaves = affectsBothStaves && firstColumn &&
                    (below ? firstStaff < firstColumn->bars.size() - 1 : firstStaff > 0);

    if (dynamicType <= DecrescendoDash) {
        if (firstLine)
            x0 = afterLetters(first, lineIndex, x0);
        if (lastLine)
            x1 = beforeLetters(last, lineIndex, x1);
    }

    // The chord whose band reaches furthest out sets the height for the whole line. y grows
    // downwards, so below the staff that is the largest value.
    NBarSlot *ext = first;
    for (NBarSlot *slot : chords)
        if (below ? slot->dynamicBandBottom > ext->dynamicBandBottom
                  : slot->dynamicBandTop < ext->dynamicBandTop)
            ext = slot;

    const QColor colour = paper->voiceColor(first->voice);
    QPen pen(linePen());
    pen.setColor(colour);
    auto pathItem = [this, &pen](const QPainterPath &path) {
        auto *item = new QGraphicsPathItem(path, this);
        item->setPen(pen);
        item->setBrush(Qt::NoBrush);
        return item;
    };
    auto glyph = [this, &colour](QGraphicsItem *parent) {
        auto *item = new QcolorGraphicsSvgItem(glyphPath(dynamicType), colour, parent ? parent : this);
        item->setScale(glyphScale(dynamicType));
        item->setCacheMode(QGraphicsItem::NoCache);
        return item;
    };
    auto stroke = [](QPainterPath &path, qreal xa, qreal ya, qreal xb, qreal yb) {
        path.moveTo(xa, ya);
        path.lineTo(xb, yb);
    };

    const float a = x0 + 4;
    const float b = x1 - 4;
    // A hairpin's two strokes from a to b. An end that is the mark's own
    // meets at the middle or opens wide; an end where the mark goes on to
    // another line stands a little apart or a little narrower.
    struct Edges
    {
        qreal upper;
        qreal lower;
    };
    // A crescendo over two lines opens from 5/5 to 0.75/9.25 on the first, then from 3.25/6.75 to
    // 0/10 on the second.
    auto hairpin = [&](bool opens) {
        auto edges = [](bool open, bool ownEnd) {
            if (open)
                return ownEnd ? Edges{0, 10} : Edges{0.75, 9.25};
            return ownEnd ? Edges{5, 5} : Edges{3.25, 6.75};
        };
        const Edges start = edges(!opens, firstLine);
        const Edges end = edges(opens, lastLine);
        QPainterPath path;
        stroke(path, a, start.upper, b, end.upper);
        stroke(path, a, start.lower, b, end.lower);
        return pathItem(path);
    };
    QGraphicsItem *item = nullptr;
    switch (dynamicType) {
    case CrescendoHairpin:
        item = hairpin(true);
        break;
    case DecrescendoHairpin:
        item = hairpin(false);
        break;
    case CrescendoDash:
    case DecrescendoDash: {
        // The path item starts empty because the words are made as its children and measured
        // before the line's start is known; setPath() fills it afterwards.
        QPainterPath path;
        auto *dash = pathItem(path);
        if (firstLine) {
            QGraphicsItem *words = glyph(dash);
            words->setPos(0, 0);
            const QRectF r = mapRectFromItem(words, words->boundingRect());
            stroke(path, r.right(), r.bottom() - 3, x1, r.bottom() - 3);
        } else {
            stroke(path, x0, 0, x1, 0);
        }
        dash->setPath(path);
        item = dash;
        break;
    }
    case Crescendo:
    case Decrescendo:
        if (firstLine) {
            item = glyph(nullptr);
            item->setPos(x0, 0);
        } else {
            // The word is written once; later lines get an empty item, so the placement below has
            // something to move and the line has its entry.
            item = pathItem(QPainterPath());
        }
        break;
    default: {
        item = glyph(nullptr);
        const float w = float(mapRectFromItem(item, item->boundingRect()).width());
        // Letters are centred on x0: 12 wide, they run from -6 to 6 around 0. With end extension
        // alone they end flush at x1, provided the last chord closes its voice.
        if (extendToBarEnd && !extendToBarStart && extended)
            item->setPos(x1 - w, 0);
        else
            item->setPos(x0 - w / 2, 0);
        break;
    }
    }

    if (betweenStaves)
        placeBetweenStaves(item, first, below);
    else
        placeVertically(item, ext, below);
    // insert() replaces an old pointer without deleting its item, so the line's old item must be
    // dropped before the build.
    lineItems.insert(lineIndex, item);
}

// Leaves 4 units between item and band, counting on the item's top being at y 0 on entry. Below, a
// band at 60 gives y 64; above, a band at -10 and height 12 give -26.
void NDynamic::placeVertically(QGraphicsItem *item, NBarSlot *ext, bool below)
{
    const qreal h = mapRectFromItem(item, item->boundingRect()).height();
    if (below)
        item->moveBy(0, mapped(ext, QPointF(0, ext->dynamicBandBottom)).y() + 4);
    else
        item->moveBy(0, mapped(ext, QPointF(0, ext->dynamicBandTop)).y() - 4 - h);
}

// Centred between the two staves, then pushed away from the chords of
// either staff that reach into it.
void NDynamic::placeBetweenStaves(QGraphicsItem *item, NBarSlot *first, bool below)
{
    const float h = float(mapRectFromItem(item, item->boundingRect()).height());
    NBar *firstBar = first->bar();
    NLineSlot *column = firstBar->lineSlot();
    // Upper staff of the pair: the mark's own when below, the one before it when above. The staff
    // test in buildLine() keeps u + 1 within the column.
    const int u = column->bars.indexOf(firstBar) - (below ? 0 : 1);
    NBar *upper = column->bars.at(u);
    NBar *lower = column->bars.at(u + 1);
    float yU = float(mapped(upper, QPointF(0, upper->bottomLineY())).y());
    float yL = float(mapped(lower, QPointF(0, lower->topLineY())).y());
    // With staff edges at 40 and 80 and a height of 12, the item runs from 54 to 66.
    const float s1 = (yU + yL) / 2 - h / 2;
    item->moveBy(0, s1);

    const QRectF r = mapRectFromItem(item, item->boundingRect());
    bool upperCollides = false;
    bool lowerCollides = false;
    // Chords narrow the free band: yU sinks to the lowest chord bottom plus 4, yL rises to the
    // highest chord top minus 4. Touching counts as colliding.
    for (QGraphicsItem *other : item->collidingItems(Qt::IntersectsItemBoundingRect)) {
        auto *slot = qgraphicsitem_cast<NBarSlot *>(other);
        if (!slot)
            continue;
        const int staff = staffOf(slot);
        if (staff == u) {
            const float v = float(mapped(slot, QPointF(0, slot->bottomY)).y()) + 4;
            if (v - r.top() > -0.001)
                upperCollides = true;
            if (v > yU)
                yU = v;
        } else if (staff == u + 1) {
            const float v = float(mapped(slot, QPointF(0, slot->topY)).y()) - 4;
            if (r.bottom() - v > -0.001)
                lowerCollides = true;
            if (v < yL)
                yL = v;
        }
    }
    // Hit from both sides, the item cannot clear both, so its centre goes midway: limits 60 and 64
    // move it from 60 to 62. Hit from above alone, its top goes from 54 to the limit, 60.
    if (upperCollides && lowerCollides)
        item->moveBy(0, (yU + yL) / 2 - (h / 2 + s1));
    else if (upperCollides)
        item->moveBy(0, yU - r.top());
    else if (lowerCollides)
        item->moveBy(0, yL - r.bottom());
}

} // namespace NObjects
