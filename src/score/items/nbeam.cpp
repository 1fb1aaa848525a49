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
    // Members learn of the end here rather than through a connection each
    // to destroyed(), which would make every add search the beam's list of
    // them. Their answer must not reach this half-destroyed beam, so that
    // way is cut first. In a document being dropped they answer nothing,
    // and some may be gone.
    if (!(paper && paper->beingDropped)) {
        const QList<NBarSlot *> members = slotList;
        for (NBarSlot *slot : members) {
            disconnect(slot, &NBarSlot::beamChanged, this, &NBeam::slotBeamChanged);
            if (slot->beam == this)
                slot->setUnbeamed();
        }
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
    // A chord knows its beam: asking it costs nothing where the list would
    // be searched.
    if (slot->beam == this)
        return false;
    insertInVoiceOrder(slot);
    // A slot of another beam leaves that beam through its beamChanged.
    slot->setBeamed(this, 0, true);
    // Made once: the slot leaves through slotBeamChanged, which cuts it.
    connect(slot, &NBarSlot::beamChanged, this, &NBeam::slotBeamChanged);
    updateBeam(UpdateDeferred);
    emit slotAdded();
    return true;
}

bool NBeam::remove(NBarSlot *slot, bool notify)
{
    if (slot->beam != this)
        return false;
    // The slot leaves the list through the beamChanged its unbeaming emits.
    if (notify)
        slot->setUnbeamed();
    return true;
}

void NBeam::slotBeamChanged(NBarSlot *slot)
{
    if (slot->beam == this)
        return;
    // Members leave mostly in their order (a beam erased, a bar emptied):
    // the search from the front finds them at once.
    const int at = slotList.indexOf(slot);
    if (at < 0)
        return;
    slotList.removeAt(at);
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

void NBeam::insertInVoiceOrder(NBarSlot *slot)
{
    // A reader adds the members in their order: they go at the end. Others
    // (a command's chords in any order) are put in their place, so that the
    // list is in order before the rebuild sorts it.
    const int index = slot->voiceIndex();
    if (slotList.isEmpty() || slotList.last()->voiceIndex() <= index) {
        slotList.append(slot);
        return;
    }
    const auto place =
        std::upper_bound(slotList.begin(), slotList.end(), index,
                         [](int wanted, NBarSlot *member) { return wanted < member->voiceIndex(); });
    slotList.insert(place, slot);
}

void NBeam::sortSlots()
{
    auto earlier = [](NBarSlot *a, NBarSlot *b) { return a->voiceIndex() < b->voiceIndex(); };
    if (!std::is_sorted(slotList.begin(), slotList.end(), earlier))
        std::stable_sort(slotList.begin(), slotList.end(), earlier);
}

// The members are put in their voice's order when the beam is rebuilt, not
// at every request: a request per member added would sort the beam once
// for each of them.
void NBeam::updateBeam(UpdateType type)
{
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
