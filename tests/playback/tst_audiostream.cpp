#include "common/setuprequired.h"
#include "common/testmain.h"

#include <QProcess>
#include <QStandardPaths>
#include <cmath>

#include "common/sinkrecording.h"
#include "playback/instrumentpassage.h"
#include "playback/pitchmeter.h"
#include "playback/sampletable.h"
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

        SinkRecording recording;
        QVERIFY(recording.begin());
        auto *note = new NSNote;
        note->end = 2500;
        note->frequency = 440.0f;
        const int played = recording.frames();
        sampler.playLiveNote(NSampler::SineWave, note);
        // The loud part: a second of the 2.5, from the first sound on, after
        // the attack, as the sink heard it.
        const int first = recording.waitForSound(0.05f, played);
        QVERIFY2(first >= 0,
                 qPrintable(QStringLiteral("%1 frames recorded, none loud").arg(recording.frames())));
        QVERIFY(recording.waitForFrames(first + 4410 + 44100));
        const QVector<float> samples = recording.stop();
        const QVector<float> steady = samples.mid(first + 4410, 44100);
        const double measured = PitchMeter::frequency(steady, 44100.0);
        QVERIFY2(std::fabs(PitchMeter::cents(measured, 440.0)) < 5.0, qPrintable(QString::number(measured)));
    }

    // Every instrument's passage on its own recordings, with the reverb,
    // played through the stream: what the sink hears has no more
    // single-sample spikes than its voices have apart (a pluck, a drum's
    // rattle), where a voice that ended used to silence the voices above it
    // for a frame.
    void playedPassageHasNoSpikes_data()
    {
        QTest::addColumn<int>("instrument");
        for (int instrument = 0; instrument < NSampler::InstrumentCount; ++instrument)
            QTest::newRow(qPrintable(SampleTable::folderName(instrument) + QString::number(instrument)))
                << instrument;
    }
    void playedPassageHasNoSpikes()
    {
        QFETCH(int, instrument);
        const float volume = 0.3f;
        const QVector<NSNote> events = InstrumentPassage::passage(instrument);

        // What the voices sound without ever meeting in the synthesizer:
        // every other note rendered offline apart from the rest, the two
        // added and mixed to mono as the monitor records it, to the end and
        // a second of the reverb's tail.
        quint32 end = 0;
        for (const NSNote &event : events)
            end = std::max(end, event.end);
        const int frames = int(end) * 441 / 10 + 44100;
        QVector<float> apart(frames, 0.0f);
        for (int half = 0; half < 2; ++half) {
            QVector<NSNote> notes;
            for (int i = half; i < events.size(); i += 2)
                notes.append(events.at(i));
            SorvanelSampler offline(true);
            offline.setSampleLoader([](int which) { return InstrumentPassage::recordings(which); });
            offline.setVolume(volume);
            offline.addTrack(instrument, notes);
            offline.setPosition(0);
            offline.play();
            QVector<float> stereo(2 * frames);
            offline.render(stereo.data(), unsigned(frames));
            for (int i = 0; i < frames; ++i)
                apart[i] += 0.5f * (stereo.at(2 * i) + stereo.at(2 * i + 1));
        }
        const int own = SpikeDetector::find(apart).size();

        SorvanelSampler sampler(false);
        QVERIFY2(openNullOutput(sampler), qPrintable(sampler.outputDeviceNames.join(QStringLiteral(", "))));
        sampler.setSampleLoader([](int which) { return InstrumentPassage::recordings(which); });
        sampler.setVolume(volume);
        sampler.clearTracks();
        sampler.addTrack(instrument, events);
        sampler.setPosition(0);

        SinkRecording recording;
        QVERIFY(recording.begin());
        sampler.play();
        QTRY_VERIFY_WITH_TIMEOUT(!sampler.isPlaying(), 30000);
        // A second of the reverb's tail as the sink heard it.
        QVERIFY(recording.waitForFrames(recording.frames() + 44100));
        const QVector<float> samples = recording.stop();
        const float peak = SinkRecording::peak(samples);
        QVERIFY2(peak > 0.05f,
                 qPrintable(QStringLiteral("%1 frames recorded, peak %2").arg(samples.size()).arg(peak)));
        const QVector<SpikeDetector::Spike> spikes = SpikeDetector::find(samples);
        QVERIFY2(
            spikes.size() <= own,
            qPrintable(QStringLiteral("%1 spikes, %2 of the voices apart; the first at frame %3: %4 %5 %6")
                           .arg(spikes.size())
                           .arg(own)
                           .arg(spikes.value(0).frame)
                           .arg(spikes.value(0).before)
                           .arg(spikes.value(0).value)
                           .arg(spikes.value(0).after)));
    }
};

KUVO_TEST_MAIN(TestAudioStream)
#include "tst_audiostream.moc"
