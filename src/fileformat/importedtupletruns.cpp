#include "fileformat/importedtupletruns.h"

#include "fileformat/importednotevalue.h"
#include "fileformat/readerlimits.h"
#include "score/items/ntuplet.h"
#include "score/npaper.h"

using namespace NObjects;

namespace {
// Lengths in whole notes are sums of powers of two here, counted exactly in
// ticks, a power of two of them to the whole note: the shortest value with
// up to eight dots is a whole number of them.
constexpr int tickedDots = 8;
constexpr qint64 runTicksPerWhole = qint64(ReaderLimits::maxNoteValue) << tickedDots;

qint64 runTicksOf(int written, int dots)
{
    const qint64 plain = runTicksPerWhole / qMax(written, 1);
    return plain * 2 - (plain >> qBound(0, dots, tickedDots));
}
} // namespace

ImportedTupletRuns::ImportedTupletRuns(NPaper *paper) : paper(paper) {}

void ImportedTupletRuns::add(NBarSlot *slot, int written, int dots, const ImportedNoteValue &entered)
{
    if (entered.dividend != dividend || entered.divisor != divisor)
        end();
    if (!entered.needsTuplet())
        return;
    dividend = entered.dividend;
    divisor = entered.divisor;
    const Chord chord{slot, runTicksOf(written, dots), runTicksOf(written, 0)};
    pending.append(chord);
    // Of all the run's spans from its first chord, only the newest is yet
    // to be weighed.
    span += chord.length;
    longest = qMax(longest, chord.plain);
    if (holdsGroup(span) || span > dividend * longest)
        settle(false);
}

bool ImportedTupletRuns::holdsGroup(qint64 length) const
{
    const qint64 note = length / dividend;
    return length % dividend == 0 && (note & (note - 1)) == 0;
}

void ImportedTupletRuns::addApart(NBarSlot *slot, const ImportedNoteValue &entered)
{
    end();
    if (entered.needsTuplet()) {
        dividend = entered.dividend;
        divisor = entered.divisor;
        make(slot, slot, 1);
        dividend = divisor = 1;
    }
}

void ImportedTupletRuns::end()
{
    settle(true);
    dividend = divisor = 1;
}

void ImportedTupletRuns::settle(bool ended)
{
    while (!pending.isEmpty()) {
        // The shortest span from the first chord on that holds a group. A
        // span longer than `dividend` notes of its longest value is taken
        // to hold none: its first chord starts no group.
        span = 0;
        longest = 0;
        int count = 0;
        bool filled = false;
        bool past = false;
        while (count < pending.size() && !filled && !past) {
            const Chord &chord = pending.at(count++);
            span += chord.length;
            longest = qMax(longest, chord.plain);
            filled = holdsGroup(span);
            past = span > dividend * longest;
        }
        if (!filled && !past && !ended)
            return; // the span may still fill
        if (filled) {
            makeLeftOver();
            make(pending.first().slot, pending.at(count - 1).slot, count);
        } else {
            // Its first chord starts no group.
            count = 1;
            if (leftOver.count == 0)
                leftOver.first = pending.first().slot;
            leftOver.last = pending.first().slot;
            ++leftOver.count;
        }
        pending.erase(pending.begin(), pending.begin() + count);
    }
    if (ended)
        makeLeftOver();
    span = 0;
    longest = 0;
}

void ImportedTupletRuns::makeLeftOver()
{
    if (leftOver.count > 0)
        make(leftOver.first, leftOver.last, leftOver.count);
    leftOver = LeftOver();
}

void ImportedTupletRuns::make(NBarSlot *first, NBarSlot *last, int count)
{
    ++made;
    spanned += count;
    if (!paper)
        return;
    auto *tuplet = new NTuplet(paper, paper);
    tuplet->setTupletType(dividend, divisor);
    tuplet->setSlots(first, last);
}
