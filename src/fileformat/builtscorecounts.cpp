#include "fileformat/builtscorecounts.h"

#include <algorithm>

#include "fileformat/restruntally.h"
#include "score/itemkind.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nbeam.h"
#include "score/items/ndynamic.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/items/nnote.h"
#include "score/items/nslur.h"
#include "score/items/nspanner.h"
#include "score/items/nsyllable.h"
#include "score/items/ntempo.h"
#include "score/items/ntuplet.h"
#include "score/npaper.h"

using namespace NObjects;

namespace {

// A spanner is counted at its first chord only.
template <typename Spanner> qint64 startingAt(const QList<Spanner *> &spanners, const NBarSlot *chord)
{
    qint64 count = 0;
    for (const Spanner *spanner : spanners)
        count += spanner->startSlot == chord;
    return count;
}

void countChord(const NBarSlot *chord, ReaderLimits::ScoreCounts *counts)
{
    ++counts->chords;
    counts->notes += chord->notes.size();
    for (const NNote *note : chord->notes)
        counts->noteAccidentals += !note->accidental.isNull();
    for (const auto &place : chord->articulations)
        counts->marks += place.size();
    for (const NSyllable *syllable : chord->syllables) {
        ++counts->marks;
        counts->addText(syllable->toPlainText());
    }
    const qint64 tuplets = startingAt(chord->tuplets, chord);
    counts->marks += startingAt(chord->slurs, chord) + startingAt(chord->dynamics, chord) + tuplets;
    counts->tuplets += tuplets;
    if (chord->beam && !chord->beam->slotList.isEmpty() && chord->beam->slotList.first() == chord)
        ++counts->marks;
}

// The staff of a chord within its column, as the file counts it.
int staffOf(const NBarSlot *chord)
{
    const NBar *bar = chord->bar();
    const NLineSlot *column = bar ? bar->lineSlot() : nullptr;
    return column ? int(column->bars.indexOf(const_cast<NBar *>(bar))) : 0;
}

} // namespace

ReaderLimits::ScoreCounts BuiltScoreCounts::of(const NPaper &paper)
{
    ReaderLimits::ScoreCounts counts;
    for (const StaffGroupRecord &group : paper.staffGroups)
        counts.staves += group.staves.size();
    counts.tunings = paper.tunings.size();
    counts.accidentals = paper.accidentals.size();
    counts.messages = paper.snapshot.messages.size();
    // The accidentals of each tuning's key signature, drawn on a staff at
    // every line start: any bar may start a line (a wide key signature
    // puts each on a line of its own), so every bar is charged them.
    QHash<QUuid, int> keySignatures;
    for (const TuningRecord &tuning : paper.tunings)
        keySignatures.insert(tuning.id, tuning.keySignature.size());
    QVector<QUuid> staffTunings;
    RestRunTally restRuns;
    qint64 bars = 0;
    for (const NLine *line : paper.lines)
        for (const NLineSlot *column : line->lineSlots) {
            ++counts.barGroups;
            if (column->tempoMark) {
                ++counts.marks;
                if (column->tempoMark->numberText)
                    counts.addText(column->tempoMark->numberText->toPlainText());
            }
            if (staffTunings.size() < column->bars.size())
                staffTunings.resize(column->bars.size());
            for (int staff = 0; staff < column->bars.size(); ++staff) {
                const NBar *bar = column->bars.at(staff);
                ++bars;
                counts.keySignatureAccidentals += keySignatures.value(bar->tuningId);
                // The change itself is a mark where the tuning changes.
                if (staffTunings.at(staff) != bar->tuningId) {
                    ++counts.marks;
                    staffTunings[staff] = bar->tuningId;
                }
                counts.marks += bar->leftSymbols.size() + bar->rightSymbols.size();
                for (int voice = 0; voice < bar->voices.size(); ++voice) {
                    if (!bar->voices.at(voice).isEmpty())
                        restRuns.addVoice(staff, voice);
                    for (const NBarSlot *chord : bar->voices.at(voice))
                        countChord(chord, &counts);
                }
            }
        }
    // The bars of all staves as they are, whatever the staff list says.
    if (counts.barGroups > 0 && bars > counts.bars())
        counts.staves = (bars + counts.barGroups - 1) / counts.barGroups;
    // Each spanner's run as its ends give it, attached to its chords or not.
    for (const QObject *object : paper.spanners) {
        const auto *spanner = qobject_cast<const NSpanner *>(object);
        if (!spanner)
            continue;
        counts.spannedChords += spanner->slotList.size();
        if (std::any_of(spanner->slotList.cbegin(), spanner->slotList.cend(),
                        [](const NBarSlot *chord) { return chord->noteCount <= 0; }))
            restRuns.addRun(staffOf(spanner->slotList.first()), spanner->slotList.size());
    }
    restRuns.chargeTo(&counts);
    for (const NSyllable *text : paper.freeTexts) {
        // The titles are laid out in their own places, as text only.
        counts.addText(text->toPlainText());
        if (paper.isTitleItem(text))
            continue;
        ++counts.floatingTexts;
        const ItemKind kind = itemKind(text->parentItem());
        if (kind == KindBar || kind == KindBarSlot)
            ++counts.linkedTexts;
    }
    return counts;
}
