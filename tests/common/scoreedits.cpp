/*
 * Turns one numbered step of a test into a change of the score. push sorts the ops: those on a bar
 * column go through pushOnColumn, those on a chord through pushOnChord, and the rest find their
 * spanner, range of columns, staff or page in helpers of their own. Places are looked up in the
 * score as it stands at that call, so the same step can hit another chord once an earlier step has
 * changed the score. The bool a helper returns is passed on as the result of push. No state is
 * kept here: what lasts between steps is the paper's own, such as its undo stack and selection.
 */
#include "common/scoreedits.h"

#include <QUndoStack>

#include "score/commands/ncmdaddbarslot.h"
#include "score/commands/ncmdaddlineslot.h"
#include "score/commands/ncmdchangegrace.h"
#include "score/commands/ncmdcreatebeam.h"
#include "score/commands/ncmdcreatedynamic.h"
#include "score/commands/ncmdcreateslur.h"
#include "score/commands/ncmdcreatetuplet.h"
#include "score/commands/ncmderasebarslot.h"
#include "score/commands/ncmderasebeam.h"
#include "score/commands/ncmderasedynamic.h"
#include "score/commands/ncmderaselineslot.h"
#include "score/commands/ncmderaseslur.h"
#include "score/commands/ncmderasetuplet.h"
#include "score/commands/ncmdflipslur.h"
#include "score/commands/ncmdmodifybarslot.h"
#include "score/commands/ncmdresizestaves.h"
#include "score/commands/ncmdsetlinebreak.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nbeam.h"
#include "score/items/ndynamic.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/items/nnote.h"
#include "score/items/nslur.h"
#include "score/items/ntuplet.h"
#include "score/nclipboardbundle.h"
#include "score/npaper.h"

using namespace NObjects;
using SpannerEdits::Op;
using SpannerEdits::Step;

namespace ScoreEdits {

namespace {

// Folds a number into 0 to count - 1 by its size, without the sign: with five choices both 7 and
// -7 give 2. A count of 0 gives 0, which avoids a division by zero but is no valid index, so an
// empty list has to be ruled out before the result is used with at().
int wrapped(int number, int count)
{
    return count > 0 ? qAbs(number) % count : 0;
}

// How many columns a range takes: one to three, as written or by number.
int rangeLength(int number)
{
    // Numbers outside one to three still give a usable length: 0 gives 1, 4 gives 2, 5 gives 3 and
    // 6 gives 1 again.
    return number >= 1 && number <= 3 ? number : 1 + wrapped(number, 3);
}

// The spanners of one kind, in the order of paper->spanners. One without a start chord, or whose
// start chord has a negative line index, is left out, so a numbered choice falls on a spanner that
// starts in the score.
template <typename Kind> QList<Kind *> spannersOf(const NPaper *paper)
{
    QList<Kind *> found;
    for (QObject *object : paper->spanners) {
        auto *spanner = qobject_cast<Kind *>(object);
        if (spanner && spanner->startSlot && spanner->startSlot->lineIndex() >= 0)
            found.append(spanner);
    }
    return found;
}

// NDynamic also stands for letters such as P and F, so the type is checked to keep those out.
QList<NDynamic *> hairpinsOf(const NPaper *paper)
{
    QList<NDynamic *> hairpins;
    for (NDynamic *dynamic : spannersOf<NDynamic>(paper))
        if (dynamic->dynamicType == CrescendoHairpin || dynamic->dynamicType == DecrescendoHairpin)
            hairpins.append(dynamic);
    return hairpins;
}

// The chord of a spanner's start or end, where it is in the score.
NBarSlot *spannerEnd(const NPaper *paper, int which, bool start)
{
    QList<NBarSlot *> ends;
    for (QObject *object : paper->spanners) {
        auto *spanner = qobject_cast<NSpanner *>(object);
        NBarSlot *end = spanner ? (start ? spanner->startSlot : spanner->endSlot) : nullptr;
        // The list holds ends, not distinct chords: a chord where two spanners start is in it
        // twice.
        if (end && end->lineIndex() >= 0)
            ends.append(end);
    }
    return ends.isEmpty() ? nullptr : ends.at(wrapped(which, ends.size()));
}

// The chord `later` places after `chord` in its staff and voice, or null.
NBarSlot *laterInVoice(const NPaper *paper, NBarSlot *chord, int later)
{
    const ScorePlaces::Place place = ScorePlaces::placeOf(paper, chord);
    const QList<NBarSlot *> run = ScorePlaces::voiceOf(paper, place.staff, place.voice);
    const int at = run.indexOf(chord);
    // A jump past the end stops at the last chord: from index 3 of five chords, 4 places later is
    // qMin(7, 4) = 4. Zero or less counts as one place.
    const int to = qMin(at + qMax(1, later), run.size() - 1);
    // For the last chord `to` equals `at`, which gives null. The test of `at` is needed too: a
    // chord that was not found has -1, and `to` could then be 0 and pass for a later chord.
    return at >= 0 && to > at ? run.at(to) : nullptr;
}

// A note value as written ("8" an eighth); else one of a few by number.
int noteValue(int number)
{
    static const int values[] = {8, 4, 16, 2, 32};
    for (int value : {1, 2, 4, 8, 16, 32, 64})
        if (number == value)
            return value;
    // 3 is no note value, so it gives values[3], a half note; 5 wraps to values[0], an eighth.
    return values[wrapped(number, 5)];
}

bool addChord(NPaper *paper, NBarSlot *chord, int number)
{
    NBar *bar = chord->bar();
    // One number sets both pitch and value. The level is the chord's lowest one moved by -2 to 2:
    // number 8 on a chord whose lowest level is 5 gives 5 + 3 - 2 = 6, and an eighth. A rest has
    // no level to start from, so 4 is used.
    const int level = chord->notes.isEmpty() ? 4 : chord->notes.firstKey() + wrapped(number, 5) - 2;
    paper->undoStack.push(new NCmdAddBarSlot(bar, paper, false, level, noteValue(number), 0, QUuid(),
                                             chord->voiceIndex(), chord->voice, true));
    return true;
}

bool createSpanner(NPaper *paper, Op op, NBarSlot *chord, int later)
{
    NBarSlot *end = laterInVoice(paper, chord, later);
    if (!end)
        return false;
    // Any op but Slur and Tuplet ends in the hairpin branch, where `later` also picks the
    // direction: 3 gives a decrescendo, 2 a crescendo.
    QUndoCommand *command = nullptr;
    if (op == Op::Slur)
        command = new NCmdCreateSlur(paper, chord, end);
    else if (op == Op::Tuplet)
        command = new NCmdCreateTuplet(paper, chord, end, 3, 2);
    else
        command = new NCmdCreateDynamic(paper, chord, end, later % 2 ? DecrescendoHairpin : CrescendoHairpin,
                                        false, false, false);
    paper->undoStack.push(command);
    return true;
}

// `which` is wrapped over the spanners of the op's own kind, so the number of hairpins has no
// effect on which slur is taken.
bool eraseSpanner(NPaper *paper, Op op, int which)
{
    QList<NSpanner *> found;
    if (op == Op::EraseSlur)
        for (NSlur *slur : spannersOf<NSlur>(paper))
            found.append(slur);
    else if (op == Op::EraseTuplet)
        for (NTuplet *tuplet : spannersOf<NTuplet>(paper))
            found.append(tuplet);
    else
        for (NDynamic *hairpin : hairpinsOf(paper))
            found.append(hairpin);
    if (found.isEmpty())
        return false;
    NSpanner *spanner = found.at(wrapped(which, found.size()));
    // The list holds the base type, so the casts find the kind again: each kind has its own erase
    // command.
    if (auto *slur = qobject_cast<NSlur *>(spanner))
        paper->undoStack.push(new NCmdEraseSlur(paper, slur, nullptr));
    else if (auto *tuplet = qobject_cast<NTuplet *>(spanner))
        paper->undoStack.push(new NCmdEraseTuplet(paper, tuplet, nullptr));
    else
        paper->undoStack.push(new NCmdEraseDynamic(paper, qobject_cast<NDynamic *>(spanner), nullptr));
    return true;
}

// As the beam tool's two clicks: grace and regular chords never share one.
bool createBeam(NPaper *paper, NBarSlot *chord, int later)
{
    // The search runs in the voice of this bar alone, so a beam never crosses a bar line: from the
    // last chord of the bar `to` equals `at` and nothing is pushed.
    NBar *bar = chord->bar();
    const QList<NBarSlot *> &voice = bar->voices.at(chord->voice);
    const int at = voice.indexOf(chord);
    const int to = qMin(at + qMax(1, later), voice.size() - 1);
    if (to <= at || voice.at(to)->grace != chord->grace)
        return false;
    paper->undoStack.push(new NCmdCreateBeam(paper, bar, chord, voice.at(to), !chord->grace, chord->grace));
    return true;
}

bool eraseBeam(NPaper *paper, const ScorePlaces::Place &place)
{
    const QList<NBarSlot *> chords = ScorePlaces::chordsOf(paper);
    NBarSlot *chord = ScorePlaces::chordAt(paper, place);
    // The search starts at the place and goes round past the end to the start, so from index 6 of
    // eight chords it looks at 6, 7, 0, 1 and on. A place without a chord starts at 0. With no
    // chords the loop body, and with it the modulo by the size, is not reached.
    const int from = qMax(0, chords.indexOf(chord));
    for (int k = 0; k < chords.size(); ++k) {
        NBeam *beam = chords.at((from + k) % chords.size())->beam;
        if (beam) {
            paper->undoStack.push(new NCmdEraseBeam(paper, beam));
            return true;
        }
    }
    return false;
}

// Gathers by column, then staff, then voice. A range that runs over the last column is cut short
// there and does not go on at the front: two columns from the last of ten give one.
QList<NBarSlot *> chordsOfColumns(const NPaper *paper, int first, int count)
{
    const QList<NLineSlot *> columns = ScorePlaces::columnsOf(paper);
    QList<NBarSlot *> chords;
    for (int k = 0; k < count && first + k < columns.size(); ++k)
        for (NBar *bar : qAsConst(columns.at(first + k)->bars))
            for (const QList<NBarSlot *> &voice : qAsConst(bar->voices))
                chords += voice;
    return chords;
}

// The chords selected, then Delete.
bool deleteChords(NPaper *paper, const QList<NBarSlot *> &chords)
{
    if (chords.isEmpty())
        return false;
    // deleteSelection works on the whole selection, so anything selected earlier has to go first
    // or it would be deleted as well.
    paper->selection.clear();
    for (NBarSlot *chord : chords)
        paper->selection.append(chord);
    paper->deleteSelection();
    return true;
}

bool deleteBars(NPaper *paper, int first, int count)
{
    // With no columns the start wraps to 0 and no chords are gathered, so deleteChords answers
    // false.
    const int columns = ScorePlaces::columnsOf(paper).size();
    return deleteChords(paper, chordsOfColumns(paper, wrapped(first, columns), rangeLength(count)));
}

// A rubber band over one staff of the columns, then Delete.
bool deleteStaffBars(NPaper *paper, int first, int count, int staff)
{
    const QList<NLineSlot *> columns = ScorePlaces::columnsOf(paper);
    const int from = wrapped(first, columns.size());
    QList<NBarSlot *> chords;
    for (int k = from; k < from + rangeLength(count) && k < columns.size(); ++k) {
        const QList<NBar *> &bars = columns.at(k)->bars;
        // The staff number is wrapped by this column's own count of bars. A column without bars is
        // passed over, as there the wrapped 0 would be no valid index.
        if (!bars.isEmpty())
            for (const QList<NBarSlot *> &voice : qAsConst(bars.at(wrapped(staff, bars.size()))->voices))
                chords += voice;
    }
    return deleteChords(paper, chords);
}

// Copy, then paste at a bar with the cursor, as Edit, Paste does there.
bool pasteBars(NPaper *paper, int first, int count, int target)
{
    const QList<NLineSlot *> columns = ScorePlaces::columnsOf(paper);
    const QList<NBarSlot *> chords =
        chordsOfColumns(paper, wrapped(first, columns.size()), rangeLength(count));
    if (chords.isEmpty())
        return false;
    paper->selection.clear();
    for (NBarSlot *chord : chords)
        paper->selection.append(chord);
    // The bundle has to be taken while the chords are still selected; the selection is cleared
    // only after that.
    const NClipboardBundle bundle = paper->copySelection();
    paper->selection.clear();
    // `data` serves two calls: first for the cursor category, then for voice 0 with the category
    // still set. Tool, voice and cue are all in place before paste, and the cue is the first bar
    // of the target column.
    ToolSelectData data;
    data.category = CategoryCursor;
    paper->selectTool(SelectCategory, data);
    data.number = 0;
    paper->selectTool(SelectVoice, data);
    paper->setCue(columns.at(wrapped(target, columns.size()))->bars.first());
    paper->paste(bundle, true);
    return true;
}

bool changeTime(NPaper *paper, int column, int which)
{
    static const char *const signatures[][2] = {{"3", "4"}, {"2", "4"}, {"6", "8"},
                                                {"5", "8"}, {"4", "4"}, {"7", "8"}};
    const QList<NLineSlot *> columns = ScorePlaces::columnsOf(paper);
    // 3 picks 5/8, and 6 wraps round to 3/4.
    const auto &signature = signatures[wrapped(which, 6)];
    paper->performTimeSigChange(columns.at(wrapped(column, columns.size())), QLatin1String(signature[0]),
                                QLatin1String(signature[1]));
    return true;
}

bool changeKey(NPaper *paper, int column, int staff, int tuning)
{
    const QList<NLineSlot *> columns = ScorePlaces::columnsOf(paper);
    const NLineSlot *at = columns.at(wrapped(column, columns.size()));
    // wrapped answers 0 for an empty list, so both lists are tested before at() is used on them.
    if (at->bars.isEmpty() || paper->tunings.isEmpty())
        return false;
    paper->performKeySigChange(at->bars.at(wrapped(staff, at->bars.size())),
                               paper->tunings.at(wrapped(tuning, paper->tunings.size())).id);
    return true;
}

// A staff's handles move its top (max) or bottom (min) by whole levels.
bool resizeStaff(NPaper *paper, int staff, int which)
{
    // Each pair is the edge (1 for max, 0 for min) and the levels added to it. {1, 4} raises max
    // and {0, -4} lowers min, so both make the range larger; {1, -2} and {0, 2} make it smaller.
    static const int changes[][2] = {{1, 4}, {0, -4}, {1, -2}, {0, 2}, {1, 8}, {0, -8}};
    // The command takes both states, so the change is made in a copy and `before` stays as it was
    // for undo.
    const QVector<StaffGroupRecord> before = paper->staffGroups;
    QVector<StaffGroupRecord> after = before;
    int count = 0;
    for (const StaffGroupRecord &group : before)
        count += group.staves.size();
    int wanted = wrapped(staff, count);
    // `wanted` counts down through the groups in order and is negative after the hit, so one
    // record at most is changed. With groups of two staves and one, staff 4 wraps to 1, the second
    // staff of the first group.
    for (StaffGroupRecord &group : after)
        for (StaffRecord &record : group.staves)
            if (wanted-- == 0) {
                const auto &change = changes[wrapped(which, 6)];
                (change[0] ? record.max : record.min) += change[1];
            }
    paper->undoStack.push(new NCmdResizeStaves(paper, after, before));
    return count > 0;
}

// Page sizes in scene units (43.5 a centimetre), staff scales and margins
// (0 keeps the score's): A4 both ways, 148 x 210 mm, and a page so narrow
// that every bar takes a line of its own.
bool changePage(NPaper *paper, int which)
{
    static const float pages[][4] = {
        {0, 0, 1, 0},
        {913.5f, 1291.95f, 1, 0},
        {1291.95f, 913.5f, 1, 0},
        {643.8f, 913.5f, 1, 0},
        {913.5f, 1291.95f, 0.8f, 0},
        {913.5f, 1291.95f, 1.2f, 0},
        {913.5f, 1291.95f, 1, 43.5f},
        {643.8f, 913.5f, 1, 43.5f},
        {348, 1291.95f, 1, 87},
    };
    // Taken from the table, so a row added there can be chosen without a change here.
    constexpr int count = int(sizeof pages / sizeof *pages);
    const auto &page = pages[wrapped(which, count)];
    PageLayout layout = paper->pageLayout();
    // A width of 0 leaves size and scale alone, so row 0 hands back the layout it was given. In
    // the last row 348 less two margins of 87 leaves 174 units, four centimetres, for the music.
    if (page[0] > 0) {
        layout.pageWidth = page[0];
        layout.pageHeight = page[1];
        layout.staffScale = page[2];
    }
    if (page[3] > 0)
        layout.leftMargin = layout.rightMargin = layout.topMargin = layout.bottomMargin = page[3];
    paper->changePageLayout(layout);
    return true;
}

// As the eraser of single notes, clicked on each note in turn: each an
// undo step of its own, the last leaving a rest.
bool eraseNotes(NPaper *paper, NBarSlot *chord)
{
    // The levels are copied out first, because a push runs its command at once and so changes
    // chord->notes while the loop is still going.
    const QList<int> levels = chord->notes.keys();
    for (int level : levels)
        paper->undoStack.push(new NCmdModifyBarSlot(chord, paper, level, chord->slotValue, chord->dotCount,
                                                    QUuid(), false, false, true));
    return !levels.isEmpty();
}

bool undoOrRedo(NPaper *paper, bool undo, int steps)
{
    QUndoStack &stack = paper->undoStack;
    // `steps` is an upper limit: 5 undos on a stack that holds two do those two and still give
    // true.
    int done = 0;
    for (; done < steps && (undo ? stack.canUndo() : stack.canRedo()); ++done)
        undo ? stack.undo() : stack.redo();
    return done > 0;
}

bool pushOnColumn(NPaper *paper, const Step &step)
{
    const QList<NLineSlot *> columns = ScorePlaces::columnsOf(paper);
    NLineSlot *column = columns.isEmpty() ? nullptr : columns.at(wrapped(step.a, columns.size()));
    QUndoStack &stack = paper->undoStack;
    switch (step.op) {
    // With at least two columns required, the score keeps one after the erase, and `column` cannot
    // be null here.
    case Op::EraseBar:
        if (columns.size() < 2)
            return false;
        stack.push(new NCmdEraseLineSlot(paper, column));
        return true;
    case Op::EraseBarNotes:
        if (columns.size() < 2)
            return false;
        // The macro makes the chords and their column a single undo step, with the column erased
        // last.
        stack.beginMacro(QStringLiteral("Erase Bars"));
        // The voices are walked in a copy, since each pushed erase runs at once and can alter the
        // bar's own lists.
        for (NBar *bar : qAsConst(column->bars))
            for (const QList<NBarSlot *> &voice : QVector<QList<NBarSlot *>>(bar->voices))
                for (NBarSlot *slot : voice)
                    stack.push(new NCmdEraseBarSlot(paper, slot));
        stack.push(new NCmdEraseLineSlot(paper, column));
        stack.endMacro();
        return true;
    case Op::ToggleBreak:
        if (!column)
            return false;
        stack.push(new NCmdSetLineBreak(paper, column, !column->lineBreak));
        return true;
    default:
        return false;
    }
}

bool pushOnChord(NPaper *paper, const Step &step)
{
    NBarSlot *chord = ScorePlaces::chordAt(paper, step.chord);
    if (!chord)
        return false;
    switch (step.op) {
    case Op::EraseChord:
        paper->undoStack.push(new NCmdEraseBarSlot(paper, chord));
        return true;
    case Op::AddChord:
        return addChord(paper, chord, step.a);
    case Op::Slur:
    case Op::Tuplet:
    case Op::Hairpin:
        return createSpanner(paper, step.op, chord, step.a);
    case Op::Beam:
        return createBeam(paper, chord, step.a);
    // A toggle: a grace chord becomes a regular one, a regular one a grace chord.
    case Op::Grace:
        paper->undoStack.push(new NCmdChangeGrace(paper, chord, !chord->grace, true, !chord->grace));
        return true;
    case Op::EraseNotes:
        return eraseNotes(paper, chord);
    default:
        return false;
    }
}

} // namespace

// What a, b and c mean depends on the op: `a` is a column for TimeSignature, a staff for StaffSize
// and a number of steps for Undo.
bool push(NPaper *paper, const Step &step)
{
    switch (step.op) {
    case Op::EraseBar:
    case Op::EraseBarNotes:
    case Op::ToggleBreak:
        return pushOnColumn(paper, step);
    case Op::InsertBar: {
        const int line = wrapped(step.a, paper->lines.size() + 1);
        const int count = line < paper->lines.size() ? paper->lines.at(line)->lineSlots.size() : 0;
        paper->undoStack.push(new NCmdAddLineSlot(paper, line, wrapped(step.b, count + 1)));
        return true;
    }
    case Op::EraseChord:
    case Op::AddChord:
    case Op::Slur:
    case Op::Tuplet:
    case Op::Hairpin:
    case Op::Beam:
    case Op::Grace:
    case Op::EraseNotes:
        return pushOnChord(paper, step);
    // What is erased is the chord under the spanner's start or end, not the spanner itself.
    case Op::EraseStart:
    case Op::EraseEnd: {
        NBarSlot *end = spannerEnd(paper, step.a, step.op == Op::EraseStart);
        if (!end)
            return false;
        paper->undoStack.push(new NCmdEraseBarSlot(paper, end));
        return true;
    }
    case Op::EraseSlur:
    case Op::EraseTuplet:
    case Op::EraseHairpin:
        return eraseSpanner(paper, step.op, step.a);
    case Op::EraseBeam:
        return eraseBeam(paper, step.chord);
    case Op::FlipSlur: {
        const QList<NSlur *> slurs = spannersOf<NSlur>(paper);
        if (slurs.isEmpty())
            return false;
        NSlur *slur = slurs.at(wrapped(step.a, slurs.size()));
        // The side is read from the slur as it is now, so two flips in a row bring it back.
        paper->undoStack.push(new NCmdFlipSlur(paper, slur, slur->isAbove() ? StemDown : StemUp));
        return true;
    }
    case Op::DeleteBars:
        return deleteBars(paper, step.a, step.b);
    case Op::PasteBars:
        return pasteBars(paper, step.a, step.b, step.c);
    case Op::DeleteStaffBars:
        return deleteStaffBars(paper, step.a, step.b, step.c);
    case Op::TimeSignature:
        return changeTime(paper, step.a, step.b);
    case Op::KeySignature:
        return changeKey(paper, step.a, step.b, step.c);
    case Op::StaffSize:
        return resizeStaff(paper, step.a, step.b);
    case Op::PageSize:
        return changePage(paper, step.a);
    case Op::Undo:
    case Op::Redo:
        // Zero or less still asks for one step.
        return undoOrRedo(paper, step.op == Op::Undo, qMax(1, step.a));
    case Op::UndoAll:
    case Op::RedoAll:
        // No more steps than count() can be undone or redone, so undoOrRedo runs until the stack
        // gives out.
        return undoOrRedo(paper, step.op == Op::UndoAll, paper->undoStack.count());
    }
    return false;
}

} // namespace ScoreEdits
