// Mouse editing of a bar by the current tool: new chords and rests, clefs,
// navigation symbols, repeats, dynamics at the bar's edges, the cue and the
// optional-loop marks; and the hover feedback of those tools.
#include <QCoreApplication>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <cmath>

#include "score/commands/ncmdaddbarslot.h"
#include "score/commands/ncmdaddbarsymbol.h"
#include "score/commands/ncmdchangeclef.h"
#include "score/commands/ncmdchangeparent.h"
#include "score/commands/ncmdcreatedynamic.h"
#include "score/commands/ncmderasebarsymbol.h"
#include "score/commands/ncmdoptionalloopflag.h"
#include "score/commands/ncmdsetbarrepeats.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/ndynamic.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/items/nsyllable.h"
#include "score/items/nsymbol.h"
#include "score/npaper.h"
#include "score/toolselecttype.h"

namespace NObjects {

namespace {

// Measured in the bar's own coordinates. In a bar narrower than 30 the two zones overlap, and
// edgeZone then settles on the left one.
constexpr qreal edgeZoneWidth = 15;

// Bar tools 13 to 16 set the bar-repeat sign: none, once, twice, four times.
constexpr int repeatCounts[] = {0, 1, 2, 4};
// Tool values 0 to 11 map one to one onto the symbol types that start at FirstNavigationSymbol.
// Press and release both test this bound, so it must grow along with the tools.
constexpr int navigationCount = 12;

} // namespace

// ---- helpers ------------------------------------------------------------

bool NBar::levelAt(qreal y, int *level) const
{
    *level = topLevel - int(std::round(y / 4.0));
    // Levels count upward while y grows downward, one level per 4 units. With the default topLevel
    // of 18, y = 41 rounds to 10 steps and gives level 8. The level is written even when the
    // result is false, and addChord passes such a level on for a rest.
    return *level >= lowLevel && *level <= topLevel;
}

// An empty list stands for no paper, a voice number outside the bar and a voice without slots
// alike, so callers need only one test before they use first() or last().
QList<NBarSlot *> NBar::workingVoice() const
{
    const int v = paper ? paper->toolVoice : -1;
    return v >= 0 && v < voices.size() ? voices.at(v) : QList<NBarSlot *>();
}

// With a width of 100, x up to 15 gives 1, x from 85 gives 2 and anything between gives 0.
// placeDynamic stores the same codes in the paper's dynamicStartMode, so the numbers must stay in
// step.
int NBar::edgeZone(qreal x) const
{
    if (x <= edgeZoneWidth)
        return 1;
    if (x >= width - edgeZoneWidth)
        return 2;
    return 0;
}

// The position is in bar coordinates, so each symbol's rectangle is mapped to its parent before
// the test, which holds only while the bar is that parent. Where symbols overlap, the left list
// wins, and within a list the earlier one.
NSymbol *NBar::navigationSymbolAt(const QPointF &pos) const
{
    for (const QList<NSymbol *> *list : {&leftSymbols, &rightSymbols})
        for (NSymbol *symbol : *list)
            if (symbol->mapRectToParent(symbol->boundingRect()).contains(pos))
                return symbol;
    return nullptr;
}

// Reads the paper without a check, so callers must have made sure that there is one.
bool NBar::showsNoteGuide() const
{
    switch (paper->toolCategory) {
    case CategoryNote:
    case CategoryEraser:
    case CategoryClef:
        return true;
    case CategoryTieSlur:
        return paper->toolTieMode != 2;
    default:
        return false;
    }
}

// ---- press and release ----------------------------------------------------

void NBar::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // Qt sends the release only to the item that accepted the press. The switch below therefore
    // has to accept the cases mouseReleaseEvent acts on; a press it refuses goes on to the items
    // beneath the bar.
    if (!paper) {
        event->ignore();
        return;
    }
    const int category = paper->toolCategory;
    bool taken = false;
    if (event->button() != Qt::LeftButton) {
        // Other buttons are taken whatever the position, so that a right click's release arrives
        // here and can open the popup. The text tool leaves them to other items.
        taken = category != CategoryText;
    } else {
        switch (category) {
        case CategoryNote:
        case CategoryRest:
        case CategoryClef:
        case CategoryCursor:
        case CategoryOptionalLoop:
            taken = true;
            break;
        case CategoryEraser:
            taken = (paper->toolEraser == EraseAny || paper->toolEraser == EraseNavigation) &&
                    navigationSymbolAt(event->pos());
            break;
        case CategoryText:
            taken = paper->toolTextMode == TextToolAttach && paper->markedText;
            break;
        case CategoryDynamic:
            // A click is of use only at an edge of a bar that has slots in the working voice,
            // since placeDynamic anchors to the first or last of them. The second click of a
            // spanning dynamic must also stay on the staff of the first.
            taken =
                !workingVoice().isEmpty() && edgeZone(event->pos().x()) != 0 && !dynamicStartedElsewhere();
            break;
        case CategoryBar:
            taken = paper->toolBar >= BarToolRemoveRepeat && paper->toolBar < BarToolRemoveRepeat + 4;
            break;
        case CategoryNavigation:
            taken = paper->toolNavigation >= 0 && paper->toolNavigation < navigationCount;
            break;
        case CategoryKeyRhythm:
            taken = paper->toolSignature == 0;
            break;
        default:
            break;
        }
    }
    event->setAccepted(taken);
}

// Does the editing. Left-button tools go through the switch; the cue and the optional-loop marks
// follow after it and accept the event again where the switch has ignored it.
void NBar::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (!paper)
        return;
    const int category = paper->toolCategory;
    if (event->button() == Qt::LeftButton) {
        switch (category) {
        case CategoryNote:
            addChord(event, false);
            break;
        case CategoryRest:
            addChord(event, true);
            break;
        case CategoryEraser:
            event->ignore();
            if (paper->toolEraser == EraseAny || paper->toolEraser == EraseNavigation) {
                if (NSymbol *symbol = navigationSymbolAt(event->pos())) {
                    paper->undoStack.push(new NCmdEraseBarSymbol(paper, this, symbol));
                    event->accept();
                }
            }
            break;
        case CategoryClef:
            changeClef(event);
            break;
        case CategoryText:
            attachText(event);
            break;
        case CategoryDynamic:
            placeDynamic(event);
            break;
        case CategoryBar: {
            // The offset from the first repeat tool is the index into repeatCounts: the third tool
            // gives 2, and repeatCounts[2] is a repeat of two.
            const int tool = paper->toolBar - BarToolRemoveRepeat;
            if (tool >= 0 && tool < 4) {
                paper->undoStack.push(new NCmdSetBarRepeats(this, repeatCounts[tool]));
                event->accept();
            } else {
                event->ignore();
            }
            break;
        }
        case CategoryNavigation: {
            const int value = paper->toolNavigation;
            if (value < 0 || value >= navigationCount) {
                event->ignore();
                break;
            }
            // The half of the bar that was clicked picks the symbol list: in a bar 100 wide, x =
            // 30 goes to the left list and x = 50 already to the right one.
            auto *symbol = new NSymbol(paper, this, FirstNavigationSymbol + value, 0);
            paper->undoStack.push(
                new NCmdAddBarSymbol(paper, this, symbol, event->pos().x() < width / 2, -1));
            event->accept();
            break;
        }
        case CategoryKeyRhythm:
            if (paper->toolSignature == 0) {
                emit keySignatureRequested();
                event->accept();
            } else {
                event->ignore();
            }
            break;
        default:
            event->ignore();
            break;
        }
    }
    if (category == CategoryCursor || event->button() == Qt::RightButton)
        setCueFromClick(event);
    if (category == CategoryOptionalLoop)
        markOptionalLoop(event);
}

void NBar::addChord(QGraphicsSceneMouseEvent *event, bool rest)
{
    const int voice = paper->toolVoice;
    int level = 0;
    // A note needs a level in range, but a rest may be clicked at any height. The voice is checked
    // for both because it indexes voices below.
    if ((!levelAt(event->pos().y(), &level) && !rest) || voice < 0 || voice >= voices.size()) {
        event->ignore();
        return;
    }
    // The new slot goes before the first one that lies right of the click. With slots at x 10, 40
    // and 70, a click at 50 gives index 2, and one at 80 leaves -1 for no slot to the right.
    int index = -1;
    const QList<NBarSlot *> &list = voices.at(voice);
    for (int i = 0; i < list.size() && index < 0; ++i)
        if (list.at(i)->x() > event->pos().x())
            index = i;
    auto *command =
        new NCmdAddBarSlot(this, paper, rest, level, paper->toolNoteValue, paper->toolDots,
                           paper->toolAccidental, index, voice, rest ? paper->toolRestVisible : true);
    // Fetched before the push, because the undo stack owns the command from then on and may delete
    // it. The push also runs the command's redo, so beaming and audition come after the insertion.
    NBarSlot *slot = command->slot;
    paper->undoStack.push(command);
    if (!rest && paper->autobeam)
        slot->autobeam();
    event->accept();
    if (!rest)
        paper->auditionNote(slot, level, false);
}

void NBar::changeClef(QGraphicsSceneMouseEvent *event)
{
    NLineSlot *column = lineSlot();
    int level = 0;
    if (!column || !column->line() || !levelAt(event->pos().y(), &level)) {
        event->ignore();
        return;
    }
    // Kept before the first push, which already runs the change on this bar; the loop below needs
    // the old values for its comparison.
    const int oldType = clefType;
    const int oldLine = clefLine;
    const int staff = column->bars.indexOf(this);
    QUndoStack &stack = paper->undoStack;
    // The macro makes the change in this bar and in the bars after it a single undo step.
    stack.beginMacro(QCoreApplication::translate("NObjects::NClef", "Change Clef"));
    stack.push(new NCmdChangeClef(paper, this, paper->toolClef, level, paper->toolClefLocked));
    // The following bars of the staff that kept the old clef take the new one.
    for (NLineSlot *next = staff < 0 ? nullptr : paper->nextLineSlot(column); next;
         next = paper->nextLineSlot(next)) {
        NBar *bar = staff < next->bars.size() ? next->bars.at(staff) : nullptr;
        if (!bar || bar->clefType != oldType || bar->clefLine != oldLine)
            break;
        stack.push(new NCmdChangeClef(paper, bar, paper->toolClef, level, paper->toolClefLocked));
    }
    stack.endMacro();
    event->accept();
}

void NBar::attachText(QGraphicsSceneMouseEvent *event)
{
    NSyllable *text = paper->markedText;
    if (paper->toolTextMode != TextToolAttach || !text) {
        event->ignore();
        return;
    }
    text->setMarked(false, QColor());
    paper->undoStack.push(new NCmdChangeParent(paper, text, this));
    // Clearing the mark ends the attachment, so a further click has no text to move and is
    // ignored.
    paper->markedText = nullptr;
}

bool NBar::dynamicStartedElsewhere() const
{
    const NBarSlot *start = paper->dynamicStartSlot;
    const QList<NBarSlot *> list = workingVoice();
    // A parked start does not count as started elsewhere, so the click still reaches placeDynamic,
    // which drops the stale start.
    return NDynamic::isLineType(paper->toolDynamic) && start && !paper->isParked(start) && !list.isEmpty() &&
           !start->onSameStaff(list.first());
}

// A click at a bar's left edge anchors a dynamic at the bar's start, at its
// right edge at the bar's end; a spanning one takes two such clicks.
void NBar::placeDynamic(QGraphicsSceneMouseEvent *event)
{
    const QList<NBarSlot *> list = workingVoice();
    const int side = edgeZone(event->pos().x());
    event->accept();
    if (list.isEmpty() || side == 0)
        return;
    NBarSlot *clicked = side == 1 ? list.first() : list.last();
    const int type = paper->toolDynamic;
    // A reference to the paper's own field: assigning to pending starts or ends the two-click
    // state for the whole paper, so the second click may fall in another bar.
    NBarSlot *&pending = paper->dynamicStartSlot;
    if (pending && paper->isParked(pending)) {
        // Its chord has left the score since the first click.
        pending->setMarked(false, QColor());
        pending = nullptr;
        // For a spanning dynamic this click only clears the stale start, and the next one begins
        // anew. A dynamic of one click carries on and is placed now.
        paper->dynamicStartMode = 0;
        if (NDynamic::isLineType(type))
            return;
    }
    // First click of a spanning dynamic: the slot is marked and its edge remembered, and nothing
    // goes on the undo stack until the second click.
    if (NDynamic::isLineType(type) && !pending) {
        clicked->setMarked(true, NPaper::selectionColor);
        pending = clicked;
        paper->dynamicStartMode = side;
        return;
    }
    NBarSlot *start = NDynamic::isLineType(type) ? pending : clicked;
    const int recorded = paper->dynamicStartMode;
    const bool left = side == 1;
    NBarSlot *from = clicked;
    NBarSlot *to = clicked;
    bool toBarStart = false;
    bool toBarEnd = false;
    // Both clicks can hit the same slot, as in a bar with a single chord. Left edge then right
    // edge sets both flags, so the dynamic spans the whole bar; the left edge twice sets only the
    // start flag.
    if (clicked == start) {
        toBarStart = left || recorded == 1;
        // The clicks may come in either order, and each flag must follow its own slot. After a
        // first click at the right edge of bar 3 and a second at the left edge of bar 1, the
        // dynamic runs from bar 1's first slot to bar 3's last with both flags set.
        toBarEnd = !left || recorded == 2;
    } else if (paper->earlierSlot(clicked, start) == clicked) {
        to = start;
        toBarStart = left;
        toBarEnd = recorded == 2;
    } else {
        from = start;
        toBarStart = recorded == 1;
        toBarEnd = !left;
    }
    auto *command = new NCmdCreateDynamic(paper, from, to, DynamicType(type), toBarStart, toBarEnd,
                                          paper->toolDynamicBothStaves);
    if (pending)
        pending->setMarked(false, QColor());
    pending = nullptr;
    paper->dynamicStartMode = 0;
    paper->undoStack.push(command);
}

// The chord under the click becomes the cue; else the nearest chord to its
// right, else the bar.
void NBar::setCueFromClick(QGraphicsSceneMouseEvent *event)
{
    event->accept();
    if (event->button() == Qt::RightButton)
        paper->triggerRightClickEditPopup(event->screenPos());
    const QPointF click = event->pos();
    const bool cursorTool = paper->toolCategory == CategoryCursor;
    NBarSlot *nearest = nullptr;
    // The cursor tool looks only at the working voice, while a right click with another tool
    // searches all voices.
    for (int v = 0; v < voices.size(); ++v) {
        if (cursorTool && v != paper->toolVoice)
            continue;
        for (NBarSlot *slot : voices.at(v)) {
            if (slot->shape().contains(slot->mapFromParent(click))) {
                paper->setCue(slot);
                return;
            }
            // Relies on the slots of a voice being ordered by x: the first one right of the click
            // is the voice's nearest, so the rest are skipped. The smallest x across the voices
            // wins: with candidates at 70 and 60 for a click at 50, the one at 60 is kept.
            if (slot->x() > click.x()) {
                if (!nearest || slot->x() < nearest->x())
                    nearest = slot;
                break;
            }
        }
    }
    // The cast gives both branches a common type, as a slot and a bar are unrelated pointers to
    // the conditional operator.
    paper->setCue(nearest ? static_cast<QGraphicsItem *>(nearest) : this);
}

void NBar::markOptionalLoop(QGraphicsSceneMouseEvent *event)
{
    event->accept();
    NLineSlot *column = lineSlot();
    if (!column)
        return;
    // Counts the marks of the whole score, since a first mark may go anywhere while later ones may
    // only extend the run.
    int marked = 0;
    for (const NLine *line : qAsConst(paper->lines))
        for (const NLineSlot *each : line->lineSlots)
            if (each->optionalLoopFlag != -1)
                ++marked;
    NLineSlot *previous = paper->previousLineSlot(column);
    NLineSlot *next = paper->nextLineSlot(column);
    const bool own = column->optionalLoopFlag != -1;
    const bool before = previous && previous->optionalLoopFlag != -1;
    const bool after = next && next->optionalLoopFlag != -1;
    // The modes keep the marked columns in one unbroken run. With columns 3 to 5 marked, a click
    // on 6 gives 2 and on 2 gives 3, which lengthen the run; a click on 5 gives 5 and on 3 gives
    // 6, which shorten it. A click on 4 would split the run and does nothing. Mode 1 sets the
    // first mark, mode 4 takes away the last one left.
    int mode = 0;
    if (marked == 0)
        mode = 1;
    else if (!own)
        // An unmarked column away from the marked run is left alone: removing
        // a mark it does not have would, undone, mark it.
        mode = before && !after ? 2 : (!before && after ? 3 : 0);
    else if (marked == 1)
        mode = 4;
    else
        mode = before && !after ? 5 : (!before && after ? 6 : 0);
    // Mode 0 pushes nothing, so a click without effect leaves no empty undo step.
    if (mode != 0)
        paper->undoStack.push(new NCmdOptionalLoopFlag(column, previous, next, mode, marked));
}

// ---- hover ------------------------------------------------------------------

void NBar::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    if (!paper) {
        event->ignore();
        return;
    }
    switch (paper->toolCategory) {
    case CategoryRest:
        hoverActive = true;
        break;
    case CategoryText:
        if (paper->toolTextMode == TextToolAttach && paper->markedText) {
            event->accept();
            hoverHighlight = 1;
            hoverEdge = 3;
        } else {
            event->ignore();
        }
        break;
    case CategoryDynamic:
        hoverEdge = dynamicStartedElsewhere() ? 0 : edgeZone(event->pos().x());
        if (hoverEdge != 0) {
            event->accept();
            // The edge lights up differently when the working voice has no slots, because a click
            // there would place nothing.
            hoverHighlight = workingVoice().isEmpty() ? 2 : 1;
        } else {
            event->ignore();
        }
        break;
    default:
        if (showsNoteGuide()) {
            noteGuideItem()->show();
            hoverActive = true;
        } else {
            event->ignore();
        }
        break;
    }
    update();
}

void NBar::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    if (!paper || !showsNoteGuide())
        return;
    int level = 0;
    // Outside the level range the guide stays at its last valid place.
    if (!levelAt(event->pos().y(), &level)) {
        event->ignore();
        return;
    }
    QGraphicsEllipseItem *guide = noteGuideItem();
    // The guide follows the pointer freely in x but snaps to whole levels in y. For y = 41 the
    // level is 8 and the guide's origin goes to 36, one level step above that level's own y of 40.
    guide->setPos(event->pos().x() - 6, (topLevel - level - 1) * 4.0);
    guide->show();
}

void NBar::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    // Done whatever the current tool is, since the tool may have changed after the guide was
    // shown.
    hideNoteGuide();
    hoverActive = false;
    if (hoverHighlight != 0) {
        hoverHighlight = 0;
        event->accept();
    } else {
        event->ignore();
    }
    update();
}

} // namespace NObjects
