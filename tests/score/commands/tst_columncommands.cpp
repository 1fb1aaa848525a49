/*
 * Exercises the undoable commands that add, erase or change a score column and its bars, together
 * with the document calls that wrap them in undo macros. A test typically builds a fresh score,
 * takes a text dump of it, applies one command through the score's undo stack and checks the
 * changed fields. It then lets undoRedoMismatch compare the dumps around undo and redo, where an
 * empty answer means a match. Several tests also compare pointers, because an undone or erased
 * object is expected to be parked with the document and to come back as the same object, not as a
 * copy. The dump has to be taken after the score is set up and before the command is pushed.
 */
#include "common/modeldump.h"
#include "common/testartefacts.h"
#include "common/testmain.h"
#include "score/commands/commandfixture.h"
#include "score/scorefixture.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QPointer>

#include "score/commands/ncmdaddbarsymbol.h"
#include "score/commands/ncmdaddlineslot.h"
#include "score/commands/ncmdchangebarlines.h"
#include "score/commands/ncmdchangeclef.h"
#include "score/commands/ncmdchangeendingline.h"
#include "score/commands/ncmdchangekeysignature.h"
#include "score/commands/ncmdchangetimesig.h"
#include "score/commands/ncmdcreatetempomark.h"
#include "score/commands/ncmderasebarsymbol.h"
#include "score/commands/ncmderaselineslot.h"
#include "score/commands/ncmdoptionalloopflag.h"
#include "score/commands/ncmdsetbarrepeats.h"
#include "score/commands/ncmdsetlinebreak.h"
#include "score/items/nclef.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/items/nsymbol.h"
#include "score/items/ntempo.h"
#include "score/toolselecttype.h"

using namespace NObjects;
using CommandFixture::parked;
using ModelDump::undoRedoMismatch;
using ScoreFixture::allColumns;
using ScoreFixture::arrangeColumns;

namespace {
// A new score with a second staff in its group, laid out by hand.
NPaper *twoStaffScore()
{
    // The caller owns the returned score and holds it in a scoped pointer.
    NPaper *paper = ScoreFixture::newScore();
    // This is a working copy, so the new staff reaches the score only through setStaffList. The
    // new record is built from the group that it joins.
    QVector<StaffGroupRecord> groups = paper->staffGroups;
    groups[0].staves.append(StaffRecord(groups.at(0)));
    paper->setStaffList(groups);
    return paper;
}

QString barState(const NBar *bar)
{
    return QStringLiteral("clef %1 line %2 key %3 repeats %4")
        .arg(bar->clefType)
        .arg(bar->clefLine)
        .arg(bar->tuningId.toString())
        .arg(bar->repeats);
}

QUuid extraTuning(NPaper *paper)
{
    // The copy differs from the first tuning only in its id, so a bar that refers to it can be
    // told apart by the id alone. The score must already have a tuning, since first() needs a
    // non-empty list.
    TuningRecord tuning = paper->tunings.first();
    tuning.id = QUuid::createUuid();
    paper->tunings.append(tuning);
    return tuning.id;
}

QImage renderPage(NPaper *paper)
{
    // Positions have to be up to date before painting, because a command may have added or removed
    // a column since the last layout.
    paper->reflowAll(true);
    QGraphicsScene scene;
    scene.addItem(paper);
    const QImage image = TestArtefacts::render(&scene, QRectF(0, 0, paper->pageWidth, paper->pageHeight));
    // A scene deletes the items it still holds when it is destroyed. Taking the paper out first
    // leaves it with the caller's scoped pointer and allows the same score to be rendered again.
    scene.removeItem(paper);
    return image;
}

QPair<int, int> placeOf(NPaper *paper, NLineSlot *column)
{
    // Gives the line index and the index within that line, both from 0. A column that is on no
    // line, such as a parked one, gives -1 and -1.
    for (int i = 0; i < paper->lines.size(); ++i)
        if (paper->lines.at(i)->lineSlots.contains(column))
            return {i, paper->lines.at(i)->lineSlots.indexOf(column)};
    return {-1, -1};
}
} // namespace

// QTest finds the private slots through the meta-object. A slot whose name ends in _data fills the
// table for the test of the same name, which then runs once per row with the values read by
// QFETCH. The score is built inside the test, so rows don't affect one another.
class TestColumnCommands : public QObject
{
    Q_OBJECT
private slots:
    void appendBarAddsABarToEveryStaff()
    {
        QScopedPointer<NPaper> paper(twoStaffScore());
        const QList<NLineSlot *> columnsBefore = allColumns(paper.data());
        NLineSlot *last = columnsBefore.last();
        QCOMPARE(last->bars.size(), 2);
        // The last column gets a time signature, a clef and a key of its own, so that a new column
        // that merely took default values would be noticed. The clef goes on one staff and the key
        // on the other, which also shows up bars copied from the wrong staff.
        last->setBaseTimeSig(QStringLiteral("7"), QStringLiteral("8"));
        last->bars.at(0)->setClefType(ClefBass, true);
        last->bars.at(0)->setClefLine(3, false, true);
        // The tuning is added before the dump, as it is part of the setup and not of what undo has
        // to take back.
        const QUuid key = extraTuning(paper.data());
        last->bars.at(1)->setKeySignature(key, true);
        const QString before = ModelDump::dump(paper.data());

        paper->appendBar();
        // However many commands adding a bar takes, the user gets a single undo step.
        QCOMPARE(paper->undoStack.count(), 1);
        QCOMPARE(paper->undoStack.text(0), QStringLiteral("Add Bar"));
        const QList<NLineSlot *> after = allColumns(paper.data());
        QCOMPARE(after.size(), columnsBefore.size() + 1);
        NLineSlot *added = after.last();
        QCOMPARE(added->bars.size(), 2);
        QCOMPARE(added->beatNumber, QStringLiteral("7"));
        QCOMPARE(added->beatValue, QStringLiteral("8"));
        QCOMPARE(barState(added->bars.at(0)), barState(last->bars.at(0)));
        QCOMPARE(barState(added->bars.at(1)), barState(last->bars.at(1)));
        // The final bar line moves on to the new last column, and the column that had it falls
        // back to a single line.
        QCOMPARE(added->closingBarLine, BarLineDoubleThick);
        QCOMPARE(last->closingBarLine, BarLineSingle);
        // Kept to show after undo and redo that the bars too are the same objects.
        const QList<NBar *> bars = added->bars;

        // The helper leaves the score in the redone state, so the added column can be looked up
        // again right after it.
        const QString mismatch = undoRedoMismatch(paper.data(), before);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        QCOMPARE(allColumns(paper.data()).last(), added); // the same column is back
        QCOMPARE(added->bars, bars);

        // Dropping the undone macro leaves the parked column to the document.
        paper->undoStack.undo();
        // Clearing deletes the commands while the column is undone. The column has to outlive
        // them, and it must go when the paper is deleted, which the QPointer shows by turning
        // null.
        paper->undoStack.clear();
        QPointer<NLineSlot> kept = added;
        QVERIFY(kept && parked(paper.data(), added));
        paper.reset();
        QVERIFY(!kept);
    }

    void addBarWhere_data()
    {
        // A slotIndex of -1 stands for the end of the line, and a lineIndex of -1 for the last
        // line. The placed values are where the column must end up.
        QTest::addColumn<int>("lineIndex");
        QTest::addColumn<int>("slotIndex");
        QTest::addColumn<int>("placedLine");
        QTest::addColumn<int>("placedIndex");
        // Counted from 1 over the whole score, this is the column in front of the new one, whose
        // time signature is copied.
        QTest::addColumn<int>("sourceOrdinal"); // 0: copies nothing
        QTest::addColumn<bool>("finalBarLine");
        // Lines of 4, 5 and 3 columns.
        QTest::newRow("front of the first line") << 0 << 0 << 0 << 0 << 0 << false;
        // At the front of the second line the source is the last column of the first line, number
        // 4. At index 2 of the same line it is 4 + 2 = 6.
        QTest::newRow("front of the second line") << 1 << 0 << 1 << 0 << 4 << false;
        QTest::newRow("inside a line") << 1 << 2 << 1 << 2 << 6 << false;
        QTest::newRow("end of a middle line") << 1 << -1 << 1 << 5 << 9 << false;
        // The last line has 3 columns, so the new one gets index 3 there, and number 12 is its
        // source.
        QTest::newRow("end of the score") << -1 << -1 << 2 << 3 << 12 << true;
        // An index equal to the number of lines makes a new line, with the new column at its
        // start. It is the last column of the score, so it takes the final bar line.
        QTest::newRow("a new line after the last") << 3 << 0 << 3 << 0 << 12 << true;
        QTest::newRow("a line index below -1 is the last line") << -5 << 1 << 2 << 1 << 10 << false;
    }
    void addBarWhere()
    {
        QFETCH(int, lineIndex);
        QFETCH(int, slotIndex);
        QFETCH(int, placedLine);
        QFETCH(int, placedIndex);
        QFETCH(int, sourceOrdinal);
        QFETCH(bool, finalBarLine);
        QScopedPointer<NPaper> paper(ScoreFixture::newScore());
        arrangeColumns(paper.data(), {4, 5, 3});
        QList<NLineSlot *> columns = allColumns(paper.data());
        // Columns beyond the twelfth would follow the three lines of the table and spoil its
        // ordinals, so they are deleted before the dump.
        while (columns.size() > 12)
            delete columns.takeLast();
        // Column 12 is now the last one and has to carry the final bar line that the rows expect
        // to move or to stay.
        columns.last()->setBarLines(BarLineNone, BarLineDoubleThick);
        // The beat number names the column: after an insertion, a new column that reads "6" was
        // copied from number 6.
        for (int i = 0; i < columns.size(); ++i)
            columns.at(i)->setBaseTimeSig(QString::number(i + 1), QStringLiteral("4"));
        const QString before = ModelDump::dump(paper.data());

        paper->addLineSlot(lineIndex, slotIndex);
        // The undo stack holds a macro whose first child is the add command. The cast isn't
        // checked, so it depends on that order.
        auto *command = static_cast<const NCmdAddLineSlot *>(paper->undoStack.command(0)->child(0));
        NLineSlot *added = command->column;
        QCOMPARE(placeOf(paper.data(), added), qMakePair(placedLine, placedIndex));
        // With no column in front, the beat number is the default "4". Copying the following
        // column instead would give "1".
        QCOMPARE(added->beatNumber, sourceOrdinal ? QString::number(sourceOrdinal) : QStringLiteral("4"));
        QCOMPARE(added->closingBarLine, finalBarLine ? BarLineDoubleThick : BarLineSingle);
        QCOMPARE(columns.last()->closingBarLine, finalBarLine ? BarLineSingle : BarLineDoubleThick);
        // Only a column placed at the end of the score makes the macro longer, by two commands
        // beside the insertion. Elsewhere the insertion is the only child.
        QCOMPARE(paper->undoStack.command(0)->childCount(), finalBarLine ? 3 : 1);

        const QString mismatch = undoRedoMismatch(paper.data(), before);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        QCOMPARE(placeOf(paper.data(), added), qMakePair(placedLine, placedIndex));
        paper->undoStack.undo();
        // The list compares pointers, so the old columns must be back in their order with the
        // added one gone.
        QCOMPARE(allColumns(paper.data()), columns);
    }

    // What the user sees: the added bar with the final bar line, and after
    // undo the very picture of before.
    void addBarRendered()
    {
        QScopedPointer<NPaper> paper(twoStaffScore());
        const QImage before = renderPage(paper.data());
        paper->appendBar();
        const QImage added = renderPage(paper.data());
        QVERIFY(TestArtefacts::save(before, QStringLiteral("add-bar-before.png")));
        QVERIFY(TestArtefacts::save(added, QStringLiteral("add-bar-after.png")));
        // Without a visible difference here, the comparison after undo would prove nothing.
        QVERIFY(added != before);
        paper->undoStack.undo();
        QCOMPARE(renderPage(paper.data()), before);
        paper->undoStack.redo();
        // The score is laid out anew for this picture, so redo must restore what the layout
        // depends on and not just the list of columns.
        QCOMPARE(renderPage(paper.data()), added);
    }

    void addBarToAScoreWithoutLines()
    {
        QScopedPointer<NPaper> paper(ScoreFixture::newScore());
        // An empty size list leaves the score with no lines, so the command finds neither a line
        // to append to nor a column to copy from.
        arrangeColumns(paper.data(), {});
        QVERIFY(paper->lines.isEmpty());
        paper->appendBar();
        QCOMPARE(paper->lines.size(), 1);
        const QList<NLineSlot *> columns = allColumns(paper.data());
        QCOMPARE(columns.size(), 1);
        // The only column is also the last one, so it gets the final bar line though there was
        // none to take over.
        QCOMPARE(columns.first()->closingBarLine, BarLineDoubleThick);
        QCOMPARE(columns.first()->bars.size(), 1);
        paper->undoStack.undo();
        QVERIFY(allColumns(paper.data()).isEmpty());
        // The list from before the undo still points to the column, which is parked and not
        // deleted.
        QVERIFY(parked(paper.data(), columns.first()));
    }

    void eraseColumnReturnsToItsOrdinal_data()
    {
        // The row gives the lengths of the lines before the erasing, the place of the erased
        // column counted from 1, and the lengths the lines are given while it is away. The latter
        // add up to 19, one less than the 20 columns at the start.
        QTest::addColumn<QList<int>>("sizes");
        QTest::addColumn<int>("ordinal");
        QTest::addColumn<QList<int>>("sizesWhileErased");
        QTest::newRow("last of a one-line score") << QList<int>{20} << 20 << QList<int>{19};
        QTest::newRow("middle of the second line") << QList<int>{6, 6, 8} << 10 << QList<int>{6, 6, 7};
        // Column 10 starts as the fourth of the second line. With lines of 2, 9 and 8 it belongs
        // after nine others, so it returns as the eighth of that line.
        QTest::newRow("columns moved meanwhile") << QList<int>{6, 6, 8} << 10 << QList<int>{2, 9, 8};
        // Now there are only two lines, and number 20 lies just past the 19 columns left, so the
        // column has to go to the very end.
        QTest::newRow("last after lines emptied") << QList<int>{6, 6, 8} << 20 << QList<int>{10, 9};
    }
    void eraseColumnReturnsToItsOrdinal()
    {
        QFETCH(QList<int>, sizes);
        QFETCH(int, ordinal);
        QFETCH(QList<int>, sizesWhileErased);
        QScopedPointer<NPaper> paper(ScoreFixture::newScore());
        arrangeColumns(paper.data(), sizes);
        const QList<NLineSlot *> before = allColumns(paper.data());
        NLineSlot *column = before.at(ordinal - 1);

        auto *command = new NCmdEraseLineSlot(paper.data(), column);
        QCOMPARE(command->text(), QStringLiteral("Erase Bars"));
        // The place is worked out when the command is built, while the column is still in the
        // score.
        QCOMPARE(command->ordinal, ordinal);
        paper->undoStack.push(command);
        QVERIFY(parked(paper.data(), column));
        QVERIFY(!allColumns(paper.data()).contains(column));

        // The lines are rearranged directly, with no undo step, much as a new layout may move
        // columns between an edit and its undo. A stored line and index would now point to the
        // wrong place, whereas the ordinal still holds.
        arrangeColumns(paper.data(), sizesWhileErased);
        paper->undoStack.undo();
        // This compares the order over the whole score and not the split into lines, which may
        // differ from the one at the start.
        QCOMPARE(allColumns(paper.data()), before);
        QVERIFY(column->line());

        paper->undoStack.redo();
        QVERIFY(parked(paper.data(), column));
    }

    void columnSetters_data()
    {
        // The kind picks the command in the switch of columnSetters, so a new row needs a new case
        // there. Otherwise it falls to the default, the line break.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("bar lines") << 0 << "Change Bar Line";
        QTest::newRow("time signature") << 1 << "Change Time Signature";
        QTest::newRow("ending") << 2 << "Change Ending Number";
        QTest::newRow("line break") << 3 << "Change Line Break";
    }
    void columnSetters()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QScopedPointer<NPaper> paper(ScoreFixture::newScore());
        NLineSlot *column = allColumns(paper.data()).at(3);
        const QString before = ModelDump::dump(paper.data());
        QUndoCommand *command = nullptr;
        switch (kind) {
        case 0:
            command = new NCmdChangeBarLines(paper.data(), column, BarLineSingleSecond, BarLineDouble);
            break;
        case 1:
            command = new NCmdChangeTimeSig(paper.data(), column, QStringLiteral("9"), QStringLiteral("8"));
            break;
        case 2:
            command = new NCmdChangeEndingLine(paper.data(), column, 2);
            break;
        default:
            command = new NCmdSetLineBreak(paper.data(), column, true);
        }
        QCOMPARE(command->text(), text);
        paper->undoStack.push(command);
        // A command that did nothing would pass the undo check below, so the change has to show in
        // the dump first.
        QVERIFY(ModelDump::dump(paper.data()) != before);
        const QString mismatch = undoRedoMismatch(paper.data(), before);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    void createTempoMarkReplacesTheOldOne()
    {
        QScopedPointer<NPaper> paper(ScoreFixture::newScore());
        NLineSlot *column = allColumns(paper.data()).at(2);
        auto *first = new NCmdCreateTempoMark(paper.data(), column, 8, 1, QStringLiteral("90"));
        QCOMPARE(first->text(), QStringLiteral("Create Tempo Mark"));
        // The mark is made along with the command but belongs to the column only after the push,
        // so it can be examined beforehand.
        NTempo *oldMark = first->mark;
        QCOMPARE(oldMark->noteValue, 8);
        QCOMPARE(oldMark->dots, 1);
        QVERIFY(!column->tempoMark);
        paper->undoStack.push(first);
        QCOMPARE(column->tempoMark, oldMark);

        auto *second = new NCmdCreateTempoMark(paper.data(), column, 4, 0, QStringLiteral("120"));
        NTempo *newMark = second->mark;
        paper->undoStack.push(second);
        QCOMPARE(column->tempoMark, newMark);
        // The column holds one mark at a time. The replaced one is parked because the first undo
        // has to put it back.
        QVERIFY(parked(paper.data(), oldMark));

        paper->undoStack.undo();
        QCOMPARE(column->tempoMark, oldMark);
        // Both the column's pointer and the item's parent must be restored, as the mark is drawn
        // as a child of the column.
        QCOMPARE(oldMark->parentItem(), column);
        QVERIFY(parked(paper.data(), newMark));
        paper->undoStack.undo();
        QVERIFY(!column->tempoMark);
        QVERIFY(parked(paper.data(), oldMark));
        // Going forward twice repeats the replacement with the marks made at the start, so the
        // pointer taken earlier is still the one to compare with.
        paper->undoStack.redo();
        paper->undoStack.redo();
        QCOMPARE(column->tempoMark, newMark);
    }

    // The eraser's click on a tempo mark is one undo step.
    void eraserClickErasesTheTempoMark()
    {
        QScopedPointer<NPaper> paper(ScoreFixture::newScore());
        QGraphicsScene scene;
        scene.addItem(paper.data());
        NLineSlot *column = allColumns(paper.data()).at(1);
        paper->undoStack.push(new NCmdCreateTempoMark(paper.data(), column, 4, 0, QStringLiteral("60")));
        NTempo *mark = column->tempoMark;
        // The mark needs its final position before the click point is worked out from it.
        paper->reflowAll(true);
        paper->toolCategory = CategoryEraser;
        paper->toolEraser = 0;
        const QPointF at = mark->mapToScene(mark->boundingRect().center());
        // The click goes to the topmost item at that point, so the mark must not be covered by
        // anything else there.
        QCOMPARE(scene.items(at).value(0), mark);
        for (QEvent::Type type : {QEvent::GraphicsSceneMousePress, QEvent::GraphicsSceneMouseRelease}) {
            QGraphicsSceneMouseEvent event(type);
            event.setScenePos(at);
            event.setButton(Qt::LeftButton);
            // The buttons are those still held after the event, hence none on release, while
            // button() names the left one both times.
            event.setButtons(type == QEvent::GraphicsSceneMousePress ? Qt::LeftButton : Qt::NoButton);
            QCoreApplication::sendEvent(&scene, &event);
        }
        // One step is the creation and the other the erasing, so press and release together have
        // added just one.
        QCOMPARE(paper->undoStack.count(), 2);
        QCOMPARE(paper->undoStack.text(1), QStringLiteral("Erase Tempo Mark"));
        QVERIFY(!column->tempoMark);
        QVERIFY(parked(paper.data(), mark));
        paper->undoStack.undo();
        QCOMPARE(column->tempoMark, mark);
        QCOMPARE(mark->parentItem(), column);
        // The scene is destroyed before the scoped pointer and would delete the paper with it, so
        // the paper is taken out first.
        scene.removeItem(paper.data());
    }

    void optionalLoopMarks_data()
    {
        // Mode 1 marks a lone column and 4 unmarks it. Mode 2 joins the clicked column to the
        // previous one and 3 to the next, while 5 and 6 take such a join back. A flag of -1 means
        // no mark.
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("initial"); // previous, clicked, next
        QTest::addColumn<QList<int>>("done");
        QTest::newRow("1 lone") << 1 << 0 << QList<int>{-1, -1, -1} << QList<int>{-1, 1, -1};
        // The previous column was marked alone with 1. Joining turns it into 2 and gives the
        // clicked one 3. The row "5 c2" runs the same change backwards.
        QTest::newRow("2 c1") << 2 << 1 << QList<int>{1, -1, -1} << QList<int>{2, 3, -1};
        // The previous column already closes a run with 3, so it becomes an inner 4 and the
        // clicked one is the new end.
        QTest::newRow("2 c3") << 2 << 3 << QList<int>{3, -1, -1} << QList<int>{4, 3, -1};
        QTest::newRow("3 c1") << 3 << 1 << QList<int>{-1, -1, 1} << QList<int>{-1, 2, 3};
        QTest::newRow("3 c2") << 3 << 2 << QList<int>{-1, -1, 2} << QList<int>{-1, 2, 4};
        QTest::newRow("4 unmark lone") << 4 << 1 << QList<int>{-1, 1, -1} << QList<int>{-1, -1, -1};
        QTest::newRow("5 c2") << 5 << 2 << QList<int>{2, 3, -1} << QList<int>{1, -1, -1};
        QTest::newRow("5 c3") << 5 << 3 << QList<int>{4, 3, -1} << QList<int>{3, -1, -1};
        QTest::newRow("6 c2") << 6 << 2 << QList<int>{-1, 2, 3} << QList<int>{-1, -1, 1};
        QTest::newRow("6 c4") << 6 << 4 << QList<int>{-1, 2, 4} << QList<int>{-1, -1, 2};
        // The last three rows combine a mode and a count that ask for nothing. The flags must stay
        // as they were, and undo must not disturb them either.
        QTest::newRow("2 without marks") << 2 << 0 << QList<int>{2, 3, 4} << QList<int>{2, 3, 4};
        QTest::newRow("5 with one mark") << 5 << 1 << QList<int>{2, 3, 4} << QList<int>{2, 3, 4};
        QTest::newRow("unknown mode") << 9 << 3 << QList<int>{2, 3, 4} << QList<int>{2, 3, 4};
    }
    void optionalLoopMarks()
    {
        QFETCH(int, mode);
        QFETCH(int, count);
        QFETCH(QList<int>, initial);
        QFETCH(QList<int>, done);
        QScopedPointer<NPaper> paper(ScoreFixture::newScore());
        // These are columns 5 to 7 of the score, so the clicked one in the middle has a neighbour
        // on both sides.
        const QList<NLineSlot *> trio = allColumns(paper.data()).mid(4, 3);
        auto flags = [&trio] {
            return QList<int>{trio.at(0)->optionalLoopFlag, trio.at(1)->optionalLoopFlag,
                              trio.at(2)->optionalLoopFlag};
        };
        // The flags are written directly, which leaves the command under test as the only undo
        // step.
        for (int i = 0; i < 3; ++i)
            trio.at(i)->optionalLoopFlag = initial.at(i);
        const QString before = ModelDump::dump(paper.data());
        // The command takes the clicked column first, then the previous and the next, unlike the
        // rows, which list them from left to right.
        auto *command = new NCmdOptionalLoopFlag(trio.at(1), trio.at(0), trio.at(2), mode, count);
        QCOMPARE(command->text(), QStringLiteral("Optional Loop"));
        paper->undoStack.push(command);
        QCOMPARE(flags(), done);
        const QString mismatch = undoRedoMismatch(paper.data(), before);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    void optionalLoopWithoutTheNeighbourChangesNothing()
    {
        QScopedPointer<NPaper> paper(ScoreFixture::newScore());
        NLineSlot *column = allColumns(paper.data()).first();
        // Mode 2 needs a previous column, and the first one of a score has none. With null for
        // both neighbours the clicked column must stay unmarked too, since half a join would be
        // left otherwise.
        paper->undoStack.push(new NCmdOptionalLoopFlag(column, nullptr, nullptr, 2, 1));
        QCOMPARE(column->optionalLoopFlag, -1);
        paper->undoStack.undo();
        QCOMPARE(column->optionalLoopFlag, -1);
    }

    void barSetters_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        // This is the part of the barState text that must appear after the push. It is completed
        // in barSetters where the value is known only at run time.
        QTest::addColumn<QString>("changed");
        QTest::newRow("clef on its default line") << 0 << "Change Clef"
                                                  << "clef 1 line %1";
        QTest::newRow("clef on a given line") << 1 << "Change Clef"
                                              << "clef 2 line 3";
        QTest::newRow("key signature") << 2 << "Change Key Signature"
                                       << "key";
        QTest::newRow("repeats") << 3 << "Change Bar Repeats"
                                 << "repeats 2";
    }
    void barSetters()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(QString, changed);
        QScopedPointer<NPaper> paper(ScoreFixture::newScore());
        NBar *bar = allColumns(paper.data()).at(5)->bars.first();
        // The clef line is set before the dump, so undo has to bring back this line along with the
        // old clef.
        bar->setClefLine(4, false, true);
        const QUuid key = extraTuning(paper.data());
        const QString before = ModelDump::dump(paper.data());
        QUndoCommand *command = nullptr;
        switch (kind) {
        case 0:
            command = new NCmdChangeClef(paper.data(), bar, ClefBass, 0, true);
            changed = changed.arg(NClef::defaultLine(ClefBass));
            break;
        case 1:
            command = new NCmdChangeClef(paper.data(), bar, ClefAlto, 3, false);
            break;
        case 2:
            command = new NCmdChangeKeySignature(paper.data(), bar, key);
            // The tuning id is random, so the row's plain "key" is replaced by the full text here.
            // The bare word would match any state of the bar.
            changed = QStringLiteral("key %1").arg(key.toString());
            break;
        default:
            command = new NCmdSetBarRepeats(bar, 2);
        }
        QCOMPARE(command->text(), text);
        paper->undoStack.push(command);
        const QString after = barState(bar);
        QVERIFY2(after.contains(changed), qPrintable(after));
        const QString mismatch = undoRedoMismatch(paper.data(), before);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    void navigationSymbols()
    {
        QScopedPointer<NPaper> paper(ScoreFixture::newScore());
        NBar *bar = allColumns(paper.data()).at(2)->bars.first();
        // Building a symbol with the bar as parent doesn't put it in the bar's lists. The command
        // does that when it is pushed.
        auto *segno = new NSymbol(paper.data(), bar, SymbolSegno, 0);
        auto *coda = new NSymbol(paper.data(), bar, SymbolCoda, 0);
        auto *fine = new NSymbol(paper.data(), bar, SymbolCoda, 0);
        // True selects the left list and false the right one. An index of -1 appends, while 0
        // inserts at the front, so the third symbol ends up before the coda although it was added
        // later.
        auto *add = new NCmdAddBarSymbol(paper.data(), bar, segno, true, -1);
        QCOMPARE(add->text(), QStringLiteral("Add Navigation Symbol"));
        paper->undoStack.push(add);
        paper->undoStack.push(new NCmdAddBarSymbol(paper.data(), bar, coda, false, -1));
        paper->undoStack.push(new NCmdAddBarSymbol(paper.data(), bar, fine, false, 0));
        QCOMPARE(bar->leftSymbols, QList<NSymbol *>{segno});
        QCOMPARE(bar->rightSymbols, (QList<NSymbol *>{fine, coda}));

        auto *erase = new NCmdEraseBarSymbol(paper.data(), bar, coda);
        QCOMPARE(erase->text(), QStringLiteral("Erase Navigation Symbol"));
        // The erase command finds the list and the index by itself when it is built. The coda is
        // in the right list at index 1, which is where undo must put it back.
        QVERIFY(!erase->firstList);
        QCOMPARE(erase->index, 1);
        paper->undoStack.push(erase);
        QCOMPARE(bar->rightSymbols, QList<NSymbol *>{fine});
        QVERIFY(parked(paper.data(), coda));
        paper->undoStack.undo();
        QCOMPARE(bar->rightSymbols, (QList<NSymbol *>{fine, coda}));
        QCOMPARE(coda->parentItem(), bar);

        // The erasing is already undone, so this takes back the three additions. The single redo
        // that follows repeats only the first, the segno.
        paper->undoStack.setIndex(0);
        QVERIFY(bar->leftSymbols.isEmpty() && bar->rightSymbols.isEmpty());
        QVERIFY(parked(paper.data(), segno));
        paper->undoStack.redo();
        QCOMPARE(bar->leftSymbols, QList<NSymbol *>{segno});

        // A symbol in neither list stays where it is.
        auto *stray = new NSymbol(paper.data(), nullptr, SymbolSegno, 0);
        paper->undoStack.push(new NCmdEraseBarSymbol(paper.data(), bar, stray));
        // The symbol was made without a parent. Being parked would give it one, so a null parent
        // shows that the command left it alone.
        QVERIFY(!stray->parentItem());
        paper->undoStack.undo();
        QVERIFY(!stray->parentItem());
        // Neither the bar nor the document has taken the symbol over, so the test deletes it.
        delete stray;
    }

    void turkishTexts_data()
    {
        // A translation is found by context and source text together, so both must match what the
        // program passes. The macro rows use the class name with its namespace, while the other
        // rows use the bare name.
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("turkish");
        QTest::newRow("note") << "NBarSlot"
                              << "Add Note"
                              << "Nota Ekle";
        QTest::newRow("tie") << "NBarSlot"
                             << "Break Note Tie"
                             << "Nota Bağını Çöz";
        QTest::newRow("column") << "NLineSlot"
                                << "Erase Tempo Mark"
                                << "Tempo İşaretini Sil";
        QTest::newRow("time signature") << "NTimeSig"
                                        << "Change Time Signature"
                                        << "Ölçü İşaretini Değiştir";
        QTest::newRow("bar") << "NBar"
                             << "Change Key Signature"
                             << "Donanımı Değiştir";
        QTest::newRow("document") << "NPaper"
                                  << "Edit Tuning"
                                  << "Akordu Düzenle";
        QTest::newRow("add bar macro") << "NObjects::NPaper"
                                       << "Add Bar"
                                       << "Ölçü Ekle";
        QTest::newRow("shift macro") << "NObjects::NBarSlot"
                                     << "Shift Notes"
                                     << "Notaları Kaydır";
        QTest::newRow("optional loop") << "NLineSlot"
                                       << "Optional Loop"
                                       << "İsteğe Bağlı Döngü";
    }
    void turkishTexts()
    {
        QFETCH(QString, context);
        QFETCH(QString, source);
        QFETCH(QString, turkish);
        QCOMPARE(CommandFixture::turkish(context, source), turkish);
    }
};

KUVO_TEST_MAIN(TestColumnCommands)
#include "tst_columncommands.moc"
