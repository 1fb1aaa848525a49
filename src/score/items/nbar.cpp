/*
 * Draws one staff of one line column and holds what stands on it: two clefs, key and time
 * signature, up to a fixed number of voices of slots, and symbols to the left and right. Setters
 * store a value, hand it to the child item and, when asked, emit barChanged; updateBar then places
 * the children from the stored offsets. Geometry is counted in levels, two to a staff line, with
 * level 0 on the bottom line and y growing downwards. The width and band queries serve both layout
 * and painting, so the spaces they reserve must fit what the paint methods draw.
 */
#include "score/items/nbar.h"

#include <QPainter>
#include <QVarLengthArray>
#include <cmath>
#include <limits>

#include "kit/disconnectboth.h"
#include "score/drawingconstants.h"
#include "score/itemkind.h"
#include "score/items/naccidentalcluster.h"
#include "score/items/nbarslot.h"
#include "score/items/nclef.h"
#include "score/items/nlineslot.h"
#include "score/items/nsymbol.h"
#include "score/npaper.h"
#include "score/ntimesig.h"

namespace NObjects {

namespace {
// Highest line count and level span a bar draws; file values beyond them
// would only make the staff unreadable or the loops long.
constexpr int barMaxLines = 64;
// Staff lines lie two levels apart, so 64 lines span 126 levels; a bound of 256 leaves room for
// levels above and below the tallest staff.
constexpr int barMaxLevel = 4 * barMaxLines;
constexpr int barMaxRepeatStrokes = 16;
} // namespace

// Works without a paper too: the signals are then not connected and tuningId stays null, which
// keeps the key signature hidden. The bar has no QObject parent; its place in the item tree comes
// from parentColumn.
NBar::NBar(const QUuid &groupId, const QUuid &staff, NPaper *paper, QGraphicsItem *parentColumn)
    : QObject(), QGraphicsItem(nullptr), paper(paper), staffId(staff), staffGroupId(groupId)
{
    setData(ItemKindKey, KindBar);
    setParentItem(parentColumn);
    setAcceptHoverEvents(true);
    setCacheMode(NoCache);

    if (paper) {
        connect(paper, &NPaper::tuningChanged, this, &NBar::updateTuning);
        connect(paper, &NPaper::foreignAccidentalSymbolsChanged, this, &NBar::updateTuning);
        connect(this, &NBar::keySignatureRequested, paper, &NPaper::triggerKeySigRequest);
        connect(paper, &NPaper::toolChanged, this, &NBar::hideNoteGuide);
        connect(paper, &NPaper::printingChanged, this, &NBar::hideNoteGuide);
        connect(paper, &NPaper::itemVisibilityChanged, this, &NBar::repaintBar);
    }

    height = (topLevel - lowLevel + 2) * lineSpacing;
    clef = new NClef(0, paper, this, this, false);
    trailingClef = new NClef(0, paper, this, this, false);
    // The stored lines are read back from the new items, because the setters compare against them
    // to decide whether anything changes.
    clefLine = clef->line;
    trailingClefLine = trailingClef->line;
    timeSig = new NTimeSig(paper, this);
    timeSig->hide(); // before its glyphs, which it then makes only when shown
    timeSig->setSignature(beatNumberText, beatValueText);
    // Scaled as any signature given later is, so that a bar keeps the size
    // of its signature through a change of its staff and back.
    rescaleTimeSig();
    keySignature = new NAccidentalCluster(paper, this);
    // addSlot and removeSlot refuse a voice number outside this list, so the size set here decides
    // which voices are accepted.
    voices.resize(4);

    if (paper && !paper->tunings.isEmpty())
        tuningId = paper->tunings.first().id;
    refreshKeySignature();
    keySignature->setVisible(false);

    updateBar();
}

NBar::~NBar()
{
    // In a document being dropped nothing a chord signals while it dies
    // can reach a bar that is no longer there: every other item goes too,
    // so the two searches of cutting them apart are left out.
    const bool dropping = paper && paper->beingDropped;
    // The back pointer is cleared before the delete, so a dying slot no longer names this bar as
    // its lister while the list is being walked.
    for (QList<NBarSlot *> &voice : voices) {
        for (NBarSlot *slot : voice) {
            slot->listingBar = nullptr;
            if (dropping)
                delete slot;
            else
                disconnectAndDelete(this, slot);
        }
        voice.clear();
    }
}

// ---- setters ---------------------------------------------------------------

bool NBar::changeClefType(NClef *item, int &stored, int type, int line)
{
    if (type == stored)
        return false;
    stored = type;
    item->setType(type);
    item->setLine(line);
    return true;
}

// Returns whether the line changed. The default is looked up before the clamp, so both sources end
// within -256 to 256, and the comparison is made with the clamped value: a stored 256 and a
// requested 300 count as equal.
bool NBar::changeClefLine(NClef *item, int &stored, int type, int line, bool useDefault)
{
    if (useDefault)
        line = NClef::defaultLine(type);
    line = qBound(-barMaxLevel, line, barMaxLevel); // a file's line out of reason
    if (line == stored)
        return false;
    stored = line;
    item->setLine(line);
    return true;
}

bool NBar::changeClefVisibility(NClef *item, bool &stored, bool on)
{
    if (on == stored)
        return false;
    stored = on;
    item->setVisible(on);
    return true;
}

void NBar::setClefType(int type, bool notify)
{
    if (!changeClefType(clef, clefType, type, clefLine))
        return;
    // The column before is marked dirty whatever notify says; notify governs nothing but the
    // signal.
    NLineSlot *column = lineSlot();
    if (column && column->previousColumn)
        column->previousColumn->markDirty();
    if (notify)
        emit barChanged();
}

void NBar::setTrailingClefType(int type, bool notify)
{
    // The change has to stand left of the && here and in the setters below: with notify first, a
    // silent call would skip the change itself.
    if (changeClefType(trailingClef, trailingClefType, type, trailingClefLine) && notify)
        emit barChanged();
}

void NBar::setClefVisible(bool on, bool notify)
{
    if (changeClefVisibility(clef, showClef, on) && notify)
        emit barChanged();
}

void NBar::setTrailingClefVisible(bool on, bool notify)
{
    if (changeClefVisibility(trailingClef, showTrailingClef, on) && notify)
        emit barChanged();
}

void NBar::setClefLine(int line, bool useDefault, bool notify)
{
    if (changeClefLine(clef, clefLine, clefType, line, useDefault) && notify)
        emit barChanged();
}

void NBar::setTrailingClefLine(int line, bool useDefault, bool notify)
{
    if (changeClefLine(trailingClef, trailingClefLine, trailingClefType, line, useDefault) && notify)
        emit barChanged();
}

// The id is stored unchecked. One that the paper does not know hides the signature, and it can
// appear later when tuningChanged runs the refresh again. The signal is sent even for the same id.
void NBar::setKeySignature(const QUuid &id, bool notify)
{
    tuningId = id;
    refreshKeySignature();
    if (notify)
        emit barChanged();
}

void NBar::setKeySignatureVisible(bool on, bool notify)
{
    // The wish is kept apart from what is visible: with an unknown tuning the flag may be true
    // while the item stays hidden, and refreshKeySignature shows it once the tuning is found.
    const bool changed = on != showKeySignature;
    showKeySignature = on;
    keySignature->setVisible(on && !tuningId.isNull() && paper && paper->tuningIndex(tuningId) >= 0);
    if (changed && notify)
        emit barChanged();
}

void NBar::setTimeSigVisible(bool on, bool notify)
{
    if (on == showTimeSig)
        return;
    // Only the flag changes here; the item itself is shown or hidden by the next updateBar.
    showTimeSig = on;
    if (notify)
        emit barChanged();
}

void NBar::setTimeSignature(const QString &beatNumber, const QString &beatValueString, bool notify)
{
    // Signatures are compared as text, not by value, so a differently written count of the same
    // sum is taken as a change.
    if (beatNumber == beatNumberText && beatValueString == beatValueText)
        return;
    beatNumberText = beatNumber;
    beatCount = NTimeSig::beatSum(beatNumber);
    beatValueText = beatValueString;
    // toInt gives 0 for text that is no whole number, so readers of beatValue must expect 0.
    beatValue = beatValueString.toInt();
    timeSig->setSignature(beatNumberText, beatValueText);
    // New glyphs have a new height, so the scale that fits them to the staff is worked out again.
    rescaleTimeSig();
    if (notify)
        emit barChanged();
}

void NBar::setTimeSigGlyphs(const QList<float> &list)
{
    timeSig->setSignatureList(list);
}

void NBar::setRepeats(int count)
{
    if (count == repeats)
        return;
    repeats = count;
    update();
    emit barChanged();
}

void NBar::setBarLines(BarLineType opening, BarLineType closing, bool joinsAbove, bool joinsBelow)
{
    if (opening == openingBarLine && closing == closingBarLine && joinsAbove == joinAbove &&
        joinsBelow == joinBelow)
        return;
    openingBarLine = opening;
    closingBarLine = closing;
    joinAbove = joinsAbove;
    joinBelow = joinsBelow;
    updateBar();
    emit barLinesChanged();
}

void NBar::setStaffGeometry(int top, int low, int lines, int group)
{
    // Values come from files: an inverted range, levels or a line count out
    // of reason would give a negative height, overflow or endless loops.
    lines = qBound(1, lines, barMaxLines);
    top = qBound(-barMaxLevel, top, barMaxLevel);
    low = qBound(-barMaxLevel, low, barMaxLevel);
    // Both ends are clamped first, then an inverted range collapses onto the top: top 18 with low
    // 20 becomes 18 to 18, which still gives a height of two spacings.
    if (low > top)
        low = top;
    if (top == topLevel && low == lowLevel && lines == lineCount && group == lineGroup)
        return;
    topLevel = top;
    lowLevel = low;
    lineCount = lines;
    lineGroup = group;
    prepareGeometryChange();
    // The two extra levels are a margin of one spacing at either end of the range: top 18 and low
    // -10 give 30 spacings.
    height = (topLevel - lowLevel + 2) * lineSpacing;
    // The scale comes before updateBar, which centres the time signature by its scaled height on
    // small staves. Clefs and slots follow last, when the new height and levels are all stored.
    rescaleTimeSig();
    refreshKeySignature();
    updateBar();
    clef->updatePosition();
    trailingClef->updatePosition();
    for (const QList<NBarSlot *> &voice : qAsConst(voices))
        for (NBarSlot *slot : voice) {
            slot->followBarHeight();
            slot->repositionNotes();
        }
    emit staffLinesChanged();
}

void NBar::setWidth(float w)
{
    prepareGeometryChange();
    width = w;
    updateBar();
}

void NBar::setPlacementOffsets(float clefOffset, float keyOffset, float timeOffset, float repeatOffset)
{
    // The offsets are only stored; the children move at the next updateBar, and leadingWidthFor
    // reads timeSigX at once.
    clefX = clefOffset;
    keySigX = keyOffset;
    timeSigX = timeOffset;
    repeatStartX = repeatOffset;
}

// The extents set the bounding rectangle's top and bottom and also how far joined bar lines run,
// so the scene must be told before they change.
void NBar::setExtent(float top, float bottom)
{
    prepareGeometryChange();
    extentTop = top;
    extentBottom = bottom;
}

// ---- slots -----------------------------------------------------------------

void NBar::updateBar()
{
    clef->setPos(clefX, 0);
    // The same test as in trailingWidthFor, and the two must agree: with a width of 200, a clef 10
    // wide and a wide closing, the clef stands at 176, just where a trailing width of 24 begins.
    // The comparisons rely on the order of the BarLineType values.
    const bool wideClosing =
        (closingBarLine >= BarLineSingleSecond && closingBarLine <= BarLineRepeatSecond) || atScoreEnd;
    trailingClef->setPos(width - trailingClef->width - (wideClosing ? 14 : 0), 0);
    keySignature->setPos(keySigX, 0);
    if (lineCount > 4) {
        timeSig->setPos(timeSigX, topLineY());
    } else {
        // The rectangle is mapped to the bar so that the scale counts. On a single line the span
        // is 0, so a signature 20 high starts 10 above the line and is centred on it.
        const float h = timeSig->mapRectToParent(timeSig->boundingRect()).height();
        timeSig->setPos(timeSigX, topLineY() + (staffSpan() - h) / 2);
    }
    timeSig->setVisible(showTimeSig);
    prepareGeometryChange();
    update();
}

void NBar::updateTuning()
{
    refreshKeySignature();
    emit barChanged();
}

void NBar::hideNoteGuide()
{
    if (noteGuide)
        noteGuide->hide();
}

QGraphicsEllipseItem *NBar::noteGuideItem()
{
    // The guide is made at the first request and kept, which is why hideNoteGuide has to allow for
    // a null pointer.
    if (!noteGuide)
        noteGuide = NBarSlot::newNoteGuide(this, {clef, trailingClef, timeSig, keySignature});
    return noteGuide;
}

void NBar::repaintBar()
{
    update();
}

void NBar::refreshKeySignature()
{
    // A missing paper, a null id and a tuning the paper does not hold all end as -1, so the list
    // is never indexed without a match.
    const int index = paper && !tuningId.isNull() ? paper->tuningIndex(tuningId) : -1;
    if (index < 0) {
        keySignature->hide();
        return;
    }
    keySignature->setAccidentals(paper->tunings.at(index).keySignature, this, true);
    keySignature->setVisible(showKeySignature);
}

void NBar::rescaleTimeSig()
{
    // boundingRect is in the item's own coordinates and leaves the scale out, so repeated calls do
    // not multiply the scale. A span of 32 and a height of 40 give 0.8; an empty signature of
    // height 0 must not reach the division.
    const float h = float(timeSig->boundingRect().height());
    if (lineCount > 4 && h > 0)
        timeSig->setScale(staffSpan() / h);
    else
        timeSig->setScale(1.0);
}

// ---- queries ---------------------------------------------------------------

NLineSlot *NBar::lineSlot() const
{
    // Gives null for a bar without a parent or under an item of another type, so callers test the
    // result before using the column.
    return qgraphicsitem_cast<NLineSlot *>(parentItem());
}

bool NBar::isEmpty() const
{
    for (const QList<NBarSlot *> &voice : voices)
        if (!voice.isEmpty())
            return false;
    return true;
}

float NBar::bottomLineY() const
{
    return topLevel * lineSpacing;
}

float NBar::topLineY() const
{
    // The top line is number lineCount - 1 from the bottom, two levels each: with topLevel 18 and
    // five lines it lies at 10 spacings and the bottom line at 18.
    return (topLevel - 2 * lineCount + 2) * lineSpacing;
}

float NBar::topLineYExtended() const
{
    return lineCount <= 3 ? topLineY() - 16 : topLineY();
}

float NBar::staffSpan() const
{
    return lineSpacing * (topLevel - (topLevel - 2 * lineCount + 2));
}

float NBar::clefWidth() const
{
    return clef ? clef->width : 0;
}

// Takes the line start and bar line as arguments, so that the layout can ask about a state the bar
// is not in. A bare width leaves out clef and signatures; an opening repeat then needs 5 at a line
// start and 14 elsewhere.
float NBar::leadingWidthFor(bool bare, bool lineStart, BarLineType opening) const
{
    float base = 5;
    if (opening >= BarLineSingleSecond && opening <= BarLineDoubleThick)
        base = 14;
    else if (opening == BarLineRepeat || opening == BarLineRepeatSecond)
        base = (bare && lineStart) ? 5 : 14;
    if (bare)
        return base;
    if (showClef)
        base += timeSigX;
    if (showTimeSig)
        base += timeSig->mapRectToParent(timeSig->boundingRect()).width();
    return base;
}

float NBar::leadingWidth(bool bare) const
{
    return leadingWidthFor(bare, atLineStart, openingBarLine);
}

float NBar::trailingWidthFor(bool bare, bool scoreEnd, BarLineType closing) const
{
    float result = ((closing >= BarLineSingleSecond && closing <= BarLineRepeatSecond) || scoreEnd) ? 14 : 0;
    if (!bare && trailingClef && showTrailingClef)
        result += trailingClef->width;
    return result;
}

float NBar::trailingWidth(bool bare) const
{
    return trailingWidthFor(bare, atScoreEnd, closingBarLine);
}

QPair<qreal, qreal> NBar::itemsBand() const
{
    // With nothing to take, the band stays inverted, from plus to minus infinity. The callers'
    // qMin and qMax then fall back to their own bound, so an empty bar needs no special case;
    // other uses must check for infinity.
    qreal top = qInf();
    qreal bottom = -qInf();
    auto take = [&top, &bottom](qreal t, qreal b) {
        top = qMin(top, t);
        bottom = qMax(bottom, b);
    };
    for (const QPair<NClef *, bool> &shown :
         {qMakePair(clef, showClef), qMakePair(trailingClef, showTrailingClef)}) {
        if (shown.second) {
            const QRectF box = shown.first->mapRectToParent(shown.first->boundingRect());
            take(box.top(), box.bottom());
        }
    }
    // A chord's box spans the whole bar for the mouse: its extents say
    // how far it really reaches.
    for (const QList<NBarSlot *> &voice : voices)
        for (NBarSlot *slot : voice)
            take(slot->mapToParent(QPointF(0, slot->topY)).y(),
                 slot->mapToParent(QPointF(0, slot->bottomY)).y());
    return {top, bottom};
}

qreal NBar::symbolsTop() const
{
    qreal top = qInf();
    for (const QList<NSymbol *> *list : {&leftSymbols, &rightSymbols})
        for (NSymbol *symbol : *list)
            top = qMin(top, symbol->mapRectToParent(symbol->boundingRect()).top());
    return top;
}

float NBar::areaHeight(bool withItems) const
{
    return contentBottom(withItems);
}

float NBar::contentTop(bool full) const
{
    const float top = -lineSpacing;
    return full ? float(qMin(qMin(qreal(top), itemsBand().first), symbolsTop())) : top;
}

float NBar::contentBottom(bool full) const
{
    return full ? qMax(height, float(itemsBand().second)) : height;
}

float NBar::contentTopOverStaff(bool withSymbols) const
{
    const qreal top = qMin(qreal(topLineY()), itemsBand().first);
    return float(withSymbols ? qMin(top, symbolsTop()) : top);
}

QRectF NBar::boundingRect() const
{
    return QRectF(0, extentTop, width, extentBottom - extentTop);
}

// ---- lists -----------------------------------------------------------------

void NBar::addSlot(NBarSlot *slot, int index, int voice)
{
    if (!slot || voice < 0 || voice >= voices.size())
        return;
    QList<NBarSlot *> &list = voices[voice];
    // An index below 0 or past the end appends. The slot gets its bar and its lister before the
    // signal, so receivers find it fully attached.
    if (index < 0 || index > list.size())
        list.append(slot);
    else
        list.insert(index, slot);
    slot->setParentBar(this);
    slot->listingBar = this;
    emit barChanged();
}

void NBar::removeSlot(NBarSlot *slot, int voice)
{
    if (!slot || voice < 0 || voice >= voices.size())
        return;
    voices[voice].removeAll(slot);
    // The slot may already be listed by another bar, whose claim must not be wiped. The slot is
    // not deleted here and stays the caller's concern.
    if (slot->listingBar == this)
        slot->listingBar = nullptr;
    disconnectBoth(this, slot);
    if (NLineSlot *column = lineSlot())
        column->disconnect(slot);
    emit barChanged();
}

// Hands out the bar's accidental clusters for reuse, still as its children. Siblings of equal z
// stack in the order they were added, so old clusters can stand in for new ones only if no such
// sibling follows the first. For children cluster, slot, cluster of one z value, both clusters are
// deleted and the list is empty; pointers to them held elsewhere are then dead.
QList<NAccidentalCluster *> NBar::takeAccidentalClusters()
{
    const QList<QGraphicsItem *> children = childItems();
    QList<NAccidentalCluster *> clusters;
    bool atTail = true;
    for (QGraphicsItem *child : children) {
        auto *cluster = qgraphicsitem_cast<NAccidentalCluster *>(child);
        if (cluster && cluster != keySignature)
            clusters.append(cluster);
        else if (!clusters.isEmpty() && child->zValue() == clusters.first()->zValue())
            atTail = false; // a later child of another z value (a beam) stacks apart anyway
    }
    if (atTail)
        return clusters;
    qDeleteAll(clusters);
    return {};
}

void NBar::addSymbol(NSymbol *symbol, bool atLeft, int index)
{
    QList<NSymbol *> &list = atLeft ? leftSymbols : rightSymbols;
    if (!symbol || list.contains(symbol))
        return;
    if (index < 0 || index > list.size())
        list.append(symbol);
    else
        list.insert(index, symbol);
    symbol->setParentItem(this);
    emit barChanged();
}

void NBar::removeSymbol(NSymbol *symbol, bool atLeft)
{
    QList<NSymbol *> &list = atLeft ? leftSymbols : rightSymbols;
    if (!list.removeOne(symbol))
        return;
    // Under the paper's holder the symbol no longer dies with this bar. Without a paper it stays a
    // child of the bar though it is off the list.
    if (paper)
        symbol->setParentItem(&paper->removedItemsHolder);
    emit barChanged();
}

void NBar::placeLeftSymbols()
{
    placeSymbols(leftSymbols, true);
}

void NBar::placeRightSymbols()
{
    placeSymbols(rightSymbols, false);
}

// Places the symbols one above another in list order. The limit is the lowest y a symbol may reach
// down to; it starts 8 above the top line and moves up past leading items and obstacles.
void NBar::placeSymbols(const QList<NSymbol *> &list, bool atLeft)
{
    // Most bars carry no symbol: their chords' boxes need not be gathered.
    if (list.isEmpty())
        return;
    qreal limit = topLineY() - 8;
    const bool leadingShown = showClef || showKeySignature || showTimeSig;
    if (atLeft && leadingShown) {
        for (QGraphicsItem *item :
             {static_cast<QGraphicsItem *>(clef), static_cast<QGraphicsItem *>(keySignature),
              static_cast<QGraphicsItem *>(timeSig)})
            limit = qMin(limit, item->mapRectToParent(item->boundingRect()).top());
    } else if (!atLeft && showTrailingClef) {
        limit = qMin(limit, trailingClef->mapRectToParent(trailingClef->boundingRect()).top());
    }
    // Each obstacle pairs the box tested for overlap with the y to stay above, since a slot's box
    // reaches higher than its notes. A chord top at y 20 gives 16; if the boxes meet, a limit of
    // 32 rises to 16.
    QList<QPair<QRectF, qreal>> obstacles;
    for (const QList<NBarSlot *> &voice : qAsConst(voices)) {
        for (NBarSlot *slot : voice) {
            obstacles.append({slot->mapRectToParent(slot->boundingRect()),
                              slot->mapToParent(QPointF(0, slot->topY)).y() - 4});
            if (NAccidentalCluster *cluster = slot->leadingCluster) {
                const QRectF box = cluster->mapRectToItem(this, cluster->boundingRect());
                obstacles.append({box, box.top() - 4});
            }
        }
    }
    NLineSlot *column = lineSlot();
    for (NSymbol *symbol : list) {
        const QRectF box = symbol->mapRectToParent(symbol->boundingRect());
        for (const QPair<QRectF, qreal> &obstacle : qAsConst(obstacles))
            if (obstacle.second < limit && obstacle.first.intersects(box))
                limit = qMin(limit, obstacle.second);
        const bool codaOrSegno = symbol->symbolType == 20 || symbol->symbolType == 21;
        float x;
        bool centred;
        if (atLeft) {
            x = leadingShown ? leadingWidth(false) : 0;
            centred = codaOrSegno;
            if (centred && leadingShown)
                x -= float(box.width());
        } else {
            x = width - trailingWidth(false);
            // At the right end such a symbol is centred on the bar line only if another column
            // follows.
            centred = codaOrSegno && column && column->nextColumn;
        }
        symbol->placeAt(0, x, float(limit), topLevel, 0, lineCount, true, centred, !atLeft);
        // The next symbol has to clear the one just placed by 4 units, so one whose top lands at 0
        // leaves a limit of -4.
        limit = symbol->mapRectToParent(symbol->boundingRect()).top() - 4;
    }
}

// ---- painting --------------------------------------------------------------

bool NBar::fastRendering() const
{
    return paper && paper->hairlinePens && !paper->printing;
}

int NBar::indexInColumn() const
{
    NLineSlot *column = lineSlot();
    return column ? column->bars.indexOf(const_cast<NBar *>(this)) : -1;
}

void NBar::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->save();
    // The hover fill goes first so that staff and bar lines stay readable on top of it.
    paintHover(painter);
    paintStaffLines(painter);
    QPen pen(QColor(0, 0, 0));
    // Width 0 is Qt's cosmetic pen, one pixel wide at any zoom.
    pen.setWidthF(fastRendering() ? 0 : 1.25);
    paintClosingBarLine(painter, pen);
    paintOpeningBarLine(painter, pen);
    paintRestOrRepeat(painter);
    painter->restore();
}

void NBar::paintHover(QPainter *painter) const
{
    const bool printing = paper && paper->printing;
    if (hoverHighlight != 0 && !printing) {
        QRectF rect;
        if (hoverEdge == 1)
            rect = QRectF(0, 0, leadingWidth(false), height);
        else if (hoverEdge == 2)
            rect = QRectF(width - trailingWidth(false), 0, trailingWidth(false), height);
        else if (hoverEdge == 3)
            rect = boundingRect();
        painter->setPen(Qt::NoPen);
        painter->setBrush(hoverHighlight == 2 ? hoverAlertColour() : hoverColour());
        painter->drawRoundedRect(rect, 3, 3, Qt::AbsoluteSize);
    }
    if (hoverActive && !printing) {
        QPen guide(QColor(0, 0, 0, 120));
        guide.setWidthF(0.75);
        painter->setPen(guide);
        // Guide lines cover the whole level range, past the staff itself: with topLevel 18 and
        // lowLevel -10 there are ten from level 0 up and five below it.
        for (int level = 0; level <= topLevel; level += 2)
            painter->drawLine(QPointF(0, levelY(level)), QPointF(width, levelY(level)));
        if (lowLevel < -1)
            for (int level = -2; level >= lowLevel; level -= 2)
                painter->drawLine(QPointF(0, levelY(level)), QPointF(width, levelY(level)));
    }
}

void NBar::paintStaffLines(QPainter *painter) const
{
    const bool fast = fastRendering();
    const bool grouped = lineGroup > 0;
    const bool hairline = fast && !grouped;
    const bool antialiased = painter->testRenderHint(QPainter::Antialiasing);
    if (hairline)
        painter->setRenderHint(QPainter::Antialiasing, false);
    QPen pen(hairline ? QColor(0, 0, 0, 130) : QColor(0, 0, 0));
    pen.setCapStyle(Qt::RoundCap);
    if (grouped) {
        for (int i = 0; i < lineCount; ++i) {
            pen.setWidthF(i % lineGroup == 0 ? 1.25 : 0.5);
            painter->setPen(pen);
            const float y = (topLevel - 2 * i) * lineSpacing;
            painter->drawLine(QPointF(0, y), QPointF(width - 0.625, y));
        }
    } else {
        // Lines of one pen are one stroke in a PDF or SVG.
        pen.setWidthF(fast ? 0 : 1.25);
        painter->setPen(pen);
        QVarLengthArray<QLineF, 8> lines;
        for (int i = 0; i < lineCount; ++i) {
            const float y = (topLevel - 2 * i) * lineSpacing;
            // The round cap adds half the pen width, so a 1.25 pen stopping 0.625 short ends
            // exactly at the bar's width and does not stick out.
            lines.append(QLineF(QPointF(0, y), QPointF(width - 0.625, y)));
        }
        if (!lines.isEmpty())
            painter->drawLines(lines.constData(), lines.size());
    }
    // The bar lines painted next use the same painter, so the hint has to be put back here and not
    // just at the end of paint.
    painter->setRenderHint(QPainter::Antialiasing, antialiased);
}

QPair<float, float> NBar::barLineReach(float inset, bool opening) const
{
    const float small = lineCount <= 3 ? 16 : 0;
    float upper = joinAbove ? extentTop : topLineY() + inset - small;
    float lower = joinBelow ? extentBottom : bottomLineY() - inset + small;
    NLineSlot *column = lineSlot();
    // At a line start the opening line joins all staves of the column whatever the join flags say:
    // of three bars the first extends down, the middle one both ways and the last up.
    if (opening && atLineStart && column && column->bars.size() > 1) {
        const int index = indexInColumn();
        if (!joinBelow && index != column->bars.size() - 1)
            lower = extentBottom;
        if (!joinAbove && index != 0)
            upper = extentTop;
    }
    return {upper, lower};
}

void NBar::drawBarLine(QPainter *painter, float x, float inset, bool opening) const
{
    const QPair<float, float> reach = barLineReach(inset, opening);
    painter->drawLine(QPointF(x, reach.first), QPointF(x, reach.second));
}

void NBar::drawThickBar(QPainter *painter, float left, float right, bool opening) const
{
    const QPair<float, float> reach = barLineReach(0, opening);
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(0, 0, 0));
    painter->drawRect(QRectF(left, reach.first, right - left, reach.second - reach.first));
    painter->restore();
}

void NBar::drawRepeatDots(QPainter *painter, float x) const
{
    // Places the two dots in the spaces around the middle line: five lines give three and five
    // steps above the bottom line. For four lines lround takes 1.5 up to 2, which gives the same
    // two places.
    const float d = (topLevel + 1 - 2 * std::lround((lineCount - 1) / 2.0)) * 4;
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(0, 0, 0));
    painter->drawEllipse(QPointF(x, d), 1.75, 1.75);
    painter->drawEllipse(QPointF(x, d - 8), 1.75, 1.75);
    painter->restore();
}

void NBar::paintClosingBarLine(QPainter *painter, const QPen &pen) const
{
    const float w = width;
    const float edge = w - 1.25f / lineSpacing;
    painter->setPen(pen);
    switch (closingBarLine) {
    case BarLineNone:
        // A bar line set to none is still hinted at in faint ink while invisible items are shown.
        if (paper && paper->showInvisible) {
            QPen faint(pen);
            faint.setColor(QColor(0, 0, 0, 100));
            painter->setPen(faint);
            drawBarLine(painter, edge, 0.125f, false);
        }
        break;
    case BarLineSingle:
        drawBarLine(painter, edge, 0.125f, false);
        break;
    case BarLineSingleSecond:
        drawBarLine(painter, w - 4.75f, 0.15625f, false);
        break;
    case BarLineDouble:
        drawBarLine(painter, w - 4.75f, 0.15625f, false);
        drawBarLine(painter, edge, 0.125f, false);
        break;
    case BarLineDoubleThick:
    case BarLineRepeat:
        drawBarLine(painter, w - 7.5f, 0.15625f, false);
        drawThickBar(painter, w - 4, w, false);
        if (closingBarLine == BarLineRepeat)
            drawRepeatDots(painter, w - 11.625f);
        break;
    case BarLineDash: {
        QPen dashed(pen);
        dashed.setStyle(Qt::DashLine);
        painter->setPen(dashed);
        drawBarLine(painter, edge, 0.125f, false);
        break;
    }
    default:
        break;
    }
}

void NBar::paintOpeningBarLine(QPainter *painter, const QPen &basePen) const
{
    QPen pen(basePen);
    pen.setStyle(Qt::SolidLine);
    pen.setColor(QColor(0, 0, 0));
    painter->setPen(pen);
    // At a line start the repeat sign moves to repeatStartX, which leaves x 0 free for the line
    // joining the staves.
    const float x0 = (openingBarLine == BarLineRepeat && atLineStart) ? repeatStartX : 0;
    NLineSlot *column = lineSlot();
    // Both the bar line kind and the system edge can ask for a line at 0; collecting the requests
    // draws it once, as two strokes would look darker where they are antialiased.
    bool lineAtZero = false;
    switch (openingBarLine) {
    case BarLineSingle:
        lineAtZero = true;
        break;
    case BarLineSingleSecond:
        drawBarLine(painter, 4.125f, 0.15625f, true);
        break;
    case BarLineDouble:
        drawBarLine(painter, 4.125f, 0.15625f, true);
        lineAtZero = true;
        break;
    case BarLineDoubleThick:
    case BarLineRepeat:
        drawThickBar(painter, x0 - 0.625f, x0 + 4, true);
        drawBarLine(painter, x0 + 7.5f, 0.15625f, true);
        if (openingBarLine == BarLineRepeat)
            drawRepeatDots(painter, x0 + 11.625f);
        break;
    case BarLineRepeatSecond:
        drawBarLine(painter, 4.125f, 0.15625f, true);
        lineAtZero = true;
        drawRepeatDots(painter, 7.625f);
        break;
    case BarLineDash: {
        QPen dashed(pen);
        dashed.setStyle(Qt::DashLine);
        painter->setPen(dashed);
        drawBarLine(painter, 0, 0.125f, true);
        // The system line may still be drawn below and must not come out dashed.
        painter->setPen(pen);
        break;
    }
    default:
        break;
    }
    // The system's left edge is one line through all staves.
    if (atLineStart && column && column->bars.size() > 1)
        lineAtZero = true;
    if (lineAtZero)
        drawBarLine(painter, 0, 0.125f, true);
}

void NBar::paintRestOrRepeat(QPainter *painter) const
{
    const float l = leadingWidth(false);
    const float t = trailingWidth(false);
    const bool empty = isEmpty();
    painter->setPen(Qt::NoPen);
    if (empty && repeats <= 0) {
        const int p = NBarSlot::restPosition(1, lineCount);
        painter->setBrush(QColor(0, 0, 0));
        // The rest is 12 wide and centred between the leading and trailing widths: with width 112,
        // l 20 and t 0 it starts at 60, and its middle, 66, is that of the free space.
        painter->drawRect(QRectF(l + (width - 12 - (l + t)) / 2, (topLevel - p - 1) * 4, 12, 4));
    }
    if (repeats > 0) {
        // Only the drawing is capped; repeats keeps the full count.
        const int strokes = qMin(repeats, barMaxRepeatStrokes);
        // Over notes the sign is drawn translucent, so that they stay readable through it.
        painter->setBrush(empty ? QColor(0, 0, 0) : QColor(0, 0, 0, 76));
        // The strokes run from u to u + 16 and are centred on the staff's middle: topLevel 18 and
        // five lines give 48 to 64 around the middle line at 56.
        const float u = (topLevel - lineCount - 1) * 4;
        const float x0 = l + (width - 2 - (6 * strokes + l) - t) / 2;
        painter->drawEllipse(QPointF(x0 + 2, u + 4), 2, 2);
        for (int k = 0; k < strokes; ++k) {
            const float x = x0 + 6 * k;
            const QPointF quad[4] = {{x, u + 16}, {x + 8, u}, {x + 12, u}, {x + 4, u + 16}};
            painter->drawPolygon(quad, 4);
        }
        painter->drawEllipse(QPointF(x0 + 6 * strokes + 4, u + 12), 2, 2);
    }
}

} // namespace NObjects
