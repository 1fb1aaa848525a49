#include "common/testmain.h"

#include "playback/samplerfixture.h"

using NSampler::NSNote;
using NSampler::SorvanelSampler;
using namespace SamplerFixture;

// The render loop's numbers: clock, envelopes, wave tables, gains, limiter
// and the end of a performance.
class TestSamplerRender : public QObject
{
    Q_OBJECT

    // A track of one event on instrument 0 playing the record, started at 0 ms.
    void start(SorvanelSampler &sampler, const SampleRecord &sample, QVector<NSNote> events)
    {
        useRecord(sampler, sample);
        sampler.reverbEnabled = false;
        sampler.addTrack(NSampler::Kanun, events);
        sampler.setPosition(0);
        sampler.play();
    }

private slots:
    // The tick of a millisecond falls on the first frame at or after its
    // time: an event at 0 ms sounds in the first frame, one at 10 ms in
    // frame 441, not a tick late.
    void eventsSoundAtTheFrameOfTheirMillisecond()
    {
        SorvanelSampler sampler(true);
        start(sampler, record(constant(0.5f, 100)), {note(0, 5), note(10, 15)});
        const QVector<float> out = render(sampler, 460);
        QCOMPARE(out.at(0), 0.5f);
        QCOMPARE(out.at(1), 0.5f);
        QCOMPARE(out.at(2 * 440), 0.0f);
        QCOMPARE(out.at(2 * 441), 0.5f);
        QCOMPARE(sampler.position(), 11u);
    }

    void clockTicksAThousandTimesASecond()
    {
        SorvanelSampler sampler(true);
        start(sampler, record(constant(0.0f, 10)), {note(5000, 5001)});
        render(sampler, 44100);
        // 44.1 frames a tick, the first at once: 44 or 45 frames apart.
        QVERIFY2(qAbs(int(sampler.position()) - 1000) <= 1, qPrintable(QString::number(sampler.position())));
    }

    void attackRampsInHundredths()
    {
        SorvanelSampler sampler(true);
        start(sampler, record(constant(1.0f, 1000), 440.0f, 100), {note(0, 100)});
        const QVector<float> out = render(sampler, 102);
        for (int step = 0; step <= 100; ++step)
            QVERIFY2(qAbs(out.at(2 * step) - step / 100.0f) < 1e-6f, qPrintable(QString::number(step)));
        QCOMPARE(out.at(2 * 101), 1.0f);
    }

    void releaseOfZeroFramesSoundsOneMoreFrame()
    {
        SorvanelSampler sampler(true);
        NSNote held = note(0, 2);
        held.releaseFrames = 0;
        start(sampler, record(constant(1.0f, 100000), 440.0f, 0, 5000), {held});
        QVector<float> out = render(sampler, 200);
        // The clock reaches 2 ms at the second tick, 45 frames after the
        // first: the voice enters its release there at full gain and is
        // gone in the next frame.
        int last = -1;
        for (int frame = 0; frame < 200; ++frame)
            if (out.at(2 * frame) != 0.0f)
                last = frame;
        QCOMPARE(out.at(2 * last), 1.0f);
        QCOMPARE(sampler.activeVoiceCount(), 0);
        QVERIFY2(last >= 44 && last <= 46, qPrintable(QString::number(last)));
        QCOMPARE(out.at(2 * (last + 1)), 0.0f);
    }

    void panAndVolume_data()
    {
        QTest::addColumn<float>("pan");
        QTest::addColumn<float>("left");
        QTest::addColumn<float>("right");
        QTest::newRow("centre is full on both sides") << 0.5f << 1.0f << 1.0f;
        QTest::newRow("0.49") << 0.49f << 0.49f << 0.51f;
        QTest::newRow("hard left") << 1.0f << 1.0f << 0.0f;
    }

    void panAndVolume()
    {
        QFETCH(float, pan);
        QFETCH(float, left);
        QFETCH(float, right);
        SorvanelSampler sampler(true);
        useRecord(sampler, record(constant(0.5f, 1000)));
        sampler.reverbEnabled = false;
        sampler.addTrack(NSampler::Ney, {note(0, 100)});
        sampler.setTrackPan(0, pan);
        sampler.setTrackVolume(0, 0.8f);
        sampler.setTrackVolume(1, 0.1f); // no such track
        sampler.setVolume(0.5f);
        sampler.setPosition(0);
        sampler.play();
        const QVector<float> out = render(sampler, 50);
        const float scale = 0.5f * 0.8f * 0.5f;
        QVERIFY(qAbs(out.at(0) - left * scale) < 1e-6f);
        QVERIFY(qAbs(out.at(1) - right * scale) < 1e-6f);
    }

    void sineAt441RepeatsEvery100Frames()
    {
        SorvanelSampler sampler(true);
        sampler.reverbEnabled = false;
        sampler.addTrack(NSampler::SineWave, {note(0, 1000, 441.0f)});
        sampler.setPosition(0);
        sampler.play();
        const QVector<float> out = render(sampler, 2000);
        // After the attack of 200 frames the wave repeats to the float's grain.
        for (int frame = 400; frame < 1800; ++frame)
            QVERIFY2(qAbs(out.at(2 * frame) - out.at(2 * (frame + 100))) < 2e-4f,
                     qPrintable(QString::number(frame)));
        float peak = 0.0f;
        for (int frame = 400; frame < 500; ++frame)
            peak = qMax(peak, out.at(2 * frame));
        QVERIFY(qAbs(peak - 0.5f) < 1e-3f);
    }

    void limiterBringsAPeakToFullScaleAndRecovers()
    {
        SorvanelSampler sampler(true);
        QVector<float> values = constant(0.5f, 2000);
        values[0] = 2.0f;
        start(sampler, record(values), {note(0, 1000)});
        const QVector<float> out = render(sampler, 600);
        QCOMPARE(out.at(0), 1.0f);
        QCOMPARE(out.at(2), 0.5f * (0.5f + 0.5f / 512.0f));
        for (int step = 1; step < 500; ++step)
            QVERIFY(qAbs(out.at(2 * step) - 0.5f * (0.5f + step * 0.5f / 512.0f)) < 1e-4f);
        QCOMPARE(out.at(2 * 590), 0.5f);
    }

    // The frame that ends the performance carries the reverb's tail like
    // the frames around it: no dropout where playback ends.
    void finishedFrameKeepsTheTailAndEverythingRewinds()
    {
        SorvanelSampler sampler(true);
        NSNote held = note(0, 3);
        held.releaseFrames = 10;
        start(sampler, record(constant(0.9f, 100000)), {held});
        sampler.reverbEnabled = true;
        QSignalSpy finished(&sampler, &SorvanelSampler::statusChanged);
        float before = 0.0f;
        float last = 0.0f;
        for (int frame = 0; frame < 2000 && finished.isEmpty(); ++frame) {
            before = last;
            last = render(sampler, 1).at(0);
        }
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).value<NSampler::SamplerState>(), NSampler::Finished);
        const float after = render(sampler, 1).at(0);
        QVERIFY(before != 0.0f && last != 0.0f && after != 0.0f);
        QVERIFY(!sampler.isPlaying());
        QCOMPARE(sampler.position(), 0u);
        QCOMPARE(sampler.tracks().at(0).nextEvent, 0);
        QVERIFY(!sampler.tracks().at(0).finished);
    }

    void reverbTailReachesExactZero()
    {
        SorvanelSampler sampler(true);
        NSNote held = note(0, 20);
        held.releaseFrames = 0;
        start(sampler, record(constant(1.0f, 100000)), {held});
        sampler.reverbEnabled = true;
        QVector<float> out = render(sampler, 44100);
        QVERIFY(!sampler.isPlaying());
        QVERIFY(out.at(2 * 44099) != 0.0f);
        // The flush to zero ends the tail in exact zeros, not denormals.
        int silentFrom = -1;
        for (int second = 1; second < 120 && silentFrom < 0; ++second) {
            out = render(sampler, 44100);
            bool silent = true;
            for (float value : qAsConst(out))
                silent = silent && value == 0.0f;
            if (silent)
                silentFrom = second;
        }
        QVERIFY2(silentFrom > 0, "the reverb never fell silent");
        out = render(sampler, 44100);
        for (float value : qAsConst(out))
            QCOMPARE(value, 0.0f);
    }

    void busySamplerOutputsSilenceWithoutMoving()
    {
        SorvanelSampler sampler(true);
        start(sampler, record(constant(0.5f, 1000)), {note(0, 100)});
        render(sampler, 50);
        const quint32 clock = sampler.position();
        sampler.stop(true);
        // Paused: the track voice freezes, the clock stands.
        QVector<float> out = render(sampler, 100);
        QCOMPARE(sampler.position(), clock);
        QCOMPARE(out.at(2 * 99), 0.0f);
        sampler.play();
        out = render(sampler, 1);
        QCOMPARE(out.at(0), 0.5f);
    }

    void eventsThatFindNoVoiceAreSkipped()
    {
        SorvanelSampler sampler(true);
        QVector<NSNote> events;
        for (int i = 0; i < 130; ++i)
            events.append(note(0, 1000));
        start(sampler, record(constant(0.001f, 100000)), events);
        render(sampler, 50);
        QCOMPARE(sampler.activeVoiceCount(), SorvanelSampler::VoiceCount);
        QVERIFY(sampler.tracks().at(0).nextEvent == 130);
    }
};

KUVO_TEST_MAIN(TestSamplerRender)
#include "tst_samplerrender.moc"
