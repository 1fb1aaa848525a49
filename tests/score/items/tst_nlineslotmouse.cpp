/*
 * Simulates mouse clicks and drags on the columns of a score and checks what each gesture leaves
 * in the undo stack and the model. Every test and every data row builds its own editor, so no
 * score state passes from one to the next. A test picks a category, then a tool in it, turns a
 * point in a column, bar or handle into a scene position and sends the gesture there. Expected
 * results are read from the model, from the command texts or from the paper's signals. Several
 * tests also dump the model beforehand and compare that dump after an undo.
 */
#include "common/modeldump.h"
#include "common/testmain.h"
#include "score/items/slotfixture.h"
#include "score/mousefixture.h"

#include <QGraphicsSvgItem>
#include <QSignalSpy>
#include <functional>

#include "common/scoregenerator.h"
#include "score/commands/ncmdcreatetempomark.h"
#include "score/items/nsyllable.h"
#include "score/items/ntempo.h"

using namespace NObjects;

namespace {

using Check = std::function<void(MouseFixture::Editor &)>;

// Fills the check column of a row that has nothing of its own to assert. It has to be a real
// callable, because calling an empty std::function throws.
void noCheck(MouseFixture::Editor &) {}

// Two staves, so that a column holds more than one bar.
NPaper *twoStaves()
{
    // Layout is switched on before the reflow, since the test takes its click position from the
    // column's laid-out width and height.
    ScoreGenerator::Options options;
    options.staves = 2;
    options.bars = 6;
    NPaper *paper = ScoreGenerator::generate(options);
    paper->layoutEnabled = true;
    paper->reflowAll(true);
    return paper;
}

} // namespace

// Lets a QVariant carry the std::function, which addColumn and QFETCH need for the check column.
// The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Check)

class TestNLineSlotMouse : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // QSignalSpy stores signal arguments as QVariants, so pointer types must be known to the
        // meta-type system before a spy records them; signatureTools reads an NLineSlot pointer
        // back this way.
        qRegisterMetaType<NBar *>();
        qRegisterMetaType<NLineSlot *>();
    }

    // A click with a bar tool, the tempo tool or the bar eraser on a column
    // (in the left or right half of the third column): the command or
    // macro pushed, the model after it and one undo back to before.
    void click_data()
    {
        QTest::addColumn<int>("categoryValue");
        QTest::addColumn<int>("toolValue");
        QTest::addColumn<bool>("leftHalf");
        QTest::addColumn<QString>("pushed");
        // The check runs on the edited model. A failing QCOMPARE inside it returns only from the
        // lambda: the row is marked as failed, but the caller runs on.
        QTest::addColumn<Check>("check");
        using E = MouseFixture::Editor;
        // The half decides which line of the column changes: left sets the opening line, right the
        // closing one. Both rows also check the other line, to show that it kept its value.
        QTest::newRow("double line, left half")
            << int(CategoryBar) << 1 << true << "Change Bar Line" << Check([](E &e) {
                   QCOMPARE(e.column(2)->openingBarLine, BarLineDouble);
                   QCOMPARE(e.column(2)->closingBarLine, BarLineSingle);
               });
        QTest::newRow("double line, right half")
            << int(CategoryBar) << 1 << false << "Change Bar Line" << Check([](E &e) {
                   QCOMPARE(e.column(2)->openingBarLine, BarLineNone);
                   QCOMPARE(e.column(2)->closingBarLine, BarLineDouble);
               });
        QTest::newRow("repeat line") << int(CategoryBar) << 3 << false << "Change Bar Line"
                                     << Check([](E &e) {
                                            QCOMPARE(e.column(2)->closingBarLine, BarLineRepeat);
                                        });
        QTest::newRow("no line") << int(CategoryBar) << 5 << false << "Change Bar Line"
                                 << Check([](E &e) { QCOMPARE(e.column(2)->closingBarLine, BarLineNone); });
        // The ending tools are numbered five above the ending they set: tool 7 gives ending 2 and
        // tool 8 gives ending 3.
        QTest::newRow("ending 2") << int(CategoryBar) << 7 << true << "Change Ending Number"
                                  << Check([](E &e) { QCOMPARE(e.column(2)->endingNumber, 2); });
        QTest::newRow("ending 3") << int(CategoryBar) << 8 << true << "Change Ending Number"
                                  << Check([](E &e) { QCOMPARE(e.column(2)->endingNumber, 3); });
        // The score starts with 20 columns, so one insertion makes 21. The clicked bar holds
        // chords and a new bar is empty, so an empty voice at index 2 shows that the new bar took
        // that place and pushed the old one to index 3.
        QTest::newRow("insert a bar before")
            << int(CategoryBar) << 10 << true << "Add Bar" << Check([](E &e) {
                   QCOMPARE(ScoreFixture::allColumns(e.paper).size(), 21);
                   QVERIFY(e.column(2)->bars.first()->voices.at(0).isEmpty());
               });
        // Here the clicked bar must keep index 2 with its chords, and the empty bar follows at
        // index 3.
        QTest::newRow("insert a bar after")
            << int(CategoryBar) << 10 << false << "Add Bar" << Check([](E &e) {
                   QCOMPARE(ScoreFixture::allColumns(e.paper).size(), 21);
                   QVERIFY(e.column(3)->bars.first()->voices.at(0).isEmpty());
                   QVERIFY(!e.column(2)->bars.first()->voices.at(0).isEmpty());
               });
        // The break falls after the clicked column, which therefore ends its line.
        QTest::newRow("line break") << int(CategoryBar) << 11 << true << "Change Line Break"
                                    << Check([](E &e) {
                                           QVERIFY(e.column(2)->lineBreak);
                                           QCOMPARE(e.column(2)->line()->lineSlots.last(), e.column(2));
                                       });
        QTest::newRow("repeat tools are the bar's")
            << int(CategoryBar) << 14 << true << "Change Bar Repeats"
            << Check([](E &e) { QCOMPARE(e.column(2)->bars.first()->repeats, 1); });
        QTest::newRow("erase bars") << int(CategoryEraser) << 10 << true << "Erase Bars" << Check([](E &e) {
            QCOMPARE(ScoreFixture::allColumns(e.paper).size(), 19);
        });
        QTest::newRow("eraser, navigation symbols")
            << int(CategoryEraser) << 11 << true << "" << Check(noCheck);
        // Neither a note value nor a number is chosen in this row, so 4 and 60 are what the tool
        // supplies by itself.
        QTest::newRow("tempo mark") << int(CategoryTempo) << 0 << true << "Create Tempo Mark"
                                    << Check([](E &e) {
                                           NTempo *mark = e.column(2)->tempoMark;
                                           QVERIFY(mark);
                                           QCOMPARE(mark->noteValue, 4);
                                           QCOMPARE(mark->numberText->toPlainText(), QStringLiteral("60"));
                                       });
    }
    void click()
    {
        QFETCH(int, categoryValue);
        QFETCH(int, toolValue);
        QFETCH(bool, leftHalf);
        QFETCH(QString, pushed);
        QFETCH(Check, check);
        MouseFixture::Editor editor(SlotFixture::newScore());
        // These chords mark the bar at index 2, so that the insert rows can tell it from a new,
        // empty one.
        ScoreGenerator::addChord(editor.bar(2), 0, 2, {4});
        ScoreGenerator::addChord(editor.bar(2), 0, 2, {6});
        emit editor.bar(2)->barChanged();
        editor.settle();
        editor.tool(SelectCategory, categoryValue);
        // Only the eraser has a selector of its own here; the tempo row goes through the bar tool
        // selector too, with value 0.
        editor.tool(categoryValue == CategoryEraser ? SelectEraser : SelectBarTool, toolValue);
        NLineSlot *column = editor.column(2);
        // Taken after the chords and the tool choice, because this is the state one undo has to
        // bring back.
        const QString before = ModelDump::dump(editor.paper);
        // Below the staff, clear of the chords.
        editor.click(column->mapToScene(QPointF(leftHalf ? column->width / 4 : column->width * 3 / 4, 100)));
        editor.verifyStep(before, pushed, [&]() { check(editor); });
    }

    // Erasing a measure erases every chord of every staff in it, then the
    // column, as one step.
    void eraseBarsIsOneMacro()
    {
        MouseFixture::Editor editor(twoStaves());
        editor.tool(SelectCategory, CategoryEraser);
        editor.tool(SelectEraser, 10);
        NLineSlot *column = editor.column(1);
        // Counts the entries of every voice in every bar of the column, as each should become one
        // child of the macro. With 8 entries the macro has 9 children: 0 to 7 erase notes and 8
        // erases the column.
        int chords = 0;
        for (NBar *bar : qAsConst(column->bars))
            for (const QList<NBarSlot *> &voice : qAsConst(bar->voices))
                chords += voice.size();
        // Guards against a nearly empty column, for which the loop below would prove little.
        QVERIFY(chords > 2);
        const QString before = ModelDump::dump(editor.paper);
        editor.click(column->mapToScene(QPointF(column->width / 2, column->height - 2)));
        QCOMPARE(CommandFixture::stackTexts(editor.paper->undoStack), QStringList{"Erase Bars"});
        const QUndoCommand *macro = editor.paper->undoStack.command(0);
        QCOMPARE(macro->childCount(), chords + 1);
        // The order matters for undo: QUndoCommand undoes its children in reverse, so the column
        // returns first and its chords after it.
        for (int i = 0; i < chords; ++i)
            QCOMPARE(macro->child(i)->text(), QStringLiteral("Erase Notes"));
        QCOMPARE(macro->child(chords)->text(), QStringLiteral("Erase Bars"));
        // Has to come before the undo, which puts the column back into the score.
        QVERIFY(CommandFixture::parked(editor.paper, column));
        editor.undo();
        VERIFY_DUMP(editor.paper, before);
    }

    void insertAfterTheLastColumnOfALine()
    {
        MouseFixture::Editor editor(SlotFixture::newScore());
        NLine *line = editor.paper->lines.first();
        NLineSlot *last = line->lineSlots.last();
        const int count = line->lineSlots.size();
        editor.tool(SelectCategory, CategoryBar);
        editor.tool(SelectBarTool, 10);
        // Four units from the right edge is in the right half, which asks for a bar after the
        // column.
        editor.click(last->mapToScene(QPointF(last->width - 4, 100)));
        auto *command = static_cast<const QUndoCommand *>(editor.paper->undoStack.command(0));
        QCOMPARE(command->text(), QStringLiteral("Add Bar"));
        // The first line's columns open the list, so its last one has index count - 1 and must
        // keep it. With 4 columns in the line it stays at 3; a bar inserted before it would move
        // it to 4.
        QCOMPARE(ScoreFixture::allColumns(editor.paper).indexOf(last), count - 1);
        QCOMPARE(ScoreFixture::allColumns(editor.paper).size(), 21);
    }

    // The tempo tool keeps the number of a mark whose value it changes and
    // does nothing to a mark that already shows its value.
    void tempoTool_data()
    {
        QTest::addColumn<int>("noteValue");
        QTest::addColumn<int>("dots");
        QTest::addColumn<bool>("pushed");
        // Each row is compared with a mark of note value 4 without dots. The second row differs
        // only in the dots, the third only in the note value, and either difference is enough for
        // a step.
        QTest::newRow("same value") << 4 << 0 << false;
        QTest::newRow("dotted") << 4 << 1 << true;
        QTest::newRow("half") << 2 << 0 << true;
    }
    void tempoTool()
    {
        QFETCH(int, noteValue);
        QFETCH(int, dots);
        QFETCH(bool, pushed);
        MouseFixture::Editor editor(SlotFixture::newScore());
        NLineSlot *column = editor.column(2);
        editor.paper->undoStack.push(
            new NCmdCreateTempoMark(editor.paper, column, 4, 0, QStringLiteral("92")));
        // Clearing drops the creation command without undoing it, so the mark stays and the count
        // below covers the click alone.
        editor.paper->undoStack.clear();
        editor.settle();
        editor.tool(SelectCategory, CategoryTempo);
        editor.tool(SelectNoteValue, noteValue);
        editor.tool(SelectDots, dots);
        editor.click(column->mapToScene(QPointF(column->width / 2, 100)));
        QCOMPARE(editor.paper->undoStack.count(), pushed ? 1 : 0);
        QCOMPARE(column->tempoMark->noteValue, noteValue);
        QCOMPARE(column->tempoMark->dots, dots);
        // 92 differs from the 60 a new mark gets, so a mark rebuilt with the default number would
        // fail here.
        QCOMPARE(column->tempoMark->numberText->toPlainText(), QStringLiteral("92"));
    }

    // The time-signature tool asks for the dialog through the column; the
    // key-signature tool is the bar's.
    void signatureTools()
    {
        MouseFixture::Editor editor(SlotFixture::newScore());
        // Both spies exist before the first click, since a spy records only what is emitted after
        // its construction.
        QSignalSpy time(editor.paper, &NPaper::timeSignatureRequested);
        QSignalSpy key(editor.paper, &NPaper::keySignatureRequested);
        editor.tool(SelectCategory, CategoryKeyRhythm);
        editor.tool(SelectSignature, 1);
        editor.click(editor.at(editor.bar(3), 30, 4));
        QCOMPARE(time.count(), 1);
        QCOMPARE(time.first().at(0).value<NLineSlot *>(), editor.column(3));
        // The same point is clicked again with only the tool changed. The time count must stay at
        // 1 while the key count rises to 1.
        editor.tool(SelectSignature, 0);
        editor.click(editor.at(editor.bar(3), 30, 4));
        QCOMPARE(time.count(), 1);
        QCOMPARE(key.count(), 1);
        // Both tools only send a request, so neither click may leave an undo step.
        QCOMPARE(editor.paper->undoStack.count(), 0);
    }

    // Dragging a staff handle: one "Resize Staves" step at the release; the
    // top level stays above the top line, the low level at or below the
    // bottom line.
    void resizeStaves_data()
    {
        // Four scene units make one level, and the levels start at 18 for the top and -10 for the
        // bottom. Moving 16 down at the top gives 18 + 4 = 22, and moving 24 up at the bottom
        // gives -10 + 6 = -4.
        QTest::addColumn<bool>("top");
        QTest::addColumn<qreal>("dy");
        QTest::addColumn<int>("expected");
        QTest::newRow("top handle down") << true << 16.0 << 22;
        QTest::newRow("top handle up") << true << -20.0 << 13;
        // Unlimited, this would give 18 - 10 = 8; the level stops at 10.
        QTest::newRow("top handle onto the top line") << true << -40.0 << 10;
        QTest::newRow("bottom handle down") << false << 8.0 << -12;
        QTest::newRow("bottom handle up") << false << -24.0 << -4;
        // Unlimited, this would give -10 + 15 = 5; the level stops at -2.
        QTest::newRow("bottom handle above the bottom line") << false << -60.0 << -2;
    }
    void resizeStaves()
    {
        QFETCH(bool, top);
        QFETCH(qreal, dy);
        QFETCH(int, expected);
        MouseFixture::Editor editor(SlotFixture::newScore());
        editor.tool(SelectCategory, CategoryBar);
        editor.tool(SelectBarTool, 12);
        NLineSlot *column = editor.column(0);
        QGraphicsSvgItem *handle = column->staffHandles.at(top ? 0 : 1);
        QVERIFY(handle->isVisible());
        const QString before = ModelDump::dump(editor.paper);
        // Inside its bar: the handle's lower half below the last staff lies
        // outside every item that could take the press.
        const QPointF from = handle->mapToScene(handle->boundingRect().center()) - QPointF(0, 3);
        editor.press(from);
        QVERIFY(column->resizeGuide.isVisible());
        // Moves in quarters of the distance, for example 4, 8, 12 and 16 for a dy of 16, so
        // several moves must still end in a single step.
        for (int i = 1; i <= 4; ++i)
            editor.move(from + QPointF(0, dy * i / 4));
        // The score changes only at the release.
        VERIFY_DUMP(editor.paper, before);
        editor.release(from + QPointF(0, dy));
        editor.settle();
        const StaffRecord &staff = editor.paper->staffGroups.first().staves.first();
        // The top handle changes the staff's max and the bottom handle its min.
        QCOMPARE(top ? staff.max : staff.min, expected);
        QCOMPARE(CommandFixture::stackTexts(editor.paper->undoStack), QStringList{"Resize Staves"});
        QVERIFY(!column->resizeGuide.isVisible());
        QVERIFY(!column->pressedHandle);
        editor.undo();
        VERIFY_DUMP(editor.paper, before);
    }

    // A bar whose staff has left the score offers no staff to resize.
    void resizeWithoutAStaff()
    {
        MouseFixture::Editor editor(SlotFixture::newScore());
        editor.tool(SelectCategory, CategoryBar);
        editor.tool(SelectBarTool, 12);
        NLineSlot *column = editor.column(0);
        // A newly created id matches no staff of the score, so looking up the bar's staff finds
        // nothing.
        column->bars.first()->staffId = QUuid::createUuid();
        QGraphicsSvgItem *handle = column->staffHandles.at(0);
        const QPointF from = handle->mapToScene(handle->boundingRect().center());
        editor.drag(from, from + QPointF(0, 8));
        QVERIFY(!column->pressedHandle);
        QCOMPARE(editor.paper->undoStack.count(), 0);
    }

    // The handles are hit where they stand, shown or not.
    void resizeFromAHiddenHandle()
    {
        MouseFixture::Editor editor(SlotFixture::newScore());
        editor.tool(SelectCategory, CategoryBar);
        editor.tool(SelectBarTool, 12);
        NLineSlot *column = editor.column(3);
        QGraphicsSvgItem *handle = column->staffHandles.at(0);
        // Makes sure the handle really is hidden in this column; in column 0 the same tool shows
        // it.
        QVERIFY(!handle->isVisible());
        const QPointF from = handle->mapToScene(handle->boundingRect().center());
        editor.drag(from, from + QPointF(0, 8));
        // Eight units down are two levels, so the top goes from 18 to 20 just as with a visible
        // handle.
        QCOMPARE(editor.paper->staffGroups.first().staves.first().max, 20);
    }
};

// The class has Q_OBJECT but lives in a source file, so the moc output is included below, after
// the class definition it needs.
KUVO_TEST_MAIN(TestNLineSlotMouse)
#include "tst_nlineslotmouse.moc"
