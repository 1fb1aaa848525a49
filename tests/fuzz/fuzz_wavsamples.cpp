// Arbitrary bytes as an instrument's WAV sample file.
#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzzsupport.h"
#include "playback/wavsamples.h"

// Runs the WAV reader on the input in memory and traps on a sample beyond 1.01 either way.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::initialise(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QVector<float> samples =
        NSampler::readWavSamples(QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size)));
    // Negating the range test catches NaN too, since both its comparisons are false.
    for (float value : samples)
        if (!(value >= -1.01f && value <= 1.01f))
            __builtin_trap();
    return 0;
}
