#pragma once

#include <QList>
#include <QtGlobal>

class ImportedNoteValue;

namespace NObjects {
class NPaper;
class NBarSlot;
} // namespace NObjects

// The tuplets of the chords that a text import enters under ratios of
// their own (`ImportedNoteValue`), grouped as a musician writes them.
// Consecutive chords of one voice under one ratio a:b form a run; from its
// first chord not yet under a tuplet, the shortest span that is exactly a
// group, a notes of one written value, shares one tuplet: three thirds are
// one triplet of halves, twelve twelfths four triplets of eighths,
// forty-four 44ths four tuplets of eleven 32nds, a twelfth and a sixth (or
// a sixth and a twelfth) one triplet of eighths. A chord that starts no
// such span keeps a tuplet of its own, which it shares with the chords
// beside it that start none either, so that two 44ths read as one 11:8 and
// not as two marks over one another. A run ends at a chord of another ratio
// or of none, and wherever the import says: at every bar line, so that no
// tuplet crosses one. Runs of one value come out as the MusicXML import
// groups notes whose time modification no tuplet covers.
class ImportedTupletRuns
{
public:
    // The tuplets go into `paper`; without one they are only counted.
    explicit ImportedTupletRuns(NObjects::NPaper *paper = nullptr);

    // The voice's next chord, written as `written` with `dots`, under the
    // ratio of `entered`. `slot` may be null when only counting.
    void add(NObjects::NBarSlot *slot, int written, int dots, const ImportedNoteValue &entered);
    // A chord that keeps a tuplet of its own whatever stands beside it; it
    // ends the run.
    void addApart(NObjects::NBarSlot *slot, const ImportedNoteValue &entered);
    // The run ends here; its chords get their tuplets.
    void end();

    // The tuplets made so far, and the chords they hold.
    qint64 tuplets() const { return made; }
    qint64 chords() const { return spanned; }

private:
    struct Chord
    {
        NObjects::NBarSlot *slot;
        qint64 length; // written, with dots, in ticks
        qint64 plain;  // written, without dots
    };
    // Makes the tuplets of the chords that are settled; all of them once
    // the run has ended.
    void settle(bool ended);
    // Whether a span of `length` ticks is `dividend` notes of one value.
    bool holdsGroup(qint64 length) const;
    void make(NObjects::NBarSlot *first, NObjects::NBarSlot *last, int count);
    void makeLeftOver();

    NObjects::NPaper *paper;
    int dividend = 1;
    int divisor = 1;
    // The run's chords that no tuplet holds yet, their length and the
    // longest of them without dots.
    QList<Chord> pending;
    qint64 span = 0;
    qint64 longest = 0;
    // The chords just before them that start no group.
    struct LeftOver
    {
        NObjects::NBarSlot *first = nullptr;
        NObjects::NBarSlot *last = nullptr;
        int count = 0;
    } leftOver;
    qint64 made = 0;
    qint64 spanned = 0;
};
