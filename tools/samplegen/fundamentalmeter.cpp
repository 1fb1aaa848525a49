/*
 * Finds a tone's frequency from how far the phase of its component at the guess drifts from one
 * window to the next. measure calls measureOnce twice, the second time with the first result as
 * the guess, and gives up with 0 if the first pass yields nothing positive.
 */
#include "fundamentalmeter.h"

#include <complex>
#include <vector>

namespace FundamentalMeter {

namespace {

// Samples `from` to `to` (exclusive) of a signal read every `stride` values.
double measureOnce(const float *signal, long from, long to, int stride, double rate, double guess)
{
    // Eight periods, but at least 20 ms: at a rate of 44100 and a guess of 441 Hz, eight periods
    // are 800 samples, so the floor of 882 applies.
    const long window = std::lround(std::fmax(8.0 * rate / guess, 0.02 * rate));
    const long hop = window / 2;
    // Requires room for three half-overlapping windows, so that the slope never rests on fewer
    // phases.
    if (to - from < window + 2 * hop)
        return 0.0;
    std::vector<double> hann(static_cast<size_t>(window));
    for (long j = 0; j < window; ++j)
        hann[size_t(j)] = 0.5 - 0.5 * std::cos(2.0 * M_PI * (double(j) + 0.5) / double(window));
    const double omega = 2.0 * M_PI * guess / rate;
    std::vector<double> times;
    std::vector<double> phases;
    std::vector<double> weights;
    double unwrapped = 0.0;
    double previous = 0.0;
    for (long start = from; start + window <= to; start += hop) {
        // The phasor starts at the window's own time, so phases compare across windows.
        std::complex<double> step = std::polar(1.0, -omega);
        std::complex<double> phasor = std::polar(1.0, -omega * double(start));
        std::complex<double> sum;
        for (long j = 0; j < window; ++j) {
            sum += hann[size_t(j)] * double(signal[(start + j) * stride]) * phasor;
            phasor *= step;
        }
        const double phase = std::arg(sum);
        if (times.empty()) {
            unwrapped = phase;
        } else {
            double delta = phase - previous;
            // Brings the step into half a turn either way, so 6.0 becomes about -0.28. The true
            // drift per hop must stay below half a turn: with a hop of 441 at 44100, the guess may
            // be up to 50 Hz off.
            delta -= 2.0 * M_PI * std::round(delta / (2.0 * M_PI));
            unwrapped += delta;
        }
        previous = phase;
        times.push_back(double(start) / rate);
        phases.push_back(unwrapped);
        weights.push_back(std::norm(sum));
    }
    double sw = 0, st = 0, sp = 0;
    for (size_t k = 0; k < times.size(); ++k) {
        sw += weights[k];
        st += weights[k] * times[k];
        sp += weights[k] * phases[k];
    }
    // A silent stretch has no weight at all and would divide by zero below.
    if (sw <= 0.0)
        return 0.0;
    const double meanT = st / sw;
    const double meanP = sp / sw;
    double covariance = 0, variance = 0;
    for (size_t k = 0; k < times.size(); ++k) {
        covariance += weights[k] * (times[k] - meanT) * (phases[k] - meanP);
        variance += weights[k] * (times[k] - meanT) * (times[k] - meanT);
    }
    if (variance <= 0.0)
        return 0.0;
    // The slope is in radians per second; dividing by a full turn gives hertz.
    return guess + covariance / variance / (2.0 * M_PI);
}

} // namespace

double measure(const float *signal, long from, long to, int stride, double rate, double guess)
{
    const double first = measureOnce(signal, from, to, stride, rate, guess);
    return first > 0.0 ? measureOnce(signal, from, to, stride, rate, first) : 0.0;
}

} // namespace FundamentalMeter
