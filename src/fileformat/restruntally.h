#pragma once

#include <QHash>

#include "fileformat/readerlimits.h"

// The runs of slurs, tuplets and dynamics that hold a rest, by the staff
// of their first chord. Such a run costs more only on a staff with chords
// in two voices or more: there a rest stands clear of the other voice's
// chords as their slurs leave them, and the line builds its spanners again
// around it where it moved. A staff of one voice places its rests once. So
// the runs are charged at the end, once every staff's voices are known.
class RestRunTally
{
public:
    void addVoice(qint64 staff, qint64 voice);
    void addRun(qint64 staff, qint64 chords);
    // Adds to `counts` the runs of the staves of two voices or more.
    void chargeTo(ReaderLimits::ScoreCounts *counts) const;

private:
    struct Staff
    {
        qint64 firstVoice = -1;
        bool voices = false;
        qint64 chords = 0;
        qint64 pairs = 0;
    };
    QHash<qint64, Staff> staves;
};
