// Mouse editing of a measure column: erasing and inserting measures, bar
// lines, endings, line breaks, tempo marks, the time-signature request and
// the staff-resize drag.
#include <QCoreApplication>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSvgItem>
#include <cmath>

#include "score/commands/ncmdaddlineslot.h"
#include "score/commands/ncmdchangebarlines.h"
#include "score/commands/ncmdchangeendingline.h"
#include "score/commands/ncmdcreatetempomark.h"
#include "score/commands/ncmderasebarslot.h"
#include "score/commands/ncmderaselineslot.h"
#include "score/commands/ncmdresizestaves.h"
#include "score/commands/ncmdsetlinebreak.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/items/nsyllable.h"
#include "score/items/ntempo.h"
#include "score/npaper.h"
#include "score/toolselecttype.h"

namespace NObjects {

namespace {

// Bar tools and what they set.
constexpr BarLineType barLineOfTool[] = {BarLineSingle, BarLineDouble, BarLineDoubleThick,
                                         BarLineRepeat, BarLineDash,   BarLineNone};
// Indexed by tool - BarToolEnding1, so the ending tools must stay consecutive and in this order:
// the first gives 1, the fourth gives 0.
constexpr int endingOfTool[] = {1, 2, 3, 0};

// Nearest integer, halves away from zero.
int roundedSteps(qreal distance)
{
    // One staff level is 4 scene units: a distance of 10 is 2.5 and rounds to 3, -10 gives -3, and
    // anything shorter than 2 gives 0.
    return int(std::round(distance / 4.0));
}

} // namespace

void NLineSlot::showResizeGuide(qreal y)
{
    // The page edges are mapped into this column's coordinates so that the guide spans the whole
    // page; without a paper it covers just the column.
    const qreal left = paper ? mapFromItem(paper, QPointF(0, 0)).x() : 0;
    const qreal right = paper ? mapFromItem(paper, QPointF(paper->pageWidth, 0)).x() : width;
    resizeGuide.setLine(left, y + 10, right, y + 10);
}

// ---- press, move, release ---------------------------------------------------

void NLineSlot::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // Qt sends the later move and release events to the item that accepted the press, so a press
    // left untaken here also keeps the tool from acting on release.
    bool taken = false;
    if (paper && event->button() == Qt::LeftButton) {
        switch (paper->toolCategory) {
        case CategoryEraser:
            taken = paper->toolEraser == EraseBars;
            break;
        case CategoryBar:
            // startResize() runs for the resize tool alone, through the short circuit. If it finds
            // no usable handle under the pointer, the press is ignored.
            taken = paper->toolBar != BarToolResizeStaves || startResize(event->scenePos());
            break;
        case CategoryKeyRhythm:
            taken = paper->toolSignature == SignatureTime;
            break;
        case CategoryTempo:
            taken = true;
            break;
        default:
            break;
        }
    }
    event->setAccepted(taken);
}

void NLineSlot::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (paper && paper->toolCategory == CategoryBar && paper->toolBar == BarToolResizeStaves && pressedHandle)
        continueResize(event->scenePos());
    else
        event->ignore();
}

void NLineSlot::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (!paper)
        return;
    switch (paper->toolCategory) {
    case CategoryEraser:
        if (paper->toolEraser == EraseBars) {
            eraseColumn();
            event->accept();
        } else {
            event->ignore();
        }
        break;
    case CategoryBar:
        releaseBarTool(event);
        break;
    case CategoryKeyRhythm:
        if (paper->toolSignature == SignatureTime) {
            emit timeSignatureRequested();
            event->accept();
        } else {
            event->ignore();
        }
        break;
    case CategoryTempo:
        setTempoFromTool();
        event->accept();
        break;
    default:
        event->ignore();
        break;
    }
}

// ---- the tools ----------------------------------------------------------------

void NLineSlot::eraseColumn()
{
    // push() runs a command at once, so the chords are walked through a copy of the voices that
    // stays stable if a command changes the bar. The column itself goes last, and the macro makes
    // the whole erasure a single undo step.
    QUndoStack &stack = paper->undoStack;
    stack.beginMacro(tr("Erase Bars"));
    for (NBar *bar : qAsConst(bars))
        for (const QList<NBarSlot *> &voice : QVector<QList<NBarSlot *>>(bar->voices))
            for (NBarSlot *slot : voice)
                stack.push(new NCmdEraseBarSlot(paper, slot));
    stack.push(new NCmdEraseLineSlot(paper, this));
    stack.endMacro();
}

void NLineSlot::releaseBarTool(QGraphicsSceneMouseEvent *event)
{
    // Ignored at first, so that each early return below leaves the event unaccepted; only a
    // completed tool action reaches accept() at the end.
    event->ignore();
    const int tool = paper->toolBar;
    // In a column 100 wide, a release at 30 addresses the left side and one at exactly 50 the
    // right.
    const bool leftHalf = event->pos().x() < width / 2;
    QUndoStack &stack = paper->undoStack;
    // The tool number indexes the tables below, so it is checked first. The comparisons that
    // follow depend on the order of the tool values: bar lines, endings, insert, line break,
    // resize.
    if (tool < 0 || tool > BarToolResizeStaves)
        return;
    if (tool <= BarToolNoLine) {
        const BarLineType type = barLineOfTool[tool];
        // Both bar lines are passed, the untouched side with its present value, so that only the
        // clicked side changes.
        stack.push(new NCmdChangeBarLines(paper, this, leftHalf ? type : openingBarLine,
                                          leftHalf ? closingBarLine : type));
    } else if (tool < BarToolInsertBar) {
        stack.push(new NCmdChangeEndingLine(paper, this, endingOfTool[tool - BarToolEnding1]));
    } else if (tool == BarToolInsertBar) {
        NLine *own = line();
        const int lineIndex = paper->lines.indexOf(own);
        const int columnIndex = own ? own->lineSlots.indexOf(this) : -1;
        if (lineIndex < 0 || columnIndex < 0)
            return;
        // For the column at index 2, a release in the left half passes 2 and one in the right half
        // passes 3.
        stack.push(new NCmdAddLineSlot(paper, lineIndex, leftHalf ? columnIndex : columnIndex + 1));
    } else if (tool == BarToolLineBreak) {
        stack.push(new NCmdSetLineBreak(paper, this, !lineBreak));
    } else {
        if (!pressedHandle)
            return;
        // The drag edited only resizeGroups; the command receives that result together with the
        // state kept from the press.
        stack.push(new NCmdResizeStaves(paper, resizeGroups, resizeGroupsAtPress));
        pressedHandle = nullptr;
        resizeGuide.hide();
    }
    event->accept();
}

void NLineSlot::setTempoFromTool()
{
    const int value = paper->toolNoteValue;
    const int dots = paper->toolDots;
    // Choosing the value and dots already shown adds no empty step to the undo stack.
    if (tempoMark && tempoMark->noteValue == value && tempoMark->dots == dots)
        return;
    // A changed note value keeps the number already written in the mark; a column without one
    // starts at 60.
    const QString text = tempoMark && tempoMark->numberText ? tempoMark->numberText->toPlainText()
                                                            : QString::number(60, 'g', 6);
    paper->undoStack.push(new NCmdCreateTempoMark(paper, this, value, dots, text));
}

// ---- staff resize -------------------------------------------------------------

bool NLineSlot::startResize(const QPointF &scenePos)
{
    int hit = -1;
    for (int i = 0; i < staffHandles.size() && hit < 0; ++i) {
        QGraphicsSvgItem *handle = staffHandles.at(i);
        if (handle->shape().contains(handle->mapFromScene(scenePos)))
            hit = i;
    }
    // Handles come in pairs per bar, top before bottom: handle 5 belongs to bar 2 and, being odd,
    // is its bottom one.
    NBar *bar = hit >= 0 && hit / 2 < bars.size() ? bars.at(hit / 2) : nullptr;
    if (!bar)
        return false;
    // A bar whose staff or group is gone cannot be resized.
    const int group = paper->staffGroupIndex(bar->staffGroupId);
    const int staff = group >= 0 ? paper->staffIndexInGroup(group, bar->staffId) : -1;
    if (staff < 0)
        return false;
    pressedHandle = staffHandles.at(hit);
    showResizeGuide(pressedHandle->y());
    resizeGuide.show();
    resizePressY = float(scenePos.y());
    resizeTopHandle = hit % 2 == 0;
    const StaffRecord &record = paper->staffGroups.at(group).staves.at(staff);
    // Kept for the whole drag: each move is measured from the press, not from the previous move,
    // so movements too small for one step still add up.
    resizeStartValue = resizeTopHandle ? record.max : record.min;
    resizeGroupIndex = group;
    resizeStaffIndex = staff;
    // Two copies are taken: resizeGroups is changed by the drag, resizeGroupsAtPress stays as it
    // was for the command.
    resizeGroups = paper->staffGroups;
    resizeGroupsAtPress = paper->staffGroups;
    return true;
}

void NLineSlot::continueResize(const QPointF &scenePos)
{
    if (resizeGroupIndex < 0 || resizeGroupIndex >= resizeGroups.size() || resizeStaffIndex < 0 ||
        resizeStaffIndex >= resizeGroups.at(resizeGroupIndex).staves.size())
        return;
    StaffRecord &staff = resizeGroups[resizeGroupIndex].staves[resizeStaffIndex];
    const qreal y = scenePos.y();
    if (resizeTopHandle) {
        // The top level stays above the staff's top line.
        const int value = resizeStartValue + roundedSteps(y - resizePressY);
        // Lines are two levels apart from 0 at the bottom, so with five lines the top one is 8 and
        // the smallest accepted value is 9. A rejected or unchanged value leaves handle and guide
        // where they are.
        if (value <= 2 * staff.lines - 2 || value == staff.max)
            return;
        staff.max = value;
    } else {
        // The low level stays at or below the bottom line.
        const int value = resizeStartValue + roundedSteps(resizePressY - y);
        // From -4, dragging 10 units down gives -7; dragging 20 up would give 1, which is
        // rejected, and the last accepted level stays.
        if (value > 0 || value == staff.min)
            return;
        staff.min = value;
    }
    const qreal pointerY = mapFromScene(scenePos).y();
    pressedHandle->setPos(pressedHandle->x(), pointerY - 10);
    showResizeGuide(pointerY);
}

} // namespace NObjects
