#include "playback/reverbnetwork.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "playback/biquad.h"

// The eight-lane helpers below are always inlined into the one function
// built for AVX, so the ABI of passing them by value never applies.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace {

// Line lengths in frames, pair by pair: left, then right.
const int lineLengths[ReverbNetwork::Lines] = {142, 277, 107, 379, 2656, 1900, 672, 908,
                                               140, 277, 107, 376, 2356, 1900, 692, 928};

template <int Count> void setLane(ReverbNetwork::FilterLanes<Count> &lanes, int lane, const Biquad &filter)
{
    lanes.b0[lane] = filter.b0;
    lanes.b1[lane] = filter.b1;
    lanes.b2[lane] = filter.b2;
    lanes.a1[lane] = filter.a1;
    lanes.a2[lane] = filter.a2;
}

// Lanes in one register (GCC and Clang vector extensions): the same
// single-precision operations as the scalar code, lane by lane. Four lanes
// (SSE) everywhere; eight (AVX) where the processor has them.
typedef float Float4 __attribute__((vector_size(16)));
typedef int Int4 __attribute__((vector_size(16)));
typedef float Float8 __attribute__((vector_size(32)));
typedef int Int8 __attribute__((vector_size(32)));

template <typename V> struct Lanes;
template <> struct Lanes<Float4>
{
    using Mask = Int4;
    static constexpr int width = 4;
};
template <> struct Lanes<Float8>
{
    using Mask = Int8;
    static constexpr int width = 8;
};

#define KUVO_INLINE inline __attribute__((always_inline))

template <typename V> KUVO_INLINE V load(const float *p)
{
    V v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <typename V> KUVO_INLINE void store(float *p, const V &v)
{
    std::memcpy(p, &v, sizeof v);
}

template <typename V> KUVO_INLINE V splat(float v)
{
    return V{} + v;
}

// Zero where |v| <= 1e-23, so that a decaying recursion never turns denormal.
template <typename V> KUVO_INLINE V flushed(const V &v)
{
    using Mask = typename Lanes<V>::Mask;
    const Mask tiny = (v <= 1e-23f) & (v >= -1e-23f);
    return (V)((Mask)v & ~tiny);
}

KUVO_INLINE float flushedValue(float v)
{
    return v <= 1e-23f && v >= -1e-23f ? 0.0f : v;
}

// What a register of filters takes in at one frame: its inputs, and the
// same flushed to zero near zero, as the filters keep them.
template <typename V> struct Inputs
{
    V raw;
    V kept;
};

// Every lane of the filters through a block, frame by frame (the
// registers of one frame are independent, so their recursions overlap):
// `input(f, r)` gives register r's inputs at frame f, and `output(f, y)`
// takes the outputs of all registers. The state's older values were
// flushed when they were stored, so only the newest two are.
template <typename V, int Count, typename Input, typename Output>
KUVO_INLINE void runLanes(ReverbNetwork::FilterLanes<Count> &lanes, Input input, Output output, int frames)
{
    constexpr int w = Lanes<V>::width;
    constexpr int registers = Count / w;
    V x1[registers], x2[registers], y1[registers], y2[registers];
    for (int r = 0; r < registers; ++r) {
        x1[r] = load<V>(lanes.x1 + w * r);
        x2[r] = load<V>(lanes.x2 + w * r);
        y1[r] = load<V>(lanes.y1 + w * r);
        y2[r] = load<V>(lanes.y2 + w * r);
    }
    for (int f = 0; f < frames; ++f) {
        V out[registers];
        for (int r = 0; r < registers; ++r) {
            const Inputs<V> in = input(f, r);
            const V y = load<V>(lanes.b0 + w * r) * in.raw + load<V>(lanes.b1 + w * r) * x1[r] -
                        (load<V>(lanes.a2 + w * r) * y2[r] + load<V>(lanes.a1 + w * r) * y1[r]) +
                        load<V>(lanes.b2 + w * r) * x2[r];
            x2[r] = x1[r];
            x1[r] = in.kept;
            y2[r] = y1[r];
            y1[r] = flushed(y);
            out[r] = y1[r];
        }
        output(f, out);
    }
    for (int r = 0; r < registers; ++r) {
        store(lanes.x1 + w * r, x1[r]);
        store(lanes.x2 + w * r, x2[r]);
        store(lanes.y1 + w * r, y1[r]);
        store(lanes.y2 + w * r, y2[r]);
    }
}

} // namespace

// One block, in registers of V.
template <typename V> KUVO_INLINE void ReverbNetwork::processWith(float *stereo, int frames)
{
    constexpr int block = BlockFrames;
    constexpr int w = Lanes<V>::width;
    // Registers a filter of the eight banks fills.
    constexpr int perFilter = Banks / w;
    // Per frame: the bank pairs of each side (filter 2 or 3 plus filter 0
    // or 1 of every bank) and the taps of the lines; per line, its damped
    // values of every frame (so that the lines' writes and the wet sums run
    // along the frames).
    alignas(32) float pairs[block][2][Banks];
    alignas(32) float taps[block][Lines];
    alignas(32) float damped[Lines][block];
    alignas(32) double feeds[2][block];
    alignas(32) float wet[2][block];

    // Filters 0 and 2 of every bank hear the left channel, 1 and 3 the
    // right. Each side is flushed once for all the banks that hear it.
    float kept[block][2];
    for (int f = 0; f < frames; ++f)
        for (int side = 0; side < 2; ++side)
            kept[f][side] = flushedValue(stereo[2 * f + side]);
    runLanes<V>(
        diffusion,
        [stereo, &kept](int f, int r) {
            const int side = (r / perFilter) % 2;
            return Inputs<V>{splat<V>(stereo[2 * f + side]), splat<V>(kept[f][side])};
        },
        [&pairs](int f, const V *out) {
            for (int part = 0; part < perFilter; ++part) {
                store(pairs[f][0] + w * part, out[2 * perFilter + part] + out[part]);
                store(pairs[f][1] + w * part, out[3 * perFilter + part] + out[perFilter + part]);
            }
        },
        frames);
    for (int f = 0; f < frames; ++f) {
        for (int side = 0; side < 2; ++side) {
            float sum = 0.0f;
            for (int bank = 0; bank < Banks; ++bank)
                sum += pairs[f][side][bank];
            feeds[side][f] = double(sum * 0.125f);
        }
    }

    // Every line is longer than a block: what the block reads was written
    // before it.
    for (int line = 0; line < Lines; ++line)
        lines[line].readAhead(&taps[0][line], Lines, frames);
    runLanes<V>(
        damping,
        [&taps](int f, int r) {
            const V in = load<V>(taps[f] + w * r);
            return Inputs<V>{in, flushed(in)};
        },
        [&damped](int f, const V *out) {
            for (int r = 0; r < Lines / w; ++r)
                for (int k = 0; k < w; ++k)
                    damped[w * r + k][f] = out[r][k];
        },
        frames);
    for (int line = 0; line < Lines; ++line)
        lines[line].writeAll(damped[line], feeds[line % 2], frames);

    for (int side = 0; side < 2; ++side) {
        std::fill(wet[side], wet[side] + frames, 0.0f);
        for (int line = side; line < Lines; line += 2)
            for (int f = 0; f < frames; ++f)
                wet[side][f] += damped[line][f];
    }
    for (int f = 0; f < frames; ++f) {
        stereo[2 * f] += 0.2f * wet[0][f];
        stereo[2 * f + 1] += 0.2f * wet[1][f];
    }
}

#if defined(__x86_64__) || defined(__i386__)
#define KUVO_WIDE_REGISTERS 1
__attribute__((target("avx2"))) void ReverbNetwork::processWide(float *stereo, int frames)
{
    processWith<Float8>(stereo, frames);
}
#else
void ReverbNetwork::processWide(float *stereo, int frames)
{
    processWith<Float4>(stereo, frames);
}
#endif

bool ReverbNetwork::wideRegistersAvailable()
{
#ifdef KUVO_WIDE_REGISTERS
    static const bool available = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return available;
#else
    return false;
#endif
}

void ReverbNetwork::process(float *stereo, int frames)
{
    for (int done = 0; done < frames; done += BlockFrames) {
        const int count = std::min(BlockFrames, frames - done);
        if (wide)
            processWide(stereo + 2 * done, count);
        else
            processWith<Float4>(stereo + 2 * done, count);
    }
}

ReverbNetwork::ReverbNetwork(bool wideRegisters) : wide(wideRegisters && wideRegistersAvailable())
{
    Biquad filter;
    filter.setCoefficients(Biquad::LowPass, 5000.0, 44100.0, 0.5);
    for (int line = 0; line < Lines; ++line) {
        lines[line].init(lineLengths[line], 0.825);
        setLane(damping, line, filter);
    }
    for (int bank = 0; bank < Banks; ++bank) {
        const double n = bank + 6;
        const double centres[4] = {std::exp(n * std::log(2.1)), std::exp(n * std::log(2.0)),
                                   std::exp(n * std::log(1.9)), std::exp(n * std::log(1.85))};
        for (int f = 0; f < 4; ++f) {
            filter.setCoefficients(Biquad::AllPass, centres[f], 44100.0, 0.1);
            setLane(diffusion, Banks * f + bank, filter);
        }
    }
}

ReverbNetwork::~ReverbNetwork()
{
    for (DelayLine &line : lines)
        line.free();
}
