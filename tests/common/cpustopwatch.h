#pragma once

#include "common/cputime.h"

// How long work took, for a bound a test sets on it: the CPU time the whole
// process used since the stopwatch was made. A machine loaded with other
// builds and tests stretches the wall clock several times over, and a bound
// on the wall clock fails there however fast the work is; the CPU time it
// stretches far less. A wait for an event is no work: it keeps its time-out.
class CpuStopwatch
{
public:
    double elapsedMs() const { return processCpuMs() - started; }

private:
    double started = processCpuMs();
};
