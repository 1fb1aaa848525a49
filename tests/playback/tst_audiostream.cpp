#include "common/setuprequired.h"
#include "common/testmain.h"

#include <QProcess>
#include <QStandardPaths>

#include "playback/pitchmeter.h"
#include "playback/sorvanelsampler.h"
#include "playback/spikedetector.h"

using NSampler::NSNote;
using NSampler::SorvanelSampler;

// The synthesizer through a real stream: RtAudio's PulseAudio back end
// playing into the null sink that test.sh starts ("kuvo_null", reached
// through PULSE_SERVER), recorded from the sink's monitor with parec.
// Without that server the test is skipped, except under CI, where it fails.
class TestAudioStream : public QObject
{
    Q_OBJECT

    // The null sink's monitor from now on, as mono floats; stop() ends it.
    struct Recording
    {
        QProcess process;
        void start()
        {
            process.start(QStringLiteral("parec"),
                          {QStringLiteral("--device=kuvo_null.monitor"), QStringLiteral("--format=float32le"),
                           QStringLiteral("--rate=44100"), QStringLiteral("--channels=1"),
                           QStringLiteral("--raw"), QStringLiteral("--latency-msec=50")});
        }
        QVector<float> stop()
        {
            process.terminate();
            process.waitForFinished(5000);
            const QByteArray raw = process.readAllStandardOutput();
            QVector<float> samples(raw.size() / int(sizeof(float)));
            memcpy(samples.data(), raw.constData(), size_t(samples.size()) * sizeof(float));
            return samples;
        }
    };

    // The synthesizer on the null sink's device.
    static bool openNullOutput(SorvanelSampler &sampler)
    {
        const int device = sampler.outputDeviceNames.indexOf(QStringLiteral("Null Output"));
        if (device < 0)
            return false;
        sampler.openAudio(device, 1);
        return sampler.isStreamRunning();
    }

private slots:
    void initTestCase()
    {
        QProcess info;
        info.start(QStringLiteral("pactl"),
                   {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sinks")});
        const bool reached = info.waitForFinished(5000) && info.exitCode() == 0 &&
                             info.readAllStandardOutput().contains("kuvo_null");
        KUVO_REQUIRE_SETUP(reached, "no PulseAudio server with the null sink kuvo_null (test.sh starts one)");
    }

    void liveNoteSoundsAt440HzInTheSink()
    {
        SorvanelSampler sampler(false);
        QVERIFY(sampler.hasAudio());
        QVERIFY2(openNullOutput(sampler), qPrintable(sampler.outputDeviceNames.join(QStringLiteral(", "))));
        QCOMPARE(sampler.framesPerMs(), 44.1f);
        sampler.reverbEnabled = false;

        Recording recording;
        recording.start();
        QVERIFY(recording.process.waitForStarted(5000));
        QTest::qWait(300);
        auto *note = new NSNote;
        note->end = 2500;
        note->frequency = 440.0f;
        sampler.playLiveNote(NSampler::SineWave, note);
        QTest::qWait(2500);
        const QVector<float> samples = recording.stop();
        // The loud part: from the first sound on, after the attack.
        int first = 0;
        while (first < samples.size() && std::fabs(samples.at(first)) < 0.05f)
            ++first;
        QVERIFY2(
            samples.size() - first > 44100,
            qPrintable(QStringLiteral("%1 frames recorded, sound from %2").arg(samples.size()).arg(first)));
        const QVector<float> steady = samples.mid(first + 4410, 44100);
        const double measured = PitchMeter::frequency(steady, 44100.0);
        QVERIFY2(std::fabs(PitchMeter::cents(measured, 440.0)) < 5.0, qPrintable(QString::number(measured)));
    }

    // A track of overlapping notes played through the stream, with the
    // reverb: what the sink hears has no single-sample spike, where a voice
    // that ends used to silence the voices above it for a frame.
    void playedTrackHasNoSpikes()
    {
        SorvanelSampler sampler(false);
        QVERIFY2(openNullOutput(sampler), qPrintable(sampler.outputDeviceNames.join(QStringLiteral(", "))));
        sampler.setVolume(0.3f);
        QVector<NSNote> events;
        const double eighth = 30000.0 / 66.0;
        for (int i = 0; i < 8; ++i) {
            for (int voice = 0; voice < 3; ++voice) {
                NSNote note;
                note.start = quint32(std::lround(i * eighth));
                note.end = quint32(std::lround((i + 0.5 + voice * 0.4) * eighth));
                note.frequency = 220.0f * std::pow(2.0f, float((i * 5 + voice * 17) % 53) / 53.0f);
                note.loudness = 0.65f;
                events.append(note);
            }
        }
        sampler.clearTracks();
        sampler.addTrack(NSampler::SineWave, events);
        sampler.setPosition(0);

        Recording recording;
        recording.start();
        QVERIFY(recording.process.waitForStarted(5000));
        QTest::qWait(300);
        sampler.play();
        QTRY_VERIFY_WITH_TIMEOUT(!sampler.isPlaying(), 15000);
        QTest::qWait(500);
        const QVector<float> samples = recording.stop();
        float peak = 0.0f;
        for (float value : samples)
            peak = std::max(peak, std::fabs(value));
        QVERIFY2(peak > 0.1f,
                 qPrintable(QStringLiteral("%1 frames recorded, peak %2").arg(samples.size()).arg(peak)));
        const QVector<SpikeDetector::Spike> spikes = SpikeDetector::find(samples);
        QVERIFY2(spikes.isEmpty(), qPrintable(QStringLiteral("%1 spikes, the first at frame %2: %3 %4 %5")
                                                  .arg(spikes.size())
                                                  .arg(spikes.value(0).frame)
                                                  .arg(spikes.value(0).before)
                                                  .arg(spikes.value(0).value)
                                                  .arg(spikes.value(0).after)));
    }
};

KUVO_TEST_MAIN(TestAudioStream)
#include "tst_audiostream.moc"
