// Note entry from the keyboard at the cursor: letters, rests, ties, beams,
// octave changes and cursor moves, each one undo step.
#include <QKeyEvent>
#include <cmath>

#include "score/commands/ncmdaddbarslot.h"
#include "score/commands/ncmdchangetie.h"
#include "score/commands/ncmdcreatebeam.h"
#include "score/commands/ncmderasebarslot.h"
#include "score/commands/ncmdmodifybarslot.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nbeam.h"
#include "score/items/nlineslot.h"
#include "score/items/nnote.h"
#include "score/npaper.h"
#include "score/pitch.h"
#include "score/scoreenums.h"

namespace NObjects {

namespace {

// Turns a key press into an undo command or a cursor move. keyPressEvent first resolves the cue
// item to a bar and a place in the working voice, then acts on the chord before that place or
// inserts at it. Pitches are staff levels: a letter's step, the clef's base and entryOctave add up
// to a level, and registerOf turns a level back into an octave. The octave, like lastEntryLevel,
// carries over to the next key. Division rounds down here because levels below the base are
// negative: -1 over 7 must give -1, where plain integer division gives 0.
int floorDiv(int a, int b)
{
    return int(std::floor(double(a) / double(b)));
}

// Staff step of a note letter from E (C and D are below it), -100 for
// other keys.
int letterStep(int key)
{
    // The range test comes first, so only A to G are narrowed to a char.
    const int step = key >= Qt::Key_A && key <= Qt::Key_G ? Pitch::stepOfLetter(QLatin1Char(char(key))) : -1;
    return step < 0 ? -100 : step - 2;
}

// The level of step 0 in octave register 0 under the bar's clef. The
// register counts octaves from here, so it keeps its value while letters
// stay within an octave under every clef.
int entryBase(const NBar *bar)
{
    const Pitch e{2, bar->clefType == ClefBass ? 3 : 4};
    return e.level(bar->clefType, bar->clefLine);
}

// Adding 2 makes a register begin at C instead of E. With seven steps, C at base - 2 gives 0 / 7 =
// 0, B at base + 4 gives 6 / 7 = 0, and the next C at base + 5 gives 7 / 7 = 1.
int registerOf(const NBar *bar, int level)
{
    return floorDiv(level - entryBase(bar) + 2, Pitch::stepsPerOctave);
}

} // namespace

// Sums the lengths of the first count chords. A count of -1, from a failed indexOf, gives 0, and
// one past the end gives the whole voice.
float NPaper::voiceOnset(const QList<NBarSlot *> &voice, int count)
{
    float onset = 0;
    for (int i = 0; i < count && i < voice.size(); ++i)
        onset += voice.at(i)->length();
    return onset;
}

// Finds the first chord starting at or after the onset, or size() when there is none. With lengths
// 1, 1 and 2, an onset of 1.5 gives index 2. The small tolerance absorbs rounding in the float
// sums.
int NPaper::indexAtOnset(const QList<NBarSlot *> &voice, float onset)
{
    float at = 0;
    for (int i = 0; i < voice.size(); ++i) {
        if (at > onset - 0.001f)
            return i;
        at += voice.at(i)->length();
    }
    return voice.size();
}

QGraphicsItem *NPaper::liveCue() const
{
    // Both casts give null for an empty cue, so the next test stops before it calls topLevelItem.
    const bool scoreItem = qgraphicsitem_cast<NBar *>(cueItem) || qgraphicsitem_cast<NBarSlot *>(cueItem);
    if (!scoreItem || isParked(cueItem) || cueItem->topLevelItem() != this)
        return nullptr;
    return cueItem;
}

void NPaper::keyPressEvent(QKeyEvent *event)
{
    event->ignore();
    if (toolCategory != CategoryCursor)
        return;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers & Qt::AltModifier)
        return;
    // From here the key counts as handled, even when there is no live cue and nothing happens.
    event->accept();
    // A cue in an erased bar (parked with its column) is no cursor.
    QGraphicsItem *cue = liveCue();
    if (!cue)
        return;

    const int key = event->key();
    if (key == Qt::Key_Escape) {
        cueItem = nullptr;
        updateCue();
        emit cueChanged();
        return;
    }

    NBarSlot *cursorSlot = qgraphicsitem_cast<NBarSlot *>(cue);
    NBar *bar = cursorSlot ? cursorSlot->bar() : qgraphicsitem_cast<NBar *>(cue);
    if (!bar)
        return;
    const int voice = toolVoice;
    const bool hasVoice = voice >= 0 && voice < bar->voices.size();
    const QList<NBarSlot *> list = hasVoice ? bar->voices.at(voice) : QList<NBarSlot *>();
    // A cursor on a chord of another voice stands at that chord's time in
    // the working voice: everything below indexes the working voice's list.
    if (cursorSlot && cursorSlot->voice != voice) {
        // The result may be list.size(); value() then gives null and the cursor counts as standing
        // at the bar's end.
        const QList<NBarSlot *> own = bar->voices.value(cursorSlot->voice);
        const int at = indexAtOnset(list, voiceOnset(own, own.indexOf(cursorSlot)));
        cursorSlot = list.value(at);
    }
    // An index of -1 stands for the end of the bar. Entry goes in before the cursor, so the chord
    // just typed is the previous one, which the editing keys work on; before the first chord it is
    // null.
    const int index = cursorSlot ? list.indexOf(cursorSlot) : -1;
    NBarSlot *previous = cursorSlot ? list.value(index - 1) : (list.isEmpty() ? nullptr : list.last());
    NLineSlot *column = bar->lineSlot();
    const int staff = column ? column->bars.indexOf(bar) : -1;
    const bool shift = modifiers & Qt::ShiftModifier;

    // Puts the cue back on the same chord or bar after an insertion, so the next entry follows the
    // new chord.
    auto resetCue = [&]() {
        emit delayedSetCue(cursorSlot ? static_cast<QGraphicsItem *>(cursorSlot) : bar);
    };
    auto previousBar = [&]() {
        NLineSlot *before = column ? column->previousColumn : nullptr;
        if (before)
            emit delayedSetCue(before->bars.value(staff));
    };
    auto nextBarStart = [&]() {
        NLineSlot *after = column ? column->nextColumn : nullptr;
        if (!after)
            return;
        NBar *next = after->bars.value(staff);
        NBarSlot *first = next ? next->voices.value(voice).value(0) : nullptr;
        emit delayedSetCue(first ? static_cast<QGraphicsItem *>(first) : next);
    };
    auto noteAt = [](NBarSlot *slot, int level) { return slot ? slot->notes.value(level) : nullptr; };

    switch (key) {
    case Qt::Key_Left:
        if (!cursorSlot && !list.isEmpty())
            emit delayedSetCue(list.last());
        else if (cursorSlot && index > 0)
            emit delayedSetCue(list.at(index - 1));
        else
            previousBar();
        return;
    case Qt::Key_Right:
        // The bar itself is a stop after its last chord, so notes can be appended there; a second
        // press goes on to the next bar.
        if (!cursorSlot)
            nextBarStart();
        else if (index + 1 < list.size())
            emit delayedSetCue(list.at(index + 1));
        else
            emit delayedSetCue(bar);
        return;
    case Qt::Key_Return:
        nextBarStart();
        return;
    case Qt::Key_Backspace:
        if (previous)
            undoStack.push(new NCmdEraseBarSlot(this, previous, nullptr));
        else
            previousBar();
        return;
    case Qt::Key_Space: {
        if (!hasVoice)
            return;
        const int level = entryBase(bar) + Pitch::stepsPerOctave * entryOctave;
        entryOctave = registerOf(bar, level);
        undoStack.push(new NCmdAddBarSlot(bar, this, true, level, toolNoteValue, toolDots, toolAccidental,
                                          index, voice, true));
        resetCue();
        return;
    }
    case Qt::Key_O:
        if (noteAt(previous, lastEntryLevel))
            undoStack.push(new NCmdModifyBarSlot(previous, this,
                                                 lastEntryLevel + (shift ? -1 : 1) * Pitch::stepsPerOctave,
                                                 toolNoteValue, toolDots, toolAccidental, true, true, true));
        return;
    case Qt::Key_T:
        if (NNote *note = noteAt(previous, lastEntryLevel))
            undoStack.push(new NCmdChangeTie(this, previous, lastEntryLevel, !note->tied));
        return;
    case Qt::Key_K: {
        const int at = previous ? list.indexOf(previous) : -1;
        if (at <= 0)
            return;
        // If the chord before is already beamed, the new beam starts at that beam's first chord.
        // With chords 1 and 2 beamed and chord 3 previous, it runs from 1 to 3.
        NBarSlot *before = list.at(at - 1);
        NBarSlot *first =
            before->beam && !before->beam->slotList.isEmpty() ? before->beam->slotList.first() : before;
        undoStack.push(new NCmdCreateBeam(this, bar, first, previous, true, false));
        return;
    }
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const int step = key == Qt::Key_Up ? Pitch::stepsPerOctave : -Pitch::stepsPerOctave;
        if (shift) {
            if (!previous)
                return;
            // Read before the shift, since the step is added to the old highest level below.
            const int highest = previous->maxLevel;
            previous->shiftAllNotes(step);
            entryOctave = registerOf(bar, highest + step);
            return;
        }
        NNote *note = noteAt(previous, lastEntryLevel);
        if (!note)
            return;
        // The moved note keeps its own accidental, not the one set in the tool.
        const QUuid accidental = note->accidental;
        // The new note first: a chord left without notes on the way would
        // leave its beam.
        undoStack.beginMacro(key == Qt::Key_Up ? tr("Octave Up") : tr("Octave Down"));
        undoStack.push(new NCmdModifyBarSlot(previous, this, lastEntryLevel + step, toolNoteValue, toolDots,
                                             accidental, true, false, true));
        undoStack.push(new NCmdModifyBarSlot(previous, this, lastEntryLevel, toolNoteValue, toolDots,
                                             accidental, false, false, true));
        undoStack.endMacro();
        // Follows the moved note, so that another press, a tie or an added octave finds it again.
        lastEntryLevel += step;
        entryOctave = registerOf(bar, lastEntryLevel);
        return;
    }
    default:
        break;
    }

    const int step = letterStep(key);
    if (step == -100 || !hasVoice)
        return;
    // For C in octave 1 this is base - 2 + 7 = base + 5, which registerOf maps back to 1.
    const int level = step + entryBase(bar) + Pitch::stepsPerOctave * entryOctave;
    entryOctave = registerOf(bar, level);
    NBarSlot *changed = nullptr;
    if (shift && previous) {
        undoStack.push(new NCmdModifyBarSlot(previous, this, level, toolNoteValue, toolDots, toolAccidental,
                                             true, true, true));
        changed = previous;
    } else {
        auto *command = new NCmdAddBarSlot(bar, this, false, level, toolNoteValue, toolDots, toolAccidental,
                                           index, voice, true);
        undoStack.push(command);
        // Pushing runs the command, so the slot is read only afterwards.
        changed = command->slot;
    }
    if (autobeam)
        changed->autobeam();
    lastEntryLevel = level;
    resetCue();
}

} // namespace NObjects
