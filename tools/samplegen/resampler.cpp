/*
 * Resamples by computing each output frame as a weighted sum of the 32 input frames around a
 * fractional position. The weights come from a table built on first use and interpolated between
 * its points. The kernel does not widen with the ratio, so it suits ratios near 1.
 */
#include "resampler.h"

#include <cmath>

namespace {

const int halfTaps = 16;
const int steps = 512; // table points per sample

// Blackman-windowed sinc at steps points a sample over [-halfTaps, halfTaps].
const std::vector<double> &kernel()
{
    static const std::vector<double> table = [] {
        // One point beyond x = 16 lets tap read a right-hand neighbour there too.
        std::vector<double> values(size_t(2 * halfTaps * steps + 2));
        for (size_t i = 0; i < values.size(); ++i) {
            const double x = double(i) / steps - halfTaps;
            const double sinc = x == 0.0 ? 1.0 : std::sin(M_PI * x) / (M_PI * x);
            const double phase = M_PI * (x + halfTaps) / halfTaps; // 0 to 2 pi
            const double window = 0.42 - 0.5 * std::cos(phase) + 0.08 * std::cos(2.0 * phase);
            values[i] = std::fabs(x) >= halfTaps ? 0.0 : sinc * window;
        }
        return values;
    }();
    return table;
}

// Interpolates linearly between table points: x = 0.001 falls at 8192.512, so point 8193 gets
// weight 0.512.
double tap(double x)
{
    const double at = (x + halfTaps) * steps;
    const long index = long(at);
    const double fraction = at - double(index);
    const std::vector<double> &table = kernel();
    if (index < 0 || size_t(index + 1) >= table.size())
        return 0.0;
    return table[size_t(index)] * (1.0 - fraction) + table[size_t(index + 1)] * fraction;
}

} // namespace

std::vector<float> Resampler::resample(const std::vector<float> &in, int channels, double ratio)
{
    const long frames = long(in.size()) / channels;
    // Keeps every read position before the last input frame: 1001 frames at ratio 2 give 500. The
    // input needs at least one frame and the ratio must be positive.
    const long outFrames = long(double(frames - 1) / ratio);
    std::vector<float> out(size_t(outFrames * channels));
    std::vector<double> weights(size_t(2 * halfTaps));
    for (long n = 0; n < outFrames; ++n) {
        const double position = double(n) * ratio;
        const long base = long(std::floor(position));
        const double fraction = position - double(base);
        // The weights depend only on the fraction, so all channels share them.
        for (int k = 0; k < 2 * halfTaps; ++k)
            weights[size_t(k)] = tap(double(k - halfTaps + 1) - fraction);
        for (int c = 0; c < channels; ++c) {
            double sum = 0.0;
            for (int k = 0; k < 2 * halfTaps; ++k) {
                // Position 10.25 reads frames -5 to 26; those outside the input count as silence.
                const long frame = base + k - halfTaps + 1;
                if (frame >= 0 && frame < frames)
                    sum += weights[size_t(k)] * double(in[size_t(frame * channels + c)]);
            }
            out[size_t(n * channels + c)] = float(sum);
        }
    }
    return out;
}
