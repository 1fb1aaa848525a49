/*
 * Turns the selected notes of a MIDI roll into staff notation for the clipboard, next to a plain
 * MIDI record of the same notes. copySelection fills quantizedNotes through quantizeSelection, and
 * buildNotation hands them to a NotationWalk. The walk steps through time in ticks, 192000 to a
 * whole note, writing one slot per step and closing a bar when its ticks are used up. Identifiers,
 * accidental state and the open triplet group carry over from slot to slot, so slots have to be
 * written in time order.
 */
#include "midi/midiroll.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

#include "kit/messagereporter.h"
#include "midi/midinote.h"
#include "score/pitch.h"
#include "score/sharedconstants.h"
#include "score/sorvanelclipboard.h"

namespace MidiObjects {

using NObjects::ClipboardSlotRecord;
using NObjects::ClipboardTupletRecord;
using NObjects::NClipboardBundle;

namespace {

const int valueDivisors[] = {2, 4, 8, 16, 32, 64, 128};

// A note value for a span of S ticks: it covers `covered` ticks, S when exact.
struct ValueChoice
{
    int value = 4;
    int dots = 0;
    qint64 covered = 0;
    bool triplet = false;
};

ValueChoice choice(int value, qint64 covered, int dots = 0, bool triplet = false)
{
    ValueChoice c;
    c.value = value;
    c.covered = covered;
    c.dots = dots;
    c.triplet = triplet;
    return c;
}

// Exact fits alone. A plain 1/d lasts 192000 / d ticks, a dotted one half as much again, a triplet
// one two thirds of it: 72000 gives a dotted quarter and, with triplets allowed, 64000 a triplet
// half. The divisors divide all three constants evenly, so == misses nothing.
bool matchNoteValue(qint64 s, bool triplets, ValueChoice *out)
{
    for (int d : valueDivisors) {
        if (s == 192000 / d) {
            *out = choice(d, s);
            return true;
        }
        if (s == 288000 / d) {
            *out = choice(d, s, 1);
            return true;
        }
        if (triplets && s == 128000 / d) {
            *out = choice(d, s, 0, true);
            return true;
        }
    }
    return false;
}

// Begins an uneven span with a shorter value and leaves the rest for later slots. Without
// triplets, 60000 lies between 48000 and 96000 and gets a quarter, leaving 12000 for a sixteenth.
// With triplets, 70000 gets a triplet half of 64000, leaving 6000.
bool fitNoteValue(qint64 s, bool triplets, ValueChoice *out)
{
    for (int d : valueDivisors) {
        const qint64 plain = 192000 / d;
        const qint64 upper = d == 2 ? 192000 : 192000 / (d / 2);
        if (plain < s && s < upper) {
            *out = choice(d, plain);
            return true;
        }
        if (triplets && 128000 / d <= s && s < plain) {
            *out = choice(d, 128000 / d, 0, true);
            return true;
        }
        if (triplets && 192000 / (2 * d) < s && s < 128000 / d) {
            *out = choice(2 * d, 192000 / (2 * d));
            return true;
        }
    }
    return false;
}

// Only power-of-two values are written: what is not one is covered by the
// largest that fits and continues, tied, in the next slot.
ValueChoice chooseValue(qint64 s, bool triplets)
{
    // These four spans become triplets even when triplets are switched off, since no plain or
    // dotted value in the table lasts as long.
    switch (s) {
    case 32000:
        return choice(4, s, 0, true);
    case 16000:
        return choice(8, s, 0, true);
    case 8000:
        return choice(16, s, 0, true);
    case 4000:
        return choice(32, s, 0, true);
    default:
        break;
    }
    if (s >= 192000)
        return choice(1, 192000);
    if (s > 96000)
        return s == 144000 ? choice(2, s, 1) : choice(2, 96000);
    ValueChoice c;
    if (matchNoteValue(s, triplets, &c) || fitNoteValue(s, triplets, &c))
        return c;
    // Shorter than a 128th: written as one, the shortest value there is.
    return choice(128, s);
}

// The walk's working state across the bars of one copy.
struct NotationWalk
{
    const MidiRoll &roll;
    NClipboardBundle bundle;
    QMap<int, QUuid> signature;
    // What is in force at a level now; a missing or null entry means natural.
    QMap<int, QUuid> accidentalState;
    QVector<ClipboardSlotRecord> bar;
    // Per slot of the bar, the notes of a second key on a level the slot
    // already holds: written in a second voice, each with its own accidental.
    QVector<ClipboardSlotRecord> clashes;
    // The accidental state of a level that two notes of the bar spelt apart:
    // the next note there writes its accidental in any case.
    const QUuid mixedState = QUuid::createUuid();
    // Tuplets name their first and last slot by identifier, so no two slots of a bundle may share
    // one.
    qint64 nextId = 1;
    bool groupOpen = false;
    qint64 groupFirst = 0;
    qint64 groupLast = 0;
    qint64 groupRemaining = 0;

    explicit NotationWalk(const MidiRoll &owner) : roll(owner), signature(owner.keySignatureLevels())
    {
        accidentalState = signature;
    }

    ClipboardSlotRecord newSlot()
    {
        ClipboardSlotRecord slot;
        slot.id = nextId++;
        slot.length = 0.25f;
        slot.slotValue = 4;
        slot.graceBeforeNote = true;
        slot.graceSlash = false;
        return slot;
    }

    void writeTuplet(qint64 lastId)
    {
        ClipboardTupletRecord tuplet;
        tuplet.startId = groupFirst;
        tuplet.endId = lastId;
        tuplet.staffPos = 0;
        tuplet.dividend = 3;
        tuplet.divisor = 2;
        bundle.tuplets.append(tuplet);
        groupOpen = false;
    }

    // A triplet group is three of its first value: whole triplets are
    // bracketed as one, and a group cut short by its bar still keeps its
    // bracket (so the notes keep their durations) up to its last triplet.
    void countTriplet(const ClipboardSlotRecord &slot, qint64 covered)
    {
        if (!groupOpen) {
            groupOpen = true;
            groupFirst = slot.id;
            // A triplet eighth of 16000 opens a group of 48000; a triplet quarter of 32000 after
            // it fills the group just as two more eighths would.
            groupRemaining = 3 * covered;
        }
        groupLast = slot.id;
        groupRemaining -= covered;
    }

    // Writes a sign where the pitch differs from what is in force at its level, then records the
    // change. With a sharp from the signature, the first natural note there gets a natural sign
    // and a second one in the same bar gets none. Levels are compared exactly, so a sign does not
    // carry to another octave.
    void writeAccidental(ClipboardSlotRecord &slot, const LevelAccidental &pitch)
    {
        const QUuid state = accidentalState.value(pitch.level);
        if (pitch.accidental.isNull()) {
            if (!state.isNull()) {
                slot.noteAccidentals.insert(pitch.level, QUuid(SharedConstants::accidentalNatural));
                accidentalState.insert(pitch.level, QUuid());
            }
        } else if (state != pitch.accidental) {
            slot.noteAccidentals.insert(pitch.level, pitch.accidental);
            accidentalState.insert(pitch.level, pitch.accidental);
        }
    }

    // Level -2 is the lowest that stays on the upper staff. Signs and ties are keyed by level and
    // must go with the removed note. A slot that loses all its notes stays, as its duration keeps
    // both staves in step.
    static void keepStaffNotes(QVector<ClipboardSlotRecord> &records, bool upper)
    {
        for (ClipboardSlotRecord &slot : records) {
            QList<int> kept;
            for (int level : qAsConst(slot.noteLevels)) {
                if ((level >= -2) == upper) {
                    kept.append(level);
                } else {
                    slot.noteAccidentals.remove(level);
                    slot.noteTies.remove(level);
                }
            }
            slot.noteLevels = kept;
        }
    }

    // Both staves get the full rhythm of the bar. The upper one keeps the original identifiers and
    // with them the tuplets already written; the lower one needs fresh identifiers and its own
    // tuplet copies.
    void splitGrandStaff(QVector<ClipboardSlotRecord> &upper, QVector<ClipboardSlotRecord> &lower)
    {
        upper = bar;
        lower = bar;
        QMap<qint64, qint64> copies;
        for (ClipboardSlotRecord &slot : lower) {
            const qint64 fresh = nextId++;
            copies.insert(slot.id, fresh);
            slot.id = fresh;
        }
        copyTuplets(copies);
        keepStaffNotes(upper, true);
        keepStaffNotes(lower, false);
    }

    // The bar's rhythm again under new identifiers, holding the clashing
    // notes; its rests are hidden. The bar's triplets are bracketed there too.
    QVector<ClipboardSlotRecord> secondVoice()
    {
        QVector<ClipboardSlotRecord> voice = bar;
        QMap<qint64, qint64> copies;
        for (int i = 0; i < voice.size(); ++i) {
            ClipboardSlotRecord &slot = voice[i];
            const qint64 fresh = nextId++;
            copies.insert(slot.id, fresh);
            slot.id = fresh;
            // Entry i of clashes belongs to slot i of bar, which is why run appends to both lists
            // even when there is no clash.
            slot.noteLevels = clashes.at(i).noteLevels;
            std::sort(slot.noteLevels.begin(), slot.noteLevels.end());
            slot.noteAccidentals = clashes.at(i).noteAccidentals;
            slot.noteTies = clashes.at(i).noteTies;
            slot.restVisible = !slot.noteLevels.isEmpty();
        }
        copyTuplets(copies);
        return voice;
    }

    void copyTuplets(const QMap<qint64, qint64> &copies)
    {
        // The count is fixed before the loop because copies are appended to the same list. Tuplets
        // of earlier bars are passed over, as their slots are not in the map.
        const int count = bundle.tuplets.size();
        for (int i = 0; i < count; ++i) {
            const ClipboardTupletRecord t = bundle.tuplets.at(i);
            if (copies.contains(t.startId) && copies.contains(t.endId)) {
                ClipboardTupletRecord copy = t;
                copy.startId = copies.value(t.startId);
                copy.endId = copies.value(t.endId);
                bundle.tuplets.append(copy);
            }
        }
    }

    // An entry nests as staff, voice, slot. The open group has to be written first, since
    // splitGrandStaff and secondVoice copy just the tuplets already in the bundle. An accidental
    // lasts until the bar line, so the state then returns to the signature.
    void closeBar()
    {
        if (groupOpen)
            writeTuplet(groupLast);
        QVector<QVector<QVector<ClipboardSlotRecord>>> entry;
        if (roll.copyToGrandStaff) {
            QVector<ClipboardSlotRecord> upper, lower;
            splitGrandStaff(upper, lower);
            entry.append({upper});
            entry.append({lower});
        } else {
            entry.append({bar});
            if (std::any_of(clashes.cbegin(), clashes.cend(),
                            [](const ClipboardSlotRecord &c) { return !c.noteLevels.isEmpty(); }))
                entry.first().append(secondVoice());
        }
        bundle.slotList.append(entry);
        bar.clear();
        clashes.clear();
        accidentalState = signature;
    }

    static bool hasNote(const QVector<QVector<QVector<ClipboardSlotRecord>>> &entry)
    {
        for (const auto &staff : entry)
            for (const auto &voice : staff)
                for (const ClipboardSlotRecord &slot : voice)
                    if (!slot.noteLevels.isEmpty())
                        return true;
        return false;
    }

    // Keeps, for each key, the ticks it still has to sound. A step takes the longest span in which
    // nothing changes, writes the value chosen for it and lowers those counts by the ticks
    // covered. A lone 60000-tick note at the start of a 4/4 bar gives a tied quarter, then a
    // sixteenth.
    void run(qint64 end)
    {
        const qint64 barLen = qint64(float(roll.numerator) / float(roll.denominator) * 192000.0f);
        if (end <= 0 || barLen <= 0)
            return;
        qint64 remaining[MidiRoll::KeyCount] = {};
        const QList<qint64> onsets = roll.quantizedNotes.uniqueKeys();
        int nextOnset = 0;
        qint64 t = 0;
        qint64 barRemaining = barLen;
        while (t < end) {
            if (nextOnset < onsets.size() && onsets.at(nextOnset) == t) {
                // A note quantized down to length 0 is passed over, though its onset still splits
                // the span before it.
                for (const MidiNoteSumm &note : roll.quantizedNotes.values(t))
                    if (note.length > 1 && note.key < MidiRoll::KeyCount)
                        remaining[note.key] += note.length;
                ++nextOnset;
            }
            // The span ends at the bar line, the next onset or the first key to fall silent,
            // whichever comes first. chooseValue never covers more than the span, so t cannot jump
            // over an onset or a bar line.
            qint64 span = barRemaining;
            if (nextOnset < onsets.size() && onsets.at(nextOnset) - t < span)
                span = onsets.at(nextOnset) - t;
            for (int k = 0; k < MidiRoll::KeyCount; ++k)
                if (remaining[k] > 0 && (remaining[k] < span || span < 0))
                    span = remaining[k];
            // A first onset before 0 is never met and makes this span negative: the walk stops
            // without a note, and copySelection then warns the user.
            if (span <= 0)
                break;
            ClipboardSlotRecord slot = newSlot();
            ClipboardSlotRecord clash;
            QMap<int, QUuid> spelt; // the accidental of each level's first key
            const ValueChoice value = chooseValue(span, roll.allowTriplets);
            slot.slotValue = value.value;
            slot.dotCount = value.dots;
            slot.length = 1.0f / float(value.value);
            for (int k = 0; k < MidiRoll::KeyCount; ++k) {
                if (remaining[k] <= 0)
                    continue;
                const LevelAccidental pitch = roll.levelForKey(k);
                remaining[k] -= value.covered;
                if (!slot.noteLevels.contains(pitch.level)) {
                    spelt.insert(pitch.level, pitch.accidental);
                    slot.noteLevels.append(pitch.level);
                    writeAccidental(slot, pitch);
                    if (remaining[k] > 0)
                        slot.noteTies.insert(pitch.level, true);
                } else if (!roll.copyToGrandStaff && !clash.noteLevels.contains(pitch.level)) {
                    // Both notes of the level show what they are.
                    if (!slot.noteAccidentals.contains(pitch.level)) {
                        const QUuid first = spelt.value(pitch.level);
                        slot.noteAccidentals.insert(
                            pitch.level, first.isNull() ? QUuid(SharedConstants::accidentalNatural) : first);
                    }
                    clash.noteLevels.append(pitch.level);
                    clash.noteAccidentals.insert(pitch.level, pitch.accidental.isNull()
                                                                  ? QUuid(SharedConstants::accidentalNatural)
                                                                  : pitch.accidental);
                    accidentalState.insert(pitch.level, mixedState);
                    if (remaining[k] > 0)
                        clash.noteTies.insert(pitch.level, true);
                } else if (remaining[k] > 0) {
                    slot.noteTies.insert(pitch.level, true);
                }
            }
            // Keys are visited in ascending order, but the levels a tuning gives them need not
            // ascend.
            std::sort(slot.noteLevels.begin(), slot.noteLevels.end());
            // A plain value ends the group before it: a bracket holds triplets only.
            if (groupOpen && !value.triplet)
                writeTuplet(groupLast);
            if (value.triplet)
                countTriplet(slot, value.covered);
            bar.append(slot);
            clashes.append(clash);
            if (groupOpen && groupRemaining <= 0)
                writeTuplet(groupLast);
            barRemaining -= value.covered;
            if (barRemaining <= 0) {
                closeBar();
                barRemaining = barLen;
            }
            t += value.covered;
        }
        closeBar();
        // Leading bars without a note are dropped. If no bar has one, slotList ends up empty,
        // which is what copySelection tests for.
        while (!bundle.slotList.isEmpty() && !hasNote(bundle.slotList.first()))
            bundle.slotList.removeFirst();
    }
};

} // namespace

// writeAccidental looks up exact levels, so the signature has to be present in each octave where a
// note may fall. A later entry on the same level replaces an earlier one.
QMap<int, QUuid> MidiRoll::keySignatureLevels() const
{
    QMap<int, QUuid> levels;
    // Five octaves either way of the stored one.
    for (const LevelAccidental &entry : tuning.keySignature)
        for (int octave = -5; octave <= 5; ++octave)
            levels.insert(entry.level + Pitch::stepsPerOctave * octave, entry.accidental);
    return levels;
}

NClipboardBundle MidiRoll::buildNotation() const
{
    NotationWalk walk(*this);
    walk.bundle.autobeam = true;
    walk.bundle.voicesToStaves = copyToGrandStaff;
    walk.bundle.clefRelativeLevels = true;
    // The walk runs to the end of the music, or further when quantizing
    // moved a note's end past it, so that no note is cut short.
    qint64 end = endPosition;
    for (const MidiNoteSumm &note : quantizedNotes)
        end = qMax(end, note.start + note.length);
    // The extended end is rounded up to whole bars: with a bar of 192000, an end of 200000 becomes
    // 384000. An end within endPosition stays unrounded.
    const qint64 barLen = barLength();
    if (barLen > 0 && end > endPosition)
        end = ((end + barLen - 1) / barLen) * barLen;
    walk.run(end);
    return walk.bundle;
}

// quantizeSelection(true) adds to quantizedNotes without emptying it, so without the clear an
// earlier copy would be mixed in.
void MidiRoll::copySelection()
{
    quantizedNotes.clear();
    quantizeSelection(true);
    if (quantizedNotes.isEmpty())
        return;
    const NClipboardBundle bundle = buildNotation();
    if (!sharedClipboard)
        return;
    if (bundle.slotList.isEmpty()) {
        // The notation clipboard keeps what it held.
        sharedClipboard->setMidiBundle(quantizedNotes.values());
        MessageReporter::Message box;
        box.icon = QMessageBox::Warning;
        box.title = SharedConstants::productName;
        box.text = tr("The notes could not be copied as notation.");
        box.informativeText = tr("They are shorter than the quantization value or begin before the start of "
                                 "the recording. The notes can still be pasted into a MIDI recording.");
        MessageReporter::current()->ask(nullptr, box);
        return;
    }
    sharedClipboard->setClipBundle(bundle);
    sharedClipboard->setMidiBundle(quantizedNotes.values());
}

// Copying comes first because removeSelection empties the selection that the copy reads.
void MidiRoll::cutSelection()
{
    copySelection();
    removeSelection(true);
}

} // namespace MidiObjects
