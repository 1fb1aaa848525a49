#pragma once

#include <QVector>
#include <cmath>

// Single-sample spikes in a signal: one sample out of the line its two
// neighbours draw, while they agree with each other, as a voice missing
// from one frame of the mix leaves it (-0.234, -0.050, -0.237). The sample
// bends the line at its neighbours back the other way, by about half as
// much; a sharp but smooth peak of a recording (a pluck, the corner of a
// bowed wave) bends them the same way or hardly at all. A steady tone up
// near the top of the band bends every sample alike and is no spike either.
namespace SpikeDetector {

struct Spike
{
    int frame;
    float before, value, after;
};

// The spikes of one channel: `step` 2 reads one channel of interleaved
// stereo, from value `offset` on; 1 a mono signal.
inline QVector<Spike> find(const QVector<float> &samples, int step = 1, int offset = 0,
                           float threshold = 0.02f)
{
    const int n = (samples.size() - offset + step - 1) / step;
    auto at = [&](int i) { return samples.at(offset + i * step); };
    // How far each sample lies off the line through its neighbours, signed.
    QVector<float> bend(n, 0.0f);
    for (int i = 1; i + 1 < n; ++i)
        bend[i] = at(i) - 0.5f * (at(i - 1) + at(i + 1));
    const int reach = 16;
    QVector<Spike> spikes;
    for (int i = 2; i + 2 < n; ++i) {
        const float b = bend.at(i);
        if (std::fabs(b) < threshold || std::fabs(at(i + 1) - at(i - 1)) > std::fabs(b))
            continue;
        const bool pulledBack = bend.at(i - 1) * b < 0.0f && bend.at(i + 1) * b < 0.0f &&
                                std::fabs(bend.at(i - 1)) > 0.25f * std::fabs(b) &&
                                std::fabs(bend.at(i + 1)) > 0.25f * std::fabs(b);
        if (!pulledBack)
            continue;
        // The usual bend around it, the spike and its neighbours left out.
        double sum = 0.0;
        int count = 0;
        for (int j = std::max(1, i - reach); j < std::min(n - 1, i + reach + 1); ++j) {
            if (std::abs(j - i) > 1) {
                sum += std::fabs(bend.at(j));
                ++count;
            }
        }
        if (count > 0 && std::fabs(b) > 4.0 * sum / count)
            spikes.append({i, at(i - 1), at(i), at(i + 1)});
    }
    return spikes;
}

} // namespace SpikeDetector
