/*
 * Control calls are made on a sampler one at a time, and its state, signals and voice count are
 * read back after them. Samplers built with true have no audio, while most others own a
 * FakeAudioBackend that has to be set up before it is moved in and is then reached through a raw
 * pointer. No time passes by itself: frames go by only when a test renders or pulls them. A signal
 * spy sees setPosition report at once, but reports posted during playback need the event loop to
 * run before a window can have them.
 */
#include "common/recordingreporter.h"
#include "common/testmain.h"
#include "common/turkishinterface.h"

#include "playback/rtaudiobackend.h"
#include "playback/samplerfixture.h"

using NSampler::NSNote;
using NSampler::SorvanelSampler;
using namespace SamplerFixture;

// A follower as the score window is one: known and followed by its slots.
class FollowingWindow : public QObject
{
    Q_OBJECT
public:
    // Keeps order and repeats, so a comparison with a whole list also shows that no further report
    // came.
    QList<int> positions;
public slots:
    void alignPlayCursor(int ms) { positions.append(ms); }
    void receiveSamplerStatus(NSampler::SamplerState) {}
};

// The synthesizer's control operations, its owner, its live notes and its
// audio stream, on a fake output.
class TestSamplerControl : public QObject
{
    Q_OBJECT

private slots:
    void tracksSortTheirEventsAndCountFromZero()
    {
        SorvanelSampler sampler(true);
        NSNote first = note(0, 10);
        NSNote later = note(500, 510);
        NSNote second = note(0, 20);
        // The returned number is the track's index, the one addEvent takes, and a track without
        // events gets one too.
        QCOMPARE(sampler.addTrack(NSampler::SineWave, {first, later, second}), 0);
        QCOMPARE(sampler.addTrack(NSampler::Bendir, {}), 1);
        const QVector<NSNote> &events = sampler.tracks().at(0).events;
        QCOMPARE(events.size(), 3);
        // Equal starts come out in the reverse of their given order.
        QCOMPARE(events.at(0).id, second.id);
        QCOMPARE(events.at(1).id, first.id);
        QCOMPARE(events.at(2).id, later.id);
        for (const NSNote &event : events) {
            QCOMPARE(event.track, 0);
            QCOMPARE(event.instrument, int(NSampler::SineWave));
            QVERIFY(event.sample);
        }
        // 440 turns a second over 44,100 frames a second: about 0.00998 of a turn for each frame.
        QCOMPARE(sampler.tracks().at(0).events.at(0).phaseStep, 440.0f * (1.0f / 44100.0f));
        // Indexes 0 and 1 exist, so 2 is the first past the end. The event is dropped and no track
        // is made for it.
        sampler.addEvent(2, note(0, 1)); // no such track
        sampler.addEvent(1, note(7, 8));
        QCOMPARE(sampler.tracks().at(1).events.size(), 1);
        QCOMPARE(sampler.tracks().at(1).events.at(0).track, 1);
    }

    // At 5000 both notes are over (the last ends at 4100), so the track is finished and no signal
    // goes out. Moving back to 150 brings the track to life again.
    void setPositionReportsOnlyWhenATrackHasEventsLeft()
    {
        SorvanelSampler sampler(true);
        sampler.addTrack(NSampler::SineWave, {note(100, 200), note(4000, 4100)});
        QSignalSpy moved(&sampler, &SorvanelSampler::positionChanged);
        sampler.setPosition(5000);
        QVERIFY(moved.isEmpty());
        QVERIFY(sampler.tracks().at(0).finished);
        sampler.setPosition(150);
        QCOMPARE(moved.count(), 1);
        QCOMPARE(moved.at(0).at(0).toInt(), 150);
        // The first note lasts until 200, yet the next event is already the second: events are
        // passed by their start, and 100 lies before 150.
        QCOMPARE(sampler.tracks().at(0).nextEvent, 1);
        QCOMPARE(sampler.position(), 150u);
    }

    // Callers may count on a status signal for each call, even one that changes nothing: stopping
    // a stopped sampler and playing a playing one both report, which makes three.
    void playAndStopAlwaysReport()
    {
        SorvanelSampler sampler(true);
        QSignalSpy status(&sampler, &SorvanelSampler::statusChanged);
        sampler.stop(false);
        sampler.play();
        sampler.play();
        QCOMPARE(status.count(), 3);
        QCOMPARE(status.at(0).at(0).value<NSampler::SamplerState>(), NSampler::Stopped);
        QCOMPARE(status.at(2).at(0).value<NSampler::SamplerState>(), NSampler::Playing);
        sampler.reverbEnabled = false;
        // The recording of 100,000 samples and the note of 1000 ms both far outlast the 100 frames
        // rendered, so only stop can be what ends the voice below.
        useRecord(sampler, record(constant(0.5f, 100000)));
        sampler.addTrack(NSampler::Ney, {note(0, 1000)});
        sampler.setPosition(0);
        render(sampler, 100);
        QCOMPARE(sampler.activeVoiceCount(), 1);
        sampler.stop(false);
        QCOMPARE(sampler.activeVoiceCount(), 0);
        QCOMPARE(sampler.position(), 0u);
    }

    // A change of owner stops the playback, but setting the same owner again neither signals nor
    // interrupts it.
    void ownerChangesOncePerNewOwner()
    {
        SorvanelSampler sampler(true);
        QSignalSpy owners(&sampler, &SorvanelSampler::ownerChanged);
        auto *window = new FollowingWindow;
        sampler.setOwner(window);
        sampler.play();
        sampler.setOwner(window);
        QCOMPARE(owners.count(), 1);
        QVERIFY(sampler.isPlaying());
        QObject other;
        sampler.setOwner(&other);
        QCOMPARE(owners.count(), 2);
        QVERIFY(!sampler.isPlaying());
        // A window freed while it owned the synthesizer: a new window, even
        // at the same address, still becomes the owner and follows.
        sampler.setOwner(window);
        QCOMPARE(owners.count(), 3);
        // The owner goes without a word to the sampler, which must then answer null instead of a
        // dangling pointer. No signal comes from this: the count goes from 3 to 4 only with the
        // next setOwner.
        delete window;
        QCOMPARE(sampler.currentOwner(), nullptr);
        auto *next = new FollowingWindow;
        sampler.setOwner(next);
        QCOMPARE(owners.count(), 4);
        QCOMPARE(sampler.currentOwner(), next);
        // Without an event still ahead setPosition would report nothing. The note starts at 10,
        // after both positions used here, 5 and 6.
        sampler.addTrack(NSampler::SineWave, {note(10, 20)});
        sampler.setPosition(5);
        QTRY_COMPARE(next->positions, QList<int>{5});
        // The former owner must be disconnected, or it would receive the 6 as well.
        sampler.setOwner(&other);
        sampler.setPosition(6);
        // Gives a report still in the queue the chance to arrive; without this the check below
        // would pass even if the old window were still connected.
        QCoreApplication::processEvents();
        QCOMPARE(next->positions, QList<int>{5});
        delete next;
    }

    // playLiveNote takes over the note it is given even when it can't sound it, so a caller must
    // not delete it. The first sampler has no output at all, the second has one whose stream was
    // never opened.
    void liveNoteWithoutAStreamIsDropped()
    {
        SorvanelSampler offline(true);
        offline.playLiveNote(NSampler::SineWave, new NSNote);
        auto backend = std::make_unique<FakeAudioBackend>();
        SorvanelSampler closed(std::move(backend));
        closed.playLiveNote(NSampler::SineWave, new NSNote);
        QCOMPARE(closed.activeVoiceCount(), 0);
        // The leak sanitizer checks that both notes were freed.
    }

    void liveNoteSoundsForItsLengthAndReleases()
    {
        Live output = live(48000);
        SorvanelSampler &sampler = *output.sampler;
        sampler.reverbEnabled = false;
        auto *first = new NSNote;
        first->end = 1000;
        first->frequency = 440.0f;
        // The id is copied before the note is handed over, since the note belongs to the sampler
        // from then on and may be gone when the id is used.
        const QUuid id = first->id;
        sampler.playLiveNote(NSampler::SineWave, first);
        QCOMPARE(sampler.activeVoiceCount(), 1);
        auto *monitor = new NSNote;
        // A monitor note has no end of its own: it outlasts the timed note below and goes only
        // after releaseAll.
        monitor->monitor = true;
        sampler.playLiveNote(NSampler::Sawtooth, monitor);
        QCOMPARE(sampler.activeVoiceCount(), 2);
        // One second at 48,000, then a release of 5000 frames at 44,100,
        // which lasts 5442 frames at 48,000.
        output.output->pull(48000 + 5400);
        // The pull of 53,400 frames stops 42 short of the note's last, 48,000 + 5442 = 53,442. The
        // 100 that follow take it past the end.
        QCOMPARE(sampler.activeVoiceCount(), 2);
        output.output->pull(100);
        QCOMPARE(sampler.activeVoiceCount(), 1);
        sampler.releaseNote(id); // gone already: nothing happens
        sampler.releaseAll();
        // 6000 frames are more than the 5442 a release lasts at this rate.
        output.output->pull(6000);
        QCOMPARE(sampler.activeVoiceCount(), 0);
    }

    void releaseNoteReachesTheLowerOfTwoVoices()
    {
        Live output = live();
        SorvanelSampler &sampler = *output.sampler;
        auto *note = new NSNote;
        note->monitor = true;
        // The copy has the same id, so releaseNote finds two voices that match and must release
        // just one of them.
        auto *again = new NSNote(*note);
        const QUuid id = note->id;
        sampler.playLiveNote(NSampler::SineWave, note);
        sampler.playLiveNote(NSampler::SineWave, again);
        sampler.releaseNote(id);
        // Longer than the release of 5000 frames, so the released voice is gone and the other one
        // still sounds.
        output.output->pull(5200);
        QCOMPARE(sampler.activeVoiceCount(), 1);
    }

    void openAudioMapsDevicesAndTakesTheRate()
    {
        auto backend = std::make_unique<FakeAudioBackend>();
        backend->deviceList = {
            {0, QStringLiteral("A"), 2}, {1, QStringLiteral("B"), 1}, {2, QStringLiteral("C"), 2}};
        backend->rate = 48000;
        FakeAudioBackend *output = backend.get();
        SorvanelSampler sampler(std::move(backend));
        // B has a single channel and is left out, so a place in this list is not a device's id:
        // choice 1 is C, whose id is 2.
        QCOMPARE(sampler.outputDeviceNames, (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
        sampler.openAudio(1, 3);
        QCOMPARE(output->openedDevice, 2u);
        QCOMPARE(output->openedFrames, 1024u);
        QCOMPARE(sampler.framesPerMs(), 48.0f);
        // 44,100 / 48,000, the recordings' rate over the device's.
        QCOMPARE(sampler.deviceRateRatio(), 0.91875f);
        // A choice past the end of the list falls back to the first device, whereas -1 below
        // leaves no stream running, not even the one opened here.
        sampler.openAudio(5, 0);
        QCOMPARE(output->openedDevice, 0u);
        QCOMPARE(output->openedFrames, 128u);
        sampler.openAudio(-1, 1);
        QVERIFY(!sampler.isStreamRunning());
        SorvanelSampler offline(true);
        offline.openAudio(0, 1);
        QVERIFY(!offline.hasAudio());
    }

    // RtAudio throws for the stream's rate and latency while no stream is
    // open; the real output answers 0 instead, whatever the machine has.
    void realOutputWithoutAStreamThrowsNothing()
    {
        QString error;
        const std::unique_ptr<RtAudioBackend> output = RtAudioBackend::create(&error);
        QVERIFY2(output, qPrintable(error));
        QVERIFY(!output->isStreamRunning());
        QCOMPARE(output->streamSampleRate(), 0u);
        QCOMPARE(output->streamLatency(), 0L);
        output->closeStream();
        auto *note = new NSNote;
        SorvanelSampler sampler(false);
        sampler.playLiveNote(NSampler::SineWave, note);
        sampler.play();
        // Handling this event makes the sampler emit positionChanged, and a reported position has
        // the stream's latency taken off, here with no stream open. The spy is made after play, so
        // it counts this report alone.
        QCoreApplication::postEvent(&sampler, new QEvent(QEvent::Type(1012)));
        QSignalSpy position(&sampler, &SorvanelSampler::positionChanged);
        QCoreApplication::processEvents();
        QCOMPARE(position.count(), 1);
    }

    void latencies_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<unsigned>("frames");
        QTest::addColumn<int>("ms");
        // The frames are 128 doubled once for each index, and the milliseconds are those frames at
        // 44,100, rounded: 128 / 44.1 = 2.9 gives 3, and 1024 / 44.1 = 23.2 gives 23.
        QTest::newRow("0") << 0 << 128u << 3;
        QTest::newRow("1") << 1 << 256u << 6;
        QTest::newRow("3") << 3 << 1024u << 23;
    }

    void latencies()
    {
        QFETCH(int, index);
        QFETCH(unsigned, frames);
        QFETCH(int, ms);
        QCOMPARE(SorvanelSampler::bufferFramesForLatency(index), frames);
        QCOMPARE(SorvanelSampler::latencyMs(index), ms);
    }

    void failedOpenWarnsOnceAndStaysSilent()
    {
        RecordingReporter &reporter = *RecordingReporter::instance();
        // The reporter is shared between tests, so messages left by an earlier one would spoil the
        // count.
        reporter.clear();
        auto backend = std::make_unique<FakeAudioBackend>();
        backend->failOpen = true;
        backend->rate = 48000;
        SorvanelSampler sampler(std::move(backend));
        sampler.openAudio(0, 1);
        QCOMPARE(reporter.messages.size(), 1);
        QCOMPARE(reporter.messages.at(0).icon, QMessageBox::Warning);
        QCOMPARE(reporter.messages.at(0).detailedText, QStringLiteral("fake device refused"));
        QCOMPARE(reporter.messages.at(0).buttonTexts.value(QMessageBox::Ok), QStringLiteral("Continue"));
        // The device's 48,000 is taken over only once the stream has opened; after a failure the
        // sampler keeps counting at 44,100.
        QCOMPARE(sampler.framesPerMs(), 44.1f);
        auto *note = new NSNote;
        sampler.playLiveNote(NSampler::SineWave, note);
        QCOMPARE(sampler.activeVoiceCount(), 0);
    }

    void audioWarningSpeaksTurkish()
    {
        TurkishInterface turkish;
        // A translation that did not load shows up here and not as a puzzling difference of texts
        // below.
        QVERIFY(turkish.isLoaded());
        RecordingReporter &reporter = *RecordingReporter::instance();
        reporter.clear();
        SorvanelSampler::showAudioError(QStringLiteral("details"));
        QCOMPARE(reporter.messages.size(), 1);
        QCOMPARE(reporter.messages.at(0).text,
                 QStringLiteral("Ses sistemi başlatılamadı. Kuvo müzik çalamayacak."));
        QCOMPARE(reporter.messages.at(0).buttonTexts.value(QMessageBox::Ok), QStringLiteral("Devam"));
    }

    void positionSubtractsTheStreamLatency()
    {
        auto backend = std::make_unique<FakeAudioBackend>();
        backend->latency = 1024;
        FakeAudioBackend *output = backend.get();
        SorvanelSampler sampler(std::move(backend));
        sampler.openAudio(0, 1);
        auto *window = new FollowingWindow;
        sampler.setOwner(window);
        // A note far ahead keeps the track unfinished, so that playback and its reports go on
        // while the frames are pulled.
        sampler.addTrack(NSampler::SineWave, {note(5000, 5001)});
        sampler.setPosition(0);
        sampler.play();
        QCoreApplication::processEvents();
        // Drops what setPosition and play reported, leaving only reports made while frames are
        // pulled.
        window->positions.clear();
        // One frame at a time, so the loop stops just as the position reaches 10; a larger buffer
        // could carry it further.
        while (sampler.position() < 10)
            output->pull(1);
        output->pull(1); // posts a report
        QTRY_VERIFY(!window->positions.isEmpty());
        // 10 ms less 1024 frames at 44,100 (23.2 ms), truncated.
        QCOMPARE(window->positions.last(), -13);
        delete window;
    }

    // Nearness is measured in hertz, not in intervals: 150 lies 50 from both 100 and 200, though
    // as a ratio it is closer to 200. The same seed must give the same 20 choices, and both
    // pitches must turn up among them.
    void equallyNearSamplesAreChosenBySeed()
    {
        SorvanelSampler sampler(true);
        SampleRecord low = record(constant(0.0f, 10), 100.0f);
        SampleRecord high = record(constant(0.0f, 10), 200.0f);
        sampler.setSampleLoader([=](int) { return QVector<SampleRecord>{low, high, high}; });
        sampler.loadInstrument(NSampler::Ney);
        auto choices = [&sampler](quint32 seed) {
            sampler.setRandomSeed(seed);
            QVector<float> chosen;
            for (int i = 0; i < 20; ++i)
                chosen.append(sampler.findSample(NSampler::Ney, 150.0f)->frequency);
            return chosen;
        };
        const QVector<float> first = choices(7);
        QCOMPARE(choices(7), first);
        QVERIFY(first.contains(100.0f) && first.contains(200.0f));
        QCOMPARE(sampler.findSample(NSampler::Ney, 2000.0f)->frequency, 200.0f);
        // Callers have to expect null when an instrument has no sample to offer.
        QCOMPARE(sampler.findSample(14, 100.0f), nullptr);
        NSNote event = note(0, 1, 300.0f);
        sampler.prepareVoice(&event, NSampler::Ney);
        // The nearest recording is at 200, and 300 / 200 = 1.5 is how much faster it has to run.
        QCOMPARE(event.pitchRatio, 1.5f);
    }

    // Strokes beyond the ends take the end level: 5 is nearest to 2, and -3 to 0.
    void strokesChooseTheNearestLevel_data()
    {
        QTest::addColumn<int>("stroke");
        QTest::addColumn<int>("level");
        QTest::newRow("dum") << 2 << 2;
        QTest::newRow("above dum") << 5 << 2;
        QTest::newRow("tek") << 0 << 0;
        QTest::newRow("below tek") << -3 << 0;
    }

    void strokesChooseTheNearestLevel()
    {
        QFETCH(int, stroke);
        QFETCH(int, level);
        SorvanelSampler sampler(true);
        sampler.loadInstrument(NSampler::Darbuka);
        NSNote event;
        event.percussion = true;
        event.stroke = stroke;
        sampler.prepareVoice(&event, NSampler::Darbuka);
        QVERIFY(event.sample);
        QCOMPARE(event.sample->level, level);
        // A drum's recording is chosen by level and played at its own pitch.
        QCOMPARE(event.pitchRatio, 1.0f);
    }
};

KUVO_TEST_MAIN(TestSamplerControl)
#include "tst_samplercontrol.moc"
