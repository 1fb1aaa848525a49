#include "fileformat/restruntally.h"

void RestRunTally::addVoice(qint64 staff, qint64 voice)
{
    Staff &at = staves[staff];
    if (at.firstVoice < 0)
        at.firstVoice = voice;
    else if (at.firstVoice != voice)
        at.voices = true;
}

void RestRunTally::addRun(qint64 staff, qint64 chords)
{
    Staff &at = staves[staff];
    at.chords += chords;
    at.pairs += chords * chords;
}

void RestRunTally::chargeTo(ReaderLimits::ScoreCounts *counts) const
{
    for (const Staff &staff : staves) {
        if (!staff.voices)
            continue;
        counts->restRunChords += staff.chords;
        counts->restRunPairs += staff.pairs;
    }
}
