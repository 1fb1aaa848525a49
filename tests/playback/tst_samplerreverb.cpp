#include "common/testmain.h"

#include <cmath>
#include <cstring>

#include "playback/reverbnetwork.h"
#include "playback/samplerfixture.h"

using NSampler::NSNote;
using NSampler::SorvanelSampler;
using namespace SamplerFixture;

// The reverb network's output, pinned bit for bit: a rework of the render
// loop for speed must not change a single sample.
class TestSamplerReverb : public QObject
{
    Q_OBJECT

    // FNV-1a over the bits of the samples.
    static quint64 checksum(const QVector<float> &samples, quint64 hash)
    {
        for (float value : samples) {
            quint32 bits;
            std::memcpy(&bits, &value, sizeof bits);
            for (int byte = 0; byte < 4; ++byte) {
                hash ^= (bits >> (8 * byte)) & 0xffu;
                hash *= 1099511628211ull;
            }
        }
        return hash;
    }

private slots:
    // The reverb in blocks, in four-lane and in eight-lane registers (where
    // the processor has them), gives what it gives one frame at a time (a
    // road of its own, taken by calls of a few frames), to the bit: a sound
    // and then its tail, in blocks of every size.
    void blocksAndLanesGiveTheSameValues()
    {
        ReverbNetwork frameByFrame(false);
        ReverbNetwork narrow(false);
        ReverbNetwork wide(true);
        QVector<float> dry(2 * 3 * 44100, 0.0f);
        for (int i = 0; i < 44100; ++i) {
            dry[2 * i] = float((i * 7919) % 2001 - 1000) / 2000.0f;
            dry[2 * i + 1] = 0.3f * std::sin(0.02f * float(i));
        }
        QVector<float> one = dry;
        for (int f = 0; f < one.size() / 2; ++f)
            frameByFrame.process(one.data() + 2 * f, 1);
        for (ReverbNetwork *reverb : {&narrow, &wide}) {
            QVector<float> blocks = dry;
            int size = 1;
            for (int f = 0; f < blocks.size() / 2;
                 f += size, size = (size * 5 + 3) % ReverbNetwork::BlockFrames + 1)
                reverb->process(blocks.data() + 2 * f, std::min(size, blocks.size() / 2 - f));
            QVERIFY(std::memcmp(blocks.constData(), one.constData(), size_t(one.size()) * sizeof(float)) ==
                    0);
        }
        QVERIFY(one.last() != 0.0f);
    }

    void fixedPerformanceRendersTheSameSamples_data()
    {
        QTest::addColumn<int>("block");
        QTest::addColumn<QString>("expected");
        // The export pulls one frame a call; the device pulls blocks (the
        // last block runs past the 3 s, so the sums differ).
        QTest::newRow("one frame a call") << 1 << QStringLiteral("fa3fad03dd01e987");
        QTest::newRow("blocks of 256") << 256 << QStringLiteral("aeddbdb834b6f96b");
        QTest::newRow("odd blocks") << 37 << QStringLiteral("9ad23ae95005fc6f");
    }

    void fixedPerformanceRendersTheSameSamples()
    {
        QFETCH(int, block);
        QFETCH(QString, expected);
        SorvanelSampler sampler(true);
        QVector<float> ramp(20000);
        for (int i = 0; i < ramp.size(); ++i)
            ramp[i] = float((i * 7919) % 2001 - 1000) / 1000.0f;
        useRecord(sampler, record(ramp, 440.0f, 50, 400));
        sampler.setRandomSeed(1);
        QVERIFY(sampler.reverbEnabled.load());
        NSNote soft = note(300, 900, 330.0f);
        soft.loudness = 0.4f;
        const int sampled =
            sampler.addTrack(NSampler::Kanun, {note(0, 400, 440.0f), soft, note(700, 1200, 587.3f)});
        sampler.setTrackPan(sampled, 0.3f);
        sampler.addTrack(NSampler::SineWave, {note(100, 600, 261.6f), note(200, 800, 392.0f)});
        const int saw = sampler.addTrack(NSampler::Sawtooth, {note(0, 1500, 110.0f), note(50, 300, 1760.0f)});
        sampler.setTrackVolume(saw, 0.6f);
        sampler.setPosition(0);
        sampler.play();

        // Playing, then the tail after the end, long enough to reach the
        // flushing of tiny values.
        quint64 hash = 14695981039346656037ull;
        int peakFrames = 0;
        for (int done = 0; done < 3 * 44100; done += block) {
            const QVector<float> out = render(sampler, block);
            hash = checksum(out, hash);
            for (float value : out)
                peakFrames += qAbs(value) > 0.01f ? 1 : 0;
        }
        QVERIFY(peakFrames > 44100);
        QCOMPARE(QString::number(hash, 16), expected);
    }
};

KUVO_TEST_MAIN(TestSamplerReverb)
#include "tst_samplerreverb.moc"
