/*
 * Feeds the delay line and the filter one value at a time, without a sampler, and checks what
 * comes out. A delay line is read before it is written at each step, and a filter needs its
 * coefficients before its first sample. Several tests insist on exact zeros, since tiny values
 * left circulating in feedback can slow the arithmetic badly.
 */
#include "common/testmain.h"

#include "playback/biquad.h"
#include "playback/delayline.h"

// The reverb's building blocks: the delay line and the cookbook filters.
class TestSamplerFilters : public QObject
{
    Q_OBJECT

private slots:
    void delayLineReturnsItsInputScaledAfterItsLength()
    {
        DelayLine line;
        line.init(3, 0.5);
        const double inputs[] = {1.0, 0.0, 0.0};
        for (double input : inputs) {
            QCOMPARE(line.read(), 0.0);
            line.write(input, 0.0);
        }
        // Only write moves the index, and three writes bring it back to 0, where the first input
        // waits, already halved.
        QCOMPARE(line.index, 0);
        QCOMPARE(line.read(), 0.5);
        line.write(line.read(), 0.25);
        // The factor applies to the first argument alone: 0.5 * 0.5 + 0.25 = 0.5.
        QCOMPARE(line.buffer[0], 0.5);
        line.free();
    }

    // Magnitudes of 1e-24 become zero while 2e-23 is kept. The comparison with 0.0 is relative, so
    // only an exact zero passes it.
    void delayLineFlushesTinyValues()
    {
        DelayLine line;
        line.init(1, 1.0);
        line.write(1e-24, 0.0);
        QCOMPARE(line.read(), 0.0);
        line.write(-1e-24, 1e-30);
        QCOMPARE(line.read(), 0.0);
        line.write(2e-23, 0.0);
        QCOMPARE(line.read(), 2e-23);
        line.free();
    }

    // The gain is what each filter does to a constant: 1 lets it through, 0 blocks it.
    void constantInputSettles_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("frequency");
        QTest::addColumn<double>("q");
        QTest::addColumn<double>("gain");
        QTest::newRow("reverb damping low-pass") << int(Biquad::LowPass) << 5000.0 << 0.5 << 1.0;
        QTest::newRow("diffusion all-pass, bank 0") << int(Biquad::AllPass) << 85.77 << 0.1 << 1.0;
        QTest::newRow("diffusion all-pass, bank 7") << int(Biquad::AllPass) << 2973.3 << 0.1 << 1.0;
        QTest::newRow("high-pass blocks DC") << int(Biquad::HighPass) << 200.0 << 0.707 << 0.0;
        QTest::newRow("notch passes DC") << int(Biquad::Notch) << 1000.0 << 1.0 << 1.0;
    }

    void constantInputSettles()
    {
        QFETCH(int, type);
        QFETCH(double, frequency);
        QFETCH(double, q);
        QFETCH(double, gain);
        Biquad filter;
        filter.setCoefficients(type, frequency, 44100.0, q);
        float y = 0.0f;
        // At a q of 0.1 the all-pass settles slowly, in about 800 frames per time constant at
        // 85.77 Hz, which this many frames far exceed.
        for (int i = 0; i < 200000; ++i)
            y = filter.process(0.25f);
        QVERIFY2(qAbs(double(y) - 0.25 * gain) < 1e-4, qPrintable(QString::number(double(y))));
    }

    void lowPassDampsAboveItsCorner()
    {
        Biquad filter;
        filter.setCoefficients(Biquad::LowPass, 5000.0, 44100.0, 0.5);
        float peak = 0.0f;
        // The Nyquist frequency: +1, -1, ...
        for (int i = 0; i < 2000; ++i) {
            const float y = filter.process(i % 2 ? -1.0f : 1.0f);
            // The first 1000 frames hold the response to the sudden start and are not judged.
            if (i > 1000)
                peak = qMax(peak, qAbs(y));
        }
        QVERIFY(peak < 1e-3f);
    }

    void decayEndsInExactZeros()
    {
        Biquad filter;
        filter.setCoefficients(Biquad::AllPass, 40.09, 44100.0, 0.1);
        filter.process(1.0f);
        float y = 1.0f;
        int steps = 0;
        // The bound turns a tail that sticks at a tiny value into a failure instead of an endless
        // loop.
        for (; steps < 10000000 && y != 0.0f; ++steps)
            y = filter.process(0.0f);
        QCOMPARE(y, 0.0f);
        // The stored outputs must be zero too, or the tail could come back.
        QCOMPARE(filter.y1, 0.0f);
        QCOMPARE(filter.y2, 0.0f);
    }
};

KUVO_TEST_MAIN(TestSamplerFilters)
#include "tst_samplerfilters.moc"
