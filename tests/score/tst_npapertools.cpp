/*
 * Checks the tool state a document keeps for the palette, and what else a tool change or an undo
 * step touches. selectTool takes a type and a data record, changes the matching tool field and
 * ends the current selection. Each change of the undo stack also clears the selection and drops a
 * cue whose item has been erased. The tests set selection, marks and cue directly on the document,
 * then count signals to see that listeners hear of a change once.
 */
#include "common/testmain.h"
#include "score/scorefixture.h"

#include "score/commands/ncmderaselineslot.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nsyllable.h"
#include "score/ngesturalscene.h"

using namespace NObjects;
using ScoreFixture::allColumns;
using ScoreFixture::newScore;

class TestNPaperTools : public QObject
{
    Q_OBJECT
private slots:
    void startsWithTheDefaults()
    {
        QScopedPointer<NPaper> paper(newScore());
        QCOMPARE(paper->toolCategory, int(CategoryNote));
        QCOMPARE(paper->toolNoteValue, 4);
        QCOMPARE(paper->toolDots, 0);
        QCOMPARE(paper->toolVoice, 0);
        QCOMPARE(paper->toolVoiceFilter, -1);
        QCOMPARE(paper->toolClef, 1);
        QVERIFY(paper->toolClefLocked);
        QCOMPARE(paper->toolArticulation, 4);
        QCOMPARE(paper->toolOrnament, 3);
        QCOMPARE(paper->toolTupletDividend, 3);
        QCOMPARE(paper->toolTupletDivisor, 2);
        QCOMPARE(paper->toolBar, 3);
        QCOMPARE(paper->toolSelectMode, 1);
        QVERIFY(paper->toolRestVisible);
        QVERIFY(paper->toolAccidental.isNull());
        // The palette's initially checked buttons agree with the document.
        for (int type = 0; type < ToolSelectTypeCount; ++type) {
            // Each type gets a new document, so a wrong initial value cannot be covered up by the
            // selection before it.
            QScopedPointer<NPaper> other(newScore());
            other->selectTool(ToolSelectType(type), initialToolSelectData(ToolSelectType(type)));
            QCOMPARE(other->toolCategory, paper->toolCategory);
            QCOMPARE(other->toolNoteValue, paper->toolNoteValue);
            QCOMPARE(other->toolVoiceFilter, paper->toolVoiceFilter);
            QCOMPARE(other->toolClef, paper->toolClef);
            QCOMPARE(other->toolSelectMode, paper->toolSelectMode);
            QCOMPARE(other->toolBar, paper->toolBar);
        }
    }

    void toolChangeEndsSelectionAndMarks()
    {
        QScopedPointer<NPaper> paper(newScore());
        NBar *bar = allColumns(paper.data()).first()->bars.first();
        auto *slot = new NBarSlot(0, 0, paper.data(), nullptr);
        auto *beamStart = new NBarSlot(0, 0, paper.data(), nullptr);
        bar->addSlot(slot, -1, 0);
        bar->addSlot(beamStart, -1, 0);
        slot->setMarked(true, NPaper::selectionColor);
        beamStart->setMarked(true, NPaper::selectionColor);
        paper->selection.append(slot);
        paper->selection.append(paper->titleItem);
        paper->titleItem->setMarked(true, NPaper::selectionColor);
        // This slot is marked but not in the selection, so its mark can only be removed through
        // beamStartSlot.
        paper->beamStartSlot = beamStart;
        paper->skipNextFloatingText = true;

        QSignalSpy edits(paper.data(), &NPaper::editActionsChanged);
        QSignalSpy changed(paper.data(), &NPaper::toolChanged);
        ToolSelectData data;
        data.number = 8;
        paper->selectTool(SelectNoteValue, data);
        QCOMPARE(paper->toolNoteValue, 8);
        QVERIFY(paper->selection.isEmpty());
        QVERIFY(!slot->marked && !beamStart->marked && !paper->titleItem->marked);
        QVERIFY(!paper->beamStartSlot);
        QVERIFY(!paper->skipNextFloatingText);
        // Two selected items and a beam start are cleared together, yet listeners get a single
        // signal.
        QCOMPARE(edits.count(), 1);
        QCOMPARE(changed.count(), 1);

        // With nothing left to clear the call must stay silent, so the count is still 1.
        paper->clearToolData(); // nothing selected, no cue
        QCOMPARE(edits.count(), 1);

        paper->selection.append(slot);
        // The command does nothing itself; pushing it moves the stack, and that alone ends the
        // selection. The stack takes ownership of the command.
        paper->undoStack.push(new QUndoCommand(QStringLiteral("edit")));
        QVERIFY(paper->selection.isEmpty());
        QCOMPARE(edits.count(), 2);
        paper->selection.append(slot);
        // Undoing moves the stack as well, so it must clear the selection in the same way as a
        // push.
        paper->undoStack.undo();
        QVERIFY(paper->selection.isEmpty());
    }

    void unknownToolTypeChangesNothing()
    {
        QScopedPointer<NPaper> paper(newScore());
        ToolSelectData data;
        data.category = 9;
        data.number = 99;
        // Both values lie outside the known types. The data carries category 9 and number 99, so a
        // fallback to some known type would show in the checks below.
        paper->selectTool(ToolSelectType(24), data);
        paper->selectTool(ToolSelectType(-1), data);
        QCOMPARE(paper->toolCategory, int(CategoryNote));
        QCOMPARE(paper->toolVoice, 0);
    }

    void handAndCursorSignals()
    {
        QScopedPointer<NPaper> paper(newScore());
        QSignalSpy hand(paper.data(), &NPaper::handEnabled);
        QSignalSpy alt(paper.data(), &NPaper::toolstripKeyGrabAlt);
        ToolSelectData data;
        data.category = CategoryHand;
        paper->selectTool(SelectCategory, data);
        // Choosing the hand category does not switch the hand on by itself; it takes the hand mode
        // selected next.
        QCOMPARE(hand.last(), (QList<QVariant>{false, false}));
        data.handMode = 0;
        paper->selectTool(SelectHandMode, data);
        QCOMPARE(hand.last(), (QList<QVariant>{true, false}));
        QCOMPARE(alt.last().first().toBool(), false);
        data.category = CategoryCursor;
        paper->selectTool(SelectCategory, data);
        // The cursor category turns the Alt key grab on, which was still off in hand mode, and
        // switches the hand off again.
        QCOMPARE(alt.last().first().toBool(), true);
        QCOMPARE(hand.last(), (QList<QVariant>{false, false}));
    }

    void erasedCueIsDropped()
    {
        QScopedPointer<NPaper> paper(newScore());
        NBar *bar = allColumns(paper.data()).first()->bars.first();
        auto *slot = new NBarSlot(0, 0, paper.data(), nullptr);
        bar->addSlot(slot, -1, 0);
        paper->cueItem = slot;
        QSignalSpy cue(paper.data(), &NPaper::cueChanged);
        paper->undoStack.push(new QUndoCommand(QStringLiteral("keep")));
        // A push with the cue's item still in its bar must leave the cue alone and send no signal.
        QCOMPARE(paper->cueItem, slot);
        QCOMPARE(cue.count(), 0);

        bar->removeSlot(slot, 0);
        // Moving the slot under the holder is what marks it as erased. The cue is checked when the
        // stack changes, so this has to come before the push.
        slot->setParentItem(&paper->removedItemsHolder);
        paper->undoStack.push(new QUndoCommand(QStringLiteral("erase")));
        QVERIFY(!paper->cueItem);
        QCOMPARE(cue.count(), 1);
    }

    // Erasing a column parks its bars, with their chords, under the holder.
    void cueInErasedColumnIsDropped_data()
    {
        QTest::addColumn<bool>("onChord");
        QTest::newRow("bar") << false;
        QTest::newRow("chord") << true;
    }
    void cueInErasedColumnIsDropped()
    {
        QFETCH(bool, onChord);
        QScopedPointer<NPaper> paper(newScore());
        NLineSlot *column = allColumns(paper.data()).at(3);
        NBar *bar = column->bars.first();
        auto *slot = new NBarSlot(0, 0, paper.data(), nullptr);
        bar->addSlot(slot, -1, 0);
        // The cast gives both branches one pointer type. In the chord row the cue lies below the
        // bar, so looking only at its direct parent would not find the holder.
        paper->cueItem = onChord ? static_cast<QGraphicsItem *>(slot) : bar;
        QSignalSpy cue(paper.data(), &NPaper::cueChanged);
        // Pushing runs the command's redo, so the column is already erased when the cue is
        // checked.
        paper->undoStack.push(new NCmdEraseLineSlot(paper.data(), column));
        QVERIFY(!paper->cueItem);
        QCOMPARE(cue.count(), 1);
    }

    void requestsNameTheirSource()
    {
        QScopedPointer<NPaper> paper(newScore());
        NLineSlot *column = allColumns(paper.data()).first();
        NBar *bar = column->bars.first();
        QSignalSpy timeSig(paper.data(), &NPaper::timeSignatureRequested);
        QSignalSpy keySig(paper.data(), &NPaper::keySignatureRequested);
        QSignalSpy keyGrab(paper.data(), &NPaper::toolstripKeyGrabChanged);
        // The column and the bar signal without arguments; the document passes the request on and
        // adds who asked, here the column itself, and for the bar the identifier of its tuning as
        // second argument.
        emit column->timeSignatureRequested();
        emit bar->keySignatureRequested();
        paper->setToolstripKeyGrab(false);
        QCOMPARE(timeSig.count(), 1);
        QCOMPARE(timeSig.first().first().value<NLineSlot *>(), column);
        QCOMPARE(keySig.first().at(1).toUuid(), paper->tunings.first().id);
        QCOMPARE(keyGrab.first().first().toBool(), false);
    }

    void gesturalSceneKeepsItsDocument()
    {
        NGesturalScene scene;
        // A plain pointer, because addItem hands the document to the scene, which deletes it at
        // the end of the test.
        NPaper *paper = newScore();
        scene.setPaper(paper);
        scene.addItem(paper);
        QCOMPARE(scene.paper, paper);
    }
};

KUVO_TEST_MAIN(TestNPaperTools)
#include "tst_npapertools.moc"
