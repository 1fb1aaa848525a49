#pragma once

#include <cmath>

// The frequency of a tone's fundamental near a known guess, to a small
// fraction of a cent: the signal is demodulated at the guess in Hann windows
// of about eight periods (which keeps the other partials out), and the
// slope of the windows' phase over time, weighted by their energy, is the
// distance from the guess. Vibrato averages out over a long stretch.
namespace FundamentalMeter {

// Samples `from` to `to` (exclusive) of a signal read every `stride` values;
// 0 when the stretch is too short. Twice, the second time demodulating at
// the first result.
double measure(const float *signal, long from, long to, int stride, double rate, double guess);

inline double cents(double measured, double expected)
{
    return 1200.0 * std::log2(measured / expected);
}

} // namespace FundamentalMeter
