#include "playback/reverbnetwork.h"

#include <cmath>
#include <cstring>

#include "playback/biquad.h"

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

// Four lanes in one register (GCC and Clang vector extensions): the same
// single-precision operations as the scalar code, lane by lane.
typedef float Float4 __attribute__((vector_size(16)));
typedef int Int4 __attribute__((vector_size(16)));

inline Float4 load(const float *p)
{
    Float4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void store(float *p, Float4 v)
{
    std::memcpy(p, &v, sizeof v);
}

// Zero where |v| <= 1e-23, so that a decaying recursion never turns denormal.
inline Float4 flushed(Float4 v)
{
    const Int4 tiny = (v <= 1e-23f) & (v >= -1e-23f);
    return (Float4)((Int4)v & ~tiny);
}

} // namespace

template <int Count> void ReverbNetwork::FilterLanes<Count>::process(const float *x, float *y)
{
    static_assert(Count % 4 == 0, "whole registers");
    for (int lane = 0; lane < Count; lane += 4) {
        const Float4 in = load(x + lane);
        const Float4 px1 = load(x1 + lane);
        const Float4 py1 = load(y1 + lane);
        const Float4 out = load(b0 + lane) * in + load(b1 + lane) * px1 -
                           (load(a2 + lane) * load(y2 + lane) + load(a1 + lane) * py1) +
                           load(b2 + lane) * load(x2 + lane);
        store(x2 + lane, flushed(px1));
        store(x1 + lane, flushed(in));
        store(y2 + lane, flushed(py1));
        const Float4 kept = flushed(out);
        store(y1 + lane, kept);
        store(y + lane, kept);
    }
}

ReverbNetwork::ReverbNetwork()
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

void ReverbNetwork::process(float &left, float &right)
{
    alignas(16) float in[4 * Banks];
    alignas(16) float out[4 * Banks];
    for (int f = 0; f < 4; ++f)
        for (int bank = 0; bank < Banks; ++bank)
            in[Banks * f + bank] = f % 2 == 0 ? left : right;
    diffusion.process(in, out);
    float sumL = 0.0f;
    float sumR = 0.0f;
    for (int bank = 0; bank < Banks; ++bank) {
        sumL += out[2 * Banks + bank] + out[bank];
        sumR += out[3 * Banks + bank] + out[Banks + bank];
    }
    const double feed[2] = {double(sumL * 0.125f), double(sumR * 0.125f)};

    alignas(16) float tap[Lines];
    alignas(16) float damped[Lines];
    for (int line = 0; line < Lines; ++line)
        tap[line] = float(lines[line].read());
    damping.process(tap, damped);
    float wet[2] = {0.0f, 0.0f};
    for (int line = 0; line < Lines; ++line) {
        lines[line].write(double(damped[line]), feed[line % 2]);
        wet[line % 2] += damped[line];
    }
    left += 0.2f * wet[0];
    right += 0.2f * wet[1];
}

template struct ReverbNetwork::FilterLanes<4 * ReverbNetwork::Banks>;
template struct ReverbNetwork::FilterLanes<ReverbNetwork::Lines>;
