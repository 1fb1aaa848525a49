#pragma once

#include <QCoreApplication>
#include <QList>

#include "score/items/naccidentalcluster.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/npaper.h"
#include "score/scorefixture.h"

// Chords placed by hand in a bar of a new score (one five-line staff, top
// level 18, every built-in accidental set).
namespace SlotFixture {

inline NObjects::NPaper *newScore()
{
    return ScoreFixture::newScore(true, true, true);
}

inline NObjects::NBar *bar(NObjects::NPaper *paper, int column = 1)
{
    return paper->lines.first()->lineSlots.at(column)->bars.first();
}

// A chord (or a rest without levels) appended to a voice and rebuilt.
inline NObjects::NBarSlot *chord(NObjects::NBar *bar, int voice, int value, const QList<int> &levels,
                                 float x = 0)
{
    auto *slot = new NObjects::NBarSlot(bar->height, voice, bar->paper, nullptr);
    bar->addSlot(slot, -1, voice);
    slot->setSlotValue(value);
    for (int level : levels)
        slot->addNote(level, QUuid());
    slot->moveTo(QPointF(x, 0));
    slot->updateSlot(NObjects::UpdateImmediate);
    return slot;
}

// Slots of other voices at the same time position know each other.
inline void makeCoincident(const QList<NObjects::NBarSlot *> &chords)
{
    QMap<int, NObjects::NBarSlot *> map;
    for (NObjects::NBarSlot *slot : chords)
        map.insert(slot->voice, slot);
    for (NObjects::NBarSlot *slot : chords)
        slot->setCoincidents(map);
}

// The rebuilds and the layout stages that a line runs, twice so that rests
// see the extents of the chords beside them.
inline void layOut(const QList<NObjects::NBarSlot *> &chords)
{
    for (int pass = 0; pass < 2; ++pass) {
        for (NObjects::NBarSlot *slot : chords) {
            slot->updateSlot(NObjects::UpdateImmediate);
            slot->updateArticulationsWithin();
            slot->updateTuplets();
            slot->updateSlurs();
            slot->updateArticulationsBeyond();
            slot->updateSyllableOffset();
            slot->setDynamicOffset(slot->topY, slot->bottomY);
            slot->updateDynamics();
        }
    }
}

} // namespace SlotFixture
