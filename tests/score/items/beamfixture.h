#pragma once

#include <QList>
#include <QStringList>

#include "score/items/nbeam.h"
#include "score/items/slotfixture.h"

// Voices written as value tokens, and beams read back as positions, so that
// a table row shows a bar at a glance.
namespace BeamFixture {

// Tokens: "8" an eighth chord, "16" a sixteenth, "4" a quarter; prefix "g"
// for a grace chord, "r" for a rest.
inline QList<NObjects::NBarSlot *> fill(NObjects::NBar *bar, int voice, const QStringList &tokens)
{
    QList<NObjects::NBarSlot *> chords;
    for (QString token : tokens) {
        const bool grace = token.startsWith(QLatin1Char('g'));
        const bool rest = token.startsWith(QLatin1Char('r'));
        if (grace || rest)
            token.remove(0, 1);
        NObjects::NBarSlot *slot =
            SlotFixture::chord(bar, voice, token.toInt(), rest ? QList<int>() : QList<int>{4});
        if (grace)
            slot->setGrace(true);
        chords.append(slot);
    }
    return chords;
}

// Positions in the voice of the beam's members, in the beam's order.
inline QList<int> members(const NObjects::NBeam *beam, const QList<NObjects::NBarSlot *> &voice)
{
    QList<int> positions;
    if (beam)
        for (NObjects::NBarSlot *slot : beam->slotList)
            positions.append(voice.indexOf(slot));
    return positions;
}

// The same, from a chord's side: its beam's members, or none.
inline QList<int> beamOf(const NObjects::NBarSlot *slot, const QList<NObjects::NBarSlot *> &voice)
{
    return members(slot->beam, voice);
}

} // namespace BeamFixture
