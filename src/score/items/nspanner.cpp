#include "score/items/nspanner.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGraphicsPathItem>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QLineF>
#include <QPainter>
#include <QSet>
#include <QTransform>
#include <QUndoCommand>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <utility>

#include "kit/postonce.h"
#include "score/drawingconstants.h"
#include "score/items/itemmapping.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/npaper.h"
#include "score/toolselecttype.h"

namespace NObjects {

NSpanner::NSpanner(NPaper *paper, QGraphicsItem *parent, ItemKind kind)
    : QObject(), QGraphicsItem(nullptr), paper(paper)
{
    setData(ItemKindKey, kind);
    setCacheMode(NoCache);
    setAcceptHoverEvents(true);
    setParentItem(parent);
    setZValue(1.0);
    if (paper)
        paper->spannerEntry(this);
}

NSpanner::~NSpanner() = default;

bool NSpanner::isAbove() const
{
    return staffPos == StemUp || (staffPos == StemAuto && autoAbove);
}

void NSpanner::shiftLineItem(int lineIndex, float dy)
{
    if (QGraphicsItem *item = lineItem(lineIndex))
        item->moveBy(0, dy);
    auto bounds = lineBounds.find(lineIndex);
    if (bounds == lineBounds.end())
        return;
    prepareGeometryChange();
    bounds->translate(0, dy);
    foldBounds();
}

int NSpanner::lineIndexOf(const NBarSlot *slot) const
{
    return slot ? slot->lineIndex() : -1;
}

QRectF NSpanner::boundingRect() const
{
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

void NSpanner::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (!hover || (paper && paper->printing))
        return;
    painter->setPen(Qt::NoPen);
    painter->setBrush(hoverColour());
    for (QGraphicsItem *item : hitItems())
        painter->drawRoundedRect(mapRectFromItem(item, item->boundingRect()), 3.0, 3.0);
    painter->setBrush(Qt::NoBrush);
}

bool NSpanner::event(QEvent *event)
{
    switch (int(event->type())) {
    case RebuildEvent:
        if (rebuildPending) {
            rebuildPending = false;
            updateSlotList();
            rebuild();
        }
        return true;
    case UpdateEvent:
        repaintPending = false;
        update();
        return true;
    case ClearEvent:
        clearPending = false;
        update(oldArea);
        return true;
    default:
        return QObject::event(event);
    }
}

void NSpanner::postUpdateEvent()
{
    postOnce(this, repaintPending, UpdateEvent, 0);
}

void NSpanner::postClearEvent()
{
    postOnce(this, clearPending, ClearEvent, 0);
}

void NSpanner::postRebuild()
{
    postOnce(this, rebuildPending, RebuildEvent, 1);
}

// ---- ends and slot list ---------------------------------------------------

void NSpanner::setSlots(NBarSlot *start, NBarSlot *end)
{
    // Ends put back while one of them is out of the score (an undo that
    // runs before the one restoring its bar) keep their order: a chord out
    // of the score is not earlier than the other.
    const bool oneOut = start && end && (lineIndexOf(start) < 0) != (lineIndexOf(end) < 0);
    NBarSlot *first = paper && !oneOut ? paper->earlierSlot(start, end) : start;
    leaveEnds();
    startSlot = first;
    endSlot = first == start ? end : start;
    joinEnds();
    requestRebuild(UpdateDeferred);
    repositionSpannedLines();
    emit endSlotsChanged();
}

void NSpanner::setStaffPos(StemType stemtype)
{
    if (staffPos == stemtype)
        return;
    staffPos = stemtype;
    requestRebuild(UpdateDeferred);
    repositionSpannedLines();
    emit staffPosChanged();
}

void NSpanner::repositionSpannedLines()
{
    if (!paper || slotList.isEmpty())
        return;
    const int from = qMax(0, lineIndexOf(slotList.first()));
    const int to = qMin(int(paper->lines.size()) - 1, lineIndexOf(slotList.last()));
    for (int i = from; i <= to; ++i)
        if (!paper->lines.at(i)->lineSlots.isEmpty())
            paper->lines.at(i)->reposition();
}

void NSpanner::requestRebuild(UpdateType type)
{
    updateSlotList();
    if (type == UpdateImmediate) {
        rebuildPending = false;
        rebuild();
        return;
    }
    postOnce(this, rebuildPending, RebuildEvent, 1);
}

void NSpanner::removeSignalled()
{
    if (const QObject *gone = sender())
        forget(gone);
}

void NSpanner::forgetChord(const NBarSlot *slot)
{
    forget(slot);
}

void NSpanner::forget(const QObject *gone)
{
    // The slot is being destroyed: compare by address only. A score goes in
    // reading order, so the slot is looked for from the front, and the run
    // loses it without a walk over the rest.
    auto dropFrom = [gone](QList<NBarSlot *> &run) -> NBarSlot * {
        for (int i = 0; i < run.size(); ++i)
            if (static_cast<QObject *>(run.at(i)) == gone)
                return run.takeAt(i);
        return nullptr;
    };
    if (const NBarSlot *attached = dropFrom(attachedSlots))
        stems.drop(attached);
    dropFrom(slotList);
    if (static_cast<QObject *>(startSlot) == gone)
        startSlot = nullptr;
    if (static_cast<QObject *>(endSlot) == gone)
        endSlot = nullptr;
    if (!startSlot || !endSlot)
        slotList.clear();
}

void NSpanner::leaveEnds()
{
    if (startSlot)
        startSlot->spannerEnds.removeOne(this);
    if (endSlot && endSlot != startSlot)
        endSlot->spannerEnds.removeOne(this);
}

void NSpanner::joinEnds()
{
    if (startSlot)
        startSlot->spannerEnds.append(this);
    if (endSlot && endSlot != startSlot)
        endSlot->spannerEnds.append(this);
}

void NSpanner::reviewRun()
{
    const QList<NBarSlot *> before = slotList;
    updateSlotList();
    if (slotList == before)
        return;
    runChanged = true;
    postRebuild();
}

void NSpanner::reviewRunsOf(const QList<NBarSlot *> &chords)
{
    QSet<NSpanner *> told;
    for (const NBarSlot *chord : chords)
        for (NSpanner *spanner : chord->spannersHere())
            if (!told.contains(spanner)) {
                told.insert(spanner);
                spanner->reviewRun();
            }
}

namespace {

// The chord before a chord of the score in its staff and voice, over bars
// without chords of that voice; null for the first.
NBarSlot *chordBefore(const NPaper *paper, const NBarSlot *chord)
{
    NBar *bar = chord->bar();
    const int voice = chord->voice;
    if (!bar || voice < 0 || voice >= bar->voices.size())
        return nullptr;
    const int index = chord->voiceIndex();
    if (index > 0)
        return bar->voices.at(voice).at(index - 1);
    NLineSlot *column = bar->lineSlot();
    const int staff = column ? column->bars.indexOf(bar) : -1;
    for (column = paper->previousLineSlot(column); column && staff >= 0;
         column = paper->previousLineSlot(column)) {
        const NBar *before = column->bars.value(staff);
        if (before && voice < before->voices.size() && !before->voices.at(voice).isEmpty())
            return before->voices.at(voice).last();
    }
    return nullptr;
}

} // namespace

void NSpanner::reviewRunsAround(NPaper *paper, const QList<NBarSlot *> &chords)
{
    QList<NBarSlot *> reviewed = chords;
    for (const NBarSlot *chord : chords)
        if (NBarSlot *before = chordBefore(paper, chord))
            reviewed.append(before);
    reviewRunsOf(reviewed);
}

void NSpanner::updateSlotList()
{
    // Mostly the run as it was: room for as many chords, rather than
    // growing the list step by step again.
    const int before = slotList.size();
    slotList.clear();
    slotList.reserve(before);
    if (!startSlot || !endSlot || !paper)
        return;
    NBar *startBar = startSlot->bar();
    NBar *endBar = endSlot->bar();
    NLineSlot *startColumn = startBar ? startBar->lineSlot() : nullptr;
    NLineSlot *endColumn = endBar ? endBar->lineSlot() : nullptr;
    if (!startColumn || !endColumn)
        return;
    const int staff = startColumn->bars.indexOf(startBar);
    const int voice = startSlot->voice;
    const int startLine = paper->indexOfLine(startColumn->line());
    const int endLine = paper->indexOfLine(endColumn->line());
    if (staff < 0 || startLine < 0 || endLine < 0)
        return;
    const int startIndex = paper->lines.at(startLine)->lineSlots.indexOf(startColumn);
    const int endIndex = paper->lines.at(endLine)->lineSlots.indexOf(endColumn);
    bool started = false;
    for (int i = startLine; i <= endLine; ++i) {
        NLine *line = paper->lines.at(i);
        if (line->lineSlots.isEmpty())
            continue;
        const int from = i == startLine ? startIndex : 0;
        const int to = i == endLine ? endIndex : line->lineSlots.size() - 1;
        for (int c = qMax(from, 0); c <= to; ++c) {
            NBar *bar = barAt(line->lineSlots.at(c), staff);
            if (!bar || voice < 0 || voice >= bar->voices.size())
                continue;
            for (NBarSlot *slot : qAsConst(bar->voices.at(voice))) {
                if (!started && i == startLine && c == from) {
                    if (slot != startSlot)
                        continue;
                    started = true;
                } else {
                    started = true;
                }
                slotList.append(slot);
                if (i == endLine && c == to && slot == endSlot)
                    return;
            }
        }
    }
}

// ---- rebuilds ------------------------------------------------------------

QVector<NSpanner::LineRun> NSpanner::beginRebuild()
{
    // The scene must learn of the change before the bounds move, or its
    // index keeps the old extent.
    prepareGeometryChange();
    oldArea = boundingRect();
    top = bottom = left = right = 0;
    clearLineItems();
    lineBounds.clear();
    runChanged = false;
    if (paper)
        paper->holdBarTelling();
    // The attached chords are those counted: a chord is attached to (and
    // searched for) only when it joins the run.
    if (!attachedSlots.isEmpty()) {
        const QSet<NBarSlot *> run(slotList.cbegin(), slotList.cend());
        for (NBarSlot *slot : qAsConst(attachedSlots))
            if (!run.contains(slot))
                detachFrom(slot);
    }
    // The run goes in score order, so each line's chords follow one another.
    QVector<LineRun> lines;
    // A chord's line is its bar's: asked once for each bar.
    const NBar *barOfLine = nullptr;
    int line = -1;
    // The stems are counted in the same walk, while each chord is at hand.
    StemTally counted;
    counted.reserve(slotList.size());
    for (int i = 0; i < slotList.size(); ++i) {
        NBarSlot *slot = slotList.at(i);
        if (!stems.contains(slot))
            attachTo(slot);
        counted.count(slot, slot->isStemUp());
        const NBar *bar = slot->bar();
        if (!bar || bar != barOfLine) {
            barOfLine = bar;
            line = lineIndexOf(slot);
        }
        if (lines.isEmpty() || lines.last().line != line)
            lines.append({line, i, 0});
        ++lines.last().count;
    }
    if (paper)
        paper->releaseBarTelling();
    attachedSlots = slotList;
    stems = std::move(counted);
    return lines;
}

void NSpanner::rebuild()
{
    ++fullRebuilds;
    const QMap<int, LineFace> before = lineFaces();
    const QVector<LineRun> lines = beginRebuild();
    prepareBuild();
    for (const LineRun &run : lines) {
        // A line waiting for its layout builds its item then, from where the
        // layout puts its chords (a score just read waits whole).
        if (run.line < 0 || paper->lines.at(run.line)->layoutPending)
            continue;
        buildLine(run.line, byX(attachedSlots.mid(run.from, run.count)),
                  {run.line == lines.first().line, run.line == lines.last().line});
        recordLine(run.line);
    }
    foldBounds();
    builtState = lines.isEmpty() ? currentState(-1, -1) : currentState(lines.first().line, lines.last().line);
    finishBuild();
    endRebuild();
    relayoutChangedLines(before);
}

QMap<int, NSpanner::LineFace> NSpanner::lineFaces() const
{
    QMap<int, LineFace> faces;
    for (auto it = lineBounds.cbegin(); it != lineBounds.cend(); ++it) {
        const QGraphicsItem *item = lineItem(it.key());
        if (!item)
            continue;
        LineFace face;
        face.above = isAbove();
        const QTransform toPage = item->sceneTransform();
        face.rect = toPage.mapRect(drawnRect(item));
        if (auto *path = qgraphicsitem_cast<const QGraphicsPathItem *>(item))
            face.path = toPage.map(path->path());
        faces.insert(it.key(), face);
    }
    return faces;
}

bool NSpanner::LineFace::alike(const LineFace &o) const
{
    constexpr qreal rounding = 0.001;
    auto near = [](qreal a, qreal b) { return qAbs(a - b) <= rounding; };
    if (above != o.above || !near(rect.left(), o.rect.left()) || !near(rect.top(), o.rect.top()) ||
        !near(rect.right(), o.rect.right()) || !near(rect.bottom(), o.rect.bottom()) ||
        path.elementCount() != o.path.elementCount())
        return false;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element a = path.elementAt(i);
        const QPainterPath::Element b = o.path.elementAt(i);
        if (a.type != b.type || !near(a.x, b.x) || !near(a.y, b.y))
            return false;
    }
    return true;
}

void NSpanner::relayoutChangedLines(const QMap<int, LineFace> &before)
{
    if (!paper)
        return;
    const QMap<int, LineFace> after = lineFaces();
    auto relayout = [this](int index) {
        NLine *line = index < paper->lines.size() ? paper->lines.at(index) : nullptr;
        if (line && line != paper->schedule.lineInLayout && !line->layoutPending &&
            !line->lineSlots.isEmpty())
            line->reposition();
    };
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        const auto now = after.constFind(it.key());
        if (now == after.cend() || !now->alike(*it))
            relayout(it.key());
    }
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (!before.contains(it.key()))
            relayout(it.key());
}

void NSpanner::rebuildLine(const NLine *line, int lineIndex, const QList<NBarSlot *> &chords, int firstColumn,
                           int lastColumn)
{
    if (lineIndex < 0 || chords.isEmpty() || attachedSlots.isEmpty() ||
        !holdsRun(line, lineIndex, chords, firstColumn, lastColumn)) {
        requestRebuild(UpdateImmediate);
        return;
    }
    ++lineRebuilds;
    prepareGeometryChange();
    oldArea = boundingRect();
    const int firstLine = lineIndexOf(attachedSlots.first());
    const int lastLine = lineIndexOf(attachedSlots.last());
    // A run wholly on this line makes this line's item the whole spanner:
    // the items of other lines are left from where the run stood before a
    // layout moved its columns, and go without a whole rebuild.
    const bool wholeRun = firstLine == lineIndex && lastLine == lineIndex;
    bool droppedLines = false;
    if (wholeRun) {
        for (auto it = lineBounds.begin(); it != lineBounds.end();) {
            if (it.key() == lineIndex) {
                ++it;
                continue;
            }
            dropLineItems(it.key());
            it = lineBounds.erase(it);
            droppedLines = true;
        }
    }
    dropLineItems(lineIndex);
    const QRectF before = lineBounds.take(lineIndex);
    countStems(chords);
    prepareBuild();
    const QPointF anchor = pos();
    buildLine(lineIndex, byX(chords), {lineIndex == firstLine, lineIndex == lastLine});
    recordLine(lineIndex);
    // The first line anchors the spanner: the other lines' items keep their
    // place on the page.
    const QPointF moved = pos() - anchor;
    // Where the line only grew, the bounds take in what it draws now; else
    // they are found again from every line.
    const QRectF after = lineBounds.value(lineIndex);
    const bool onlyGrew = moved.isNull() && !droppedLines && (before.isNull() || after.contains(before));
    if (!moved.isNull()) {
        for (auto it = lineBounds.begin(); it != lineBounds.end(); ++it) {
            if (it.key() == lineIndex)
                continue;
            moveLineItems(it.key(), -moved);
            it->translate(-moved);
        }
    }
    if (onlyGrew)
        setBounds(boundingRect() | after);
    else
        foldBounds();
    const BuildState state = currentState(firstLine, lastLine);
    // Built whole, the spanner needs no whole rebuild that was queued
    // before (its lines placed while this line still waited for its layout).
    if (wholeRun)
        rebuildPending = false;
    if (wholeRun || grewPastLine(state, lineIndex))
        builtState = state;
    else if (!(state == builtState))
        postRebuild();
    finishBuild();
    endRebuild();
}

void NSpanner::dropLine(int lineIndex)
{
    if (!lineItem(lineIndex) && !lineBounds.contains(lineIndex))
        return;
    prepareGeometryChange();
    oldArea = boundingRect();
    dropLineItems(lineIndex);
    // What the line gave up goes now: no build follows to take it back.
    finishBuild();
    lineBounds.remove(lineIndex);
    foldBounds();
    // The run's first or last line moved off this line: the others are
    // built again as the run's ends.
    if (!attachedSlots.isEmpty() &&
        !(currentState(lineIndexOf(attachedSlots.first()), lineIndexOf(attachedSlots.last())) == builtState))
        postRebuild();
    endRebuild();
}

bool NSpanner::holdsRun(const NLine *line, int lineIndex, const QList<NBarSlot *> &chords, int firstColumn,
                        int lastColumn) const
{
    if (runChanged || !startSlot || !endSlot || slotList.isEmpty() || attachedSlots.size() != slotList.size())
        return false;
    const int startLine = lineIndexOf(startSlot);
    const int endLine = lineIndexOf(endSlot);
    if (lineIndex < startLine || lineIndex > endLine)
        return false;
    // A run that starts or ends on the line starts or ends with its end chord.
    if ((lineIndex == startLine && chords.first() != startSlot) ||
        (lineIndex == endLine && chords.last() != endSlot))
        return false;
    NBar *startBar = startSlot->bar();
    NLineSlot *startColumn = startBar ? startBar->lineSlot() : nullptr;
    const int staff = startColumn ? startColumn->bars.indexOf(startBar) : -1;
    const int voice = startSlot->voice;
    if (staff < 0 || voice < 0)
        return false;
    const int from = lineIndex == startLine ? firstColumn : 0;
    const int to = lineIndex == endLine ? lastColumn : line->lineSlots.size() - 1;
    int k = 0;
    for (int c = qMax(from, 0); c <= to && c < line->lineSlots.size(); ++c) {
        NBar *bar = barAt(line->lineSlots.at(c), staff);
        if (!bar || voice >= bar->voices.size())
            continue;
        for (NBarSlot *slot : qAsConst(bar->voices.at(voice))) {
            if (k == 0 && lineIndex == startLine && slot != startSlot)
                continue;
            if (k >= chords.size() || chords.at(k) != slot)
                return false;
            ++k;
            if (slot == endSlot)
                return k == chords.size();
        }
    }
    return k == chords.size();
}

void NSpanner::countStems(const QList<NBarSlot *> &chords)
{
    for (const NBarSlot *slot : chords)
        stems.count(slot, slot->isStemUp());
}

bool NSpanner::grewPastLine(const BuildState &state, int lineIndex) const
{
    // The line that was the last is the one just built, now as a line the
    // run goes on from; the lines after it are new to the run and are built
    // when they are laid out. So lines broken one after another, as the
    // layout breaks them, need no whole rebuild.
    return builtState.lastLine == lineIndex && state.lastLine > lineIndex &&
           state.firstLine == builtState.firstLine && state.above == builtState.above &&
           state.chords == builtState.chords;
}

bool NSpanner::linesBuiltAsRun() const
{
    if (attachedSlots.isEmpty() || lineBounds.isEmpty() || !paper)
        return false;
    const int firstLine = lineIndexOf(attachedSlots.first());
    const int lastLine = lineIndexOf(attachedSlots.last());
    if (firstLine < 0 || lastLine >= paper->lines.size() || lineBounds.firstKey() < firstLine ||
        lineBounds.lastKey() > lastLine || !(currentState(firstLine, lastLine) == builtState))
        return false;
    // A line of the run not built yet is one the layout has yet to lay out.
    for (int line = firstLine; line <= lastLine; ++line)
        if (!lineBounds.contains(line) && !paper->lines.at(line)->layoutPending)
            return false;
    return true;
}

void NSpanner::followLines()
{
    if (rebuildPending || awaitsItsLine())
        return;
    const QVector<QPointF> &shifts = paper->lineShifts;
    if (!linesBuiltAsRun() || lineBounds.lastKey() >= shifts.size()) {
        postRebuild();
        return;
    }
    // The first line anchors the spanner: it moves with that line, and the
    // items of the other lines by what their line moved beyond it.
    const QPointF anchorShift = shifts.at(lineBounds.firstKey());
    bool linesApart = false;
    for (auto it = lineBounds.cbegin(); it != lineBounds.cend(); ++it)
        linesApart = linesApart || shifts.at(it.key()) != anchorShift;
    if (anchorShift.isNull() && !linesApart)
        return;
    prepareGeometryChange();
    oldArea = boundingRect();
    setPos(pos() + anchorShift);
    for (auto it = lineBounds.begin(); it != lineBounds.end(); ++it) {
        const QPointF delta = shifts.at(it.key()) - anchorShift;
        if (delta.isNull())
            continue;
        moveLineItems(it.key(), delta);
        it->translate(delta);
    }
    foldBounds();
    endRebuild();
}

bool NSpanner::awaitsItsLine() const
{
    if (attachedSlots.isEmpty() || !paper)
        return false;
    const int line = lineIndexOf(attachedSlots.first());
    return line >= 0 && line == lineIndexOf(attachedSlots.last()) && line < paper->lines.size() &&
           paper->lines.at(line)->layoutPending;
}

NSpanner::BuildState NSpanner::currentState(int firstLine, int lastLine) const
{
    BuildState state;
    state.firstLine = firstLine;
    state.lastLine = lastLine;
    state.above = isAbove();
    state.chords = attachedSlots.size();
    return state;
}

void NSpanner::moveLineItems(int lineIndex, const QPointF &delta)
{
    if (QGraphicsItem *item = lineItem(lineIndex))
        item->moveBy(delta.x(), delta.y());
}

void NSpanner::endRebuild()
{
    postClearEvent();
    prepareGeometryChange();
    postUpdateEvent();
}

void NSpanner::detachAll()
{
    // A document being dropped takes its chords after its spanners.
    if (paper && paper->beingDropped)
        return;
    for (NBarSlot *slot : qAsConst(attachedSlots))
        detachFrom(slot);
    attachedSlots.clear();
    leaveEnds();
}

int NSpanner::staffIndex() const
{
    NBar *bar = attachedSlots.isEmpty() ? nullptr : attachedSlots.first()->bar();
    NLineSlot *column = bar ? bar->lineSlot() : nullptr;
    return column ? column->bars.indexOf(bar) : -1;
}

bool NSpanner::canSpan(const NBarSlot *first, const NBarSlot *last)
{
    const NBar *firstBar = first ? first->bar() : nullptr;
    const NBar *lastBar = last ? last->bar() : nullptr;
    return firstBar && lastBar && firstBar->staffId == lastBar->staffId && first->voice == last->voice;
}

NBar *NSpanner::barAt(const NLineSlot *column, int staff) const
{
    return column && staff >= 0 && staff < column->bars.size() ? column->bars.at(staff) : nullptr;
}

QList<NBarSlot *> NSpanner::byX(QList<NBarSlot *> chords) const
{
    // Each chord mapped once, by its bar's transform (the chords of a bar
    // follow one another); the run's order breaks ties of x.
    QVector<QPair<qreal, NBarSlot *>> placed;
    placed.reserve(chords.size());
    // Through the page, whose transforms the items keep, rather than
    // walking the item tree from each bar to the spanner.
    const QTransform toPage = sceneTransform();
    const QGraphicsItem *bar = nullptr;
    ItemMapping fromBar(toPage, toPage);
    for (NBarSlot *slot : qAsConst(chords)) {
        if (slot->parentItem() != bar || !bar) {
            bar = slot->parentItem();
            fromBar = bar ? ItemMapping(bar->sceneTransform(), toPage) : ItemMapping(QTransform(), toPage);
        }
        placed.append({fromBar.map(slot->pos()).x(), slot});
    }
    // Mostly in order already: the run goes in score order.
    auto byPlace = [](const QPair<qreal, NBarSlot *> &a, const QPair<qreal, NBarSlot *> &b) {
        return a.first < b.first;
    };
    if (std::is_sorted(placed.cbegin(), placed.cend(), byPlace))
        return chords;
    std::stable_sort(placed.begin(), placed.end(), byPlace);
    for (int i = 0; i < placed.size(); ++i)
        chords[i] = placed.at(i).second;
    return chords;
}

QPointF NSpanner::mapped(const QGraphicsItem *item, const QPointF &point) const
{
    // Through the page, by the transforms the items keep.
    return item ? ItemMapping(item->sceneTransform(), sceneTransform()).map(point) : mapFromScene(point);
}

QRectF NSpanner::drawnRect(const QGraphicsItem *item)
{
    // Qt's childrenBoundingRect is cached, and a child moved while the score
    // is outside a scene (laid out before it is shown) leaves it stale.
    QRectF drawn = item->boundingRect();
    for (const QGraphicsItem *child : item->childItems())
        drawn |= child->mapRectToParent(drawnRect(child));
    return drawn;
}

void NSpanner::recordLine(int lineIndex)
{
    const QGraphicsItem *item = lineItem(lineIndex);
    lineBounds.insert(lineIndex, item ? mapRectFromItem(item, drawnRect(item)) : QRectF());
}

void NSpanner::foldBounds()
{
    QRectF drawn;
    for (const QRectF &rect : qAsConst(lineBounds))
        drawn |= rect;
    setBounds(drawn);
}

void NSpanner::setBounds(const QRectF &rect)
{
    top = float(rect.top());
    bottom = float(rect.bottom());
    left = float(rect.left());
    right = float(rect.right());
}

void NSpanner::anchorAt(const QGraphicsItem *item, const QPointF &point)
{
    QGraphicsItem *parent = parentItem();
    setPos(parent ? item->mapToItem(parent, point) : item->mapToScene(point));
}

// ---- mouse ------------------------------------------------------------------

bool NSpanner::hits(const QPointF &scenePos) const
{
    for (QGraphicsItem *item : hitItems())
        if (item->boundingRect().contains(item->mapFromScene(scenePos)))
            return true;
    return false;
}

void NSpanner::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    const int category = paper ? paper->toolCategory : 0;
    const bool tool = (category == CategoryEraser && erasedBy(paper->toolEraser)) || category == CategoryFlip;
    if (event->button() == Qt::LeftButton && !attachedSlots.isEmpty() && tool && hits(event->scenePos()))
        event->accept();
    else
        event->ignore();
}

void NSpanner::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    const int category = paper ? paper->toolCategory : 0;
    if (category == CategoryEraser)
        paper->undoStack.push(eraseCommand());
    else if (category == CategoryFlip)
        paper->undoStack.push(flipCommand());
    else {
        event->ignore();
        return;
    }
    event->accept();
}

void NSpanner::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    if (paper && paper->toolCategory == CategoryFlip && !attachedSlots.isEmpty() && hits(event->scenePos())) {
        event->accept();
        hover = 1;
        update();
        return;
    }
    event->ignore();
}

void NSpanner::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    if (!hover) {
        event->ignore();
        return;
    }
    event->accept();
    hover = 0;
    update();
}

// ---- shared geometry ----------------------------------------------------------

void clampSlurAngle(QPointF &start, QPointF &end, bool below)
{
    float angle = float(QLineF(start, end).angle());
    if (angle > 90)
        angle -= 360;
    if (std::fabs(angle) <= 25)
        return;
    const qreal rise = (end.x() - start.x()) * std::tan(qDegreesToRadians(25.0));
    if (below) {
        if (start.y() < end.y())
            start.setY(end.y() - rise);
        else
            end.setY(start.y() - rise);
    } else {
        if (start.y() > end.y())
            start.setY(end.y() + rise);
        else
            end.setY(start.y() + rise);
    }
}

} // namespace NObjects
