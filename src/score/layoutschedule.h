#pragma once

#include <QGraphicsLineItem>
#include <QtGlobal>

#include "kit/heldlist.h"

class QObject;

namespace NObjects {

class NBarSlot;
class NBeam;
class NLine;
class NLineSlot;

// When a document's layout work runs: layouts nest, and the outermost one's
// end frees the items they retired and starts a new run; while holds stand,
// chord rebuilds, beam rebuilds and the columns' neighbour updates wait in
// lists and are posted once, in the order they asked, when the last hold
// ends; while every line is laid out, lines only mark themselves.
class LayoutSchedule
{
public:
    LayoutSchedule();

    // Layouts nest; ending the outermost counts a new run (true then).
    void begin() { ++depth; }
    bool end();
    bool running() const { return depth > 0; }
    // Counts the outermost layouts: what a layout keeps for the rest of its
    // run (a column's sweep, a chord's rebuild) belongs to the run it was
    // made in, and serves no later one.
    quint64 run() const { return runCount; }

    // Items a running layout no longer needs wait here, hidden, and are
    // freed together when the layout ends: deleting an item makes the scene
    // search its lists of items not yet indexed, which a layout fills.
    QGraphicsLineItem retired;

    // While held, a chord that asks for a deferred rebuild is only marked:
    // a line's layout rebuilds its chords right after their beams, which
    // ask for one on every stem change, and each post of a deferred rebuild
    // copies the event queue behind it. Releasing posts what is still
    // marked (a beam's chord on another line).
    HeldList<NBarSlot> chordRebuilds;
    void releaseChordRebuilds();
    // While held, a beam that asks for a deferred rebuild is listed instead
    // of posting its own event; releasing posts one rebuild event to
    // `receiver` (of the same type, so that whoever sends the rebuilds sends
    // it) that rebuilds the listed beams in the order they asked. Once that
    // event is posted and until it is handled, beams post their own again,
    // so that a later request is not handled earlier than it would have been.
    HeldList<NBeam> beamRebuilds;
    void releaseBeamRebuilds(QObject *receiver);
    void runBeamRebuilds();
    // The columns' updates of their neighbours (ties and ending links) are
    // held while every line is laid out: each placed column asks one of
    // both neighbours. Releasing posts one event that updates the listed
    // columns in the order they asked, after everything the layout posted
    // meanwhile; until it is handled, columns post their own again.
    HeldList<NLineSlot> neighbourUpdates;
    void releaseNeighbourUpdates(QObject *receiver);
    void runNeighbourUpdates();
    // While every line is laid out, a line that asks for a deferred layout
    // is only marked: the passes go on until no line is marked, so its
    // event would find nothing left to do.
    bool everyLine = false;

    // The line whose layout runs now, if any: its chords take in what its
    // spanners build during it, where other lines' chords must be laid out
    // again to see a change of their spanners.
    const NLine *lineInLayout = nullptr;

    // While spanners attach to the chords of their runs, a bar hears of its
    // chords' change once rather than once for each chord and spanner: what
    // it does on hearing is posted once anyway, and nothing it posts runs
    // while the hold lasts. Each hold has a number of its own.
    int barTellingHolds = 0;
    quint64 tellingHold = 0;

    // Lets everything held go unrun (the document is going).
    void drop();

private:
    int depth = 0;
    quint64 runCount = 1;
};

} // namespace NObjects
