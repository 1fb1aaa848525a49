#pragma once

#include <vector>

// Reads a signal at a slightly different speed with a windowed-sinc kernel:
// out[n] = in(n * ratio), so a ratio above 1 raises the pitch.
namespace Resampler {

std::vector<float> resample(const std::vector<float> &in, int channels, double ratio);

} // namespace Resampler
