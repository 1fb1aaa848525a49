// Score-wide edits that start at one item: time and key signatures carried
// on to the next change, fonts of all texts, and the staff layout.
#include <QSet>

#include "score/commands/ncmdchangeforeignaccidentalsymbols.h"
#include "score/commands/ncmdchangekeysignature.h"
#include "score/commands/ncmdchangetextfont.h"
#include "score/commands/ncmdchangetimesig.h"
#include "score/commands/ncmderasebarslot.h"
#include "score/commands/ncmdswapstaves.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/items/nnote.h"
#include "score/items/nsyllable.h"
#include "score/npaper.h"

namespace NObjects {

// Calls `visit` on every column after `start` in reading order until it
// answers false.
template <typename Visit> static void walkFollowingColumns(const NPaper *paper, NLineSlot *start, Visit visit)
{
    NLine *line = start->line();
    const int lineIndex = paper->indexOfLine(line);
    if (lineIndex < 0)
        return;
    int columnIndex = line->lineSlots.indexOf(start) + 1;
    // `columnIndex` counts from the column after `start` only on the line of `start`; the loop
    // header sets it to 0 for each later line. If `start` closes its line, the walk simply goes on
    // with the next.
    for (int l = lineIndex; l < paper->lines.size(); ++l, columnIndex = 0) {
        // A copy of the list, because `visit` may push undo commands, which run at once; the loop
        // keeps its own columns whatever they do to the line.
        const QList<NLineSlot *> columns = paper->lines.at(l)->lineSlots;
        for (int c = columnIndex; c < columns.size(); ++c)
            if (!visit(columns.at(c)))
                return;
    }
}

// Changes `start` and the unbroken run of columns after it that carry the same signature, as one
// undo step. With columns in 4/4, 4/4, 2/4 and 4/4, a change of the first to 3/4 reaches the
// second and ends at the 2/4, so the last stays in 4/4.
void NPaper::performTimeSigChange(NLineSlot *start, const QString &beatnumber, const QString &beatvalue)
{
    if (!start)
        return;
    // Taken before the first push: pushing runs the command, and the walk has to compare with what
    // `start` had before it.
    const QString oldNumber = start->beatNumber;
    const QString oldValue = start->beatValue;
    undoStack.beginMacro(tr("Change Time Signature"));
    undoStack.push(new NCmdChangeTimeSig(this, start, beatnumber, beatvalue));
    walkFollowingColumns(this, start, [&](NLineSlot *column) {
        if (column->beatNumber != oldNumber || column->beatValue != oldValue)
            return false;
        undoStack.push(new NCmdChangeTimeSig(this, column, beatnumber, beatvalue));
        return true;
    });
    undoStack.endMacro();
}

void NPaper::performKeySigChange(NBar *start, const QUuid &newId)
{
    NLineSlot *column = start ? start->lineSlot() : nullptr;
    if (!column)
        return;
    // The following bars are found by this position in their columns, so the change stays on one
    // staff. A column with no bar there ends the run, as another tuning does.
    const int staff = column->bars.indexOf(start);
    const QUuid oldId = start->tuningId;
    undoStack.beginMacro(tr("Change Key Signature"));
    undoStack.push(new NCmdChangeKeySignature(this, start, newId));
    walkFollowingColumns(this, column, [&](NLineSlot *next) {
        NBar *bar = next->bars.value(staff);
        if (!bar || bar->tuningId != oldId)
            return false;
        undoStack.push(new NCmdChangeKeySignature(this, bar, newId));
        return true;
    });
    undoStack.endMacro();
}

void NPaper::performFontChange(NSyllable *syllable, const QFont &font)
{
    if (syllable)
        undoStack.push(new NCmdChangeTextFont(this, syllable, font));
}

// Reaches the syllables held by the chords of each voice; the free texts are left to
// changeAllFontsAlt(). `text` names the single undo step, which is added even if no syllable is
// found.
void NPaper::changeAllFonts(const QFont &font, const QString &text)
{
    undoStack.beginMacro(text);
    for (NLine *line : qAsConst(lines))
        for (NLineSlot *column : qAsConst(line->lineSlots))
            for (NBar *bar : qAsConst(column->bars))
                for (const QList<NBarSlot *> &voice : qAsConst(bar->voices))
                    for (NBarSlot *slot : voice)
                        for (NSyllable *syllable : QList<NSyllable *>(slot->syllables))
                            undoStack.push(new NCmdChangeTextFont(this, syllable, font));
    undoStack.endMacro();
}

void NPaper::changeAllFontsAlt(const QFont &font, const QString &text)
{
    undoStack.beginMacro(text);
    for (NSyllable *item : QList<NSyllable *>(freeTexts))
        if (!isTitleItem(item))
            undoStack.push(new NCmdChangeTextFont(this, item, font));
    undoStack.endMacro();
}

// Staves missing from `groups` and staves listed but not in use both lose their chords, then the
// new layout goes in, all as one undo step. If the score has A, B and C and `groups` lists a used
// A and an unused B, the first loop empties C, the second B, and A is untouched. False means
// nothing was changed.
bool NPaper::changeStaves(const QVector<StaffGroupRecord> &groups)
{
    QSet<QUuid> kept;
    for (const StaffGroupRecord &group : groups)
        for (const StaffRecord &staff : group.staves)
            kept.insert(staff.id);
    // A score without staves has nowhere to put its bars.
    if (kept.isEmpty())
        return false;

    undoStack.beginMacro(tr("Change Staves"));
    const QVector<StaffGroupRecord> current = staffGroups;
    for (const StaffGroupRecord &group : current)
        for (const StaffRecord &staff : group.staves)
            if (!kept.contains(staff.id))
                eraseStaffContent(staff.id);
    for (const StaffGroupRecord &group : groups)
        for (const StaffRecord &staff : group.staves)
            if (!(group.inUse && staff.inUse))
                eraseStaffContent(staff.id);
    // Pushed last, so that undo, which runs a macro backwards, brings back the old layout before
    // the chords return to their bars.
    undoStack.push(new NCmdSwapStaves(this, groups));
    undoStack.endMacro();
    return true;
}

// Opens no macro of its own: the caller has to hold one open, or each erased chord would become a
// separate undo step.
void NPaper::eraseStaffContent(const QUuid &staff)
{
    for (NLine *line : qAsConst(lines))
        for (NLineSlot *column : qAsConst(line->lineSlots)) {
            for (NBar *bar : qAsConst(column->bars)) {
                if (bar->staffId != staff)
                    continue;
                for (const QList<NBarSlot *> &voice : QVector<QList<NBarSlot *>>(bar->voices))
                    for (NBarSlot *slot : voice)
                        undoStack.push(new NCmdEraseBarSlot(this, slot, nullptr));
                // A column is taken to hold one bar per staff, so the search ends at the first
                // match.
                break;
            }
        }
}

QList<QUuid> NPaper::usedTuningIds() const
{
    QList<QUuid> ids;
    for (NLine *line : lines)
        for (NLineSlot *column : qAsConst(line->lineSlots))
            for (NBar *bar : qAsConst(column->bars))
                if (!ids.contains(bar->tuningId))
                    ids.append(bar->tuningId);
    return ids;
}

// Accidentals that no note carries have no entry, so the result is best read with `value()`, which
// gives 0 for them.
QHash<QUuid, int> NPaper::noteAccidentalCounts() const
{
    QHash<QUuid, int> counts;
    for (NLine *line : lines)
        for (NLineSlot *column : qAsConst(line->lineSlots))
            for (NBar *bar : qAsConst(column->bars))
                for (const QList<NBarSlot *> &voice : qAsConst(bar->voices))
                    for (NBarSlot *slot : voice)
                        for (NNote *note : qAsConst(slot->notes))
                            if (note && !note->accidental.isNull())
                                ++counts[note->accidental];
    return counts;
}

NPaper::AccidentalUse NPaper::accidentalUse(const QUuid &id) const
{
    AccidentalUse use;
    if (id.isNull())
        return use;
    use.notes = noteAccidentalCounts().value(id);
    // Returns at the first match, so a tuning is named once per list however many of its levels
    // use the accidental. One that has it in both its key signature and its key map is named in
    // both lists.
    auto names = [&id](const TuningRecord &tuning, const auto &entries, QStringList *into) {
        for (const LevelAccidental &entry : entries)
            if (entry.accidental == id) {
                into->append(tuning.name);
                return;
            }
    };
    for (const TuningRecord &tuning : tunings) {
        names(tuning, tuning.keySignature, &use.keySignatures);
        names(tuning, tuning.keyMap, &use.keyMaps);
    }
    return use;
}

void NPaper::setForeignAccidentalSymbols(const QVector<AccidentalSymbol> &symbols)
{
    undoStack.push(new NCmdChangeForeignAccidentalSymbols(this, symbols));
}

} // namespace NObjects
