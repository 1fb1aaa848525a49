/*
 * Spaces progress updates 100 ms apart, timed from the last yes: calls at 0, 60 and 120 ms give
 * yes, no, yes.
 */
#include "kit/progresspace.h"

namespace {
constexpr qint64 shortestGapMs = 100;
} // namespace

bool ProgressPace::due()
{
    if (sinceShown.isValid() && sinceShown.elapsed() < shortestGapMs)
        return false;
    sinceShown.start();
    return true;
}
