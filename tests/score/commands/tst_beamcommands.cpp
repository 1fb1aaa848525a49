/*
 * Checks how beam commands change chord membership, stem direction and secondary breaks, and how
 * grace conversion or note removal affects a beam. A typical test fills a voice from text tokens,
 * takes a model dump, pushes a command on the paper's undo stack and compares the result with
 * plain values. undoRedoMismatch then takes the done command back and forward against that dump,
 * so the dump must follow the set-up and precede the command. Slots and beams point at each other,
 * and several tests check both sides because the same objects must survive undo and redo.
 */
#include "common/modeldump.h"
#include "common/testmain.h"
#include "score/commands/commandfixture.h"
#include "score/items/beamfixture.h"

#include "score/commands/ncmdchangebeambreak.h"
#include "score/commands/ncmdchangebeamdir.h"
#include "score/commands/ncmdchangegrace.h"
#include "score/commands/ncmdcreatebeam.h"
#include "score/commands/ncmderasebeam.h"
#include "score/commands/ncmdflipbeam.h"
#include "score/commands/ncmdmodifybarslot.h"

using namespace NObjects;
using BeamFixture::beamOf;
using BeamFixture::members;
using ModelDump::undoRedoMismatch;

namespace {
using Voice = QList<NBarSlot *>;

// Beams the chords between two positions of a voice and hands back the command for inspection. The
// undo stack owns the command after the push, so the pointer is good only while the command stays
// on the stack.
NCmdCreateBeam *beamChords(NPaper *paper, const Voice &voice, int first, int second, bool regularOnly = true,
                           bool graceOnly = false)
{
    // The bar is taken from the first slot, so the voice must not be empty. The two positions are
    // indexes into it and may come in either order.
    auto *command = new NCmdCreateBeam(paper, voice.first()->bar(), voice.at(first), voice.at(second),
                                       regularOnly, graceOnly);
    // QUndoStack::push() runs redo() at once, so the chords are already beamed when a caller reads
    // the command's beam.
    paper->undoStack.push(command);
    return command;
}
} // namespace

class TestBeamCommands : public QObject
{
    Q_OBJECT
private slots:
    // The numbers in a row are positions in its token list, both for the two ends of the range and
    // for the expected members.
    void createBeamPicksChords_data()
    {
        QTest::addColumn<QStringList>("tokens");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<bool>("regularOnly");
        QTest::addColumn<bool>("graceOnly");
        QTest::addColumn<QList<int>>("expected");
        // An "r" in front of the value makes a rest. Position 1 is one here, so the range 0 to 3
        // yields the members 0, 2 and 3.
        const QStringList withRest{"8", "r8", "8", "8"};
        // A "g" makes a grace chord: 0, 2 and 3 are grace chords, 1 and 4 regular ones.
        const QStringList mixed{"g8", "8", "g8", "g8", "8"};
        QTest::newRow("rests between chords are skipped")
            << withRest << 0 << 3 << true << false << QList<int>{0, 2, 3};
        QTest::newRow("the later slot given first")
            << withRest << 3 << 0 << true << false << QList<int>{0, 2, 3};
        QTest::newRow("grace-only takes the grace chords")
            << mixed << 0 << 3 << false << true << QList<int>{0, 2, 3};
        QTest::newRow("regular-only skips grace chords")
            << mixed << 0 << 4 << true << false << QList<int>{1, 4};
        // The range starts at 1, so the grace chord at 0 stays out, while 2 and 3 join the regular
        // chord 1.
        QTest::newRow("neither flag takes every chord")
            << mixed << 1 << 3 << false << false << QList<int>{1, 2, 3};
        // Each chord fails one of the two filters. The command still makes a beam, with the right
        // bar and voice but no members.
        QTest::newRow("both flags take none") << mixed << 0 << 4 << true << true << QList<int>{};
    }
    void createBeamPicksChords()
    {
        QFETCH(QStringList, tokens);
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(bool, regularOnly);
        QFETCH(bool, graceOnly);
        QFETCH(QList<int>, expected);
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        NBar *bar = SlotFixture::bar(paper.data());
        // Voice 2 instead of 0, so that the check of the beam's voice below cannot pass on a zero.
        const Voice voice = BeamFixture::fill(bar, 2, tokens);
        NCmdCreateBeam *command = beamChords(paper.data(), voice, first, second, regularOnly, graceOnly);
        QCOMPARE(command->text(), QStringLiteral("Beam Notes"));
        QCOMPARE(command->beam->parentItem(), bar);
        QCOMPARE(command->beam->voice, 2);
        QCOMPARE(members(command->beam, voice), expected);
        // The back pointers must agree with the member list in both directions: a slot inside
        // points at this beam, and a slot left out, such as the rest at 1, does not.
        for (int i = 0; i < voice.size(); ++i)
            QCOMPARE(voice.at(i)->beam == command->beam, expected.contains(i));
    }

    // Chords come from another beam, a chord with a stem of its own, an
    // unbeamed one; undo hands each back as it was and redo refills the
    // same beam object.
    void createBeamUndoRestoresEachChord()
    {
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        const Voice voice = BeamFixture::fill(SlotFixture::bar(paper.data()), 0, {"8", "8", "8", "8"});
        // Chords 0 and 1 get a beam first, so the second command has to take chord 1 away from it.
        NBeam *old = beamChords(paper.data(), voice, 0, 1)->beam;
        // Two different explicit stems, so that an undo which resets stems to one common value
        // shows up in the dump.
        voice.at(1)->setStemType(StemUp);
        voice.at(2)->setStemType(StemDown);
        const QString before = ModelDump::dump(paper.data());
        NCmdCreateBeam *command = beamChords(paper.data(), voice, 1, 3);
        NBeam *beam = command->beam;
        // Chord 1 has changed beams, and the old beam lives on with chord 0 alone.
        QCOMPARE(members(beam, voice), (QList<int>{1, 2, 3}));
        QCOMPARE(members(old, voice), QList<int>{0});

        // Undo empties the new beam but leaves the object in the bar, ready for redo. Chord 1 is
        // again in the old beam, together with chord 0.
        paper->undoStack.undo();
        QCOMPARE(members(beam, voice), QList<int>{});
        QCOMPARE(beamOf(voice.at(1), voice), (QList<int>{0, 1}));
        QCOMPARE(beam->parentItem(), voice.first()->bar());
        // undoRedoMismatch expects the command to be done when it is called, so the undo above is
        // taken forward first.
        paper->undoStack.redo();
        const QString mismatch = undoRedoMismatch(paper.data(), before);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        // Redo has to reuse the beam object, since other commands, such as the one that erases a
        // beam, are given a pointer to it.
        QCOMPARE(command->beam, beam);
        QCOMPARE(members(beam, voice), (QList<int>{1, 2, 3}));
        QCOMPARE(members(old, voice), QList<int>{0});
        for (int i = 1; i < 4; ++i)
            QCOMPARE(voice.at(i)->beam, beam);
    }

    void eraseBeamRoundTrip()
    {
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        const Voice voice = BeamFixture::fill(SlotFixture::bar(paper.data()), 0, {"8", "16", "16"});
        NBeam *beam = beamChords(paper.data(), voice, 0, 2)->beam;
        // The erased state, checked after the push and again after the redo: no members, no back
        // pointers, but the beam object is still a child of the bar.
        auto erased = [&]() {
            QVERIFY(beam->slotList.isEmpty());
            for (NBarSlot *slot : voice)
                QCOMPARE(slot->beam, nullptr);
            QCOMPARE(beam->parentItem(), voice.first()->bar());
        };
        // The state after the final undo: the same beam object holds the three slots again, and
        // each of them points back at it.
        auto restored = [&]() {
            QCOMPARE(members(beam, voice), (QList<int>{0, 1, 2}));
            for (NBarSlot *slot : voice)
                QCOMPARE(slot->beam, beam);
        };
        const QString before = ModelDump::dump(paper.data());
        auto *erase = new NCmdEraseBeam(paper.data(), beam);
        QCOMPARE(erase->text(), QStringLiteral("Erase Beam"));
        paper->undoStack.push(erase);
        erased();
        const QString mismatch = undoRedoMismatch(paper.data(), before);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        erased();
        // undoRedoMismatch ends with the command done, so one more undo is needed to look at the
        // restored beam directly.
        paper->undoStack.undo();
        restored();
    }

    void flipBeam_data()
    {
        // Stem types travel through the table as int and are cast back to StemType in the test.
        QTest::addColumn<int>("oldType");
        QTest::addColumn<int>("newType");
        QTest::newRow("automatic down") << int(StemAuto) << int(StemDown);
        QTest::newRow("down to up") << int(StemDown) << int(StemUp);
    }
    void flipBeam()
    {
        QFETCH(int, oldType);
        QFETCH(int, newType);
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        const Voice voice = BeamFixture::fill(SlotFixture::bar(paper.data()), 0, {"8", "8"});
        NBeam *beam = beamChords(paper.data(), voice, 0, 1)->beam;
        // The old type is set before the dump and before the spy exists. It is therefore the state
        // undo returns to, and its own signal is not counted.
        beam->setStemType(StemType(oldType));
        const QString before = ModelDump::dump(paper.data());
        QSignalSpy changed(beam, &NBeam::stemChanged);
        paper->undoStack.push(new NCmdFlipBeam(paper.data(), beam, StemType(newType)));
        // Index 0 of the stack is the command that made the beam, so the flip is found at the last
        // index, 1.
        QCOMPARE(paper->undoStack.text(paper->undoStack.count() - 1), QStringLiteral("Flip Beam"));
        QCOMPARE(int(beam->stemType), newType);
        const QString mismatch = undoRedoMismatch(paper.data(), before);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        // One signal each for the push, the undo and the redo. An extra or missing emission in the
        // command changes this count.
        QCOMPARE(changed.count(), 3);
    }

    // Three commands of the same kind on the same slot must stay separate steps. From BeamAuto
    // they go to left, right and auto, and the undos give right, left and auto again, so each
    // command keeps the direction it found.
    void beamDirectionCycleUndoes()
    {
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        NBarSlot *slot = SlotFixture::chord(SlotFixture::bar(paper.data()), 0, 16, {4});
        const QList<BeamDir> cycle{BeamLeft, BeamRight, BeamAuto};
        for (BeamDir dir : cycle)
            paper->undoStack.push(new NCmdChangeBeamDir(paper.data(), slot, dir));
        QCOMPARE(paper->undoStack.text(0), QStringLiteral("Change Beam Direction"));
        QCOMPARE(slot->beamDir, BeamAuto);
        paper->undoStack.undo();
        QCOMPARE(slot->beamDir, BeamRight);
        paper->undoStack.undo();
        QCOMPARE(slot->beamDir, BeamLeft);
        paper->undoStack.undo();
        QCOMPARE(slot->beamDir, BeamAuto);
    }

    // Undo gives back the chord's own direction and flag, also when they
    // were not the pair a break or no break stands for.
    void beamBreak_data()
    {
        QTest::addColumn<int>("oldDir");
        QTest::addColumn<bool>("oldBreaks");
        QTest::addColumn<bool>("newBreaks");
        // The direction expected once the command is done: setting a break gives BeamLeft and
        // clearing one gives BeamAuto, whatever the direction was before.
        QTest::addColumn<int>("doneDir");
        QTest::newRow("set a break") << int(BeamAuto) << false << true << int(BeamLeft);
        // The done state equals that of the row above, so only undo tells them apart: here it must
        // bring back BeamRight, not BeamAuto.
        QTest::newRow("set a break over a right stub") << int(BeamRight) << false << true << int(BeamLeft);
        QTest::newRow("clear a break") << int(BeamLeft) << true << false << int(BeamAuto);
        QTest::newRow("clear a break turned right") << int(BeamRight) << true << false << int(BeamAuto);
        // Nothing changes in this row, but the command is pushed all the same and must survive
        // undo and redo.
        QTest::newRow("clear where there is none") << int(BeamAuto) << false << false << int(BeamAuto);
    }
    void beamBreak()
    {
        QFETCH(int, oldDir);
        QFETCH(bool, oldBreaks);
        QFETCH(bool, newBreaks);
        QFETCH(int, doneDir);
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        NBarSlot *slot = SlotFixture::chord(SlotFixture::bar(paper.data()), 0, 16, {4});
        slot->setBeamDir(BeamDir(oldDir));
        slot->setBreaksBeam(oldBreaks);
        // Taken after both setters, so the dump holds the row's own pair of direction and flag,
        // for example BeamRight with a break.
        const QString before = ModelDump::dump(paper.data());
        auto *command = new NCmdChangeBeamBreak(paper.data(), slot, newBreaks);
        QCOMPARE(command->text(), QStringLiteral("Change Secondary Beam Break"));
        paper->undoStack.push(command);
        QCOMPARE(int(slot->beamDir), doneDir);
        QCOMPARE(slot->breaksBeam, newBreaks);
        const QString mismatch = undoRedoMismatch(paper.data(), before);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    void graceConversionAndBeam_data()
    {
        QTest::addColumn<QStringList>("tokens");
        QTest::addColumn<int>("target");
        QTest::addColumn<bool>("grace");
        QTest::addColumn<QList<int>>("beamWhileDone"); // the members of the beam of chords 0 to 2
        const QStringList regular{"8", "8", "8", "8"};
        const QStringList graces{"g8", "g8", "g8", "8"};
        // Chord 1 no longer matches the others, so it leaves the beam, which keeps 0 and 2 on
        // either side of the gap.
        QTest::newRow("regular to grace leaves") << regular << 1 << true << QList<int>{0, 2};
        QTest::newRow("grace to regular leaves") << graces << 1 << false << QList<int>{0, 2};
        QTest::newRow("clearing a regular chord keeps it") << regular << 1 << false << QList<int>{0, 1, 2};
        QTest::newRow("another grace style keeps it") << graces << 1 << true << QList<int>{0, 1, 2};
        // Chord 3 lies outside the beamed range 0 to 2. Its conversion must neither add it to the
        // beam nor disturb the members.
        QTest::newRow("a chord without a beam gains none") << regular << 3 << true << QList<int>{0, 1, 2};
    }
    void graceConversionAndBeam()
    {
        QFETCH(QStringList, tokens);
        QFETCH(int, target);
        QFETCH(bool, grace);
        QFETCH(QList<int>, beamWhileDone);
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        const Voice voice = BeamFixture::fill(SlotFixture::bar(paper.data()), 0, tokens);
        // The first chord decides which filter the beam uses: regular chords only for the first
        // token list, grace chords only for the second.
        const bool graceBeam = voice.first()->grace;
        NBeam *beam = beamChords(paper.data(), voice, 0, 2, !graceBeam, graceBeam)->beam;
        NBarSlot *slot = voice.at(target);
        const QString before = ModelDump::dump(paper.data());
        paper->undoStack.push(new NCmdChangeGrace(paper.data(), slot, grace, false, false));
        QCOMPARE(slot->grace, grace);
        QCOMPARE(members(beam, voice), beamWhileDone);
        // A chord that left must also have lost its pointer to the beam; the member list alone
        // would not show a stale one.
        QCOMPARE(slot->beam, beamWhileDone.contains(target) ? beam : nullptr);
        const QString mismatch = undoRedoMismatch(paper.data(), before);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    // A beam never holds a rest (a saved score's beam would not read one
    // back): the eraser of single notes takes a chord that loses its last
    // note out of its beam, wherever it stands in it, and undo puts it back
    // as it was. A chord that keeps a note stays; a beam of two keeps the
    // other chord alone. Shifting a chord's notes passes through no rest.
    void chordLosingItsNotesLeavesItsBeam_data()
    {
        QTest::addColumn<QStringList>("tokens");
        QTest::addColumn<int>("target");
        QTest::addColumn<QList<int>>("erased"); // levels, one by one; the chord holds 4 and 8
        QTest::addColumn<QList<int>>("beamWhileDone");
        const QStringList three{"8", "8", "8", "4"};
        QTest::newRow("first chord") << three << 0 << QList<int>{8, 4} << QList<int>{1, 2};
        QTest::newRow("middle chord") << three << 1 << QList<int>{4, 8} << QList<int>{0, 2};
        QTest::newRow("last chord") << three << 2 << QList<int>{8, 4} << QList<int>{0, 1};
        QTest::newRow("one of two notes") << three << 1 << QList<int>{8} << QList<int>{0, 1, 2};
        // The rest at 2 is inside the range but is skipped, so the beam starts with chords 0 and
        // 1. Erasing all of chord 0 leaves chord 1.
        QTest::newRow("a beam of two")
            << QStringList{"8", "8", "r8", "4"} << 0 << QList<int>{4, 8} << QList<int>{1};
        // Level 6 lies between the notes at 4 and 8, so nothing is erased and the chord stays in
        // its beam.
        QTest::newRow("a level without a note") << three << 1 << QList<int>{6} << QList<int>{0, 1, 2};
    }
    void chordLosingItsNotesLeavesItsBeam()
    {
        QFETCH(QStringList, tokens);
        QFETCH(int, target);
        QFETCH(QList<int>, erased);
        QFETCH(QList<int>, beamWhileDone);
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        const Voice voice = BeamFixture::fill(SlotFixture::bar(paper.data()), 0, tokens);
        NBarSlot *slot = voice.at(target);
        // The filled chord has one note, at level 4. The second one lets a row erase just part of
        // the chord.
        slot->addNote(8, QUuid());
        NBeam *beam = beamChords(paper.data(), voice, 0, 2)->beam;
        // This local name hides the helper of the same name, which is why the calls in this test
        // are qualified.
        const QList<int> members = BeamFixture::members(beam, voice);
        // Delivers posted events before the dump, so that whatever they change counts as the state
        // before the erasing.
        QCoreApplication::processEvents();
        const QString before = ModelDump::dump(paper.data());
        // The macro makes all erasures one undo step. Without it, a single undo would bring back
        // just the last note and would not match the dump.
        paper->undoStack.beginMacro(QStringLiteral("Erase"));
        for (int level : erased)
            paper->undoStack.push(new NCmdModifyBarSlot(slot, paper.data(), level, slot->slotValue,
                                                        slot->dotCount, QUuid(), false, false, true));
        paper->undoStack.endMacro();
        QCOMPARE(BeamFixture::members(beam, voice), beamWhileDone);
        QCOMPARE(slot->beam, beamWhileDone.contains(target) ? beam : nullptr);
        const QString mismatch = undoRedoMismatch(paper.data(), before);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        QCOMPARE(BeamFixture::members(beam, voice), beamWhileDone);

        paper->undoStack.undo();
        QCOMPARE(BeamFixture::members(beam, voice), members);
        // The notes move from 4 and 8 to 6 and 10. If the slot were empty at some point on the
        // way, it would drop out of the beam.
        slot->shiftAllNotes(2);
        QCOMPARE(slot->beam, beam);
        QCOMPARE(slot->notes.keys(), (QList<int>{6, 10}));
    }

    void turkishTexts_data()
    {
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("source");
        // Each expected text differs from its source. The lookup returns the source when the
        // translation is not found, so a missing file or entry fails the row.
        QTest::addColumn<QString>("turkish");
        QTest::newRow("beam") << "NBeam"
                              << "Beam Notes" << QStringLiteral("Notaları Kirişle");
        QTest::newRow("erase") << "NBeam"
                               << "Erase Beam" << QStringLiteral("Kirişi Sil");
        QTest::newRow("flip") << "NBeam"
                              << "Flip Beam" << QStringLiteral("Kirişi Çevir");
        QTest::newRow("direction") << "NBeam"
                                   << "Change Beam Direction" << QStringLiteral("Kiriş Yönünü Değiştir");
        QTest::newRow("break") << "NBeam"
                               << "Change Secondary Beam Break"
                               << QStringLiteral("İkincil Kiriş Kesintisini Değiştir");
        // This text is looked up under the slot's context, not the beam's; the same source under
        // NBeam would be a different entry.
        QTest::newRow("auto-beam") << "NBarSlot"
                                   << "Auto-beam" << QStringLiteral("Otomatik Kirişle");
    }
    void turkishTexts()
    {
        QFETCH(QString, context);
        QFETCH(QString, source);
        QFETCH(QString, turkish);
        QCOMPARE(CommandFixture::turkish(context, source), turkish);
    }
};

// The class with Q_OBJECT is declared in a source file, so its moc output has to be included after
// it.
KUVO_TEST_MAIN(TestBeamCommands)
#include "tst_beamcommands.moc"
