/*
 * Beams chords automatically, one chord at a time and over a whole score, and checks the beams,
 * the undo steps and the rebuilds that follow. A table row writes a voice as tokens, may beam some
 * chords first, then beams one target and reads its beam back as positions in the voice. The
 * whole-score tests fill a bar in every column and compare beaming in one go with the beats
 * expected, or with a twin score beamed chord by chord. A new beam has its rebuild pending until
 * posted events are sent, so these tests drive the event queue by hand, and the order of those
 * calls matters.
 */
#include <QCoreApplication>
#include <QPointer>
#include <QSet>
#include <QUndoStack>

#include "common/layoutdump.h"
#include "common/modeldump.h"
#include "common/testmain.h"
#include "score/customevents.h"
#include "score/items/beamfixture.h"

#include "score/ntimesig.h"

using namespace NObjects;
using BeamFixture::beamOf;

namespace {
// An empty group list is passed on like any other. The table test then compares signatureList()
// with it, so a row without groups also shows that setting the signature left none behind.
void setTimeSignature(NBar *bar, const QString &number, const QString &value, const QList<float> &groups)
{
    bar->lineSlot()->setBaseTimeSig(number, value);
    bar->lineSlot()->setBaseTimeSigList(groups);
}

// Eighths, and sixteenths in the last column, in the first bar of every
// column of a new score: the voices, in score order.
QList<QList<NBarSlot *>> fillEveryColumn(NPaper *paper)
{
    QList<QList<NBarSlot *>> voices;
    const QList<NLineSlot *> columns = ScoreFixture::allColumns(paper);
    for (NLineSlot *column : columns) {
        column->setBaseTimeSig(QStringLiteral("4"), QStringLiteral("4"));
        // Eight eighths fill the 4/4 bar, while eight sixteenths fill only its first two beats, so
        // both beam lengths occur in the score.
        const QString value = column == columns.last() ? QStringLiteral("16") : QStringLiteral("8");
        voices.append(BeamFixture::fill(column->bars.first(), 0, QVector<QString>(8, value).toList()));
    }
    return voices;
}

// The chords of one beam share a pointer, so the set counts each beam once and chords without a
// beam add nothing. The pointers are raw: collect them again after a beam has been deleted or
// made.
QSet<NBeam *> beamsOf(const QList<QList<NBarSlot *>> &voices)
{
    QSet<NBeam *> beams;
    for (const QList<NBarSlot *> &voice : voices)
        for (NBarSlot *slot : voice)
            if (slot->beam)
                beams.insert(slot->beam);
    return beams;
}
} // namespace

class TestAutobeam : public QObject
{
    Q_OBJECT
private slots:
    // Autobeam runs first on the chords of "before", then on "target"; the
    // target's beam must then hold "expected" (empty: nothing was pushed).
    void autobeam_data()
    {
        // The columns are filled by position, so each row must stream its values in this order,
        // and the types must match those fetched in the test.
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QList<float>>("groups");
        QTest::addColumn<QStringList>("tokens");
        QTest::addColumn<QList<int>>("before");
        QTest::addColumn<int>("target");
        QTest::addColumn<QList<int>>("expected");
        const QList<float> none;
        const QStringList eighths{"8", "8", "8", "8"};
        // Chords 0 and 1 start at 0 and 1/8, both inside the first quarter beat, so beaming chord
        // 1 reaches back to chord 0.
        QTest::newRow("second eighth of 4/4")
            << "4"
            << "4" << none << eighths << QList<int>{} << 1 << QList<int>{0, 1};
        QTest::newRow("first eighth begins the bar")
            << "4"
            << "4" << none << eighths << QList<int>{} << 0 << QList<int>{};
        // Chord 1 is beamed first, which joins 0 and 1. Chord 2 starts at 2/8, exactly on the
        // second beat, and so has nothing before it to join.
        QTest::newRow("third eighth begins a beat")
            << "4"
            << "4" << none << eighths << QList<int>{1} << 2 << QList<int>{};
        QTest::newRow("fourth eighth joins the third")
            << "4"
            << "4" << none << eighths << QList<int>{1} << 3 << QList<int>{2, 3};
        // Chord 2 starts at 2/16, still in the first quarter, where 0 and 1 already share a beam.
        // The beam it ends up in must hold all three chords, not just 1 and 2.
        QTest::newRow("third sixteenth from the beam's first")
            << "4"
            << "4" << none << QStringList{"16", "16", "16", "16"} << QList<int>{1} << 2
            << QList<int>{0, 1, 2};
        QTest::newRow("a quarter itself")
            << "4"
            << "4" << none << QStringList{"8", "4"} << QList<int>{} << 1 << QList<int>{};
        QTest::newRow("a grace chord itself")
            << "4"
            << "4" << none << QStringList{"8", "g8"} << QList<int>{} << 1 << QList<int>{};
        QTest::newRow("a quarter in between stops the walk back")
            << "4"
            << "4" << none << QStringList{"8", "4", "8"} << QList<int>{} << 2 << QList<int>{};
        // Positions count every token, the grace chord included, so the two eighths on either side
        // of it are 0 and 2.
        QTest::newRow("grace chords are passed over")
            << "4"
            << "4" << none << QStringList{"8", "g8", "8"} << QList<int>{} << 2 << QList<int>{0, 2};
        // Rests are never beamed, and a beam of one chord is none: a rest
        // leaves the chord before it and the one after it alone.
        const QStringList restInBeat{"8", "r16", "16"};
        QTest::newRow("a rest after an eighth")
            << "4"
            << "4" << none << restInBeat << QList<int>{} << 1 << QList<int>{};
        QTest::newRow("a sixteenth after a rest")
            << "4"
            << "4" << none << restInBeat << QList<int>{1} << 2 << QList<int>{};
        // Without beat groups each eighth of a /8 bar is a beat of its own.
        QTest::newRow("32/8 without beat groups: an eighth stays alone")
            << "32"
            << "8" << none << eighths << QList<int>{} << 1 << QList<int>{};
        // A beat is 1/8 long here, so it holds the sixteenths at 0 and 1/16. The third one, at
        // 2/16, lies in the next beat.
        QTest::newRow("32/8 without beat groups: a sixteenth joins its eighth's beat")
            << "32"
            << "8" << none << QStringList{"16", "16", "16"} << QList<int>{} << 1 << QList<int>{0, 1};
        // The groups are fractions of a whole note: 2/8, 2/8 and 3/8, together 7/8. They begin at
        // 0, 0.25 and 0.5, that is at chords 0, 2 and 4, and these values are exact as floats.
        const QList<float> groups{0.25f, 0.25f, 0.375f};
        const QStringList seven{"8", "8", "8", "8", "8", "8", "8"};
        QTest::newRow("7/8: third eighth begins the second group")
            << "7"
            << "8" << groups << seven << QList<int>{1} << 2 << QList<int>{};
        QTest::newRow("7/8: fourth eighth joins the third")
            << "7"
            << "8" << groups << seven << QList<int>{1} << 3 << QList<int>{2, 3};
        QTest::newRow("7/8: sixth from the fifth")
            << "7"
            << "8" << groups << seven << QList<int>{1, 3} << 5 << QList<int>{4, 5};
        // Chords 4 and 5 are already beamed by the call on 5. Chord 6 starts at 0.75, inside the
        // last group from 0.5 to 0.875, so it joins them.
        QTest::newRow("7/8: seventh from the fifth")
            << "7"
            << "8" << groups << seven << QList<int>{1, 3, 5} << 6 << QList<int>{4, 5, 6};
    }
    void autobeam()
    {
        QFETCH(QString, number);
        QFETCH(QString, value);
        QFETCH(QList<float>, groups);
        QFETCH(QStringList, tokens);
        QFETCH(QList<int>, before);
        QFETCH(int, target);
        QFETCH(QList<int>, expected);
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        NBar *bar = SlotFixture::bar(paper.data());
        setTimeSignature(bar, number, value, groups);
        // Shows that the signature reached the bar, since the expected positions mean nothing
        // under another one.
        QCOMPARE(bar->timeSig->signatureList(), groups);
        QCOMPARE(bar->beatValue, value.toInt());
        const QList<NBarSlot *> voice = BeamFixture::fill(bar, 0, tokens);
        for (int index : before)
            voice.at(index)->autobeam();
        QUndoStack &stack = paper->undoStack;
        // Counted after the chords of "before" have pushed their own steps, so that only the
        // target's step is measured. The dump is taken here too, as the state that undoing this
        // one step must restore.
        const int steps = stack.count();
        const QString dumpBefore = ModelDump::dump(paper.data());

        voice.at(target)->autobeam();
        QCOMPARE(beamOf(voice.at(target), voice), expected);
        if (expected.isEmpty()) {
            // A call that beams nothing must not leave an empty step in the history, and there is
            // no step to look at further.
            QCOMPARE(stack.count(), steps);
            return;
        }
        QCOMPARE(stack.count(), steps + 1);
        // With "steps" commands on the stack before the call, the new one has that index: after
        // one earlier step, it is command 1.
        const QUndoCommand *step = stack.command(steps);
        QCOMPARE(step->text(), QStringLiteral("Auto-beam"));
        QCOMPARE(step->childCount(), 1);
        QCOMPARE(step->child(0)->text(), QStringLiteral("Beam Notes"));
        const QString mismatch = ModelDump::undoRedoMismatch(paper.data(), dumpBefore);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    void autobeamAllSlotsBeamsEachBeat()
    {
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        const QStringList eighths{"8", "8", "8", "8", "8", "8", "8", "8"};
        QList<QList<NBarSlot *>> voices;
        for (NLineSlot *column : ScoreFixture::allColumns(paper.data())) {
            column->setBaseTimeSig(QStringLiteral("4"), QStringLiteral("4"));
            voices.append(BeamFixture::fill(column->bars.first(), 0, eighths));
        }
        // One more voice in a bar that has its voice 0 filled already: two eighths, hence a single
        // beam. It is appended last, which the count below relies on.
        voices.append(BeamFixture::fill(SlotFixture::bar(paper.data()), 3, {"8", "8"}));
        QVERIFY(voices.size() >= 3);

        paper->autobeamAllSlots();
        // Each full voice gives four beams, one for every two eighths, and the short voice gives
        // one. With two columns there are 3 voices and 2 * 4 + 1 = 9 steps.
        QCOMPARE(paper->undoStack.count(), (voices.size() - 1) * 4 + 1);
        QSet<NBeam *> beams;
        for (const QList<NBarSlot *> &voice : voices) {
            for (int i = 0; i < voice.size(); ++i) {
                // Clearing and setting the lowest bit gives the pair a chord belongs to: both 4
                // and 5 give {4, 5}.
                QCOMPARE(beamOf(voice.at(i), voice), (QList<int>{i & ~1, i | 1}));
                beams.insert(voice.at(i)->beam);
            }
        }
        // Every beam is its own undo step, so the number of distinct beams equals the number of
        // steps.
        QCOMPARE(beams.size(), paper->undoStack.count());
        for (int i = 0; i < paper->undoStack.count(); ++i)
            QCOMPARE(paper->undoStack.text(i), QStringLiteral("Auto-beam"));
    }

    // Beaming the whole score defers each new beam's rebuild to one event;
    // once the events have run, the score must be what beaming chord by
    // chord (each beam posting its own) leaves, and the undo history the
    // same, undoing and redoing to the same model.
    void autobeamAllSlotsMatchesBeamingEachChord()
    {
        QScopedPointer<NPaper> whole(SlotFixture::newScore());
        QScopedPointer<NPaper> each(SlotFixture::newScore());
        const QList<QList<NBarSlot *>> wholeVoices = fillEveryColumn(whole.data());
        const QList<QList<NBarSlot *>> eachVoices = fillEveryColumn(each.data());
        // Sends what filling the scores has posted, so that the rebuilds seen below come from
        // beaming alone.
        QCoreApplication::sendPostedEvents();
        const QString modelBefore = ModelDump::dump(whole.data());

        whole->autobeamAllSlots();
        for (const QList<NBarSlot *> &voice : eachVoices)
            for (NBarSlot *slot : voice)
                slot->autobeam();
        const QSet<NBeam *> beams = beamsOf(wholeVoices);
        // Without this the loops over the beams could pass by having nothing to check.
        QVERIFY(beams.size() >= 4);
        for (NBeam *beam : beams)
            QVERIFY(beam->rebuildPending);
        // The hold ends with the call, though the rebuilds it gathered still wait for their event.
        QVERIFY(!whole->holdsBeamRebuilds());
        // A full layout sends the rebuilds alone before its passes.
        QCoreApplication::sendPostedEvents(nullptr, CustomEvents::Rebuild);
        // Only events of the Rebuild type have been sent so far, and they must be enough to clear
        // every flag. The rest of the queue follows below.
        for (NBeam *beam : beams)
            QVERIFY(!beam->rebuildPending);
        QCoreApplication::sendPostedEvents();
        for (NBeam *beam : beams)
            QVERIFY(!beam->lines.isEmpty());
        // Sending posted events without a receiver serves all objects of the thread, so the
        // rebuilds of the twin score have run as well and both layouts are finished.
        const QString diff =
            ModelDump::compare(LayoutDump::dump(each.data()), LayoutDump::dump(whole.data()));
        QVERIFY2(diff.isEmpty(), qPrintable(diff));

        QUndoStack &stack = whole->undoStack;
        QCOMPARE(stack.count(), each->undoStack.count());
        for (int i = 0; i < stack.count(); ++i) {
            QCOMPARE(stack.text(i), each->undoStack.text(i));
            QCOMPARE(stack.command(i)->childCount(), 1);
        }
        const QString modelAfter = ModelDump::dump(whole.data());
        QCOMPARE(ModelDump::dump(each.data()), modelAfter);
        while (stack.canUndo())
            stack.undo();
        // Undoing can post events of its own, so these are sent before the model is compared. The
        // same holds after redoing.
        QCoreApplication::sendPostedEvents();
        QString mismatch = ModelDump::compare(modelBefore, ModelDump::dump(whole.data()));
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        while (stack.canRedo())
            stack.redo();
        QCoreApplication::sendPostedEvents();
        mismatch = ModelDump::compare(modelAfter, ModelDump::dump(whole.data()));
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    // A beam deleted before its held rebuild runs is passed over; one that
    // asks again while the held rebuilds wait posts its own; a document
    // deleted with rebuilds held frees cleanly (ASan watches all three).
    void heldBeamRebuilds()
    {
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        const QList<QList<NBarSlot *>> voices = fillEveryColumn(paper.data());
        QCoreApplication::sendPostedEvents();
        // No events are sent after this, so the rebuilds are still waiting when the beam is
        // deleted.
        paper->autobeamAllSlots();
        // Watched by a guard, not by its address, which a new beam may reuse.
        QPointer<NBeam> gone = voices.first().at(1)->beam;
        QVERIFY(gone);
        delete gone;
        QVERIFY(gone.isNull());
        // Deleting the beam must clear the pointer in its chords, or the beaming below would start
        // from a beam that is gone.
        QVERIFY(!voices.first().at(0)->beam);
        QVERIFY(!voices.first().at(1)->beam);

        paper->holdBeamRebuilds();
        // While earlier held rebuilds wait for their event, a new hold does not take effect, so
        // the beam made next posts its own rebuild.
        QVERIFY(!paper->holdsBeamRebuilds());
        voices.first().at(1)->autobeam();
        paper->releaseBeamRebuilds();
        NBeam *again = voices.first().at(1)->beam;
        QVERIFY(again);
        QCOMPARE(voices.first().at(0)->beam, again);
        // A place of -1 with a rebuild still pending: the beam is not among the held ones but
        // waits for its own event.
        QCOMPARE(again->heldRebuildPlace, -1);
        QVERIFY(again->rebuildPending);

        // Runs the held rebuilds, among which the deleted beam must be skipped, and the one posted
        // by the new beam.
        QCoreApplication::sendPostedEvents();
        for (NBeam *beam : beamsOf(voices)) {
            QVERIFY(!beam->rebuildPending);
            QVERIFY(!beam->lines.isEmpty());
        }
        QVERIFY(paper->holdsBeamRebuilds() == false);
        // With the queue empty a hold takes effect again, unlike the one tried above.
        paper->holdBeamRebuilds();
        QVERIFY(paper->holdsBeamRebuilds());
        paper->releaseBeamRebuilds();

        // Held again, and the document goes before the event runs.
        for (const QList<NBarSlot *> &voice : voices)
            for (NBarSlot *slot : voice)
                slot->setUnbeamed();
        // The chords were unbeamed first so that this call makes new beams and there are rebuilds
        // to hold.
        paper->autobeamAllSlots();
        QVERIFY(!beamsOf(voices).isEmpty());
        // Deletes the score while its rebuilds wait. Sending events afterwards shows that none of
        // them still reaches it. The slot pointers in the voices dangle from here on and must not
        // be used.
        paper.reset();
        QCoreApplication::sendPostedEvents();
    }
};

// The moc include must stay with it, as the Q_OBJECT class is defined in this source file.
KUVO_TEST_MAIN(TestAutobeam)
#include "tst_autobeam.moc"
