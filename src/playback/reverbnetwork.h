#pragma once

#include "playback/delayline.h"

// The reverb: eight banks of all-passes in parallel on each channel feed
// sixteen damped feedback delay lines. The filter states lie lane by lane
// (a lane a bank, a lane a line), so that the banks and the damping run as
// vector lanes; each lane computes exactly what one filter on its own would,
// and the sums over the lanes keep the order of one bank after the other.
class ReverbNetwork
{
public:
    ReverbNetwork();
    ~ReverbNetwork();
    ReverbNetwork(const ReverbNetwork &) = delete;
    ReverbNetwork &operator=(const ReverbNetwork &) = delete;

    // Adds the wet signal of one frame to it.
    void process(float &left, float &right);

    static constexpr int Banks = 8;
    static constexpr int Lines = 16; // pairs: left 2k, right 2k + 1

    // Lanes of second-order filters; Count is a multiple of four.
    template <int Count> struct FilterLanes
    {
        alignas(16) float b0[Count], b1[Count], b2[Count], a1[Count], a2[Count];
        alignas(16) float x1[Count] = {}, x2[Count] = {}, y1[Count] = {}, y2[Count] = {};
        // y = the filter of x, lane by lane, its state flushed to zero near zero.
        void process(const float *x, float *y);
    };

private:
    // Filter f of bank k in lane 8 f + k: filters 0 and 2 take the left
    // channel, 1 and 3 the right.
    FilterLanes<4 * Banks> diffusion;
    FilterLanes<Lines> damping;
    DelayLine lines[Lines];
};
