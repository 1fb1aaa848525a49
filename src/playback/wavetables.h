#pragma once

#include <QVector>

// One period of a sine and six band-limited sawtooth periods, 44100 values
// each. Built once for the process on first use and never changed, so every
// synthesizer reads the same tables without a lock.
class WaveTables
{
public:
    static constexpr int Length = 44100;
    static constexpr int Bands = 6;

    static const WaveTables &shared();
    // The sawtooth band for a frequency: each band keeps its partials below
    // 22050 Hz up to twice its base frequency (55 x 2^band).
    static int bandFor(float frequency);

    QVector<float> sine;
    QVector<float> saw[Bands];

private:
    WaveTables();
};
