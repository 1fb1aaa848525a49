/*
 * Counts nested layouts and lets go of the work held during them. Chords are handled one by one at
 * release, while beams and columns wait for an event posted to a receiver, after which the run
 * methods go through their lists.
 */
#include "score/layoutschedule.h"

#include "score/customevents.h"
#include "score/items/nbarslot.h"
#include "score/items/nbeam.h"
#include "score/items/nlineslot.h"

namespace NObjects {

LayoutSchedule::LayoutSchedule()
{
    // Hiding a parent item hides its children too, so items parked under this one are not drawn
    // while they wait.
    retired.hide();
}

bool LayoutSchedule::end()
{
    // From depth 2, the first end returns false; the second reaches 0, counts the run and returns
    // true.
    if (depth > 0)
        --depth;
    if (depth > 0)
        return false;
    ++runCount;
    return true;
}

void LayoutSchedule::releaseChordRebuilds()
{
    if (chordRebuilds.endHold())
        chordRebuilds.runAll([](NBarSlot *chord) { chord->postHeldRebuild(); });
}

void LayoutSchedule::releaseBeamRebuilds(QObject *receiver)
{
    beamRebuilds.endHoldPostingOnce(receiver, CustomEvents::Rebuild);
}

void LayoutSchedule::runBeamRebuilds()
{
    beamRebuilds.runPosted([](NBeam *beam) { beam->runHeldRebuild(); });
}

void LayoutSchedule::releaseNeighbourUpdates(QObject *receiver)
{
    neighbourUpdates.endHoldPostingOnce(receiver, CustomEvents::UpdateNeighbours);
}

void LayoutSchedule::runNeighbourUpdates()
{
    neighbourUpdates.runPosted([](NLineSlot *column) { column->runNeighbourUpdate(); });
}

void LayoutSchedule::drop()
{
    // Chords, beams and columns outlive these lists (parked ones die with the
    // holder, after it).
    chordRebuilds.drop([](NBarSlot *chord) { chord->heldRebuildPlace = -1; });
    beamRebuilds.drop([](NBeam *beam) { beam->heldRebuildPlace = -1; });
    neighbourUpdates.drop([](NLineSlot *column) { column->heldNeighbourUpdatePlace = -1; });
}

} // namespace NObjects
