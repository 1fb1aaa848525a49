/*
 * Keeps one column of a music line: a bar for each staff, an optional tempo mark, a numbered
 * ending and a line-break arrow. The paper's staff groups are turned into the ordered bar list,
 * which is then stacked from top to bottom to give the column height that the arrow and loop band
 * rely on. Setters store a value and emit a signal. Ties and ending links depend on the previous
 * and next columns, so their refresh is deferred through pending flags and custom events, or held
 * by the paper.
 */
#include "score/items/nlineslot.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QGraphicsSvgItem>
#include <QPainter>
#include <QSet>
#include <cmath>
#include <limits>

#include "kit/disconnectboth.h"
#include "kit/postonce.h"
#include "score/customevents.h"
#include "score/itemkind.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nline.h"
#include "score/items/nsyllable.h"
#include "score/items/ntempo.h"
#include "score/items/svgglyphs.h"
#include "score/npaper.h"
#include "score/sharedconstants.h"
#include "score/toolselecttype.h"

namespace NObjects {

NLineSlot::NLineSlot(NPaper *paper, QGraphicsItem *parent) : QObject(), QGraphicsItem(parent), paper(paper)
{
    setData(ItemKindKey, KindLineSlot);
    setCacheMode(NoCache);
    // Without a paper nothing is connected and the bar list stays empty, so the methods below test
    // paper before using it.
    if (paper) {
        connect(this, &NLineSlot::timeSignatureRequested, paper, &NPaper::triggerTimeSigRequest);
        connect(this, &NLineSlot::slotChanged, paper, &NPaper::updateBarNumbers);
        connect(paper, &NPaper::itemVisibilityChanged, this, &NLineSlot::updateVisibility);
        connect(paper, &NPaper::toolChanged, this, &NLineSlot::updateVisibility);
        connect(paper, &NPaper::printingChanged, this, &NLineSlot::updateVisibility);
        connect(paper, &NPaper::toolChanged, this, &NLineSlot::updateStaffHandlePos);
        connect(paper, &NPaper::printingChanged, this, &NLineSlot::updateStaffHandlePos);
    }
    resizeGuide.setParentItem(this);
    resizeGuide.hide();
    QPen guidePen(Qt::DashLine);
    guidePen.setWidthF(1.0);
    resizeGuide.setPen(guidePen);
    updateSlotBars();
}

NLineSlot::~NLineSlot()
{
    // A place of zero or more means the paper's schedule still holds this column, so the entry is
    // withdrawn before the object goes away.
    if (heldNeighbourUpdatePlace >= 0 && paper)
        paper->schedule.neighbourUpdates.forget(heldNeighbourUpdatePlace);
    // Dropped with its document, a bar is not cut loose first (see ~NBar).
    const bool dropping = paper && paper->beingDropped;
    // Walks the map rather than the bars list, because bars of hidden or removed staves exist only
    // in the map and are owned here too.
    for (NBar *bar : qAsConst(barsByStaff)) {
        if (bar && dropping)
            delete bar;
        else if (bar)
            disconnectAndDelete(this, bar);
    }
    barsByStaff.clear();
    bars.clear();
    delete tempoMark;
    tempoMark = nullptr;
    qDeleteAll(staffHandles);
    staffHandles.clear();
    delete lineBreakArrow;
}

// ---- queries ---------------------------------------------------------------

NLine *NLineSlot::line() const
{
    // Gives null when the column has no parent or the parent is another kind of item, so callers
    // must check.
    return qgraphicsitem_cast<NLine *>(parentItem());
}

bool NLineSlot::opensWithRepeat() const
{
    return openingBarLine == BarLineRepeat || openingBarLine == BarLineRepeatSecond;
}

bool NLineSlot::closesWithRepeat() const
{
    return closingBarLine == BarLineRepeat || closingBarLine == BarLineRepeatSecond;
}

// Returns the count shared by the bars, 0 without bars, or -1 when there is no single answer. Each
// bar after the first must have the same count and be empty: counts 2 and 2 with an empty second
// bar give 2, while 2 and 1 give -1. The first bar's own content is not tested.
int NLineSlot::repeatCount() const
{
    if (bars.isEmpty())
        return 0;
    const int count = bars.first()->repeats;
    for (int i = 1; i < bars.size(); ++i)
        if (bars.at(i)->repeats != count || !bars.at(i)->isEmpty())
            return -1;
    return count;
}

// Numbers start at 1 and run on across lines. With earlier lines of 4 and 3 columns, the column at
// index 2 gets 4 + 3 + 2 + 1 = 10. A column without a paper or line gets 0.
int NLineSlot::barNumber() const
{
    NLine *own = line();
    if (!paper || !own)
        return 0;
    int number = 0;
    for (NLine *l : qAsConst(paper->lines)) {
        if (l == own)
            break;
        number += l->lineSlots.size();
    }
    return number + own->lineSlots.indexOf(const_cast<NLineSlot *>(this)) + 1;
}

// Converts the mark's text to quarter notes per minute, with 0 meaning no usable tempo. The factor
// 4 leaves a note length of 0.25 unchanged, while 60 beats of length 0.5 give 120.
float NLineSlot::tempoBpm() const
{
    if (!tempoMark || !tempoMark->numberText)
        return 0;
    bool ok = false;
    const double number = tempoMark->numberText->toPlainText().toDouble(&ok);
    // "nan", "inf" and negative numbers parse, but no tempo can be played;
    // nor can one that overflows ("1e38" quarters) or has no beat.
    const double bpm = number * 4 * NBarSlot::lengthFor(tempoMark->noteValue, tempoMark->dots, nullptr);
    // The range is tested while the value is still a double, since converting one too large for a
    // float is undefined.
    if (!ok || !std::isfinite(bpm) || bpm <= 0 || bpm > std::numeric_limits<float>::max())
        return 0;
    return float(bpm);
}

// ---- setters ---------------------------------------------------------------

void NLineSlot::setBaseTimeSig(const QString &number, const QString &value)
{
    if (number == beatNumber && value == beatValue)
        return;
    beatNumber = number;
    beatValue = value;
    // The bars take the new signature before the signal goes out, so listeners find them already
    // updated.
    updateSlotBars();
    emit baseTimeSigChanged();
}

void NLineSlot::setBaseTimeSigList(const QList<float> &list)
{
    // Unlike the number and value setter, an equal list still refreshes the bars and emits the
    // signal.
    if (list != baseTimeSigList)
        baseTimeSigList = list;
    updateSlotBars();
    emit baseTimeSigChanged();
}

void NLineSlot::setBarLines(BarLineType opening, BarLineType closing)
{
    if (opening == openingBarLine && closing == closingBarLine)
        return;
    openingBarLine = opening;
    closingBarLine = closing;
    emit slotChanged();
}

void NLineSlot::setEndingLine(int number)
{
    if (number == endingNumber)
        return;
    endingNumber = number;
    emit endingLineChanged();
}

void NLineSlot::setLineBreak(bool on)
{
    if (on != lineBreak) {
        lineBreak = on;
        // The arrow exists only while the break is set. It needs both calls after creation, one
        // for its opacity and one for its position.
        if (on) {
            lineBreakArrow = SvgGlyphs::createItem(QStringLiteral(":/signs/svg/linebreak-arrow.svg"), this);
            updateVisibility();
            updateLineBreakArrow();
        } else {
            delete lineBreakArrow;
            lineBreakArrow = nullptr;
        }
    }
    // Emitted even when the flag did not change.
    emit slotChanged();
}

void NLineSlot::setTempoMark(NTempo *mark)
{
    if (mark == tempoMark)
        return;
    // The destructor deletes whichever mark is held at that time. The mark replaced here is not
    // deleted by this method.
    tempoMark = mark;
    if (mark) {
        mark->setParentItem(this);
        mark->setPos(0, 0);
        // Measured in the column's coordinates, so any scale on the mark is included.
        tempoMarkHeight = mark->mapRectToParent(mark->boundingRect()).height();
    } else {
        tempoMarkHeight = 0;
    }
    emit tempoMarkChanged();
}

void NLineSlot::setEndingY(float y)
{
    endingY = y;
    update();
}

// Both lists are indexed like bars, and a missing entry counts as 0. With spaces 10 and 20 and
// extents 50 and 40, the bars sit at y 10 and 80 and the height becomes 120.
void NLineSlot::placeBars(const QList<float> &spaceBefore, const QList<float> &extents)
{
    float y = 0;
    for (int i = 0; i < bars.size(); ++i) {
        NBar *bar = bars.at(i);
        const float bandTop = y;
        y += spaceBefore.value(i);
        bar->setPos(0, y);
        y += extents.value(i);
        // The extent also covers the space above the bar, so neighbouring bands meet without a
        // gap. The mapping depends on the bar's position, so setPos has to come first.
        bar->setExtent(bar->mapFromParent(QPointF(0, bandTop)).y(), bar->mapFromParent(QPointF(0, y)).y());
    }
    // Qt requires this call before an item's geometry changes, hence its place ahead of the new
    // height. The arrow and handles follow because they use the new layout.
    prepareGeometryChange();
    height = y;
    updateLineBreakArrow();
    updateStaffHandles();
}

void NLineSlot::updateEndingLinks()
{
    // Equal numbers link two columns. In a run numbered 1, 1, 2 the middle column is linked to the
    // previous one but not to the next. Two columns without an ending also compare equal, which
    // has no visible effect because nothing is painted for them.
    const bool fromPrevious = previousColumn && previousColumn->endingNumber == endingNumber;
    const bool intoNext = nextColumn && nextColumn->endingNumber == endingNumber;
    // The links only shape an ending that is drawn: where neither this
    // column nor a neighbour has one, a change is not worth a new layout
    // (every fresh column would otherwise lay its line out twice).
    const bool endingsAround = endingNumber > 0 || (previousColumn && previousColumn->endingNumber > 0) ||
                               (nextColumn && nextColumn->endingNumber > 0);
    if (!endingsAround) {
        endingFromPrevious = fromPrevious;
        endingIntoNext = intoNext;
        update();
        return;
    }
    // Each flag is stored before its signal. If both change, the signal is emitted twice, and the
    // first time endingIntoNext still has its old value.
    if (fromPrevious != endingFromPrevious) {
        endingFromPrevious = fromPrevious;
        emit endingLineChanged();
    }
    if (intoNext != endingIntoNext) {
        endingIntoNext = intoNext;
        emit endingLineChanged();
    }
    update();
}

// ---- slots -----------------------------------------------------------------

void NLineSlot::updateSlotBars()
{
    // bars and dynamicHeights are parallel lists in the paper's staff order, holding only staves
    // in use. They are rebuilt from scratch, while the bars themselves persist in barsByStaff.
    bars.clear();
    dynamicHeights.clear();
    if (!paper)
        return;
    QSet<QUuid> existing;
    for (const StaffGroupRecord &group : qAsConst(paper->staffGroups)) {
        for (const StaffRecord &staff : group.staves) {
            existing.insert(staff.id);
            // This is a reference into the map: an unknown id inserts a null entry, and the
            // assignment below fills it in place.
            NBar *&bar = barsByStaff[staff.id];
            if (!bar) {
                bar = new NBar(group.id, staff.id, paper, this);
                connect(bar, &NBar::slotChanged, this, &NLineSlot::markDirty);
                connect(bar, &NBar::barChanged, this, &NLineSlot::markDirty);
            } else {
                // A known staff keeps its bar and contents even if it now belongs to another
                // group.
                bar->staffGroupId = group.id;
            }
            // Both the group and the staff must be in use. Hidden bars miss time signature changes
            // but receive the current one here when they are shown again.
            if (group.inUse && staff.inUse) {
                bar->show();
                bar->setTimeSignature(beatNumber, beatValue, true);
                bar->setTimeSigGlyphs(baseTimeSigList);
                bars.append(bar);
                dynamicHeights.append(staff.dynamicHeight);
            } else {
                bar->hide();
            }
            bar->setStaffGeometry(staff.max, staff.min, staff.lines, staff.black);
        }
    }
    // Bars whose staff has left the paper are hidden, not deleted, so they are found again if the
    // same id returns.
    for (auto it = barsByStaff.begin(); it != barsByStaff.end(); ++it)
        if (it.value() && !existing.contains(it.key()))
            it.value()->hide();
}

void NLineSlot::triggerNeighboringUpdate()
{
    // While the paper holds updates, the column is entered in its schedule once, with the pending
    // flag blocking a second entry. Otherwise an event is posted, using the same flag.
    if (!neighbourUpdatePending && paper && paper->holdsNeighbourUpdates()) {
        neighbourUpdatePending = true;
        paper->schedule.neighbourUpdates.hold(this, heldNeighbourUpdatePlace);
        return;
    }
    postOnce(this, neighbourUpdatePending, CustomEvents::UpdateNeighbours, 1);
}

void NLineSlot::runNeighbourUpdate()
{
    // The place and flag are reset before the work, so a request raised during it can be queued
    // anew.
    heldNeighbourUpdatePlace = -1;
    neighbourUpdatePending = false;
    updateChordTies();
    updateEndingLinks();
}

void NLineSlot::updateChordTies()
{
    // Clearing the flag first makes a tie event still in the queue do nothing when it arrives.
    // Only bars in use are visited, and tieUpdate is emitted after their slots have been updated.
    tiesPending = false;
    for (NBar *bar : qAsConst(bars))
        for (const QList<NBarSlot *> &voice : qAsConst(bar->voices))
            for (NBarSlot *slot : voice)
                slot->updateTies(previousColumn, nextColumn);
    emit tieUpdate(previousColumn, nextColumn);
}

void NLineSlot::markDirty()
{
    emit slotChanged();
}

void NLineSlot::updateVisibility()
{
    if (!lineBreakArrow)
        return;
    const bool shown =
        paper && (paper->showInvisible || paper->toolCategory == CategoryBar) && !paper->printing;
    lineBreakArrow->setOpacity(shown ? 0.3 : 0.0);
}

void NLineSlot::updateLineBreakArrow()
{
    if (!lineBreakArrow)
        return;
    const QRectF box = lineBreakArrow->mapRectToParent(lineBreakArrow->boundingRect());
    // Sits 8 units right of the column and is centred on its height: a 20-unit arrow in a column
    // of height 120 gets y 50. It must be placed again whenever the height changes.
    lineBreakArrow->setPos(width + 8, (height - box.height()) / 2);
}

void NLineSlot::updateStaffHandles()
{
    updateStaffHandlePos();
}

// The handles exist once the staff-resizing tool has been chosen (it hits
// them shown or not), and are kept while the number of staves stays:
// placing the bars runs this on every layout, and most scores are never
// resized, so that every column would carry two hidden pictures per staff.
void NLineSlot::updateStaffHandlePos()
{
    const bool resizing =
        paper && paper->toolCategory == CategoryBar && paper->toolBar == BarToolResizeStaves;
    // Each bar has two handles, top at 2 * i and bottom at 2 * i + 1. If a fourth bar joins three,
    // the six old handles are dropped, and eight new ones are made only while the tool is active.
    if (staffHandles.size() != bars.size() * 2 && (resizing || !staffHandles.isEmpty())) {
        qDeleteAll(staffHandles);
        staffHandles.clear();
        for (int i = 0; resizing && i < bars.size() * 2; ++i) {
            QGraphicsSvgItem *handle =
                SvgGlyphs::createItem(QStringLiteral(":/signs/svg/resizer-handle.svg"), this);
            handle->setZValue(3);
            handle->setCursor(Qt::SizeVerCursor);
            const qreal unscaled = handle->boundingRect().height();
            // Scales the picture to a height of 20, so one 40 units tall gets 0.5, and avoids
            // dividing by zero for an empty picture. The offset of 10 used below is half that
            // height.
            handle->setScale(unscaled > 0 ? 20 / unscaled : 1);
            staffHandles.append(handle);
        }
    }
    // Only the first column of a line shows its handles. Others keep theirs hidden but still
    // positioned.
    const bool shown = resizing && !paper->printing && firstInLine;
    for (int i = 0; i < bars.size() && 2 * i + 1 < staffHandles.size(); ++i) {
        NBar *bar = bars.at(i);
        QGraphicsSvgItem *top = staffHandles.at(2 * i);
        QGraphicsSvgItem *bottom = staffHandles.at(2 * i + 1);
        top->setPos(0, bar->mapToParent(QPointF(0, bar->topLineY())).y() - 10);
        bottom->setPos(0, bar->mapToParent(QPointF(0, bar->boundingRect().bottom())).y() - 10);
        top->setVisible(shown);
        bottom->setVisible(shown);
    }
}

void NLineSlot::postUpdateEvent()
{
    // Several requests before the event arrives share one repaint, and event() clears the flag so
    // that later ones can post again.
    postOnce(this, repaintPending, CustomEvents::Repaint, 0);
}

bool NLineSlot::event(QEvent *e)
{
    if (e->type() == CustomEvents::Repaint) {
        repaintPending = false;
        update();
        return true;
    }
    if (e->type() == CustomEvents::UpdateNeighbours) {
        runNeighbourUpdate();
        return true;
    }
    if (e->type() == CustomEvents::UpdateTies) {
        // The ties may already have been refreshed by a neighbour update, in which case the event
        // is consumed without further work.
        if (tiesPending)
            updateChordTies();
        return true;
    }
    return QObject::event(e);
}

// ---- painting --------------------------------------------------------------

void NLineSlot::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    // The helpers change pen, brush and font, so the painter's state is restored for whatever is
    // drawn next.
    painter->save();
    paintLoopBand(painter);
    paintEnding(painter);
    painter->restore();
}

void NLineSlot::paintLoopBand(QPainter *painter) const
{
    if (!paper || !paper->showOptionalLoops || optionalLoopFlag == -1 ||
        paper->toolCategory != CategoryOptionalLoop)
        return;
    const QColor colour(250, 220, 180);
    QPen pen(colour);
    pen.setWidthF(2);
    painter->setPen(pen);
    const int w = int(width);
    const int h = int(height);
    // The flag selects which sides are drawn: 1 closes the frame, 2 leaves the right open, 3 the
    // left, and 4 draws only top and bottom. Adjacent columns flagged 2, 4, 3 therefore read as
    // one frame.
    switch (optionalLoopFlag) {
    case 1:
        painter->drawLine(1, 0, w - 1, 0);
        painter->drawLine(1, h, w - 1, h);
        painter->drawLine(1, 0, 1, h);
        painter->drawLine(w - 1, 0, w - 1, h);
        break;
    case 2:
        painter->drawLine(1, 0, w, 0);
        painter->drawLine(1, h, w, h);
        painter->drawLine(1, 0, 1, h);
        break;
    case 3:
        painter->drawLine(0, 0, w - 1, 0);
        painter->drawLine(0, h, w - 1, h);
        painter->drawLine(w - 1, 0, w - 1, h);
        break;
    case 4:
        painter->drawLine(0, 0, w, 0);
        painter->drawLine(0, h, w, h);
        break;
    default:
        // Returning here also skips the fill, so other flag values paint nothing.
        return;
    }
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(250, 220, 180, 130));
    painter->drawRect(boundingRect());
}

void NLineSlot::paintEnding(QPainter *painter) const
{
    if (endingNumber <= 0)
        return;
    const bool hairline = paper && !paper->printing && paper->hairlinePens;
    QPen pen(QColor(0, 0, 0));
    pen.setCapStyle(Qt::RoundCap);
    // A pen of width 0 is cosmetic in Qt and stays one pixel wide at any zoom.
    pen.setWidthF(hairline ? 0 : 1);
    painter->setPen(pen);
    const bool antialiased = painter->testRenderHint(QPainter::Antialiasing);
    if (hairline)
        painter->setRenderHint(QPainter::Antialiasing, false);
    // The downward hooks mark the outer ends of an ending. Between linked columns they are left
    // out, so the horizontal lines join into one bracket.
    if (!endingFromPrevious)
        painter->drawLine(QPointF(0, endingY), QPointF(0, endingY + 16));
    painter->drawLine(QPointF(0, endingY), QPointF(width, endingY));
    if (!endingIntoNext)
        painter->drawLine(QPointF(width, endingY), QPointF(width, endingY + 16));
    // Restored before the text, so the number is drawn with the painter's own smoothing even when
    // the lines were not.
    painter->setRenderHint(QPainter::Antialiasing, antialiased);
    // The number appears only in the column where the ending starts, not in those that continue
    // it.
    if (!endingFromPrevious) {
        QFont font(SharedConstants::columnTextFontFamily);
        font.setPixelSize(14);
        font.setWeight(75);
        painter->setFont(font);
        painter->drawText(QPointF(3, endingY + 15.5), QString::number(endingNumber) + QLatin1Char('.'));
    }
}

} // namespace NObjects
