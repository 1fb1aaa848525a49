#pragma once

#include <QtGlobal>
#include <algorithm>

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
        buffer[index] = feedback(input, feed);
        if (++index >= length)
            index = 0;
    }

    // The block forms are inlined into the reverb's block (built there for
    // the registers the processor has).

    // The next `count` reads (no more than length) as floats, before any of
    // the writes that go with them, `stride` floats apart.
    inline __attribute__((always_inline)) void readAhead(float *out, int stride, int count) const
    {
        // Up to the end of the buffer, then on from its start.
        const int first = std::min(count, length - index);
        for (int i = 0; i < first; ++i)
            out[i * stride] = float(buffer[index + i]);
        for (int i = first; i < count; ++i)
            out[i * stride] = float(buffer[i - first]);
    }
    // `count` writes, of inputs and feeds in turn.
    inline __attribute__((always_inline)) void writeAll(const float *inputs, const double *feeds, int count)
    {
        while (count > 0) {
            const int run = std::min(count, length - index);
            double *to = buffer + index;
            for (int i = 0; i < run; ++i)
                to[i] = feedback(double(inputs[i]), feeds[i]);
            inputs += run;
            feeds += run;
            count -= run;
            index += run;
            if (index >= length)
                index = 0;
        }
    }

private:
    double feedback(double input, double feed) const
    {
        const double value = input * coefficient + feed;
        return value <= 1e-23 && value >= -1e-23 ? 0.0 : value;
    }
};
