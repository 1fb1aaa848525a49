// Mouse editing of a chord or rest by the current tool. The press decides
// whether the slot takes the click (an ignored press goes on to the bar
// below, which adds a chord there); the release pushes the edit.
#include <QCoreApplication>
#include <QGraphicsSceneMouseEvent>
#include <cmath>

#include "score/commands/ncmdaddarticulation.h"
#include "score/commands/ncmdaddsyllable.h"
#include "score/commands/ncmdchangebeambreak.h"
#include "score/commands/ncmdchangebeamdir.h"
#include "score/commands/ncmdchangegrace.h"
#include "score/commands/ncmdchangeparent.h"
#include "score/commands/ncmdchangetie.h"
#include "score/commands/ncmdchangetremolo.h"
#include "score/commands/ncmdcreatebeam.h"
#include "score/commands/ncmdcreatedynamic.h"
#include "score/commands/ncmdcreateslur.h"
#include "score/commands/ncmdcreatetuplet.h"
#include "score/commands/ncmderasearticulation.h"
#include "score/commands/ncmderasebarslot.h"
#include "score/commands/ncmdflipbarslot.h"
#include "score/commands/ncmdlocalmovebarslot.h"
#include "score/commands/ncmdmodifybarslot.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/ndynamic.h"
#include "score/items/nlineslot.h"
#include "score/items/nsyllable.h"
#include "score/items/nsymbol.h"
#include "score/npaper.h"
#include "score/toolselecttype.h"

namespace NObjects {

// ---- helpers ------------------------------------------------------------

bool NBarSlot::levelAt(const QPointF &pos, int *level) const
{
    // Levels are counted upwards while y grows downwards, four units to a level. With topLevel 18,
    // a y of 10 rounds 2.5 to 3 and gives level 15. The result is written even when it lies
    // outside lowLevel to topLevel, so a caller must test the return value before it uses level.
    const NBar *b = bar();
    if (!b)
        return false;
    *level = b->topLevel - int(std::round(pos.y() / 4.0));
    return *level >= b->lowLevel && *level <= b->topLevel;
}

NSymbol *NBarSlot::articulationAt(const QPointF &pos) const
{
    // The four lists are searched in this fixed order and the first symbol hit wins, so where
    // symbols overlap an outer one is found before an inner one on the same side. The const_cast
    // is there only because hitRect takes a non-const slot.
    for (ArticulationLocation location :
         {LocationAbove, LocationAboveInner, LocationBelow, LocationBelowInner})
        for (NSymbol *symbol : articulations[location])
            if (hitRect(const_cast<NBarSlot *>(this), symbol).contains(pos))
                return symbol;
    // Null is a normal answer: the eraser's press then passes the click on, and its release pushes
    // nothing.
    return nullptr;
}

bool NBarSlot::onSameStaff(const NBarSlot *other) const
{
    // Two slots share a staff when their bars hold the same index in their own columns. The
    // columns themselves may differ, so the second bar of one column matches the second bar of a
    // later one. A null slot, or one without a bar or column, never matches.
    const NBar *own = bar();
    const NBar *theirs = other ? other->bar() : nullptr;
    const NLineSlot *ownColumn = own ? own->lineSlot() : nullptr;
    const NLineSlot *theirColumn = theirs ? theirs->lineSlot() : nullptr;
    return ownColumn && theirColumn &&
           ownColumn->bars.indexOf(const_cast<NBar *>(own)) ==
               theirColumn->bars.indexOf(const_cast<NBar *>(theirs));
}

bool NBarSlot::dropStaleMark(NBarSlot *&mark)
{
    // A mark is stale once its slot is parked or no longer has a bar. No mark at all is not stale
    // and gives false, which lets the caller go on to set one.
    if (!mark || (!paper->isParked(mark) && mark->bar()))
        return false;
    // The mark is a reference to the paper's own field, so clearing it here forgets the start for
    // every slot. Callers stop on true: that click only clears the old mark, and the next one sets
    // a new start.
    mark->setMarked(false, QColor());
    mark = nullptr;
    return true;
}

void NBarSlot::markAsStart(NBarSlot *&mark)
{
    // Only the field passed in changes, so beam, slur, dynamic and tuplet each keep a start of
    // their own on the paper.
    mark = this;
    setMarked(true, NPaper::selectionColor);
}

void NBarSlot::finishTwoClick(NBarSlot *&mark, QUndoCommand *command)
{
    // A null command means the edit was refused. The mark stays as it is, so the user can click
    // another end without choosing the start again.
    if (!command) {
        blinkRed();
        return;
    }
    // The mark goes before the push because QUndoStack runs the command's redo at once, and the
    // edit should find no start pending. The command has already been built from the mark by then,
    // as arguments are evaluated before the call. The stack takes ownership of the command.
    mark->setMarked(false, QColor());
    mark = nullptr;
    paper->undoStack.push(command);
}

// ---- press ----------------------------------------------------------------

void NBarSlot::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (!paper) {
        event->ignore();
        return;
    }
    // Accepting makes the slot the mouse grabber, which is what brings it the release where the
    // notes are sounded. A middle press in another voice falls through to the next test and is
    // ignored.
    if (event->button() == Qt::MiddleButton && voice == paper->toolVoice) {
        event->accept();
        return;
    }
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    bool taken = true;
    // The hand is asked before the voice is compared, since it follows its own voice filter
    // instead of the tool voice.
    if (paper->toolCategory == CategoryHand)
        taken = pressTakenByHand();
    else if (voice != paper->toolVoice)
        taken = false;
    else
        taken = pressTakenByTool(event);
    // Only a refusal is written to the event. Qt delivers a press already accepted, so a taken one
    // needs no call.
    if (!taken)
        event->ignore();
}

bool NBarSlot::pressTakenByHand()
{
    // Only the two position modes drag. A filter of -1 lets every voice through; another value
    // must equal this slot's voice.
    const int mode = paper->toolSelectMode;
    if ((mode != HandCollectivePositions && mode != HandIndividualPosition) ||
        (paper->toolVoiceFilter != -1 && paper->toolVoiceFilter != voice))
        return false;
    // The offset is kept as it stood before the drag, because mouse moves overwrite it.
    // releaseHand hands this value to the individual move command as the old position.
    dragStartOffset = mode == HandCollectivePositions ? globalHorizontalOffset : localHorizontalOffset;
    return true;
}

// False for a press the slot does not take; true for one it takes or
// leaves as it came.
bool NBarSlot::pressTakenByTool(QGraphicsSceneMouseEvent *event)
{
    // Each case mirrors what the matching release method can do, so a change to one usually needs
    // a change to the other.
    const bool hasNotes = !notes.isEmpty();
    const QPointF pos = event->pos();
    // Used for the beam and the tuplet, which stay in one bar and need two different slots, so a
    // second click on the start is refused. A parked start passes because the release will drop
    // it.
    auto freeOrSameBar = [this](NBarSlot *start) {
        return !start || paper->isParked(start) || (start != this && start->bar() == bar());
    };
    // Used for slurs and line dynamics, which may cross bars but not staves. The start slot itself
    // also passes here, and releaseDynamic has a branch for that.
    auto freeOrSameStaff = [this](NBarSlot *start) {
        return !start || paper->isParked(start) || onSameStaff(start);
    };
    int level = 0;
    switch (paper->toolCategory) {
    case CategoryNote:
    // The limit grows by one head column when heads are flipped to the other side of the stem.
    // With a head column of 12 and no grace cluster, x up to 14 belongs to the chord, or up to 26
    // with flipped heads.
    case CategoryRest:
        // Right of the heads the bar adds a new chord.
        return pos.x() <= (hasFlippedHeads ? headColumnWidth : 0) + 2 + headColumnWidth + graceClusterWidth;
    case CategoryEraser:
        switch (paper->toolEraser) {
        case EraseAny:
        case EraseNotesAndRests:
            return true;
        case EraseSingleNote:
            // The click must fall on a level that holds a note; between the heads the press is
            // refused, even inside the chord.
            return levelAt(pos, &level) && notes.contains(level);
        case EraseArticulations:
            return articulationAt(pos) != nullptr;
        default:
            return false;
        }
    case CategoryBeam:
        // A beam can start or end only on a chord with notes and a value above 7, so 8 passes and
        // 4 does not. Modes 1 and 2 alter an existing beam and need the slot to be in one.
        if (paper->toolBeamMode == 0)
            return hasNotes && slotValue > 7 && freeOrSameBar(paper->beamStartSlot);
        if (paper->toolBeamMode == 1 || paper->toolBeamMode == 2)
            return beamActive;
        return true;
    case CategoryFlip:
        return hasNotes && !beamActive;
    case CategoryTieSlur:
        // Modes 0 and 1 take the press anywhere on the slot; whether a note lies under the mouse
        // is decided in releaseTie.
        if (paper->toolTieMode == 0 || paper->toolTieMode == 1)
            return true;
        return paper->toolTieMode == 2 && freeOrSameStaff(paper->slurStartSlot);
    case CategoryArticulation:
    case CategoryOrnament:
        return true;
    case CategoryText:
        // Attaching needs a text that was marked beforehand, otherwise there is nothing to attach
        // to the slot.
        return paper->toolTextMode == TextToolLyrics ||
               (paper->toolTextMode == TextToolAttach && paper->markedText);
    case CategoryDynamic:
        // The ends of a dynamic of two clicks share a staff, as a score file holds them.
        return !NDynamic::isLineType(paper->toolDynamic) || freeOrSameStaff(paper->dynamicStartSlot);
    case CategoryTuplet:
        return freeOrSameBar(paper->tupletStartSlot);
    default:
        return false;
    }
}

// ---- move -----------------------------------------------------------------

void NBarSlot::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (!paper || paper->toolCategory != CategoryHand) {
        event->ignore();
        return;
    }
    // buttons() gives the buttons held down; button() is empty in a move event and could not tell
    // a drag from a plain move.
    if (!(event->buttons() & Qt::LeftButton))
        return;
    if (paper->toolSelectMode == HandCollectivePositions) {
        // False stands for a drag still under way; releaseHand makes the same call with true to
        // end it.
        dragCoincidents(event, false);
        event->accept();
    } else if (paper->toolSelectMode == HandIndividualPosition) {
        // Each move adds its own step to the current offset: from an offset of 3, a move from x 10
        // to x 12 gives 5. Nothing goes on the undo stack until the release.
        setLocalHorizontalOffset(float(event->pos().x() - event->lastPos().x() + localHorizontalOffset));
        event->accept();
    }
}

// ---- release --------------------------------------------------------------

void NBarSlot::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (!paper)
        return;
    if (event->button() == Qt::MiddleButton) {
        // Without Shift only this chord sounds. With it the coincidents join in, and the test
        // against this slot keeps it from sounding twice should the list contain it.
        QList<NBarSlot *> chords{this};
        if (event->modifiers() & Qt::ShiftModifier)
            for (NBarSlot *other : qAsConst(coincidents))
                if (other && other != this)
                    chords.append(other);
        for (NBarSlot *chord : qAsConst(chords))
            for (int level : chord->notes.keys())
                paper->auditionNote(chord, level, true);
        return;
    }
    // As at the press, the hand comes before the voice check, or it could not drag chords outside
    // the tool voice.
    if (paper->toolCategory == CategoryHand) {
        releaseHand(event);
        return;
    }
    if (voice != paper->toolVoice)
        return;
    switch (paper->toolCategory) {
    case CategoryNote:
        releaseNote(event);
        break;
    case CategoryRest:
        releaseRest(event);
        break;
    case CategoryEraser:
        releaseEraser(event);
        break;
    case CategoryBeam:
        releaseBeam(event);
        break;
    case CategoryFlip:
        event->accept();
        // The direction is read at the release and the opposite one is set, so the result is a
        // fixed stem direction even if the chord had none chosen before.
        paper->undoStack.push(new NCmdFlipBarSlot(paper, this, isStemUp() ? StemDown : StemUp));
        break;
    case CategoryTieSlur:
        releaseTie(event);
        break;
    case CategoryArticulation:
        releaseArticulation(event);
        break;
    case CategoryOrnament:
        releaseOrnament(event);
        break;
    case CategoryText:
        releaseText(event);
        break;
    case CategoryDynamic:
        releaseDynamic(event);
        break;
    case CategoryTuplet:
        releaseTuplet(event);
        break;
    default:
        event->ignore();
        break;
    }
}

// Sets the tool's value, dots and accidental on the chord at the clicked level. A chord in a beam
// refuses values of 7 or less, the same bound that keeps such chords from being beamed in
// pressTakenByTool. The refusal comes before any push, so it leaves no undo step.
void NBarSlot::releaseNote(QGraphicsSceneMouseEvent *event)
{
    int level = 0;
    // A short value would unbeam the chord from inside its beam.
    if ((beamActive && paper->toolNoteValue <= 7) || !levelAt(event->pos(), &level)) {
        event->ignore();
        return;
    }
    paper->undoStack.push(new NCmdModifyBarSlot(this, paper, level, paper->toolNoteValue, paper->toolDots,
                                                paper->toolAccidental, true, true, true));
    // Autobeaming follows the push, which has already applied the command, so it works from the
    // new value.
    if (paper->autobeam)
        autobeam();
    event->accept();
    paper->auditionNote(this, level, false);
}

// Turns the chord into a rest by taking its notes away one at a time and then setting the rest.
// The macro makes this a single undo step: a chord on levels 3 and 5 takes three commands but one
// undo.
void NBarSlot::releaseRest(QGraphicsSceneMouseEvent *event)
{
    if (beamActive && paper->toolNoteValue <= 7) {
        event->ignore();
        return;
    }
    QUndoStack &stack = paper->undoStack;
    stack.beginMacro(tr("Add Rest"));
    // keys() returns a copy of the levels, which the loop needs because each push can change notes
    // while it runs.
    for (int level : notes.keys())
        stack.push(new NCmdModifyBarSlot(this, paper, level, paper->toolNoteValue, paper->toolDots,
                                         paper->toolAccidental, false, true, true));
    // Runs for an existing rest too, where the loop has nothing to do, and so updates its value,
    // dots and visibility. No note is involved, so the level is simply 0.
    stack.push(new NCmdModifyBarSlot(this, paper, 0, paper->toolNoteValue, paper->toolDots,
                                     paper->toolAccidental, false, true, paper->toolRestVisible));
    stack.endMacro();
    event->accept();
}

void NBarSlot::releaseEraser(QGraphicsSceneMouseEvent *event)
{
    int level = 0;
    switch (paper->toolEraser) {
    case EraseAny:
    case EraseNotesAndRests:
        paper->undoStack.push(new NCmdEraseBarSlot(paper, this));
        event->accept();
        break;
    case EraseSingleNote:
        // The chord's own value and dots are passed, not the tool's, so that losing a note does
        // not change its length.
        if (levelAt(event->pos(), &level))
            paper->undoStack.push(
                new NCmdModifyBarSlot(this, paper, level, slotValue, dotCount, QUuid(), false, false, true));
        event->accept();
        break;
    case EraseArticulations:
        // The symbol is looked up again, since the mouse may have left it after the press; in that
        // case nothing is erased.
        if (NSymbol *symbol = articulationAt(event->pos()))
            paper->undoStack.push(new NCmdEraseArticulation(paper, this, symbol));
        event->accept();
        break;
    default:
        break;
    }
}

// Mode 0 builds a beam from two clicks; modes 1 and 2 change the clicked slot's beam at once.
void NBarSlot::releaseBeam(QGraphicsSceneMouseEvent *event)
{
    switch (paper->toolBeamMode) {
    case 0: {
        NBar *owner = bar();
        if (dropStaleMark(paper->beamStartSlot)) {
            event->accept();
            return;
        }
        if (!paper->beamStartSlot) {
            markAsStart(paper->beamStartSlot);
            event->accept();
            return;
        }
        if (!owner)
            return;
        event->accept();
        NBarSlot *start = paper->beamStartSlot;
        const int v = paper->toolVoice;
        // The tool voice indexes the bar's voices, so it is checked against the list before at()
        // is called, which demands a valid index.
        if (v < 0 || v >= owner->voices.size())
            return;
        const QList<NBarSlot *> &list = owner->voices.at(v);
        // The clicks may come in either order, so their places in the voice decide. With the start
        // at index 4 and this slot at 2, this slot is the earlier one.
        const bool startFirst = list.indexOf(start) < list.indexOf(this);
        NBarSlot *earlier = startFirst ? start : this;
        NBarSlot *later = startFirst ? this : start;
        // Grace and regular chords never share a beam.
        if (earlier->grace != later->grace) {
            // Nothing is built and the start stays marked, so another end can still be chosen.
            later->blinkRed();
            return;
        }
        // The command gets the slots in click order; the sorted pair serves only the grace check
        // and these two flags, which are always opposite: true and false for regular chords, false
        // and true for grace chords.
        auto *command = new NCmdCreateBeam(paper, owner, start, this, !earlier->grace, earlier->grace);
        finishTwoClick(paper->beamStartSlot, command);
        break;
    }
    case 1: {
        event->accept();
        // Repeated clicks cycle left, right, auto and back to left; a direction that is neither
        // left nor right becomes left.
        const BeamDir next = beamDir == BeamLeft ? BeamRight : (beamDir == BeamRight ? BeamAuto : BeamLeft);
        paper->undoStack.push(new NCmdChangeBeamDir(paper, this, next));
        break;
    }
    case 2:
        event->accept();
        paper->undoStack.push(new NCmdChangeBeamBreak(paper, this, !breaksBeam));
        break;
    default:
        break;
    }
}

void NBarSlot::releaseTie(QGraphicsSceneMouseEvent *event)
{
    const int mode = paper->toolTieMode;
    int level = 0;
    // Both modes act on the single note under the mouse, mode 0 passing true to the command and
    // mode 1 false. A release off the notes changes nothing.
    if (mode == 0 || mode == 1) {
        if (levelAt(event->pos(), &level) && notes.contains(level)) {
            paper->undoStack.push(new NCmdChangeTie(paper, this, level, mode == 0));
            event->accept();
        } else {
            event->ignore();
        }
        return;
    }
    if (mode != 2)
        return;
    event->accept();
    if (dropStaleMark(paper->slurStartSlot))
        return;
    // The first click marks the start and the second builds the slur. The new command reads the
    // start field before finishTwoClick clears it.
    if (!paper->slurStartSlot)
        markAsStart(paper->slurStartSlot);
    else
        finishTwoClick(paper->slurStartSlot, new NCmdCreateSlur(paper, paper->slurStartSlot, this));
}

void NBarSlot::releaseArticulation(QGraphicsSceneMouseEvent *event)
{
    event->accept();
    NBar *owner = bar();
    // 18 stands in for the top level when the slot has no bar, as in stackArticulations.
    const int top = owner ? owner->topLevel : 18;
    // The dividing line is the outermost head on the side away from the stem. With top 18, stem up
    // and minLevel 10 it lies at y 32: a click at 33 goes below the chord, one at 32 above it.
    const int edge = isStemUp() ? minLevel : maxLevel;
    const qreal y = event->pos().y();
    const bool below = y > (top - edge) * 4.0;
    const bool inside = paper->toolArticulationInsideSlur;
    const ArticulationLocation location =
        below ? (inside ? LocationBelowInner : LocationBelow) : (inside ? LocationAboveInner : LocationAbove);
    // Before the first symbol that stands farther from the chord than the click.
    int index = -1;
    // The list runs outwards from the chord, the order in which stackArticulations places it.
    // Below the chord, with symbols centred at 40 and 48, a click at 44 gives index 1. If no
    // symbol is farther out, index stays -1.
    const QList<NSymbol *> &list = articulations[location];
    for (int i = 0; i < list.size() && index < 0; ++i) {
        const qreal symbolY = mapRectFromItem(list.at(i), list.at(i)->boundingRect()).center().y();
        if (below ? symbolY > y : symbolY < y)
            index = i;
    }
    paper->undoStack.push(new NCmdAddArticulation(paper, this, paper->toolArticulation, location, index));
}

// Returns the neighbour that forbids making this slot a grace chord, or null if none does, so the
// caller can blink it. For a grace before its note the next slot is checked, for one after its
// note the previous slot. A slot at the end of the voice with no such neighbour is never blocked.
NBarSlot *NBarSlot::graceBlocker(bool before) const
{
    const NBar *owner = bar();
    if (!owner || voice < 0 || voice >= owner->voices.size())
        return nullptr;
    const QList<NBarSlot *> &list = owner->voices.at(voice);
    const int index = list.indexOf(const_cast<NBarSlot *>(this));
    const int neighbourIndex = before ? index + 1 : index - 1;
    if (index < 0 || neighbourIndex < 0 || neighbourIndex >= list.size())
        return nullptr;
    // A grace chord before its note must not be followed by one after its
    // note that belongs to the chord before, and the other way round.
    NBarSlot *neighbour = list.at(neighbourIndex);
    // Only a grace neighbour of the opposite kind blocks. If this slot is to be a grace before its
    // note and the next is a grace after, that next slot is returned.
    if (neighbour->grace && neighbour->graceBeforeNote != before)
        return neighbour;
    return nullptr;
}

// The branches compare ranges, so they depend on the enumerators' order: grace kinds first, then
// tremolos, then the clear entry. A new ornament must be inserted in its own group, and the offset
// of 3 below kept in step.
void NBarSlot::releaseOrnament(QGraphicsSceneMouseEvent *event)
{
    const int ornament = paper->toolOrnament;
    QUndoStack &stack = paper->undoStack;
    if (ornament > OrnamentClear || ornament < 0) {
        event->accept();
    } else if (ornament <= OrnamentSlashedGraceBefore) {
        const bool before = ornament == OrnamentGraceBefore || ornament == OrnamentSlashedGraceBefore;
        if (NBarSlot *blocker = graceBlocker(before)) {
            blocker->blinkRed();
            return;
        }
        const bool slashed = ornament == OrnamentSlashedGraceBefore || ornament == OrnamentSlashedGraceAfter;
        stack.push(new NCmdChangeGrace(paper, this, true, before, slashed));
    } else if (ornament <= OrnamentTremolo8) {
        // Subtracting 3 maps the tool value to the command's number, so 4 would pass 1. Zero is
        // kept for removing the tremolo, as the clear branch does.
        stack.push(new NCmdChangeTremolo(paper, this, ornament - 3));
        event->accept();
    } else {
        // Grace and tremolo are removed by separate commands, and the macro lets one undo bring
        // both back.
        stack.beginMacro(tr("Clear Ornaments"));
        stack.push(new NCmdChangeGrace(paper, this, false, true, false));
        stack.push(new NCmdChangeTremolo(paper, this, 0));
        stack.endMacro();
    }
}

void NBarSlot::releaseText(QGraphicsSceneMouseEvent *event)
{
    const int mode = paper->toolTextMode;
    if (mode == TextToolLyrics) {
        event->accept();
        // The flag swallows exactly one click: that click resets it and adds no syllable, and the
        // next one works as usual.
        if (paper->skipNextFloatingText)
            paper->skipNextFloatingText = false;
        else
            paper->undoStack.push(new NCmdAddSyllable(paper, this, -1));
    } else if (mode == TextToolAttach && paper->markedText) {
        // The field is set to null only after the push, because the command takes its text from
        // it.
        paper->markedText->setMarked(false, QColor());
        paper->undoStack.push(new NCmdChangeParent(paper, paper->markedText, this));
        paper->markedText = nullptr;
    } else {
        event->ignore();
    }
}

// Dynamics that are not lines are created with this slot as both ends in one click. Line dynamics
// take two clicks, the first stored in dynamicStartSlot, with dynamicStartMode telling whether
// that end reaches to an edge of its bar.
void NBarSlot::releaseDynamic(QGraphicsSceneMouseEvent *event)
{
    event->accept();
    const DynamicType type = DynamicType(paper->toolDynamic);
    auto dynamic = [this, type](NBarSlot *start, NBarSlot *end, bool toBarStart, bool toBarEnd) {
        return new NCmdCreateDynamic(paper, start, end, type, toBarStart, toBarEnd,
                                     paper->toolDynamicBothStaves);
    };
    if (!NDynamic::isLineType(type)) {
        paper->undoStack.push(dynamic(this, this, false, false));
        return;
    }
    if (dropStaleMark(paper->dynamicStartSlot)) {
        // The mode describes the mark, so it is reset together with it; a leftover value would
        // stretch the next dynamic.
        paper->dynamicStartMode = 0;
        return;
    }
    NBarSlot *start = paper->dynamicStartSlot;
    const int mode = paper->dynamicStartMode;
    if (!start) {
        markAsStart(paper->dynamicStartSlot);
        paper->dynamicStartMode = 0;
        return;
    }
    QUndoCommand *command = nullptr;
    // Mode 1 extends to the start of the bar and mode 2 to its end, and each counts only where it
    // points away from the other end. If this slot comes first, the start is the right-hand end
    // and only mode 2 applies; if it comes later, only mode 1. On one slot both are possible.
    if (start == this)
        command = dynamic(this, this, mode == 1, mode == 2);
    else if (paper->earlierSlot(start, this) == this)
        command = dynamic(start, this, false, mode == 2);
    else
        command = dynamic(start, this, mode == 1, false);
    paper->dynamicStartMode = 0;
    finishTwoClick(paper->dynamicStartSlot, command);
}

void NBarSlot::releaseTuplet(QGraphicsSceneMouseEvent *event)
{
    event->accept();
    if (dropStaleMark(paper->tupletStartSlot))
        return;
    if (!paper->tupletStartSlot) {
        markAsStart(paper->tupletStartSlot);
        return;
    }
    // A tuplet of nothing in the time of nothing has no length: refused.
    const int dividend = paper->toolTupletDividend;
    const int divisor = paper->toolTupletDivisor;
    // 3 in the time of 2 is built; 3 in the time of 0 passes null, which blinks the slot and
    // leaves the start marked for another try.
    finishTwoClick(paper->tupletStartSlot,
                   dividend > 0 && divisor > 0
                       ? new NCmdCreateTuplet(paper, paper->tupletStartSlot, this, dividend, divisor)
                       : nullptr);
}

void NBarSlot::releaseHand(QGraphicsSceneMouseEvent *event)
{
    if (paper->toolSelectMode == HandCollectivePositions) {
        dragCoincidents(event, true);
        event->accept();
    } else if (paper->toolSelectMode == HandIndividualPosition) {
        // The same sum as in mouseMoveEvent gives the final offset. The moves have already changed
        // localHorizontalOffset, so the value to go back to must be dragStartOffset, saved at the
        // press.
        const float offset = float(event->pos().x() - event->lastPos().x() + localHorizontalOffset);
        paper->undoStack.push(new NCmdLocalMoveBarSlot(paper, this, offset, dragStartOffset));
        event->accept();
    } else {
        event->ignore();
    }
}

} // namespace NObjects
