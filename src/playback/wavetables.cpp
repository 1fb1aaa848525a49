#include "playback/wavetables.h"

#include <cmath>

const WaveTables &WaveTables::shared()
{
    static const WaveTables tables;
    return tables;
}

int WaveTables::bandFor(float frequency)
{
    int band = 0;
    for (float top = 55.0f; band < Bands - 1 && frequency > top; top *= 2.0f)
        ++band;
    return band;
}

WaveTables::WaveTables()
{
    // Every partial's phase is an exact multiple of the period's step, so
    // one table of sines in double precision serves all 35 million terms.
    QVector<double> exact(Length);
    for (int i = 0; i < Length; ++i)
        exact[i] = std::sin(2.0 * M_PI * double(i) / double(Length));
    sine.resize(Length);
    for (int i = 0; i < Length; ++i)
        sine[i] = float(exact[i]);
    for (int band = 0; band < Bands; ++band) {
        const float base = 55.0f * float(1 << band);
        int partials = 0;
        while (partials < 500 && base * float(partials + 1) < 22050.0f)
            ++partials;
        QVector<float> &table = saw[band];
        table.fill(0.0f, Length);
        for (int i = 0; i < Length; ++i) {
            float sum = 0.0f;
            for (int k = 1; k <= partials; ++k)
                sum += float(exact[int((qint64(i) * k) % Length)] / double(k));
            table[i] = sum;
        }
    }
}
