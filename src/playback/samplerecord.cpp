/*
 * Multiplies by 1/32767, so -32768 lands just below -1; no values give two zeros.
 */
#include "playback/samplerecord.h"

QVector<float> SampleRecord::fromPcm16(const qint16 *values, int count)
{
    QVector<float> result;
    result.reserve(count);
    for (int i = 0; i < count; ++i)
        result.append(float(values[i]) * pcm16Scale);
    if (result.isEmpty())
        result = {0.0f, 0.0f};
    return result;
}
