/*
 * Checks the commands that add, modify, flip, move, tie or convert a single chord slot, and the
 * slot's own methods that push such commands. Tests usually dump the model, push, check the done
 * state and let undoRedoMismatch go back and forward. A slot whose adding is undone is not deleted
 * but parked under the paper's holder of removed items, and later commands rely on that because
 * they keep plain pointers to it. Three tests cover this parking, and the last ones check that
 * shifting or dragging becomes one undo step.
 */
#include "common/modeldump.h"
#include "common/testmain.h"
#include "score/commands/commandfixture.h"
#include "score/items/slotfixture.h"

#include <QGraphicsSceneMouseEvent>
#include <QPointer>

#include "score/commands/ncmdaddbarslot.h"
#include "score/commands/ncmdchangegrace.h"
#include "score/commands/ncmdchangetie.h"
#include "score/commands/ncmdchangetremolo.h"
#include "score/commands/ncmdflipbarslot.h"
#include "score/commands/ncmdhmovebarslot.h"
#include "score/commands/ncmdlocalmovebarslot.h"
#include "score/commands/ncmdmodifybarslot.h"

using namespace NObjects;
using CommandFixture::parked;
using ModelDump::undoRedoMismatch;

namespace {
// The table rows carry these as int. The tie kinds read the level, the flip, tremolo and move
// kinds read the value, and the grace kinds read neither.
enum SetterKind { Flip, Tremolo, HMove, LocalMove, GraceOn, GraceOff, TieOn, TieOff };

// Builds the command for a table row without pushing it. The caller must hand it to an undo stack,
// which then owns it.
QUndoCommand *setterCommand(int kind, NPaper *paper, NBarSlot *slot, int level, float value)
{
    switch (kind) {
    case Flip:
        return new NCmdFlipBarSlot(paper, slot, StemType(int(value)));
    case Tremolo:
        return new NCmdChangeTremolo(paper, slot, int(value));
    case HMove:
        // The new offset goes in together with the slot's current one, so the command has to be
        // built before the slot is moved.
        return new NCmdHMoveBarSlot(paper, slot, value, slot->globalHorizontalOffset);
    case LocalMove:
        return new NCmdLocalMoveBarSlot(paper, slot, value, slot->localHorizontalOffset);
    case GraceOn:
        return new NCmdChangeGrace(paper, slot, true, false, false);
    case GraceOff:
        // Unlike the other grace kind, this one passes true for the last two flags. On a regular
        // chord the model must still come out unchanged.
        return new NCmdChangeGrace(paper, slot, false, true, true);
    case TieOn:
        return new NCmdChangeTie(paper, slot, level, true);
    // Stands for TieOff, and for a number outside the enum as well.
    default:
        return new NCmdChangeTie(paper, slot, level, false);
    }
}

// The index must exist in the paper's list of accidentals. The tests here go up to 3, so a new
// score needs at least four entries.
QUuid accidentalAt(NPaper *paper, int index)
{
    return paper->accidentals.at(index).id;
}
} // namespace

class TestChordSlotCommands : public QObject
{
    Q_OBJECT
private slots:
    void addBarSlotRoundTrip_data()
    {
        QTest::addColumn<bool>("rest");
        // An index of -1 appends. Voice 0 holds two chords, so the new slot lands at 2, while in
        // the empty voice 3 the same -1 gives 0.
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("voice");
        QTest::addColumn<bool>("restVisible");
        QTest::addColumn<int>("expectedIndex");
        QTest::addColumn<QString>("text");
        QTest::newRow("note appended") << false << -1 << 0 << true << 2 << "Add Note";
        QTest::newRow("hidden rest in front") << true << 0 << 0 << false << 0 << "Add Rest";
        QTest::newRow("note between") << false << 1 << 0 << true << 1 << "Add Note";
        QTest::newRow("note in an empty voice") << false << -1 << 3 << true << 0 << "Add Note";
    }
    void addBarSlotRoundTrip()
    {
        QFETCH(bool, rest);
        QFETCH(int, index);
        QFETCH(int, voice);
        QFETCH(bool, restVisible);
        QFETCH(int, expectedIndex);
        QFETCH(QString, text);
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        NBar *bar = SlotFixture::bar(paper.data());
        SlotFixture::chord(bar, 0, 4, {2});
        SlotFixture::chord(bar, 0, 4, {4});
        const QString before = ModelDump::dump(paper.data());
        const QUuid accidental = accidentalAt(paper.data(), 1);

        auto *command =
            new NCmdAddBarSlot(bar, paper.data(), rest, 5, 8, 1, accidental, index, voice, restVisible);
        // The slot is made with the command and not by redo, so it can be read here and stays the
        // same object through undo and redo.
        NBarSlot *slot = command->slot;
        QCOMPARE(command->text(), text);
        QVERIFY(!bar->voices.at(voice).contains(slot)); // not in the voice before redo
        paper->undoStack.push(command);
        QCOMPARE(bar->voices.at(voice).indexOf(slot), expectedIndex);
        QCOMPARE(slot->bar(), bar);
        QCOMPARE(slot->voice, voice);
        QCOMPARE(slot->slotValue, 8);
        QCOMPARE(slot->dotCount, 1);
        // Level 5 and the accidental are passed for a rest too, but a rest takes no note from
        // them. The accidental is therefore looked up only for notes.
        QCOMPARE(slot->noteCount, rest ? 0 : 1);
        if (!rest)
            QCOMPARE(slot->notes.value(5)->accidental, accidental);
        QCOMPARE(slot->restVisible, restVisible);

        const QString mismatch = undoRedoMismatch(paper.data(), before);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        QCOMPARE(bar->voices.at(voice).indexOf(slot), expectedIndex); // the same chord is back
        QCOMPARE(slot->bar(), bar);
        // After this undo the slot hangs under the paper's holder of removed items. It must not be
        // deleted, or a redo would have nothing to put back.
        paper->undoStack.undo();
        QVERIFY(parked(paper.data(), slot));
    }

    void modifyBarSlot_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("add");
        QTest::addColumn<bool>("changeValue");
        QTest::addColumn<QList<int>>("levelsAfter");
        QTest::addColumn<int>("accidentalAt2"); // index into the accidentals, -1 none
        // Value 4 is what the chord starts with. Only the row that also changes value and dots
        // ends at 2.
        QTest::addColumn<int>("valueAfter");
        QTest::newRow("add at an empty level") << 6 << true << false << QList<int>{2, 4, 6} << 0 << 4;
        // Level 2 already has a note, so its accidental goes from entry 0 to entry 3 and no second
        // note appears.
        QTest::newRow("add at a note changes its accidental")
            << 2 << true << false << QList<int>{2, 4} << 3 << 4;
        // The note at level 2 is gone here, so -1 makes the test skip the checks on it.
        QTest::newRow("remove a note") << 2 << false << false << QList<int>{4} << -1 << 4;
        QTest::newRow("remove an empty level") << 5 << false << false << QList<int>{2, 4} << 0 << 4;
        QTest::newRow("add with value and dots") << 6 << true << true << QList<int>{2, 4, 6} << 0 << 2;
    }
    void modifyBarSlot()
    {
        QFETCH(int, level);
        QFETCH(bool, add);
        QFETCH(bool, changeValue);
        QFETCH(QList<int>, levelsAfter);
        QFETCH(int, accidentalAt2);
        QFETCH(int, valueAfter);
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        NBarSlot *slot = SlotFixture::chord(SlotFixture::bar(paper.data()), 0, 4, {});
        slot->addNote(2, accidentalAt(paper.data(), 0));
        slot->addNote(4, QUuid());
        // The tie and the note pointer below reveal a command that replaces the note at level 2
        // instead of changing it: a new note would be another object.
        slot->setNoteTie(2, true);
        // Hidden beforehand, so the check after the push proves that the command makes the rest
        // visible, also in the row that touches no note.
        slot->setRestVisible(false);
        NNote *noteAt2 = slot->notes.value(2);
        const QString before = ModelDump::dump(paper.data());

        // Value 2 and one dot are passed in every row, but they may take effect only when
        // changeValue is set; otherwise value 4 and no dots remain.
        auto *command = new NCmdModifyBarSlot(slot, paper.data(), level, 2, 1, accidentalAt(paper.data(), 3),
                                              add, changeValue, true);
        QCOMPARE(command->text(), QStringLiteral("Change Note"));
        paper->undoStack.push(command);
        QCOMPARE(slot->notes.keys(), levelsAfter);
        if (accidentalAt2 >= 0) {
            QCOMPARE(slot->notes.value(2)->accidental, accidentalAt(paper.data(), accidentalAt2));
            QVERIFY(slot->notes.value(2)->tied);
            QCOMPARE(slot->notes.value(2), noteAt2); // the note stays in place
        }
        QCOMPARE(slot->slotValue, valueAfter);
        QCOMPARE(slot->dotCount, changeValue ? 1 : 0);
        QVERIFY(slot->restVisible);

        const QString mismatch = undoRedoMismatch(paper.data(), before);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    void setterCommands_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("level");
        // One float serves all kinds: it holds offsets such as 5.5 and is cut to int for stem
        // types and tremolo counts.
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("text");
        // False where the command meets the state it would set, or a level without a note. The
        // dump must then be the same after the push.
        QTest::addColumn<bool>("changes");
        QTest::newRow("flip up") << int(Flip) << 0 << float(StemUp) << "Flip Note" << true;
        QTest::newRow("flip to the same stem") << int(Flip) << 0 << float(StemAuto) << "Flip Note" << false;
        QTest::newRow("tremolo") << int(Tremolo) << 0 << 3.0f << "Change Tremolo" << true;
        QTest::newRow("tremolo unchanged") << int(Tremolo) << 0 << 0.0f << "Change Tremolo" << false;
        QTest::newRow("move time position") << int(HMove) << 0 << 5.5f << "Move Note" << true;
        QTest::newRow("move chord") << int(LocalMove) << 0 << -3.0f << "Move Note" << true;
        QTest::newRow("grace note") << int(GraceOn) << 0 << 0.0f << "Convert to Grace Note" << true;
        QTest::newRow("regular note") << int(GraceOff) << 0 << 0.0f << "Convert to Regular Note" << false;
        QTest::newRow("tie") << int(TieOn) << 4 << 0.0f << "Tie Notes" << true;
        // Uses level 2, which the test ties beforehand, while the row above uses level 4, which
        // has a note but no tie yet.
        QTest::newRow("break tie") << int(TieOff) << 2 << 0.0f << "Break Note Tie" << true;
        QTest::newRow("tie on a level without note") << int(TieOn) << 3 << 0.0f << "Tie Notes" << false;
    }
    void setterCommands()
    {
        QFETCH(int, kind);
        QFETCH(int, level);
        QFETCH(float, value);
        QFETCH(QString, text);
        QFETCH(bool, changes);
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        NBarSlot *slot = SlotFixture::chord(SlotFixture::bar(paper.data()), 0, 8, {2, 4});
        slot->setNoteTie(2, true);
        const QString before = ModelDump::dump(paper.data());

        QUndoCommand *command = setterCommand(kind, paper.data(), slot, level, value);
        QCOMPARE(command->text(), text);
        // An id of -1 tells QUndoStack not to try merging, so two commands of one kind in a row
        // remain two steps.
        QCOMPARE(command->id(), -1);
        paper->undoStack.push(command);
        QCOMPARE(ModelDump::dump(paper.data()) != before, changes);
        // A command that changes nothing still takes its place on the stack and can be undone.
        QCOMPARE(paper->undoStack.count(), 1);

        const QString mismatch = undoRedoMismatch(paper.data(), before);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    // Commands hold their items, so they still act on a slot that another
    // command parked and brought back.
    void commandsFollowAParkedSlot()
    {
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        NBar *bar = SlotFixture::bar(paper.data());
        auto *add = new NCmdAddBarSlot(bar, paper.data(), false, 4, 4, 0, QUuid(), -1, 0, true);
        NBarSlot *slot = add->slot;
        paper->undoStack.push(add);
        paper->undoStack.push(new NCmdFlipBarSlot(paper.data(), slot, StemDown));
        paper->undoStack.push(new NCmdChangeTremolo(paper.data(), slot, 2));
        // The undos run backwards: tremolo, flip, then the adding, which parks the slot. By then
        // the stem is automatic again.
        paper->undoStack.undo();
        paper->undoStack.undo();
        paper->undoStack.undo();
        QVERIFY(parked(paper.data(), slot));
        QCOMPARE(slot->stemType, StemAuto);
        // Redo adds the slot first and then flips it and sets its tremolo. The later two hold a
        // pointer to the slot, so the first must bring back that object and not a new one.
        paper->undoStack.redo();
        paper->undoStack.redo();
        paper->undoStack.redo();
        QCOMPARE(bar->voices.at(0), QList<NBarSlot *>{slot});
        QCOMPARE(slot->stemType, StemDown);
        QCOMPARE(slot->tremoloCount, 2);
    }

    // A parked chord lets go of the accidental cluster of its old place,
    // which later layouts may delete; it gets one again when it is back.
    void aParkedSlotLetsGoOfItsCluster()
    {
        // This test needs a score that sits in a scene, because it watches what the layout does
        // with the chord.
        ScoreFixture::ScoreInScene score(SlotFixture::newScore());
        NPaper *paper = score.paper;
        NBar *bar = SlotFixture::bar(paper);
        const QUuid sharp = paper->accidentals.at(1).id;
        auto *add = new NCmdAddBarSlot(bar, paper, false, 4, 4, 0, sharp, -1, 0, true);
        NBarSlot *slot = add->slot;
        paper->undoStack.push(add);
        // The cluster is made by layout work that waits for the event loop, so it can be expected
        // only after the events have run.
        QCoreApplication::processEvents();
        QVERIFY(slot->leadingCluster);

        paper->undoStack.undo();
        // The pointer must be gone as soon as undo returns. Waiting for the next layout would
        // leave it aimed at a cluster that this layout may delete.
        QVERIFY(!slot->leadingCluster);
        QCoreApplication::processEvents();
        paper->undoStack.redo();
        // Redo does not restore the old cluster. The pointer stays null until the next layout
        // gives the chord a new one.
        QVERIFY(!slot->leadingCluster);
        QCoreApplication::processEvents();
        QVERIFY(slot->leadingCluster);
    }

    // Dropping commands from the stack leaves their items alone: a parked
    // slot lives on until the document goes.
    void droppedCommandsKeepTheirItems()
    {
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        NBar *bar = SlotFixture::bar(paper.data());
        auto *add = new NCmdAddBarSlot(bar, paper.data(), false, 4, 4, 0, QUuid(), -1, 0, true);
        // QPointer turns null when the slot is destroyed, so the checks below can ask whether it
        // lives without touching a dead object.
        QPointer<NBarSlot> slot = add->slot;
        paper->undoStack.push(add);
        paper->undoStack.undo();
        // Pushing after an undo makes the stack delete the commands that could have been redone,
        // here the adding of the parked slot.
        paper->undoStack.push(new NCmdFlipBarSlot(paper.data(), SlotFixture::chord(bar, 0, 4, {2}), StemUp));
        QCOMPARE(paper->undoStack.count(), 1); // the undone add is gone
        QVERIFY(slot);
        QVERIFY(parked(paper.data(), slot));
        paper->undoStack.clear();
        QVERIFY(slot);
        // Destroying the paper destroys the parked slots too, which ends the slot's life whether
        // or not a command still knows it.
        paper.reset();
        QVERIFY(!slot);
    }

    void shiftAllNotesIsOneStep()
    {
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        NBarSlot *slot = SlotFixture::chord(SlotFixture::bar(paper.data()), 0, 4, {});
        const QUuid first = accidentalAt(paper.data(), 1);
        const QUuid second = accidentalAt(paper.data(), 2);
        // The notes differ in accidental and only the lower one is tied, so a shift that mixes up
        // their properties is noticed.
        slot->addNote(0, first);
        slot->addNote(4, second);
        slot->setNoteTie(0, true);
        const QString before = ModelDump::dump(paper.data());

        // The method pushes onto the paper's stack by itself. Levels 0 and 4 become 2 and 6, in
        // one step however many notes move.
        slot->shiftAllNotes(2);
        QCOMPARE(paper->undoStack.count(), 1);
        QCOMPARE(paper->undoStack.text(0), QStringLiteral("Shift Notes"));
        QCOMPARE(slot->notes.keys(), (QList<int>{2, 6}));
        QCOMPARE(slot->notes.value(2)->accidental, first);
        QCOMPARE(slot->notes.value(6)->accidental, second);
        QVERIFY(slot->notes.value(2)->tied);
        QVERIFY(!slot->notes.value(6)->tied);
        const QString mismatch = undoRedoMismatch(paper.data(), before);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));

        // Overlapping levels: a note arriving where one stays takes its
        // accidental and tie.
        slot->shiftAllNotes(4);
        // From 2 and 6 the shift by 4 gives 6 and 10. Level 6 is left by one note and reached by
        // another, so it must end with the tie that came from level 2.
        QCOMPARE(slot->notes.keys(), (QList<int>{6, 10}));
        QCOMPARE(slot->notes.value(10)->accidental, second);
        QVERIFY(slot->notes.value(6)->tied);
    }

    // With no notes to move there are no child commands, but the macro is still opened and closed,
    // so the stack gains a step that changes nothing.
    void shiftAllNotesOnARestPushesAnEmptyMacro()
    {
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        NBarSlot *rest = SlotFixture::chord(SlotFixture::bar(paper.data()), 0, 4, {});
        const QString before = ModelDump::dump(paper.data());
        rest->shiftAllNotes(-7);
        QCOMPARE(paper->undoStack.count(), 1);
        QCOMPARE(paper->undoStack.text(0), QStringLiteral("Shift Notes"));
        QCOMPARE(paper->undoStack.command(0)->childCount(), 0);
        QCOMPARE(ModelDump::dump(paper.data()), before);
    }

    void dragCoincidentsCommitsOneStep()
    {
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        NBar *bar = SlotFixture::bar(paper.data());
        NBarSlot *upper = SlotFixture::chord(bar, 0, 4, {6});
        NBarSlot *lower = SlotFixture::chord(bar, 1, 4, {0});
        // The list includes the dragged slot itself. Both slots follow the drag although they are
        // in different voices, and both get a command at the end.
        upper->setGlobalCoincidents({upper, lower});
        // No press event is sent in this test, so the offset at the start of the drag has to be
        // recorded by hand.
        upper->dragStartOffset = upper->globalHorizontalOffset;
        const QString before = ModelDump::dump(paper.data());

        QGraphicsSceneMouseEvent move(QEvent::GraphicsSceneMouseMove);
        move.setLastPos(QPointF(20, 0));
        move.setPos(QPointF(30, 0));
        // While the drag goes on, the offsets follow the mouse directly, here by 30 - 20 = 10, and
        // nothing reaches the undo stack.
        upper->dragCoincidents(&move, false);
        QCOMPARE(paper->undoStack.count(), 0);
        QCOMPARE(upper->globalHorizontalOffset, 10.0f);
        QCOMPARE(lower->globalHorizontalOffset, 10.0f);

        QGraphicsSceneMouseEvent release(QEvent::GraphicsSceneMouseRelease);
        release.setLastPos(QPointF(30, 0));
        release.setPos(QPointF(32.5, 0));
        // The release adds its own 32.5 - 30 = 2.5, which makes 12.5, and then commits one macro
        // with a command for each of the two slots.
        upper->dragCoincidents(&release, true);
        QCOMPARE(paper->undoStack.count(), 1);
        QCOMPARE(paper->undoStack.text(0), QStringLiteral("Move Notes"));
        QCOMPARE(paper->undoStack.command(0)->childCount(), 2);
        QCOMPARE(paper->undoStack.command(0)->child(0)->text(), QStringLiteral("Move Note"));
        QCOMPARE(upper->globalHorizontalOffset, 12.5f);
        QCOMPARE(lower->globalHorizontalOffset, 12.5f);

        // Undo must go back to the offsets before the drag, not to the 10 reached on the way, as
        // the dump was taken before the first move.
        const QString mismatch = undoRedoMismatch(paper.data(), before);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }
};

KUVO_TEST_MAIN(TestChordSlotCommands)
#include "tst_chordslotcommands.moc"
