#pragma once

#include "common/cputime.h"

// How long work took, for a bound a test sets on it: the CPU time the whole
// process used since the stopwatch was made. A machine loaded with other
// builds and tests stretches the wall clock several times over, and a
// bound on the wall clock fails there however fast the work is; the CPU
// time stays what the work costs. A wait for an event is no work: it is
// bounded by its time-out instead.
class CpuStopwatch
{
public:
    double elapsedMs() const { return processCpuMs() - started; }

private:
    double started = processCpuMs();
};
