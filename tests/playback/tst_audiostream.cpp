#include "common/setuprequired.h"
#include "common/testmain.h"

#include <QProcess>
#include <QStandardPaths>

#include "playback/pitchmeter.h"
#include "playback/sorvanelsampler.h"

using NSampler::NSNote;
using NSampler::SorvanelSampler;

// The synthesizer through a real stream: RtAudio's PulseAudio back end
// playing into the null sink that test.sh starts ("kuvo_null", reached
// through PULSE_SERVER), recorded from the sink's monitor with parec.
// Without that server the test is skipped, except under CI, where it fails.
class TestAudioStream : public QObject
{
    Q_OBJECT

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
        const int device = sampler.outputDeviceNames.indexOf(QStringLiteral("Null Output"));
        QVERIFY2(device >= 0, qPrintable(sampler.outputDeviceNames.join(QStringLiteral(", "))));
        sampler.openAudio(device, 1);
        QVERIFY(sampler.isStreamRunning());
        QCOMPARE(sampler.framesPerMs(), 44.1f);
        sampler.reverbEnabled = false;

        QProcess recorder;
        recorder.start(QStringLiteral("parec"),
                       {QStringLiteral("--device=kuvo_null.monitor"), QStringLiteral("--format=float32le"),
                        QStringLiteral("--rate=44100"), QStringLiteral("--channels=1"),
                        QStringLiteral("--raw"), QStringLiteral("--latency-msec=50")});
        QVERIFY(recorder.waitForStarted(5000));
        QTest::qWait(300);
        auto *note = new NSNote;
        note->end = 2500;
        note->frequency = 440.0f;
        sampler.playLiveNote(NSampler::SineWave, note);
        QTest::qWait(2500);
        recorder.terminate();
        QVERIFY(recorder.waitForFinished(5000));
        const QByteArray raw = recorder.readAllStandardOutput();
        QVector<float> samples(raw.size() / int(sizeof(float)));
        memcpy(samples.data(), raw.constData(), size_t(samples.size()) * sizeof(float));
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
};

KUVO_TEST_MAIN(TestAudioStream)
#include "tst_audiostream.moc"
