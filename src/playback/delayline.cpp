/*
 * Allocates and releases a delay line's zeroed buffer.
 */
#include "playback/delayline.h"

void DelayLine::init(int newLength, double newCoefficient)
{
    // Releases the earlier buffer, so init can be called again.
    free();
    length = qMax(1, newLength);
    buffer = new double[size_t(length)]();
    index = 0;
    coefficient = newCoefficient;
}

void DelayLine::free()
{
    delete[] buffer;
    buffer = nullptr;
}
