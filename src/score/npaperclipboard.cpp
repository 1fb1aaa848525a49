// Copy, cut and paste of chords, their attachments and floating texts
// through a bundle of plain values.
#include <QMap>
#include <algorithm>

#include "kit/messagereporter.h"
#include "score/commands/ncmdaddarticulation.h"
#include "score/commands/ncmdaddbarslot.h"
#include "score/commands/ncmdaddsyllable.h"
#include "score/commands/ncmdchangebeambreak.h"
#include "score/commands/ncmdchangebeamdir.h"
#include "score/commands/ncmdchangegrace.h"
#include "score/commands/ncmdchangeparent.h"
#include "score/commands/ncmdchangetextfont.h"
#include "score/commands/ncmdchangetie.h"
#include "score/commands/ncmdchangetremolo.h"
#include "score/commands/ncmdcreatebeam.h"
#include "score/commands/ncmdcreatedynamic.h"
#include "score/commands/ncmdcreatefloatingtext.h"
#include "score/commands/ncmdcreateslur.h"
#include "score/commands/ncmdcreatetuplet.h"
#include "score/commands/ncmderasebarslot.h"
#include "score/commands/ncmdflipbarslot.h"
#include "score/commands/ncmdflipbeam.h"
#include "score/commands/ncmdflipdynamic.h"
#include "score/commands/ncmdflipslur.h"
#include "score/commands/ncmdfliptuplet.h"
#include "score/commands/ncmdhmovebarslot.h"
#include "score/commands/ncmdlocalmovebarslot.h"
#include "score/commands/ncmdmodifybarslot.h"
#include "score/commands/ncmdmodifysyllable.h"
#include "score/commands/ncmdmovefloatingtext.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nbeam.h"
#include "score/items/nclef.h"
#include "score/items/ndynamic.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/items/nnote.h"
#include "score/items/nslur.h"
#include "score/items/nspanner.h"
#include "score/items/nsyllable.h"
#include "score/items/nsymbol.h"
#include "score/items/ntuplet.h"
#include "score/npaper.h"

namespace NObjects {

namespace {

// The address serves as a plain key: the copying code stores it and paste looks it up in
// PasteRun::made, without turning it back into a pointer. So a bundle stays usable after the
// chords it came from are deleted. A null slot gives 0, which pasteText reads as "not attached to
// a chord".
qint64 slotId(const NBarSlot *slot)
{
    return qint64(quintptr(slot));
}

QList<int> symbolTypes(const QList<NSymbol *> &symbols)
{
    QList<int> types;
    for (const NSymbol *symbol : symbols)
        types.append(symbol->symbolType);
    return types;
}

// Takes everything by value, because cutSelection deletes the slot right after it has been
// recorded. Beams, slurs, dynamics and tuplets are not part of the record; they are stored
// separately and refer to the chord by its id.
ClipboardSlotRecord recordOf(const NBarSlot *slot)
{
    ClipboardSlotRecord r;
    r.id = slotId(slot);
    r.stemType = slot->stemType;
    r.length = slot->length();
    r.slotValue = slot->slotValue;
    r.dotCount = slot->dotCount;
    r.grace = slot->grace;
    r.graceBeforeNote = slot->graceBeforeNote;
    r.graceSlash = slot->graceSlash;
    r.restVisible = slot->restVisible;
    r.tremoloCount = slot->tremoloCount;
    r.breaksBeam = slot->breaksBeam;
    r.globalHorizontalOffset = slot->globalHorizontalOffset;
    r.localHorizontalOffset = slot->localHorizontalOffset;
    r.beamDir = slot->beamDir;
    // Entries without a note are skipped, and a slot that yields no level counts as a rest in
    // pasteRecord. Accidentals and ties are keyed by the copied level, before any offset that a
    // paste adds.
    for (auto it = slot->notes.cbegin(); it != slot->notes.cend(); ++it) {
        if (!it.value())
            continue;
        r.noteLevels.append(it.key());
        r.noteAccidentals.insert(it.key(), it.value()->accidental);
        r.noteTies.insert(it.key(), it.value()->tied);
    }
    r.articulationsAbove = symbolTypes(slot->articulations[LocationAbove]);
    r.articulationsAboveInner = symbolTypes(slot->articulations[LocationAboveInner]);
    r.articulationsBelow = symbolTypes(slot->articulations[LocationBelow]);
    r.articulationsBelowInner = symbolTypes(slot->articulations[LocationBelowInner]);
    // Text and font are appended in step, so entry i of one list belongs to entry i of the other.
    for (const NSyllable *syllable : slot->syllables) {
        r.lyricTexts.append(syllable->toPlainText());
        r.lyricFonts.append(syllable->font());
    }
    return r;
}

// A spanner is reached from each selected chord that it touches: four selected chords under one
// beam must still give one beam record. Null is ignored, so a chord without a beam needs no test
// at the call.
template <typename T> void addOnce(QList<T *> &list, T *item)
{
    if (item && !list.contains(item))
        list.append(item);
}

} // namespace

// Files the selected chords by their place in the score, then reads the nested maps back in
// ascending key order. The bundle is thus in score order whatever order the selection has. Nothing
// in the score is changed.
NClipboardBundle NPaper::copySelection()
{
    // line -> column -> staff -> voice -> index in the voice -> slot
    QMap<int, QMap<int, QMap<int, QMap<int, QMap<int, NBarSlot *>>>>> filed;
    QList<NSyllable *> texts;
    QList<NBeam *> beams;
    QList<NSlur *> slurs;
    QList<NDynamic *> dynamics;
    QList<NTuplet *> tuplets;
    for (QGraphicsItem *item : liveSelection()) {
        if (auto *text = qgraphicsitem_cast<NSyllable *>(item)) {
            texts.append(text);
            continue;
        }
        auto *slot = qgraphicsitem_cast<NBarSlot *>(item);
        if (!slot)
            continue;
        NBar *bar = slot->bar();
        NLineSlot *column = bar ? bar->lineSlot() : nullptr;
        NLine *line = column ? column->line() : nullptr;
        // Looking up a null line gives -1, so the first test also covers a chord without bar,
        // column or line. It has to stay in front of the voice tests, which dereference the bar.
        const int lineIndex = lines.indexOf(line);
        if (lineIndex < 0 || slot->voice < 0 || slot->voice >= bar->voices.size())
            continue;
        filed[lineIndex][line->lineSlots.indexOf(column)][column->bars.indexOf(bar)][slot->voice]
             [bar->voices.at(slot->voice).indexOf(slot)] = slot;
        // Spanners are collected even if only some of their chords are selected; paste decides
        // what to do with an end that was not copied.
        addOnce(beams, slot->beam);
        for (NSlur *slur : qAsConst(slot->slurs))
            addOnce(slurs, slur);
        for (NDynamic *dynamic : qAsConst(slot->dynamics))
            addOnce(dynamics, dynamic);
        for (NTuplet *tuplet : qAsConst(slot->tuplets))
            addOnce(tuplets, tuplet);
    }

    NClipboardBundle bundle;
    int firstColumn = -1;
    for (auto l = filed.cbegin(); l != filed.cend(); ++l) {
        NLine *line = lines.at(l.key());
        for (auto c = l.value().cbegin(); c != l.value().cend(); ++c) {
            NLineSlot *column = line->lineSlots.at(c.key());
            // The first column with a selected chord is the zero point for bar-anchored texts.
            // Columns without a selected chord get no entry, so chords copied from bars 2 and 4
            // alone become two neighbouring entries.
            if (firstColumn < 0)
                firstColumn = column->barNumber() - 1;
            // There is one place for each staff of the column, but only staves with selected
            // chords get voice lists. With three staves and a selection in the middle one, the
            // outer two entries stay empty.
            QVector<QVector<QVector<ClipboardSlotRecord>>> columnEntry(column->bars.size());
            for (auto s = c.value().cbegin(); s != c.value().cend(); ++s) {
                NBar *bar = column->bars.at(s.key());
                QVector<QVector<ClipboardSlotRecord>> &staffEntry = columnEntry[s.key()];
                // Voices without selected chords keep an empty list, so the position in the list
                // is still the voice number.
                staffEntry.resize(bar->voices.size());
                for (auto v = s.value().cbegin(); v != s.value().cend(); ++v)
                    for (const NBarSlot *slot : v.value())
                        staffEntry[v.key()].append(recordOf(slot));
            }
            bundle.slotList.append(columnEntry);
        }
    }

    for (const NBeam *beam : qAsConst(beams)) {
        // A beam needs two ends. The record names all its chords, selected or not, and paste drops
        // the beam if its first or last chord was not pasted.
        if (beam->slotList.size() < 2)
            continue;
        ClipboardBeamRecord record;
        for (const NBarSlot *slot : beam->slotList)
            record.slotIds.append(slotId(slot));
        record.stemType = beam->stemType;
        bundle.beams.append(record);
    }

    for (const NSlur *slur : qAsConst(slurs))
        bundle.slurs.append({slotId(slur->startSlot), slotId(slur->endSlot), slur->staffPos});
    for (const NDynamic *dynamic : qAsConst(dynamics))
        bundle.dynamics.append({slotId(dynamic->startSlot), slotId(dynamic->endSlot), dynamic->staffPos,
                                dynamic->dynamicType, dynamic->affectsBothStaves, dynamic->extendToBarStart,
                                dynamic->extendToBarEnd});
    for (const NTuplet *tuplet : qAsConst(tuplets))
        bundle.tuplets.append({slotId(tuplet->startSlot), slotId(tuplet->endSlot), tuplet->staffPos,
                               tuplet->dividend, tuplet->divisor});

    // Bar-anchored texts count their column from the first copied column,
    // so that they land beside the pasted chords wherever these go.
    for (NSyllable *text : qAsConst(texts)) {
        // The parent decides how the text is found again: a chord by its id, a bar by column and
        // staff, and the paper itself by position alone.
        QGraphicsItem *parent = text->parentItem();
        ClipboardTextRecord record;
        record.attached = parent != this;
        if (auto *slot = qgraphicsitem_cast<NBarSlot *>(parent)) {
            record.slotId = slotId(slot);
        } else if (auto *bar = qgraphicsitem_cast<NBar *>(parent)) {
            NLineSlot *column = bar->lineSlot();
            if (column) {
                const int number = column->barNumber() - 1;
                // With no chords copied, the first bar-anchored text sets the zero point. Texts at
                // bars 5 and 7, met in that order, get columns 0 and 2; met the other way round
                // they get 0 and -2, and pasteText walks backwards for the latter.
                if (firstColumn < 0)
                    firstColumn = number;
                record.column = number;
                record.staff = column->bars.indexOf(bar);
            }
        }
        record.font = text->font();
        record.text = text->toPlainText();
        record.position = text->pos();
        // Kept beside the position relative to the parent, so that a text whose anchor is not
        // found on pasting still has a place on the page.
        record.pagePosition = parent ? mapFromItem(parent, text->pos()) : text->pos();
        bundle.texts.append(record);
    }
    // Until here the columns are absolute, so a negative one marks a text without a bar column and
    // must not be shifted.
    for (ClipboardTextRecord &record : bundle.texts)
        if (record.column >= 0)
            record.column -= firstColumn;
    return bundle;
}

NClipboardBundle NPaper::cutSelection()
{
    undoStack.beginMacro(tr("Cut Selection"));
    // The copy has to come before the deletion, since it reads the live selection and the chords'
    // own data. The macro makes the whole cut one undo step.
    const NClipboardBundle bundle = copySelection();
    deleteSelection();
    undoStack.endMacro();
    return bundle;
}

// The state of one paste while it runs.
struct NPaper::PasteRun
{
    // Copied id to new chord, filled by pasteRecord. An id that was not pasted looks up as null,
    // which is how beams, spanners and texts notice a missing chord.
    QMap<qint64, NBarSlot *> made;
    QList<NBarSlot *> newSlots;
    // Set when chords or spanners found no place; paste then shows a warning, which takes
    // precedence over the one for disconnected texts.
    bool leftOut = false;
    bool disconnected = false;

    // The new chords of a spanner's two ends; a spanner with one end
    // pasted starts and ends there, one with neither is left out.
    bool ends(qint64 startId, qint64 endId, NBarSlot *&start, NBarSlot *&end)
    {
        start = made.value(startId);
        end = made.value(endId);
        if (!start && !end)
            return false;
        if (!start)
            start = end;
        if (!end)
            end = start;
        // Chords of one staff and voice copied may land in two when the
        // copy spreads over staves and voices unevenly: such a spanner
        // would not stay in the score.
        if (!NSpanner::canSpan(start, end)) {
            // Reported, unlike a spanner with neither end pasted, which is dropped silently.
            leftOut = true;
            return false;
        }
        return true;
    }
};

// Rebuilds one chord or rest through undo commands and registers it under its copied id. The
// chord's command comes first, because pushing a command runs it at once and the later ones work
// on the slot it made.
void NPaper::pasteRecord(PasteRun &run, NBar *bar, int voice, int &index, int offset,
                         const ClipboardSlotRecord &r)
{
    const bool rest = r.noteLevels.isEmpty();
    // The offset moves every note alike, so the chord keeps its shape: levels 2, 4 and 6 with
    // offset 1 become 3, 5 and 7.
    const int first = rest ? 0 : r.noteLevels.first() + offset;
    auto *add = new NCmdAddBarSlot(bar, this, rest, first, r.slotValue, r.dotCount,
                                   rest ? QUuid() : r.noteAccidentals.value(r.noteLevels.first()), index,
                                   voice, r.restVisible);
    undoStack.push(add);
    NBarSlot *slot = add->slot;
    run.made.insert(r.id, slot);
    run.newSlots.append(slot);
    // Starts at 1 because the first note came with the chord itself. Accidentals are looked up by
    // the copied level, without the offset.
    for (int i = 1; i < r.noteLevels.size(); ++i)
        undoStack.push(new NCmdModifyBarSlot(slot, this, r.noteLevels.at(i) + offset, r.slotValue, r.dotCount,
                                             r.noteAccidentals.value(r.noteLevels.at(i)), true, false,
                                             r.restVisible));
    undoStack.push(new NCmdChangeBeamBreak(this, slot, r.breaksBeam));
    undoStack.push(new NCmdChangeBeamDir(this, slot, BeamDir(r.beamDir)));
    undoStack.push(new NCmdChangeGrace(this, slot, r.grace, r.graceBeforeNote, r.graceSlash));
    undoStack.push(new NCmdFlipBarSlot(this, slot, StemType(r.stemType)));
    undoStack.push(new NCmdChangeTremolo(this, slot, r.tremoloCount));
    undoStack.push(new NCmdHMoveBarSlot(this, slot, r.globalHorizontalOffset, 0.0f));
    undoStack.push(new NCmdLocalMoveBarSlot(this, slot, r.localHorizontalOffset, 0.0f));
    // Ties need the shifted level, and they follow the notes because each one refers to a note
    // that must exist by then.
    for (auto it = r.noteTies.cbegin(); it != r.noteTies.cend(); ++it)
        undoStack.push(new NCmdChangeTie(this, slot, it.key() + offset, it.value()));
    const QPair<const QList<int> *, ArticulationLocation> lists[] = {
        {&r.articulationsAbove, LocationAbove},
        {&r.articulationsAboveInner, LocationAboveInner},
        {&r.articulationsBelow, LocationBelow},
        {&r.articulationsBelowInner, LocationBelowInner}};
    for (const auto &list : lists)
        for (int type : *list.first)
            undoStack.push(new NCmdAddArticulation(this, slot, type, list.second, -1));
    for (int i = 0; i < r.lyricTexts.size(); ++i) {
        auto *lyric = new NCmdAddSyllable(this, slot, -1);
        undoStack.push(lyric);
        NSyllable *syllable = lyric->syllable;
        // A syllable may have no history yet, and last() must not be called on an empty list.
        const QString last = syllable->textHistory.isEmpty() ? QString() : syllable->textHistory.last();
        undoStack.push(new NCmdModifySyllable(this, syllable, last, r.lyricTexts.at(i), true));
        // A bundle with fewer fonts than texts leaves the remaining syllables with the font they
        // were made with.
        if (i < r.lyricFonts.size())
            undoStack.push(new NCmdChangeTextFont(this, syllable, r.lyricFonts.at(i)));
    }
    // Moves a real insert position past the new chord, so that the next record follows it. A
    // negative index is passed on unchanged for every record of the voice.
    if (index >= 0)
        ++index;
}

// Lays the voice lists of one copied column over the target bars, starting at the given staff and
// voice. With two voices to a staff and a start at staff 1, voice 0, the lists go to staff 1 voice
// 0, staff 1 voice 1, then staff 2 voice 0. With voicesToStaves they go to voice 0 of staves 1, 2
// and 3.
void NPaper::pasteColumn(PasteRun &run, const QVector<QVector<QVector<ClipboardSlotRecord>>> &entry,
                         NLineSlot *target, int entryIndex, int entryCount, int startStaff, int startVoice,
                         float pasteTime, bool atSlot, bool voicesToStaves, bool clefRelative)
{
    int staff = startStaff;
    int voice = startVoice;
    bool started = false;
    for (const QVector<QVector<ClipboardSlotRecord>> &staffEntry : entry) {
        for (const QVector<ClipboardSlotRecord> &records : staffEntry) {
            // Empty lists in front of the first filled one are passed over, so the topmost copied
            // voice lands at the paste position. Later empty lists do take up a voice.
            if (!started && records.isEmpty())
                continue;
            NBar *bar = target->bars.value(staff);
            // Also reached when the staff has fewer voices than the start voice asks for. Running
            // out of room counts as a loss only if this list holds records.
            if (!bar || voice >= bar->voices.size()) {
                if (!records.isEmpty())
                    run.leftOut = true;
                return;
            }
            // Without clef-relative levels the notes keep their copied staff positions whatever
            // the clef; otherwise the offset is worked out anew for each target bar.
            const int offset = clefRelative ? NClef::pitchOffsetFor(bar->clefType, bar->clefLine) + 2 : 0;
            // Time and index are measured in the voice the records go to.
            const QList<NBarSlot *> current = bar->voices.at(voice);
            // Collected from a copy of the voice, because the erase commands change the bar while
            // the loop below runs.
            QList<NBarSlot *> erased;
            int index = -1;
            // A single column is inserted and erases nothing. Several columns replace what they
            // cover: of three, the first clears its voice from the paste time on, the second
            // clears it all, and the last clears only as much from the start as its own records
            // take up.
            if (entryCount == 1) {
                // The cursor's time is turned into an index for this voice, which need not be the
                // cursor's own. With the cursor on a bar there is no such position and the index
                // stays -1.
                index = atSlot ? indexAtOnset(current, pasteTime) : -1;
            } else if (entryIndex == 0) {
                erased = current.mid(indexAtOnset(current, pasteTime));
            } else if (entryIndex == entryCount - 1) {
                float length = 0;
                for (const ClipboardSlotRecord &r : records)
                    length += r.length;
                erased = current.mid(0, indexAtOnset(current, length));
                // The records go in front of the chords left standing; pasteRecord counts the
                // index up, so they keep their order.
                index = 0;
            } else {
                erased = current;
            }
            for (NBarSlot *slot : qAsConst(erased))
                undoStack.push(new NCmdEraseBarSlot(this, slot, nullptr));
            for (const ClipboardSlotRecord &r : records)
                pasteRecord(run, bar, voice, index, offset, r);
            started = true;
            // Here the voice stays at the start voice and only the staff advances.
            if (voicesToStaves) {
                ++staff;
            } else if (++voice >= bar->voices.size()) {
                voice = 0;
                ++staff;
            }
        }
    }
}

// Chords are pasted first, since beams, spanners and texts find their new chords through the ids
// that this step registers. All changes lie in one macro and are undone together.
void NPaper::paste(NClipboardBundle bundle, bool spanners)
{
    undoStack.beginMacro(tr("Paste"));
    PasteRun run;
    // A negative tool voice means that none is chosen; the paste then starts in the first voice.
    int startVoice = toolCategory == CategoryCursor ? toolVoice : toolVoiceFilter;
    if (startVoice < 0)
        startVoice = 0;

    // Where the paste starts: the cursor's column, staff and time.
    NLineSlot *startColumn = nullptr;
    int startStaff = 0;
    float pasteTime = 0;
    bool atSlot = false;
    QGraphicsItem *cue = liveCue();
    if (!cue) {
        // Without a cursor the paste starts at the top staff of the first column. In an empty
        // score the start column stays null, and any copied column is reported as left out.
        if (!lines.isEmpty() && !lines.first()->lineSlots.isEmpty())
            startColumn = lines.first()->lineSlots.first();
    } else if (auto *slot = qgraphicsitem_cast<NBarSlot *>(cue)) {
        NBar *bar = slot->bar();
        startColumn = bar ? bar->lineSlot() : nullptr;
        startStaff = startColumn ? startColumn->bars.indexOf(bar) : 0;
        const QList<NBarSlot *> own = bar ? bar->voices.value(slot->voice) : QList<NBarSlot *>();
        // The place is kept as a time, because an index would not carry over to other voices: the
        // third of four quarters begins where a voice of half notes has its second chord.
        pasteTime = voiceOnset(own, own.indexOf(slot));
        atSlot = true;
    } else if (auto *bar = qgraphicsitem_cast<NBar *>(cue)) {
        startColumn = bar->lineSlot();
        startStaff = startColumn ? startColumn->bars.indexOf(bar) : 0;
        const bool voiceChosen = (toolCategory == CategoryCursor ? toolVoice : toolVoiceFilter) >= 0;
        // With no voice chosen, the paste time is the end of the longest voice in the column, so a
        // copy of several columns leaves the first bar's chords standing. With a voice chosen it
        // stays 0 and that copy replaces the bar from its start.
        if (startColumn && !voiceChosen)
            for (NBar *other : qAsConst(startColumn->bars))
                for (const QList<NBarSlot *> &list : qAsConst(other->voices))
                    pasteTime = qMax(pasteTime, voiceOnset(list, list.size()));
    }

    NLineSlot *target = startColumn;
    const int entryCount = bundle.slotList.size();
    for (int c = 0; c < entryCount; ++c) {
        if (!target) {
            run.leftOut = true;
            break;
        }
        pasteColumn(run, bundle.slotList.at(c), target, c, entryCount, startStaff, startVoice, pasteTime,
                    atSlot, bundle.voicesToStaves, bundle.clefRelativeLevels);
        target = nextLineSlot(target);
    }

    for (const ClipboardBeamRecord &record : qAsConst(bundle.beams)) {
        // Only the two ends are looked up. A record without ids also ends here, since an index out
        // of range gives id 0, under which no chord is registered.
        NBarSlot *first = run.made.value(record.slotIds.value(0));
        NBarSlot *last = run.made.value(record.slotIds.value(record.slotIds.size() - 1));
        if (!first || !last || !first->bar())
            continue;
        auto *beam = new NCmdCreateBeam(this, first->bar(), first, last, !first->grace, first->grace);
        undoStack.push(beam);
        undoStack.push(new NCmdFlipBeam(this, beam->beam, StemType(record.stemType)));
    }
    QList<NTuplet *> newTuplets;
    // This switch covers slurs, dynamics and tuplets only; beams and texts are pasted either way.
    if (spanners) {
        for (const ClipboardSlurRecord &r : qAsConst(bundle.slurs)) {
            NBarSlot *start = nullptr, *end = nullptr;
            if (!run.ends(r.startId, r.endId, start, end))
                continue;
            auto *create = new NCmdCreateSlur(this, start, end);
            undoStack.push(create);
            // The create command is not given the copied side of the staff, so a second command
            // sets it; the dynamics and tuplets below work the same way.
            undoStack.push(new NCmdFlipSlur(this, create->slur(), StemType(r.staffPos)));
        }
        for (const ClipboardDynamicRecord &r : qAsConst(bundle.dynamics)) {
            NBarSlot *start = nullptr, *end = nullptr;
            if (!run.ends(r.startId, r.endId, start, end))
                continue;
            auto *create = new NCmdCreateDynamic(this, start, end, DynamicType(r.type), r.extendToBarStart,
                                                 r.extendToBarEnd, r.bothStaves);
            undoStack.push(create);
            undoStack.push(new NCmdFlipDynamic(this, create->dynamic(), StemType(r.staffPos)));
        }
        for (const ClipboardTupletRecord &r : qAsConst(bundle.tuplets)) {
            NBarSlot *start = nullptr, *end = nullptr;
            if (!run.ends(r.startId, r.endId, start, end))
                continue;
            auto *create = new NCmdCreateTuplet(this, start, end, r.dividend, r.divisor);
            undoStack.push(create);
            newTuplets.append(create->tuplet());
            undoStack.push(new NCmdFlipTuplet(this, create->tuplet(), StemType(r.staffPos)));
        }
    }

    for (const ClipboardTextRecord &record : qAsConst(bundle.texts))
        pasteText(run, record, startColumn, startStaff);

    // Both the bundle and the paper must ask for autobeaming. The layout is brought up to date
    // before it, and once more below for the beams it adds.
    if (bundle.autobeam && autobeam) {
        reflowAll(false);
        for (NBarSlot *slot : qAsConst(run.newSlots))
            slot->autobeam();
        for (NTuplet *tuplet : qAsConst(newTuplets)) {
            tuplet->updateTuplet(UpdateImmediate);
            const QList<NBarSlot *> members = tuplet->slotList;
            // One long note keeps the tuplet without a beam: values 8, 8, 8 pass, 4, 8 do not. The
            // test for an empty list is needed because all_of is true for one, and first() must
            // not be called on it.
            const bool allShort =
                !members.isEmpty() && std::all_of(members.begin(), members.end(),
                                                  [](NBarSlot *slot) { return slot->slotValue >= 8; });
            if (allShort && members.first()->bar())
                undoStack.push(new NCmdCreateBeam(this, members.first()->bar(), members.first(),
                                                  members.last(), true, false));
        }
    }
    reflowAll(false);
    undoStack.endMacro();

    // At most one message appears, after the macro is closed.
    if (run.leftOut)
        MessageReporter::warning(
            nullptr, tr("Some of the copied items could not be pasted."),
            tr("The score does not have enough staves or bars to accomodate all of the "
               "copied items.\n\nThis warning may also appear if the paste cursor is not "
               "placed in the uppermost staff or if one of the lower polyphonic voices are "
               "selected."));
    else if (run.disconnected)
        MessageReporter::warning(
            nullptr, tr("Some of the floating text objects have been disconnected."),
            tr("Some of the copied floating text objects were attached to notes, but those "
               "notes were not selected along with the floating text objects."));
}

// Creates the text free on the page at its copied page position, and only then hangs it on its
// chord or bar. If no anchor is found, it simply stays there and the run is marked as
// disconnected.
void NPaper::pasteText(PasteRun &run, const ClipboardTextRecord &record, NLineSlot *startColumn,
                       int startStaff)
{
    auto *create = new NCmdCreateFloatingText(this, record.position);
    undoStack.push(create);
    NSyllable *text = create->item;
    text->setPlainText(record.text, true);
    text->appendString(record.text);
    undoStack.push(new NCmdChangeTextFont(this, text, record.font));
    undoStack.push(new NCmdMoveFloatingText(this, text, record.pagePosition, text->pos()));
    if (record.attached) {
        QGraphicsItem *anchor = nullptr;
        if (record.slotId != 0) {
            anchor = run.made.value(record.slotId);
        } else if (record.staff >= 0) {
            // Column 0 is the start column; 2 goes two columns on, -2 two back, and only one of
            // the two loops runs. Leaving the score ends the walk with no column, hence no anchor.
            NLineSlot *column = startColumn;
            for (int i = 0; column && i < record.column; ++i)
                column = nextLineSlot(column);
            for (int i = 0; column && i > record.column; --i)
                column = previousLineSlot(column);
            anchor = column ? column->bars.value(startStaff + record.staff) : nullptr;
        }
        if (anchor) {
            undoStack.push(new NCmdChangeParent(this, text, anchor));
            // The copied position is relative to the parent, so it is valid only after the new
            // parent is set.
            undoStack.push(new NCmdMoveFloatingText(this, text, record.position, text->pos()));
        } else {
            run.disconnected = true;
        }
    }
    // Only a text lying directly on the paper is checked, because the position of an attached one
    // is in its anchor's coordinates. A text outside the page moves to the lower end of the cue
    // marker's line, or to the origin if the marker is hidden.
    if (text->parentItem() == this && !boundingRect().contains(text->pos())) {
        const QPointF end = cueMarker.isVisible() ? cueMarker.line().p2() : QPointF(0, 0);
        undoStack.push(new NCmdMoveFloatingText(this, text, end, text->pos()));
    }
}

} // namespace NObjects
