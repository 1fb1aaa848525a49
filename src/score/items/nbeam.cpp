// The beam's membership and the scheduling of its rebuilds. The shapes
// themselves are worked out in nbeamgeometry.cpp, the clicks on the beam
// in nbeammouse.cpp.
#include "score/items/nbeam.h"

#include <QCoreApplication>
#include <QEvent>
#include <algorithm>

#include "kit/disconnectboth.h"
#include "kit/postonce.h"
#include "score/itemkind.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/npaper.h"

namespace NObjects {

NBeam::NBeam(NPaper *paper, QGraphicsItem *parent) : QObject(), QGraphicsItem(parent), paper(paper)
{
    setData(ItemKindKey, KindBeam);
    setCacheMode(NoCache);
    setAcceptHoverEvents(true);
}

NBeam::~NBeam()
{
    // Members learn of the end through destroyed(); their answer must not
    // reach this half-destroyed beam, so that way is cut first. In a
    // document being dropped they answer nothing, and some may be gone.
    if (!(paper && paper->beingDropped)) {
        for (NBarSlot *slot : qAsConst(slotList))
            disconnect(slot, &NBarSlot::beamChanged, this, &NBeam::slotBeamChanged);
    }
    if (heldRebuildPlace >= 0 && paper)
        paper->schedule.beamRebuilds.forget(heldRebuildPlace);
    clearShapes();
}

bool NBeam::isStemUp() const
{
    return stemType == StemAuto ? autoStemUp : stemType == StemUp;
}

void NBeam::clearShapes()
{
    lines.clear();
    shapes.clear();
}

// ---- membership ---------------------------------------------------------

bool NBeam::canJoin(const QGraphicsItem *bar, const NBarSlot *chord, int membersVoice)
{
    return chord->bar() == bar && !chord->beam && chord->noteCount > 0 &&
           (membersVoice < 0 || chord->voice == membersVoice);
}

bool NBeam::add(NBarSlot *slot)
{
    if (slotList.contains(slot))
        return false;
    slotList.append(slot);
    // A slot of another beam leaves that beam through its beamChanged.
    slot->setBeamed(this, 0, true);
    connect(slot, &NBarSlot::beamChanged, this, &NBeam::slotBeamChanged, Qt::UniqueConnection);
    connect(this, &QObject::destroyed, slot, &NBarSlot::setUnbeamed, Qt::UniqueConnection);
    updateBeam(UpdateDeferred);
    emit slotAdded();
    return true;
}

bool NBeam::remove(NBarSlot *slot, bool notify)
{
    if (!slotList.contains(slot))
        return false;
    // The slot leaves the list through the beamChanged its unbeaming emits.
    if (notify)
        slot->setUnbeamed();
    return true;
}

void NBeam::slotBeamChanged(NBarSlot *slot)
{
    if (slot->beam == this || !slotList.contains(slot))
        return;
    slotList.removeAll(slot);
    disconnectBoth(this, slot);
    updateBeam(UpdateDeferred);
    emit slotRemoved();
}

void NBeam::setStemType(StemType newslotstem)
{
    if (newslotstem == stemType)
        return;
    stemType = newslotstem;
    updateBeam(UpdateDeferred);
    emit stemChanged();
}

// ---- update scheduling --------------------------------------------------

void NBeam::sortSlots()
{
    std::stable_sort(slotList.begin(), slotList.end(),
                     [](NBarSlot *a, NBarSlot *b) { return a->voiceIndex() < b->voiceIndex(); });
}

void NBeam::updateBeam(UpdateType type)
{
    sortSlots();
    if (type == UpdateImmediate) {
        rebuildPending = false;
        rebuild();
        return;
    }
    if (!rebuildPending && paper && paper->holdsBeamRebuilds()) {
        rebuildPending = true;
        paper->schedule.beamRebuilds.hold(this, heldRebuildPlace);
        return;
    }
    postOnce(this, rebuildPending, RebuildEvent, 1);
}

void NBeam::runHeldRebuild()
{
    heldRebuildPlace = -1;
    if (rebuildPending) {
        rebuildPending = false;
        rebuild();
    }
}

void NBeam::postUpdateEvent()
{
    postOnce(this, repaintPending, UpdateEvent, 0);
}

void NBeam::postClearEvent()
{
    postOnce(this, clearPending, ClearEvent, 0);
}

bool NBeam::event(QEvent *event)
{
    switch (int(event->type())) {
    case RebuildEvent:
        if (rebuildPending) {
            rebuildPending = false;
            rebuild();
        }
        return true;
    case UpdateEvent:
        repaintPending = false;
        update(boundingRect());
        return true;
    case ClearEvent:
        clearPending = false;
        clearing = true;
        update(boundingRect());
        clearing = false;
        return true;
    default:
        return QObject::event(event);
    }
}

} // namespace NObjects
