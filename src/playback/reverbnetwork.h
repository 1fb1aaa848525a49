#pragma once

#include "playback/delayline.h"

// The reverb: eight banks of all-passes in parallel on each channel feed
// sixteen damped feedback delay lines. The filter states lie lane by lane
// (a lane a bank, a lane a line), so that the banks and the damping run as
// vector lanes; each lane computes exactly what one filter on its own would,
// and the sums over the lanes keep the order of one bank after the other.
//
// A block of frames runs stage by stage: the taps of the lines, the
// diffusion and the damping of every frame (side by side, their recursions
// overlapping), the feeds, the lines' writes and the wet sums. The
// diffusion does not depend on the lines, and no line is shorter than a
// block, so every tap of a block was written before the block began; the
// sums over lanes run for many frames at once, each frame's in the order of
// one lane after the other. Every value is the same, to the bit, as frame
// by frame.
class ReverbNetwork
{
public:
    // With wideRegisters, blocks run in eight-lane registers (AVX2), which
    // give the same values as four; only where the processor has them.
    explicit ReverbNetwork(bool wideRegisters = wideRegistersAvailable());
    ~ReverbNetwork();
    ReverbNetwork(const ReverbNetwork &) = delete;
    ReverbNetwork &operator=(const ReverbNetwork &) = delete;

    static constexpr int Banks = 8;
    static constexpr int Lines = 16; // pairs: left 2k, right 2k + 1
    // The most frames of one block: below the shortest line (107 frames).
    static constexpr int BlockFrames = 64;

    // Adds the wet signal to `frames` interleaved stereo frames of the dry
    // mix, BlockFrames at a time.
    void process(float *stereo, int frames);

    static bool wideRegistersAvailable();

    // Lanes of second-order filters; Count is a multiple of four.
    template <int Count> struct FilterLanes
    {
        alignas(16) float b0[Count], b1[Count], b2[Count], a1[Count], a2[Count];
        alignas(16) float x1[Count] = {}, x2[Count] = {}, y1[Count] = {}, y2[Count] = {};
    };

private:
    // One block in vector registers of type V (four lanes, or eight).
    template <typename V> void processWith(float *stereo, int frames);
    // The same with eight lanes, built for processors that have them.
    void processWide(float *stereo, int frames);
    // One frame through every stage in turn, in four-lane registers.
    void processFrame(float *stereo);
    // Fewer frames than this run frame by frame.
    static constexpr int FewFrames = 4;

    const bool wide;
    // Filter f of bank k in lane 8 f + k: filters 0 and 2 take the left
    // channel, 1 and 3 the right.
    FilterLanes<4 * Banks> diffusion;
    FilterLanes<Lines> damping;
    DelayLine lines[Lines];
    // A block's taps line by line, and its bank pairs and damped values
    // frame by frame, on their way to the other order (turned in tiles of
    // eight frames; a tile past the block's end turns values no frame uses).
    alignas(32) float tapLines[Lines][BlockFrames] = {};
    alignas(32) float bankPairs[BlockFrames][2][Banks] = {};
    alignas(32) float dampedFrames[BlockFrames][Lines] = {};
};
