#pragma once

#include "fileformat/readerlimits.h"

namespace NObjects {
class NPaper;
}

// What a read score holds, counted from what its reading built, unit for
// unit as the budget charges them: whatever a file's spelling made of it
// (staff numbers that multiply measures, line ends that make syllables,
// repeats), the layout that follows lays out these.
class BuiltScoreCounts
{
public:
    static ReaderLimits::ScoreCounts of(const NObjects::NPaper &paper);
};
