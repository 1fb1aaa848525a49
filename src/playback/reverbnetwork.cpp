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

// Transposes an 8 by 8 tile: to[j * toStride + i] = from[i * fromStride + j].
// In four-lane builds element by element; in eight-lane ones in registers.
template <typename V> struct Tile
{
    static KUVO_INLINE void transpose(const float *from, int fromStride, float *to, int toStride)
    {
        for (int i = 0; i < 8; ++i)
            for (int j = 0; j < 8; ++j)
                to[j * toStride + i] = from[i * fromStride + j];
    }
};

template <> struct Tile<Float8>
{
    static KUVO_INLINE void transpose(const float *from, int fromStride, float *to, int toStride)
    {
        Float8 r[8];
        for (int i = 0; i < 8; ++i)
            r[i] = load<Float8>(from + i * fromStride);
        Float8 t[8];
        for (int i = 0; i < 8; i += 2) {
            t[i] = __builtin_shufflevector(r[i], r[i + 1], 0, 8, 1, 9, 4, 12, 5, 13);
            t[i + 1] = __builtin_shufflevector(r[i], r[i + 1], 2, 10, 3, 11, 6, 14, 7, 15);
        }
        Float8 u[8];
        for (int i = 0; i < 8; i += 4) {
            u[i] = __builtin_shufflevector(t[i], t[i + 2], 0, 1, 8, 9, 4, 5, 12, 13);
            u[i + 1] = __builtin_shufflevector(t[i], t[i + 2], 2, 3, 10, 11, 6, 7, 14, 15);
            u[i + 2] = __builtin_shufflevector(t[i + 1], t[i + 3], 0, 1, 8, 9, 4, 5, 12, 13);
            u[i + 3] = __builtin_shufflevector(t[i + 1], t[i + 3], 2, 3, 10, 11, 6, 7, 14, 15);
        }
        for (int j = 0; j < 4; ++j) {
            store(to + j * toStride, __builtin_shufflevector(u[j], u[j + 4], 0, 1, 2, 3, 8, 9, 10, 11));
            store(to + (j + 4) * toStride,
                  __builtin_shufflevector(u[j], u[j + 4], 4, 5, 6, 7, 12, 13, 14, 15));
        }
    }
};

// What a register of filters takes in at one frame: its inputs, and the
// same flushed to zero near zero, as the filters keep them.
template <typename V> struct Inputs
{
    V raw;
    V kept;
};

// A set of filter lanes in registers while a block runs through them, its
// state stored back at the end: `step` takes every register one frame on
// (the registers are independent, so their recursions overlap), with
// `input(f, r)` giving register r's inputs at frame f. The state's older
// values were flushed when they were stored, so only the newest two are.
template <typename V, int Count> struct LaneState
{
    static constexpr int w = Lanes<V>::width;
    static constexpr int registers = Count / w;
    ReverbNetwork::FilterLanes<Count> &lanes;
    V x1[registers], x2[registers], y1[registers], y2[registers];

    KUVO_INLINE explicit LaneState(ReverbNetwork::FilterLanes<Count> &filters) : lanes(filters)
    {
        for (int r = 0; r < registers; ++r) {
            x1[r] = load<V>(lanes.x1 + w * r);
            x2[r] = load<V>(lanes.x2 + w * r);
            y1[r] = load<V>(lanes.y1 + w * r);
            y2[r] = load<V>(lanes.y2 + w * r);
        }
    }
    KUVO_INLINE ~LaneState()
    {
        for (int r = 0; r < registers; ++r) {
            store(lanes.x1 + w * r, x1[r]);
            store(lanes.x2 + w * r, x2[r]);
            store(lanes.y1 + w * r, y1[r]);
            store(lanes.y2 + w * r, y2[r]);
        }
    }
    template <typename Input> KUVO_INLINE void step(int f, Input input, V *out)
    {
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
    }
};

} // namespace

// One block, in registers of V.
template <typename V> KUVO_INLINE void ReverbNetwork::processWith(float *stereo, int frames)
{
    constexpr int block = BlockFrames;
    constexpr int w = Lanes<V>::width;
    // Registers a filter of the eight banks fills.
    constexpr int perFilter = Banks / w;
    // Per frame: the taps of the lines; per side and bank, the bank pairs
    // (filter 2 or 3 plus filter 0 or 1) of every frame, and per line its
    // damped values of every frame (so that the sums over banks, the lines'
    // writes and the wet sums run along the frames).
    alignas(32) float pairSums[2][Banks][block];
    alignas(32) float taps[block][Lines];
    alignas(32) float damped[Lines][block];
    alignas(32) double feeds[2][block];
    alignas(32) float wet[2][block];
    // Whole tiles of eight frames; past `frames` they carry values no
    // frame uses.
    static_assert(block % 8 == 0, "a block holds whole tiles");
    const int tiled = (frames + 7) / 8 * 8;

    // Every line is longer than a block: what the block reads was written
    // before it. Read line by line, then turned frame by frame.
    for (int line = 0; line < Lines; ++line)
        lines[line].readAhead(tapLines[line], 1, frames);
    for (int f = 0; f < tiled; f += 8)
        for (int line = 0; line < Lines; line += 8)
            Tile<V>::transpose(&tapLines[line][f], block, &taps[f][line], Lines);

    // Filters 0 and 2 of every bank hear the left channel, 1 and 3 the
    // right. Each side is flushed once for all the banks that hear it.
    float kept[block][2];
    for (int f = 0; f < frames; ++f)
        for (int side = 0; side < 2; ++side)
            kept[f][side] = flushedValue(stereo[2 * f + side]);
    {
        // The diffusion and the damping, frame by frame together: their
        // recursions are independent and overlap.
        LaneState<V, 4 * Banks> banks(diffusion);
        LaneState<V, Lines> damps(damping);
        for (int f = 0; f < frames; ++f) {
            V out[4 * perFilter];
            banks.step(
                f,
                [stereo, &kept](int f, int r) {
                    const int side = (r / perFilter) % 2;
                    return Inputs<V>{splat<V>(stereo[2 * f + side]), splat<V>(kept[f][side])};
                },
                out);
            for (int part = 0; part < perFilter; ++part) {
                store(bankPairs[f][0] + w * part, out[2 * perFilter + part] + out[part]);
                store(bankPairs[f][1] + w * part, out[3 * perFilter + part] + out[perFilter + part]);
            }
            V lineOut[Lines / w];
            damps.step(
                f,
                [&taps](int f, int r) {
                    const V in = load<V>(taps[f] + w * r);
                    return Inputs<V>{in, flushed(in)};
                },
                lineOut);
            for (int r = 0; r < Lines / w; ++r)
                store(dampedFrames[f] + w * r, lineOut[r]);
        }
    }
    // The banks' sum of each frame, bank after bank, for many frames at once.
    for (int f = 0; f < tiled; f += 8)
        for (int side = 0; side < 2; ++side)
            Tile<V>::transpose(bankPairs[f][side], 2 * Banks, &pairSums[side][0][f], block);
    for (int side = 0; side < 2; ++side) {
        float sum[block];
        for (int f = 0; f < frames; ++f)
            sum[f] = 0.0f + pairSums[side][0][f];
        for (int bank = 1; bank < Banks; ++bank)
            for (int f = 0; f < frames; ++f)
                sum[f] += pairSums[side][bank][f];
        for (int f = 0; f < frames; ++f)
            feeds[side][f] = double(sum[f] * 0.125f);
    }

    for (int f = 0; f < tiled; f += 8)
        for (int line = 0; line < Lines; line += 8)
            Tile<V>::transpose(&dampedFrames[f][line], Lines, &damped[line][f], block);
    for (int line = 0; line < Lines; ++line)
        lines[line].writeAll(damped[line], feeds[line % 2], frames);

    for (int side = 0; side < 2; ++side) {
        // Started from zero, as a sum is (a line's -0 gives +0).
        for (int f = 0; f < frames; ++f)
            wet[side][f] = 0.0f + damped[side][f];
        for (int line = side + 2; line < Lines; line += 2)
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

void ReverbNetwork::processFrame(float *stereo)
{
    constexpr int perFilter = Banks / 4;
    alignas(16) float taps[Lines];
    for (int line = 0; line < Lines; ++line)
        taps[line] = float(lines[line].read());
    const float kept[2] = {flushedValue(stereo[0]), flushedValue(stereo[1])};
    Float4 banks[4 * perFilter];
    Float4 damped[Lines / 4];
    {
        LaneState<Float4, 4 * Banks> diffused(diffusion);
        diffused.step(
            0,
            [stereo, &kept](int, int r) {
                const int side = (r / perFilter) % 2;
                return Inputs<Float4>{splat<Float4>(stereo[side]), splat<Float4>(kept[side])};
            },
            banks);
        LaneState<Float4, Lines> damps(damping);
        damps.step(
            0,
            [&taps](int, int r) {
                const Float4 in = load<Float4>(taps + 4 * r);
                return Inputs<Float4>{in, flushed(in)};
            },
            damped);
    }
    // Filter f of bank k is lane k % 4 of register 2 f + k / 4.
    auto bank = [&banks](int filter, int k) { return banks[perFilter * filter + k / 4][k % 4]; };
    float sums[2] = {0.0f, 0.0f};
    for (int k = 0; k < Banks; ++k) {
        sums[0] += bank(2, k) + bank(0, k);
        sums[1] += bank(3, k) + bank(1, k);
    }
    const double feeds[2] = {double(sums[0] * 0.125f), double(sums[1] * 0.125f)};
    float wet[2] = {0.0f, 0.0f};
    for (int line = 0; line < Lines; ++line) {
        const float value = damped[line / 4][line % 4];
        lines[line].write(double(value), feeds[line % 2]);
        wet[line % 2] += value;
    }
    stereo[0] += 0.2f * wet[0];
    stereo[1] += 0.2f * wet[1];
}

void ReverbNetwork::process(float *stereo, int frames)
{
    // A few frames cost less one by one than as a block's stages and tiles.
    if (frames < FewFrames) {
        for (int f = 0; f < frames; ++f)
            processFrame(stereo + 2 * f);
        return;
    }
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
