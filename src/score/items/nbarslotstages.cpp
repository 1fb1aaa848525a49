// What a line's layout asks of a chord slot after its rebuild: stacking the
// items that hang on it around the chord and recording the extents, the
// rest's visibility, and the hover feedback of the editing tools.
#include <QGraphicsEllipseItem>
#include <QGraphicsSceneHoverEvent>
#include <QTransform>
#include <cmath>

#include "score/items/nbar.h"
#include "score/items/nbarslot.h"

#include "score/drawingconstants.h"
#include "score/items/itemmapping.h"
#include "score/items/lineslurcurves.h"
#include "score/items/ndynamic.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/items/nnote.h"
#include "score/items/nslur.h"
#include "score/items/nsyllable.h"
#include "score/items/nsymbol.h"
#include "score/items/ntuplet.h"
#include "score/items/slurcurve.h"
#include "score/npaper.h"

namespace NObjects {

// Hidden rests stay reachable while the rest tool or the eraser is chosen, even with showInvisible
// off. Printing overrides both, and without a paper the answer is false.
bool NBarSlot::showsHiddenRest() const
{
    return paper && !paper->printing &&
           (paper->showInvisible || paper->toolCategory == CategoryRest ||
            paper->toolCategory == CategoryEraser);
}

void NBarSlot::updateRestVisibility()
{
    qreal opacity = 1;
    // A visible rest keeps opacity 1. A hidden one is drawn at 0.3 where it may be seen and at 0
    // elsewhere, so its items stay in place either way.
    if (!restVisible)
        opacity = showsHiddenRest() ? 0.3 : 0;
    for (QGraphicsItem *item : qAsConst(restItems))
        item->setOpacity(opacity);
    update();
}

// The y one level above the top staff line. With topLevel 18 and 5 lines it is (18 - 10 + 1) * 4 =
// 36, the line itself being at 40. Without a bar it is 0.
float NBarSlot::stepOutsideTop() const
{
    NBar *b = bar();
    return b ? (b->topLevel - 2 * b->lineCount + 1) * 4.0f : 0.0f;
}

// The y one level below the bottom staff line, which is level 0: with topLevel 18 that is 76,
// against 72 for the line.
float NBarSlot::stepOutsideBottom() const
{
    NBar *b = bar();
    return b ? (b->topLevel + 1) * 4.0f : 0.0f;
}

// Symbols stack outwards from the extent, centred over the head column.
void NBarSlot::stackArticulations(ArticulationLocation aboveList, ArticulationLocation belowList)
{
    // Works on topY and bottomY as the earlier stages left them and moves them outwards, so the
    // order of the stages decides what ends up outside what.
    NBar *b = bar();
    const int top = b ? b->topLevel : 18;
    const int lines = b ? b->lineCount : 5;
    const bool down = !isStemUp();
    // With the stem down and heads flipped, the main head column lies one column further right,
    // and the symbols follow it.
    const float shift = (!notes.isEmpty() && down && hasFlippedHeads) ? headColumnWidth : 0.0f;
    const float x = graceClusterWidth + 3.5f + shift;
    for (NSymbol *symbol : qAsConst(articulations[aboveList])) {
        // Each symbol starts 4 beyond the extent, then its real rectangle becomes the new extent.
        // From topY 30 a symbol is placed at 26; if it reaches up to 18, the next is placed at 14.
        // qMin keeps the extent from moving back in.
        topY -= 4;
        symbol->placeAt(headColumnWidth, x, topY, top, 0, lines, true, true, false);
        topY = qMin(topY, float(symbol->mapRectToParent(symbol->boundingRect()).top()));
    }
    for (NSymbol *symbol : qAsConst(articulations[belowList])) {
        bottomY += 4;
        symbol->placeAt(headColumnWidth, x, bottomY, top, 0, lines, false, true, false);
        bottomY = qMax(bottomY, float(symbol->mapRectToParent(symbol->boundingRect()).bottom()));
    }
}

void NBarSlot::updateArticulationsWithin()
{
    // Qt must hear of a geometry change before it happens, so every stage that moves the extents
    // calls this first.
    prepareGeometryChange();
    stackArticulations(LocationAboveInner, LocationBelowInner);
    // A tuplet bracket always clears the staff.
    for (NTuplet *tuplet : qAsConst(tuplets)) {
        // In a staff with topLevel 18 and 5 lines, topY becomes 36 at most for a bracket above,
        // and bottomY 76 at least for one below.
        if (tuplet->isAbove())
            topY = qMin(topY, stepOutsideTop());
        else
            bottomY = qMax(bottomY, stepOutsideBottom());
    }
    // Each stage stores its result in a pair of its own, so the extent at that point stays
    // readable after later stages have moved topY and bottomY on.
    withinTop = topY;
    withinBottom = bottomY;
}

// Climbs from bar to column to line and asks the paper for the line's index. Without a paper the
// result is -1, which updateSlurs and updateDynamics take as no line.
int NBarSlot::lineIndex() const
{
    NBar *b = bar();
    NLineSlot *column = b ? b->lineSlot() : nullptr;
    NLine *line = column ? column->line() : nullptr;
    return paper ? paper->indexOfLine(line) : -1;
}

void NBarSlot::updateTuplets()
{
    prepareGeometryChange();
    const int line = lineIndex();
    // The horizontal centre of a head, half a head width left of the stem, is where the bracket's
    // height is measured.
    const float c = stemX() - headWidth() / 2;
    for (NTuplet *tuplet : qAsConst(tuplets)) {
        // The edge of the bracket on this slot's own line: a tuplet across a
        // line break has one per line.
        const auto edge = tuplet->outerEdges.constFind(line);
        if (edge == tuplet->outerEdges.cend())
            continue;
        const QPointF s = mapFromItem(tuplet, edge->first);
        const QPointF e = mapFromItem(tuplet, edge->second);
        // An edge with no width would make the division below fail, so it is passed over.
        if (std::fabs(e.x() - s.x()) < 0.001)
            continue;
        // The bracket may slope, so its height over this slot is interpolated. For an edge from
        // (0, 20) to (100, 10) and c at 25, f is 0.25 and y is 17.5.
        const float f = float((c - s.x()) / (e.x() - s.x()));
        const float y = float(s.y() + (e.y() - s.y()) * f);
        if (tuplet->isAbove())
            topY = qMin(topY, y);
        else
            bottomY = qMax(bottomY, y);
    }
    tupletTop = topY;
    tupletBottom = bottomY;
}

void NBarSlot::updateSlurs(LineSlurCurves *curves)
{
    prepareGeometryChange();
    // The line is looked up only when there are slurs; otherwise the loop is skipped and the
    // extents are recorded unchanged.
    const int line = slurs.isEmpty() ? -1 : lineIndex();
    if (line >= 0) {
        // Through the page, whose transforms the items keep, rather than
        // walking the item tree from this slot to each curve.
        const QTransform toPage = sceneTransform();
        LineSlurCurves own(line);
        // A caller laying out a whole line can pass one curve store for all its slots. It is used
        // only if it belongs to this slot's line; a null or foreign one is replaced by the local
        // store.
        LineSlurCurves &lineCurves = curves && curves->lineIndex() == line ? *curves : own;
        for (NSlur *slur : qAsConst(slurs)) {
            const LineSlurCurves::Curve curve = lineCurves.of(slur);
            if (!curve.item)
                continue;
            // How far the curve reaches over this slot's horizontal range,
            // mapped there and back.
            const ItemMapping toCurve(toPage, curve.toPage);
            // The slot's rectangle is moved into the curve's coordinates, so reachOver can be
            // asked about just the stretch above or below this slot.
            const QRectF range = toCurve.mapRect(boundingRect());
            const bool above = slur->isAbove();
            qreal reach = 0;
            // False means the curve gives no reach over this range, and the slur leaves the
            // extents alone.
            if (!curve.item->reachOver(range.left(), range.right(), !above, &reach))
                continue;
            // The inverse mapping brings the reach back into slot coordinates; only y is used, so
            // any x within the range would serve as a carrier.
            const qreal y = toCurve.inverted().map(QPointF(range.left(), reach)).y();
            if (above)
                topY = qMin(topY, float(y));
            else
                bottomY = qMax(bottomY, float(y));
        }
    }
    slurTop = topY;
    slurBottom = bottomY;
}

void NBarSlot::updateArticulationsBeyond()
{
    prepareGeometryChange();
    // These lists use the same stacking as the inner ones, but start from the extents that hold by
    // now, so symbols stand outside whatever has been added since.
    stackArticulations(LocationAbove, LocationBelow);
    markerTop = topY;
    markerBottom = bottomY;
}

void NBarSlot::updateSyllableOffset()
{
    prepareGeometryChange();
    // Even a chord well inside the staff gets extents that clear it: with topLevel 18 and 5 lines,
    // a bottomY of 60 becomes 76. The marker pair is overwritten with the wider values.
    bottomY = qMax(bottomY, stepOutsideBottom());
    topY = qMin(topY, stepOutsideTop());
    markerTop = topY;
    markerBottom = bottomY;
}

bool NBarSlot::syllablesRunOn()
{
    NBarSlot *next = paper ? paper->nextSlotInVoice(this) : nullptr;
    // True if a slur covers both this slot and the next, or the slot has ties. The last slot of a
    // voice gives false even with ties, as nothing follows to carry the syllable on.
    return next && (sharesSlur(this, next) || hasTies);
}

float NBarSlot::syllableX(const NSyllable *syllable) const
{
    // From the heads rather than the stem: a beam can turn the stem after
    // the chord was built, and the columns measure the chord before the
    // line builds it again.
    float head = stemX() - headWidth();
    // The first note that exists is enough. With the stem down and flipped heads, one head width
    // is added to get from that note to the main column. A rest has no notes and keeps the value
    // taken from the stem.
    for (const NNote *note : notes)
        if (note) {
            head = float(note->pos().x()) + StemInset + (hasFlippedHeads && !isStemUp() ? headWidth() : 0.0f);
            break;
        }
    // Half the difference centres the text on the head: a head 12 wide with a text 30 wide starts
    // it 9 to the left. Wide text may therefore begin left of the slot.
    return head + (headWidth() - syllable->textWidth(true)) / 2;
}

void NBarSlot::updateSyllables(float syllableOffset)
{
    prepareGeometryChange();
    // Starting from the given offset and not from bottomY puts the first syllables of slots with
    // the same offset at one height.
    float y = syllableOffset;
    const bool melisma = syllablesRunOn();
    for (NSyllable *syllable : qAsConst(syllables)) {
        // bottomY is replaced here, not extended, so the offset must not lie above the extent
        // reached so far. With an offset of 90 the first syllable sits at 91; if it reaches down
        // to 105, the next sits at 106.
        bottomY = y + 1;
        syllable->setPos(melisma ? 0.0f : syllableX(syllable), bottomY);
        bottomY = qMax(bottomY, float(syllable->mapRectToParent(syllable->boundingRect()).bottom()));
        y = bottomY;
    }
    syllableTop = topY;
    syllableBottom = bottomY;
}

void NBarSlot::setDynamicOffset(float minY, float maxY)
{
    prepareGeometryChange();
    // The band starts as the slot's own extent and only ever widens. With topY 30 and minY 20 both
    // become 20; with topY 10 both stay at 10, outside the limit asked for.
    dynamicBandTop = topY;
    dynamicBandBottom = bottomY;
    if (topY > minY)
        dynamicBandTop = topY = minY;
    if (maxY > bottomY)
        dynamicBandBottom = bottomY = maxY;
}

void NBarSlot::updateDynamics()
{
    prepareGeometryChange();
    const int line = lineIndex();
    for (NDynamic *dynamic : qAsConst(dynamics)) {
        // A dynamic between the staves does not push this slot's extents outwards.
        if (dynamic->betweenStaves)
            continue;
        // A dynamic has one item per line it crosses, and only the one on this slot's line counts.
        // value() gives null where there is none.
        QGraphicsItem *item = line < 0 ? nullptr : dynamic->lineItems.value(line);
        if (!item)
            continue;
        const QRectF r = mapRectFromItem(item, item->boundingRect());
        if (dynamic->isAbove())
            topY = qMin(topY, float(r.top()));
        else
            bottomY = qMax(bottomY, float(r.bottom()));
    }
    dynamicTop = topY;
    dynamicBottom = bottomY;
}

// ---- hover ---------------------------------------------------------------

// Whether the current tool acts on this slot; sets hoverState for tools
// that answer with a highlight.
bool NBarSlot::hoverAccepts(bool *showGuide)
{
    *showGuide = false;
    if (!paper)
        return false;
    const int category = paper->toolCategory;
    // The hand is let through in any voice and checked against its own filter further down.
    if (category != CategoryHand && voice != paper->toolVoice)
        return false;
    const bool hasNotes = !notes.isEmpty();
    // The two helpers treat a missing start differently: sameBar is false for null, so its callers
    // test for that first, while sameStaff is true.
    auto sameBar = [this](NBarSlot *other) { return other && other != this && other->bar() == bar(); };
    auto sameStaff = [this](NBarSlot *other) { return !other || onSameStaff(other); };
    switch (category) {
    case CategoryNote:
        *showGuide = true;
        // State 2 marks a chord whose click releaseNote would refuse. The hover is still accepted,
        // as the mark could not be shown otherwise.
        if (beamActive && paper->toolNoteValue <= 7)
            hoverState = 2;
        return true;
    case CategoryRest:
        // The rest tool answers only for the refusal; over other chords the hover is ignored.
        if (beamActive && paper->toolNoteValue <= 7) {
            hoverState = 2;
            return true;
        }
        return false;
    case CategoryEraser:
        *showGuide = true;
        return true;
    case CategoryBeam:
        if (paper->toolBeamMode == BeamToolBeam) {
            if (slotValue > 7 && hasNotes && (!paper->beamStartSlot || sameBar(paper->beamStartSlot))) {
                hoverState = 1;
                return true;
            }
            return false;
        }
        if (beamActive)
            hoverState = 1;
        return beamActive;
    case CategoryFlip:
        if (hasNotes && !beamActive) {
            hoverState = 1;
            return true;
        }
        return false;
    case CategoryHand:
        if ((paper->toolSelectMode == HandCollectivePositions ||
             paper->toolSelectMode == HandIndividualPosition) &&
            (paper->toolVoiceFilter == -1 || paper->toolVoiceFilter == voice)) {
            hoverState = 1;
            return true;
        }
        return false;
    case CategoryTieSlur:
        // Here the guide shows the level under the mouse, since these modes act on one note. The
        // slur acts on the whole slot and gets the highlight instead.
        if (paper->toolTieMode == TieToolTie || paper->toolTieMode == TieToolBreak) {
            *showGuide = true;
            return true;
        }
        if (paper->toolTieMode == TieToolSlur && sameStaff(paper->slurStartSlot)) {
            hoverState = 1;
            return true;
        }
        return false;
    case CategoryText:
        if (paper->toolTextMode == TextToolLyrics ||
            (paper->toolTextMode == TextToolAttach && paper->markedText)) {
            hoverState = 1;
            return true;
        }
        return false;
    case CategoryDynamic:
        if (!NDynamic::isLineType(paper->toolDynamic) || sameStaff(paper->dynamicStartSlot)) {
            hoverState = 1;
            return true;
        }
        return false;
    case CategoryTuplet: {
        NBarSlot *start = paper->tupletStartSlot;
        // Without a start any slot will do; with one, only another slot of the same bar.
        if (start && !sameBar(start))
            return false;
        hoverState = 1;
        return true;
    }
    default:
        return false;
    }
}

void NBarSlot::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    bool showGuide = false;
    if (!hoverAccepts(&showGuide)) {
        event->ignore();
        return;
    }
    if (showGuide)
        noteGuideItem()->show();
    event->accept();
    update();
}

void NBarSlot::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    NBar *b = bar();
    const int category = paper ? paper->toolCategory : 0;
    // These are the tools for which hoverAccepts asks for the guide. The two lists have to agree,
    // or the guide would appear on entering and then not follow the mouse.
    const bool guided = category == CategoryNote || category == CategoryEraser ||
                        (category == CategoryTieSlur && paper->toolTieMode != TieToolSlur);
    if (!b || !guided) {
        event->ignore();
        return;
    }
    // The same rounding as in levelAt, so the guide shows the level that a click there would hit.
    const int level = b->topLevel - int(std::round(event->pos().y() / 4.0));
    if (level < b->lowLevel || level > b->topLevel) {
        event->ignore();
        return;
    }
    QGraphicsEllipseItem *guide = noteGuideItem();
    // The guide follows the mouse freely in x but snaps to levels in y. With topLevel 18 and level
    // 10 its top is at 28, one step above that level's own y of 32.
    guide->setPos(event->pos().x() - 6, (b->topLevel - level - 1) * 4.0);
    guide->show();
    // The bar has a guide of its own, hidden here so that the two are not seen together.
    if (listingBar)
        listingBar->hideNoteGuide();
    emit noteGuideShown();
}

void NBarSlot::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    // Hidden before the state is tested, because the eraser and the tie modes show a guide while
    // hoverState stays 0.
    hideNoteGuide();
    if (hoverState == 0) {
        event->ignore();
        return;
    }
    hoverState = 0;
    event->accept();
    update();
}

} // namespace NObjects
