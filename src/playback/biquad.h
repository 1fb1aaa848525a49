#pragma once

// One second-order filter after the Audio EQ Cookbook, in single precision,
// with its state flushed to zero near zero (no denormals in the recursion).
struct Biquad
{
    enum Type {
        LowPass,
        HighPass,
        BandPassSkirt,
        BandPassPeak,
        Notch,
        AllPass,
        Peaking,
        LowShelf,
        HighShelf
    };

    float b0 = 0.0f, b1 = 0.0f, b2 = 0.0f;
    float a1 = 0.0f, a2 = 0.0f;
    float y1 = 0.0f, y2 = 0.0f;
    float x1 = 0.0f, x2 = 0.0f;

    // The coefficients of the type; the state is left as it is. With
    // bandwidthMode, q is a bandwidth in octaves (not for the shelves).
    void setCoefficients(int type, double frequency, double sampleRate, double q, double gainDb = 0.0,
                         bool bandwidthMode = false);

    float process(float x)
    {
        const float y = b0 * x + b1 * x1 - (a2 * y2 + a1 * y1) + b2 * x2;
        x2 = flushed(x1);
        x1 = flushed(x);
        y2 = flushed(y1);
        y1 = flushed(y);
        return y1;
    }

private:
    static float flushed(float v) { return v <= 1e-23f && v >= -1e-23f ? 0.0f : v; }
};
