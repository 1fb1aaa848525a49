/*
 * Pins the values a default-made sampler event and a default-made track start with, and the rule
 * that an event's copy keeps its id while its position moves on independently. Each slot builds
 * its own objects, so the slots need no order among themselves.
 */
#include "common/testmain.h"

#include "playback/samplertrack.h"
#include "score/samplertypes.h"

using NSampler::NSNote;

class TestNSNote : public QObject
{
    Q_OBJECT
private slots:
    void newEventHasItsDefaults()
    {
        const NSNote note;
        QCOMPARE(note.start, 0u);
        QCOMPARE(note.end, 0u);
        QCOMPARE(note.track, -1);
        QCOMPARE(note.releaseFrames, -1);
        QCOMPARE(note.frequency, 100.0f);
        QCOMPARE(note.loudness, 1.0f);
        QCOMPARE(note.pitchRatio, 1.0f);
        QCOMPARE(note.reserved, 1);
        QCOMPARE(note.band, -1);
        QCOMPARE(note.voiceState, 0);
        QVERIFY(!note.sample);
        QVERIFY(!note.percussion && !note.live && !note.monitor);
        QVERIFY(!note.id.isNull());
    }

    // A voice is a copy of its event: it shares the id that releaseNote seeks.
    void eventsGetFreshIdsAndCopiesKeepThem()
    {
        const NSNote a;
        const NSNote b;
        QVERIFY(a.id != b.id);
        NSNote voice = a;
        voice.position = 10.5f;
        QCOMPARE(voice.id, a.id);
        QCOMPARE(a.position, 0.0f);
    }

    void newTrackHasItsDefaults()
    {
        const SamplerTrack track;
        QCOMPARE(track.nextEvent, 0);
        QVERIFY(!track.finished);
        QCOMPARE(track.volume, 1.0f);
        QCOMPARE(track.pan, 0.5f);
        QVERIFY(track.events.isEmpty());
    }

    // The round trip through QVariant needs the enum to be known to Qt's meta-type system, and
    // must give the same state back. Playing and Stopped are pinned to 0 and 1 as well, so
    // reordering the enum fails here.
    void stateIsKnownToMetaTypes()
    {
        const QVariant v = QVariant::fromValue(NSampler::Finished);
        QCOMPARE(v.value<NSampler::SamplerState>(), NSampler::Finished);
        QCOMPARE(int(NSampler::Playing), 0);
        QCOMPARE(int(NSampler::Stopped), 1);
    }
};

KUVO_TEST_MAIN(TestNSNote)
#include "tst_nsnote.moc"
