#include "common/testmain.h"

#include <QLabel>
#include <QPushButton>

#include "common/scoregenerator.h"
#include "common/windowservices.h"
#include "mainwindow/sorvanelmain.h"
#include "mainwindow/sorvanelmainform.h"
#include "playback/samplerfixture.h"
#include "score/commands/ncmdaddbarslot.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/npaper.h"

using namespace NObjects;

namespace {

// A new score whose first bar holds four quarters (0, 1000, 2000 and
// 3000 ms at the default 60 a minute) on a sine staff.
struct PlayingWindow
{
    SorvanelMain *window;
    explicit PlayingWindow() : window(new SorvanelMain(nullptr, QString(), QString(), QString(), QString()))
    {
        NPaper *paper = window->document;
        paper->staffGroups[0].staves[0].timbre = NSampler::SineWave;
        for (int i = 0; i < 4; ++i)
            ScoreGenerator::addChord(firstBar(), 0, 4, {4 + i});
        QCoreApplication::processEvents();
    }
    ~PlayingWindow() { delete window; }
    NBar *firstBar() const { return window->document->lines.first()->lineSlots.first()->bars.first(); }
    NBarSlot *chord(int i) const { return firstBar()->voices.at(0).at(i); }
    bool playChecked() const { return window->form->btnPlay->isChecked(); }
    QString label() const { return window->form->labelTime->text(); }
};

} // namespace

// The transport of the score window on a fake audio output: Play, Pause,
// Stop and seeking, the position label, the metronome, and the hand-over of
// the one synthesizer between windows.
class TestSorvanelMainTransport : public QObject
{
    Q_OBJECT

    WindowServices *services = nullptr;
    SamplerFixture::Live output;

    // Renders ms of sound, as the stream's thread would, and delivers the
    // reports it posted.
    void advance(int ms)
    {
        for (int pulled = 0; pulled < ms; pulled += 10)
            output.output->pull(441);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    NSampler::SorvanelSampler *synth() { return output.sampler.get(); }

private slots:
    void init()
    {
        services = new WindowServices;
        // Each test's windows stay open side by side.
        services->keeper.firstWindowPending = false;
        output = SamplerFixture::live();
        output.sampler->reverbEnabled = false;
        GlobalServices::sharedSampler = output.sampler.get();
    }
    void cleanup()
    {
        deleteScheduledWindows();
        GlobalServices::sharedSampler = nullptr;
        output.sampler.reset();
        delete services;
    }

    void positionLabel_data()
    {
        QTest::addColumn<int>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("just under a minute") << 59999 << "[00:59]   Bar: 3  Beat: 2";
        QTest::newRow("a minute") << 60000 << "[01:00]   Bar: 3  Beat: 2";
        QTest::newRow("ten minutes") << 600000 << "[10:00]   Bar: 3  Beat: 2";
        QTest::newRow("under ten seconds") << 9999 << "[00:09]   Bar: 3  Beat: 2";
        QTest::newRow("half a second") << 500 << "[00:00]   Bar: 3  Beat: 2";
        QTest::newRow("before the start") << -500 << "[00:00]   Bar: 3  Beat: 2";
    }
    // Reports that arrive while paused change only the time.
    void positionLabel()
    {
        QFETCH(int, ms);
        QFETCH(QString, text);
        PlayingWindow w;
        w.window->ownsSampler = true;
        w.window->currentBar = 3;
        w.window->currentBeat = 2;
        w.window->alignPlayCursor(ms);
        QCOMPARE(w.label(), text);
    }

    void playPauseStop()
    {
        PlayingWindow w;
        QCOMPARE(w.label(), QStringLiteral("[00:00]   Bar: 0  Beat: 0"));
        w.window->form->actionPlay->trigger();
        QVERIFY(w.window->ownsSampler);
        QCOMPARE(synth()->currentOwner(), w.window);
        QVERIFY(synth()->isPlaying());
        advance(1500);
        QVERIFY(w.playChecked());
        QVERIFY(std::abs(int(synth()->position()) - 1500) <= 20);
        QCOMPARE(w.label(), QStringLiteral("[00:01]   Bar: 1  Beat: 2"));
        // The follow line stands at the second chord, over the staff.
        QVERIFY(w.window->document->followLine.isVisible());
        QCOMPARE(w.window->document->followLine.line(), w.window->document->followLineFor(w.chord(1), true));

        // Pause keeps the place, and Play resumes there.
        w.window->form->actionPlay->trigger();
        QVERIFY(!synth()->isPlaying());
        advance(200);
        QVERIFY(!w.playChecked());
        const quint32 paused = synth()->position();
        QVERIFY(paused >= 1400);
        w.window->form->actionPlay->trigger();
        QVERIFY(synth()->isPlaying());
        QCOMPARE(synth()->position(), paused);
        advance(600);
        QCOMPARE(w.label(), QStringLiteral("[00:02]   Bar: 1  Beat: 3"));

        // Stop rewinds and resets; Play then starts at the cue.
        w.window->form->actionStop->trigger();
        QVERIFY(!synth()->isPlaying());
        QCOMPARE(synth()->position(), 0u);
        QCOMPARE(w.label(), QStringLiteral("[00:00]   Bar: 0  Beat: 0"));
        QVERIFY(!w.window->document->followLine.isVisible());
        w.window->document->setCue(w.chord(2));
        w.window->form->actionPlay->trigger();
        QCOMPARE(synth()->position(), 2000u);
    }

    // An edit while paused makes the next Play rebuild and start at the cue
    // (at 0 without one); an edit while playing stops playback.
    void editsStopAndRebuild()
    {
        PlayingWindow w;
        w.window->form->actionPlay->trigger();
        advance(1200);
        w.window->form->actionPlay->trigger(); // pause
        NBar *bar = w.window->document->lines.first()->lineSlots.at(1)->bars.first();
        w.window->document->undoStack.push(
            new NCmdAddBarSlot(bar, w.window->document, false, 4, 4, 0, QUuid(), -1, 0, true));
        QVERIFY(w.window->performanceStale);
        w.window->form->actionPlay->trigger();
        QCOMPARE(synth()->position(), 0u);
        QVERIFY(synth()->isPlaying());
        advance(500);
        // The event of the added chord is in the rebuilt tracks.
        QCOMPARE(synth()->tracks().first().events.size(), 5);

        w.window->document->undoStack.undo();
        QVERIFY(!synth()->isPlaying());
        QVERIFY(w.window->performanceStale);
        QCOMPARE(synth()->position(), 0u);
        advance(200);
        QVERIFY(!w.playChecked());
        // The follow map let go of what it held; reports find nothing.
        QVERIFY(w.window->document->followMap.isEmpty());
        w.window->form->actionPlay->trigger();
        advance(300);
        QVERIFY(w.window->document->followLine.isVisible());
    }

    void seeking_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<int>("to");
        QTest::newRow("back from 6 s") << 6000 << false << 1000;
        QTest::newRow("back from 500 ms stops at the start") << 500 << false << 0;
        QTest::newRow("forward from 500 ms") << 500 << true << 5500;
    }
    void seeking()
    {
        QFETCH(int, from);
        QFETCH(bool, forward);
        QFETCH(int, to);
        PlayingWindow w;
        w.window->form->actionPlay->trigger();
        w.window->form->actionPlay->trigger(); // paused at 0
        synth()->setPosition(quint32(from));
        (forward ? w.window->form->actionFastForward : w.window->form->actionRewind)->trigger();
        QCOMPARE(synth()->position(), quint32(to));
        QVERIFY(!synth()->isPlaying());
        w.window->form->actionPlay->trigger();
        advance(100);
        QVERIFY(synth()->isPlaying());
    }

    // Holding a seek button jumps 250 ms every 75 ms; a window that does
    // not own the synthesizer does not seek.
    void heldSeekButtons()
    {
        PlayingWindow w;
        PlayingWindow other;
        w.window->form->actionPlay->trigger();
        w.window->form->actionPlay->trigger();
        synth()->setPosition(3000);
        QTest::mousePress(w.window->form->btnForward, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(synth()->position() >= 3500, 5000);
        QTest::mouseRelease(w.window->form->btnForward, Qt::LeftButton);
        const quint32 reached = synth()->position();
        QCOMPARE((reached - 3000) % 250, 0u);
        QTest::qWait(200);
        QCOMPARE(synth()->position(), reached);
        other.window->form->actionRewind->trigger();
        other.window->form->actionStop->trigger();
        QCOMPARE(synth()->position(), reached);
    }

    // Play in a second window stops the first, unchecks its Play button,
    // hides its follow line and starts from the second window's cue.
    void takingOverPlayback()
    {
        PlayingWindow first;
        PlayingWindow second;
        first.window->form->actionPlay->trigger();
        advance(1100);
        QVERIFY(first.playChecked());
        QVERIFY(first.window->document->followLine.isVisible());
        second.window->document->setCue(second.chord(3));
        second.window->form->actionPlay->trigger();
        advance(100);
        QVERIFY(!first.window->ownsSampler);
        QVERIFY(!first.playChecked());
        QVERIFY(!first.window->document->followLine.isVisible());
        QVERIFY(first.window->performanceStale);
        QVERIFY(second.window->ownsSampler);
        QVERIFY(second.playChecked());
        QVERIFY(synth()->position() >= 3000);
        // Stop in the window that lost the synthesizer does nothing.
        first.window->form->actionStop->trigger();
        QVERIFY(synth()->isPlaying());
    }

    // A window that closes while it plays stops the synthesizer and lets it
    // go; the next window plays its own score.
    void closingOwnerHandsOver()
    {
        auto *first = new PlayingWindow;
        first->window->form->actionPlay->trigger();
        advance(300);
        first->window->close();
        delete first;
        QVERIFY(!synth()->isPlaying());
        QCOMPARE(synth()->currentOwner(), nullptr);
        QVERIFY(synth()->tracks().isEmpty());
        advance(100);
        PlayingWindow second;
        second.window->form->actionPlay->trigger();
        advance(100);
        QVERIFY(second.playChecked());
    }

    // The metronome track sounds at 0.2 while the button is checked, and the
    // change is heard at once; a staff's track never changes.
    void metronomeVolume()
    {
        PlayingWindow w;
        QVERIFY(!w.window->form->btnMetronome->isChecked());
        w.window->form->actionPlay->trigger();
        const auto volumes = [this] {
            QList<float> list;
            for (const SamplerTrack &track : synth()->tracks())
                list << track.volume;
            return list;
        };
        QCOMPARE(volumes(), (QList<float>{1.0f, 0.0f}));
        w.window->form->btnMetronome->toggle();
        QVERIFY(w.window->form->actionMetronomeMenu->isChecked());
        QCOMPARE(volumes(), (QList<float>{1.0f, 0.2f}));
        w.window->form->actionMetronomeMenu->trigger();
        QVERIFY(!w.window->form->btnMetronome->isChecked());
        QCOMPARE(volumes(), (QList<float>{1.0f, 0.0f}));

        // While the performance is stale nothing changes until the rebuild,
        // which applies the button.
        w.window->performanceStale = true;
        w.window->form->btnMetronome->toggle();
        QCOMPARE(volumes(), (QList<float>{1.0f, 0.0f}));
        w.window->form->actionStop->trigger();
        w.window->form->actionPlay->trigger();
        QCOMPARE(volumes(), (QList<float>{1.0f, 0.2f}));

        // A quiet staff is not added: the metronome is the only track.
        w.window->document->staffGroups[0].staves[0].quiet = true;
        w.window->performanceStale = true;
        w.window->form->actionStop->trigger();
        w.window->form->actionPlay->trigger();
        QCOMPARE(volumes(), (QList<float>{0.2f}));
        w.window->form->btnMetronome->toggle();
        QCOMPARE(volumes(), (QList<float>{0.0f}));
    }

    // The end of playback resets the window; in the Optional Loop category
    // playback starts again at once.
    void endOfPlayback()
    {
        PlayingWindow w;
        // The last 1.5 s of the score.
        w.window->form->actionPlay->trigger();
        const int length = 20 * 4000;
        synth()->setPosition(quint32(length - 1500));
        advance(2500);
        QVERIFY(!synth()->isPlaying());
        QVERIFY(!w.playChecked());
        QVERIFY(w.window->startFromCue);
        QCOMPARE(w.label(), QStringLiteral("[00:00]   Bar: 0  Beat: 0"));
        QVERIFY(!w.window->document->followLine.isVisible());
    }
};

KUVO_TEST_MAIN(TestSorvanelMainTransport)
#include "tst_sorvanelmaintransport.moc"
