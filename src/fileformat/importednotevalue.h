#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>

namespace NObjects {
class NPaper;
class NBarSlot;
} // namespace NObjects

// A note value that a plain-text or older-edition import reads: the
// formats take any value of 1 or more, a score holds a whole note divided
// by a power of two. A value v that is none is written as the power of two
// p at or below it, under a tuplet of its own of v:p in lowest terms, so
// that its chord lasts exactly 1/v, dots included: a third is a half under
// 3:2, a fourteenth an eighth under 7:4, a forty-fourth a 32nd under 11:8,
// a dotted third a dotted half under 3:2. Chords under one ratio share
// their tuplets as `ImportedTupletRuns` groups them.
class ImportedNoteValue
{
    Q_DECLARE_TR_FUNCTIONS(NObjects::NPaper)

public:
    // `value` from 1 to `ScoreXmlValues::maxNoteValue`.
    explicit ImportedNoteValue(int value);

    // The value the chord is written in, a power of two.
    int written = 1;
    // The ratio of the chord's tuplet, equal where it needs none.
    int dividend = 1;
    int divisor = 1;
    bool needsTuplet() const { return dividend != divisor; }
    // The chord's exact length in whole notes, with its tuplet.
    double length(int dots) const;

    // Says in the import's messages, at the file's line and column, that
    // the duration `held` (as the file writes it) was entered as `chords`,
    // each under a tuplet of this value's ratio; `inTriplet` where they
    // also stand in a triplet the file asked for.
    void report(NObjects::NPaper *paper, const QString &held, const QList<NObjects::NBarSlot *> &chords,
                bool inTriplet, const QString &module, int line, int column) const;

    // True when chords adding up to `running` whole notes fill a bar of
    // `barLength` (0: every chord fills its bar). The lengths of tuplet
    // values have no exact binary sum (44 forty-fourths come to less than
    // a whole note), so a bar is full within a billionth of its length,
    // far below the shortest chord.
    static bool fillsBar(double running, double barLength);
};
