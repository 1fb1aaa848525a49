#pragma once

#include <QVector>
#include <cmath>

// The frequency of a periodic signal from its rising zero crossings over a
// long window: the crossing times are interpolated between frames, and the
// first and last crossing give the mean period. Exact for a steady periodic
// wave, however its period falls between frames.
namespace PitchMeter {

inline double frequency(const QVector<float> &mono, double rate)
{
    double first = -1.0;
    double last = -1.0;
    int periods = -1;
    for (int i = 1; i < mono.size(); ++i) {
        const float a = mono.at(i - 1);
        const float b = mono.at(i);
        if (a < 0.0f && b >= 0.0f) {
            const double t = double(i - 1) + double(-a) / double(b - a);
            if (first < 0.0)
                first = t;
            last = t;
            ++periods;
        }
    }
    return periods > 0 ? double(periods) * rate / (last - first) : 0.0;
}

inline double cents(double measured, double expected)
{
    return 1200.0 * std::log2(measured / expected);
}

// The left channel of interleaved stereo frames, from frame `from` on.
inline QVector<float> leftChannel(const QVector<float> &stereo, int from = 0)
{
    QVector<float> mono;
    for (int i = 2 * from; i + 1 < stereo.size(); i += 2)
        mono.append(stereo.at(i));
    return mono;
}

} // namespace PitchMeter
