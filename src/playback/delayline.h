#pragma once

#include <QtGlobal>

// A feedback delay line of the reverb: what is written comes back out
// `length` writes later. Plain storage so that the synthesizer can hold an
// array of them; init and free pair up explicitly.
struct DelayLine
{
    double *buffer = nullptr;
    qint32 length = 0;
    qint32 index = 0; // the slot read next and written next
    double coefficient = 0.0;

    void init(int length, double coefficient);
    void free();
    double read() const { return buffer[index]; }
    // Stores input x coefficient + feed, flushed to 0 near zero so that a
    // decaying tail never turns denormal.
    void write(double input, double feed)
    {
        double value = input * coefficient + feed;
        if (value <= 1e-23 && value >= -1e-23)
            value = 0.0;
        buffer[index] = value;
        if (++index >= length)
            index = 0;
    }
};
