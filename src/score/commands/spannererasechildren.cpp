#include "score/commands/spannererasechildren.h"

#include "score/commands/ncmdchangedynamicends.h"
#include "score/commands/ncmdchangeslurends.h"
#include "score/commands/ncmdchangetupletends.h"
#include "score/commands/ncmderasedynamic.h"
#include "score/commands/ncmderaseslur.h"
#include "score/commands/ncmderasetuplet.h"
#include "score/items/nbarslot.h"
#include "score/items/ndynamic.h"
#include "score/items/nslur.h"
#include "score/items/ntuplet.h"
#include "score/npaper.h"

namespace NObjects {

namespace {

// Decides for each spanner on a slot about to be erased whether it goes too or gets a new end. It
// only builds commands, which the parent owns and which change the score when they run. A slot
// strictly inside a run matches neither end, so that spanner gets no command.
template <typename Spanner, typename Erase, typename ChangeEnds>
void addChildren(NPaper *paper, NBarSlot *slot, const QList<Spanner *> spanners, QUndoCommand *parent)
{
    // Sees only slots already under the holder, so when several are erased together, an earlier
    // one must be parked before the next one's children are built.
    auto parked = [paper](const NBarSlot *neighbour) {
        return neighbour->parentItem() == &paper->removedItemsHolder;
    };
    for (Spanner *spanner : spanners) {
        const QList<NBarSlot *> &run = spanner->slotList;
        if (run.size() < 2) {
            new Erase(paper, spanner, parent);
        } else if (slot == spanner->startSlot) {
            // For a run A, B, C, erasing A moves the start to B and keeps C; if B is parked, the
            // spanner is erased.
            NBarSlot *second = run.at(1);
            if (parked(second))
                new Erase(paper, spanner, parent);
            else
                new ChangeEnds(paper, spanner, second, spanner->endSlot, parent);
        } else if (slot == spanner->endSlot) {
            NBarSlot *secondToLast = run.at(run.size() - 2);
            if (parked(secondToLast))
                new Erase(paper, spanner, parent);
            else
                new ChangeEnds(paper, spanner, spanner->startSlot, secondToLast, parent);
        }
    }
}

} // namespace

// Each spanner kind brings its own pair of commands to the same rules.
void addSpannerEraseChildren(NPaper *paper, NBarSlot *slot, QUndoCommand *parent)
{
    addChildren<NSlur, NCmdEraseSlur, NCmdChangeSlurEnds>(paper, slot, slot->slurs, parent);
    addChildren<NDynamic, NCmdEraseDynamic, NCmdChangeDynamicEnds>(paper, slot, slot->dynamics, parent);
    addChildren<NTuplet, NCmdEraseTuplet, NCmdChangeTupletEnds>(paper, slot, slot->tuplets, parent);
}

} // namespace NObjects
