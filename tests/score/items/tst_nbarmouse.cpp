/*
 * Drives a score page with simulated mouse clicks and moves, then checks the undo commands, the
 * model and the pending marks that result. Each test builds its own score, usually selects a tool
 * through the editor, and clicks at a point mapped from bar to scene coordinates. Where undo or an
 * ignored click is at stake, a text dump of the model is taken first and compared afterwards.
 * Tests with a matching _data function run once per row of that table. Setup that goes through the
 * undo stack is cleared from it before the click under test, so the stack then holds just what the
 * click pushed.
 */
#include "common/modeldump.h"
#include "common/testmain.h"
#include "score/items/slotfixture.h"
#include "score/mousefixture.h"

#include <QGraphicsEllipseItem>
#include <QSignalSpy>
#include <functional>

#include "common/scoregenerator.h"
#include "score/commands/ncmdaddbarsymbol.h"
#include "score/commands/ncmdcreatefloatingtext.h"
#include "score/items/ndynamic.h"
#include "score/items/nnote.h"
#include "score/items/nsyllable.h"
#include "score/items/nsymbol.h"
#include "score/sharedconstants.h"

using namespace NObjects;

namespace {

// A new score of one staff with two quarters in the second bar (index 1).
struct Score
{
    // Members are initialised in the order they are declared, so editor must stay declared before
    // paper, which is read from it.
    Score() : editor(SlotFixture::newScore()), paper(editor.paper)
    {
        // Both quarters go into the first voice, one at level 4 and one at level 6. The different
        // levels let a test tell the chords apart, and tell a new note from its neighbour.
        first = ScoreGenerator::addChord(editor.bar(1), 0, 4, {4});
        second = ScoreGenerator::addChord(editor.bar(1), 0, 4, {6});
        // The bar is told once, after both chords are in, and settle() follows, so that tests
        // start from a finished layout.
        emit editor.bar(1)->barChanged();
        editor.settle();
    }
    MouseFixture::Editor editor;
    NPaper *paper;
    NBarSlot *first;
    NBarSlot *second;
};

using Check = std::function<void(Score &)>;
using MouseFixture::Tools;

// Stands in for a check in rows that expect no command: there the unchanged model is all there is
// to verify.
void noCheck(Score &) {}

// Builds the tool setting that picks a category. The casts turn the enum value into the int that
// the pairs hold, so the result fits in a Tools list beside other settings.
QPair<int, int> category(int c)
{
    return qMakePair(int(SelectCategory), c);
}

} // namespace

// QFETCH reads columns through the metatype system, so both column types must be declared to it.
// The macro specialises a global Qt template and therefore has to stand outside the unnamed
// namespace.
Q_DECLARE_METATYPE(Check)
Q_DECLARE_METATYPE(Tools)

class TestNBarMouse : public QObject
{
    Q_OBJECT
private slots:
    // QSignalSpy stores signal arguments as QVariant and needs the pointer type registered before
    // it can record the bar sent by keySignatureRequested.
    void initTestCase() { qRegisterMetaType<NBar *>(); }

    // One click by tool on an empty bar (the third) or on the bar with two
    // quarters (the second): the command pushed, the model after it, and
    // one undo back to before.
    void click_data()
    {
        // Each row streams its values in the order of these columns, and Qt Test checks that the
        // types match exactly. Hence 30.0 and not 30 for a qreal, and enum values cast to int
        // elsewhere in this class.
        QTest::addColumn<Tools>("tools");
        QTest::addColumn<int>("barIndex");
        QTest::addColumn<qreal>("x"); // negative: from the bar's right end
        QTest::addColumn<qreal>("y"); // in bar coordinates
        QTest::addColumn<QString>("pushed");
        QTest::addColumn<Check>("check");
        // The category alone leaves the other settings of the tool as they are. Rows append
        // further settings with +.
        const Tools note{category(CategoryNote)};
        const Tools rest{category(CategoryRest)};
        // The checks run long after this function has returned, so they must capture voiceOf by
        // value; a reference to this local would dangle.
        auto voiceOf = [](Score &s, int bar) { return s.editor.bar(bar)->voices.at(0); };

        // Levels count upwards while y grows downwards, 4 units to a level: level = 18 - round(y /
        // 4). Here y 48 gives 18 - 12 = 6, the key expected in notes.
        QTest::newRow("note") << (note + Tools{{SelectNoteValue, 8}, {SelectDots, 1}}) << 2 << 30.0 << 48.0
                              << "Add Note" << Check([voiceOf](Score &s) {
                                     const QList<NBarSlot *> voice = voiceOf(s, 2);
                                     QCOMPARE(voice.size(), 1);
                                     QCOMPARE(voice.first()->notes.keys(), QList<int>{6});
                                     QCOMPARE(voice.first()->slotValue, 8);
                                     QCOMPARE(voice.first()->dotCount, 1);
                                 });
        // y 70 is halfway between levels 1 and 0; it rounds away from zero.
        QTest::newRow("note halfway between levels")
            << note << 2 << 30.0 << 70.0 << "Add Note"
            << Check([voiceOf](Score &s) { QCOMPARE(voiceOf(s, 2).first()->notes.keys(), QList<int>{0}); });
        // At x 2 the click is left of the first chord, so the new slot takes index 0 and the old
        // first chord moves to index 1.
        QTest::newRow("note before a chord")
            << note << 1 << 2.0 << 56.0 << "Add Note" << Check([voiceOf](Score &s) {
                   QCOMPARE(voiceOf(s, 1).size(), 3);
                   QCOMPARE(voiceOf(s, 1).at(1), s.first);
               });
        // x -8 means 8 units before the bar's right end. y 56 gives level 18 - 14 = 4, while the
        // old last chord has level 6, so the last slot can only pass if it is the new one.
        QTest::newRow("note after every chord")
            << note << 1 << -8.0 << 56.0 << "Add Note" << Check([voiceOf](Score &s) {
                   QCOMPARE(voiceOf(s, 1).size(), 3);
                   QCOMPARE(voiceOf(s, 1).last()->notes.keys(), QList<int>{4});
               });
        // y 116 would be level 18 - 29 = -11, which the note tool refuses. The empty command text
        // means that nothing may be pushed.
        QTest::newRow("note below the bar's range") << note << 2 << 30.0 << 116.0 << "" << Check(noCheck);
        // A rest has no level, so the same point that is refused for a note is accepted here.
        QTest::newRow("rest below the bar's range")
            << rest << 2 << 30.0 << 116.0 << "Add Rest" << Check([voiceOf](Score &s) {
                   QVERIFY(voiceOf(s, 2).first()->notes.isEmpty());
                   QVERIFY(voiceOf(s, 2).first()->restVisible);
               });
        QTest::newRow("hidden rest") << (rest + Tools{{SelectRestVisibility, 0}}) << 2 << 30.0 << 48.0
                                     << "Add Rest" << Check([voiceOf](Score &s) {
                                            QVERIFY(!voiceOf(s, 2).first()->restVisible);
                                        });
        QTest::newRow("note in the second voice")
            << (note + Tools{{SelectVoice, 1}}) << 2 << 30.0 << 48.0 << "Add Note"
            << Check([](Score &s) { QCOMPARE(s.editor.bar(2)->voices.at(1).size(), 1); });
        // No SelectNavigation is given, so this also fixes the coda as the symbol chosen by
        // default. The side is decided by the click: x 20 goes to leftSymbols, and 20 from the
        // right end in the next row goes to rightSymbols.
        QTest::newRow("coda at the left")
            << Tools{category(CategoryNavigation)} << 2 << 20.0 << 30.0 << "Add Navigation Symbol"
            << Check([](Score &s) {
                   QCOMPARE(s.editor.bar(2)->leftSymbols.size(), 1);
                   QCOMPARE(s.editor.bar(2)->leftSymbols.first()->symbolType, int(SymbolCoda));
               });
        QTest::newRow("fine at the right")
            << Tools{category(CategoryNavigation), {SelectNavigation, 2}} << 2 << -20.0 << 30.0
            << "Add Navigation Symbol" << Check([](Score &s) {
                   QCOMPARE(s.editor.bar(2)->rightSymbols.size(), 1);
                   QCOMPARE(s.editor.bar(2)->rightSymbols.first()->symbolType, int(SymbolFine));
               });
        // An index with no symbol behind it must be ignored, without a command or a change to the
        // bar.
        QTest::newRow("navigation beyond the palette")
            << Tools{category(CategoryNavigation), {SelectNavigation, 12}} << 2 << 20.0 << 30.0 << ""
            << Check(noCheck);
        // The number of repeats does not follow from the tool number: tool 15 stands for two and
        // tool 16 for four.
        QTest::newRow("repeat twice")
            << Tools{category(CategoryBar), {SelectBarTool, 15}} << 2 << 30.0 << 48.0 << "Change Bar Repeats"
            << Check([](Score &s) { QCOMPARE(s.editor.bar(2)->repeats, 2); });
        QTest::newRow("repeat four times")
            << Tools{category(CategoryBar), {SelectBarTool, 16}} << 2 << 30.0 << 48.0 << "Change Bar Repeats"
            << Check([](Score &s) { QCOMPARE(s.editor.bar(2)->repeats, 4); });
        QTest::newRow("eraser on no symbol") << Tools{category(CategoryEraser), {SelectEraser, 11}} << 2
                                             << 30.0 << 48.0 << "" << Check(noCheck);
        QTest::newRow("flip tool") << Tools{category(CategoryFlip)} << 2 << 30.0 << 48.0 << ""
                                   << Check(noCheck);
    }
    // Runs one row: sets the tools, dumps the model, clicks, and hands the dump, the expected
    // command text and the row's check to verifyStep.
    void click()
    {
        QFETCH(Tools, tools);
        QFETCH(int, barIndex);
        QFETCH(qreal, x);
        QFETCH(qreal, y);
        QFETCH(QString, pushed);
        QFETCH(Check, check);
        Score score;
        score.editor.tools(tools);
        NBar *bar = score.editor.bar(barIndex);
        const QString before = ModelDump::dump(score.paper);
        // A negative x is added to the width, so -8 in a bar of width 200 would click at 192. This
        // can't be worked out in the table, where no bar exists yet.
        score.editor.click(bar->mapToScene(QPointF(x < 0 ? bar->width + x : x, y)));
        // A failing QCOMPARE returns only from the function it stands in. Inside a check that is
        // the lambda, so the failure is recorded but verifyStep carries on.
        score.editor.verifyStep(before, pushed, [&]() { check(score); });
    }

    // Puts a segno on the third bar, clicks its centre with the eraser, and expects one command
    // that undo fully reverses.
    void eraseNavigationSymbol()
    {
        Score score;
        NBar *bar = score.editor.bar(2);
        auto *segno = new NSymbol(score.paper, bar, SymbolSegno, 0);
        // Pushing runs the command's redo, which places the symbol. Clearing the stack then drops
        // the command without undoing it, so the symbol stays and the erase is the sole entry
        // checked below.
        score.paper->undoStack.push(new NCmdAddBarSymbol(score.paper, bar, segno, false, -1));
        score.paper->undoStack.clear();
        score.editor.settle();
        score.editor.tool(SelectCategory, CategoryEraser);
        const QString before = ModelDump::dump(score.paper);
        score.editor.click(segno->mapToScene(segno->boundingRect().center()));
        QCOMPARE(CommandFixture::stackTexts(score.paper->undoStack), QStringList{"Erase Navigation Symbol"});
        QVERIFY(bar->rightSymbols.isEmpty());
        score.editor.undo();
        VERIFY_DUMP(score.paper, before);
    }

    // The click must only emit the request, once and with the clicked bar as its argument. Nothing
    // is pushed, since no signature has been chosen at that point.
    void keySignatureToolAsksForTheDialog()
    {
        Score score;
        score.editor.tool(SelectCategory, CategoryKeyRhythm);
        QSignalSpy asked(score.paper, &NPaper::keySignatureRequested);
        score.editor.click(score.editor.at(score.editor.bar(2), 30, 4));
        QCOMPARE(asked.count(), 1);
        QCOMPARE(asked.first().at(0).value<NBar *>(), score.editor.bar(2));
        QCOMPARE(score.paper->undoStack.count(), 0);
    }

    // A new clef runs on through the following bars of its staff that kept
    // the old clef, across lines, and is one undo step.
    void clefPropagates()
    {
        Score score;
        // Breaks at columns 2 and 5 spread the bars over several lines. The layout has to settle
        // before line() is compared.
        score.editor.column(2)->setLineBreak(true);
        score.editor.column(5)->setLineBreak(true);
        score.editor.settle();
        QList<NBar *> bars;
        for (NLineSlot *column : ScoreFixture::allColumns(score.paper))
            bars << column->bars.first();
        // Guards the test's own premise: if bars 1 and 6 shared a line, the run of the clef across
        // lines would go untested.
        QVERIFY(bars.at(1)->lineSlot()->line() != bars.at(6)->lineSlot()->line());
        // Bar 7 already has another clef: the change stops before it.
        bars.at(7)->setClefType(ClefAlto, true);
        score.editor.settle();
        const int original = bars.at(0)->clefType;
        // The target must differ from the present clef, or the click would have nothing to change.
        const int target = original == ClefTreble ? ClefBass : ClefTreble;
        score.editor.tool(SelectCategory, CategoryClef);
        score.editor.tool(SelectClef, target);
        const QString before = ModelDump::dump(score.paper);
        score.editor.click(score.editor.at(bars.at(1), 30, 2));
        QCOMPARE(CommandFixture::stackTexts(score.paper->undoStack), QStringList{"Change Clef"});
        // One child command for each bar changed: the clicked bar 1 and bars 2 to 6, which is six.
        // Bar 7 ends the run.
        QCOMPARE(score.paper->undoStack.command(0)->childCount(), 6);
        for (int i = 0; i < bars.size(); ++i) {
            // Bar 0 lies before the click and keeps its clef, bars 1 to 6 take the new one, and
            // bar 7 keeps its alto clef. Bars after 7 keep the original, even though they hold the
            // same clef that was replaced earlier.
            const int expected = i >= 1 && i < 7 ? target : (i == 7 ? int(ClefAlto) : original);
            QCOMPARE(bars.at(i)->clefType, expected);
        }
        score.editor.undo();
        VERIFY_DUMP(score.paper, before);
    }

    // With the Cursor tool the chord under the click is the cue, else the
    // next chord to the right, else the bar.
    void cue_data()
    {
        QTest::addColumn<qreal>("x");
        QTest::addColumn<int>("expected"); // 0 the first chord, 1 the second, 2 the bar
        QTest::newRow("left of the first chord") << 1.0 << 0;
        QTest::newRow("right of every chord") << -3.0 << 2;
    }
    // Clicks at a height of 30 in the second bar and compares the cue with the row's item. The
    // signal must come exactly once, and moving the cue must not be an undo step.
    void cue()
    {
        QFETCH(qreal, x);
        QFETCH(int, expected);
        Score score;
        score.editor.tool(SelectCategory, CategoryCursor);
        NBar *bar = score.editor.bar(1);
        QSignalSpy changed(score.paper, &NPaper::cueChanged);
        score.editor.click(bar->mapToScene(QPointF(x < 0 ? bar->width + x : x, 30)));
        // Listing the items as QGraphicsItem pointers converts each one to the base type of
        // cueItem, so that the comparison is between equal types.
        const QList<QGraphicsItem *> items{score.first, score.second, bar};
        QCOMPARE(score.paper->cueItem, items.at(expected));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(score.paper->undoStack.count(), 0);
    }

    // Clicks one head column's width to the right of the point on the second chord's note. The
    // chord itself must still be found; as no chord follows it, a miss would make the bar the cue.
    void cueOnAChord()
    {
        Score score;
        score.editor.tool(SelectCategory, CategoryCursor);
        score.editor.click(score.editor.on(score.second, 6) + QPointF(score.second->headColumnWidth, 0));
        QCOMPARE(score.paper->cueItem, static_cast<QGraphicsItem *>(score.second));
    }

    // A right click does two things at once: it asks for the menu and moves the cue to the clicked
    // bar, so the menu acts on what was clicked. Neither is an undo step.
    void rightClickShowsTheEditMenu()
    {
        Score score;
        QSignalSpy popup(score.paper, &NPaper::selectionRightClicked);
        score.editor.click(score.editor.at(score.editor.bar(2), 30, 4), Qt::RightButton);
        QCOMPARE(popup.count(), 1);
        QCOMPARE(score.paper->cueItem, static_cast<QGraphicsItem *>(score.editor.bar(2)));
        QCOMPARE(score.paper->undoStack.count(), 0);
    }

    // Optional-loop clicks: marks before (column flags, -1 for none) and
    // after a click on the column of the given index.
    void optionalLoop_data()
    {
        // In these rows 1 is a lone mark, 2 the first column of a run, 4 a column inside it and 3
        // the last. A run of three is therefore 2, 4, 3.
        QTest::addColumn<QList<int>>("marks");
        QTest::addColumn<int>("clicked");
        QTest::addColumn<QList<int>>("after"); // empty: nothing pushed
        QTest::newRow("first mark") << QList<int>{-1, -1, -1, -1} << 1 << QList<int>{-1, 1, -1, -1};
        QTest::newRow("extend a lone mark forwards")
            << QList<int>{-1, 1, -1, -1} << 2 << QList<int>{-1, 2, 3, -1};
        QTest::newRow("extend a lone mark backwards")
            << QList<int>{-1, 1, -1, -1} << 0 << QList<int>{2, 3, -1, -1};
        // The column next to the run joins it: the old end changes from 3 to 4 and the clicked
        // column becomes the new 3.
        QTest::newRow("extend a run") << QList<int>{2, 3, -1, -1} << 2 << QList<int>{2, 4, 3, -1};
        QTest::newRow("unmark a lone mark") << QList<int>{-1, 1, -1, -1} << 1 << QList<int>{-1, -1, -1, -1};
        QTest::newRow("shorten a run at its end") << QList<int>{2, 4, 3, -1} << 2 << QList<int>{2, 3, -1, -1};
        // Taking one column from a run of two leaves a single column, which must turn from 3 into
        // the lone mark 1.
        QTest::newRow("shorten a run of two") << QList<int>{-1, 2, 3, -1} << 1 << QList<int>{-1, -1, 1, -1};
        // Clicking the middle would split the run in two, and the click is ignored. The same goes
        // for a column that does not touch the existing mark, as in the next row.
        QTest::newRow("inside a run") << QList<int>{2, 4, 3, -1} << 1 << QList<int>();
        QTest::newRow("away from a lone mark") << QList<int>{1, -1, -1, -1} << 3 << QList<int>();
    }
    // The marks are written straight into the columns, past the undo stack, so its count after the
    // click is 0 or 1. The dump is taken after that, so undo has to bring back the row's marks and
    // not an unmarked score.
    void optionalLoop()
    {
        QFETCH(QList<int>, marks);
        QFETCH(int, clicked);
        QFETCH(QList<int>, after);
        Score score;
        for (int i = 0; i < marks.size(); ++i)
            score.editor.column(i)->optionalLoopFlag = marks.at(i);
        score.editor.tool(SelectCategory, CategoryOptionalLoop);
        const QString before = ModelDump::dump(score.paper);
        score.editor.click(score.editor.at(score.editor.bar(clicked), 30, 4));
        QCOMPARE(score.paper->undoStack.count(), after.isEmpty() ? 0 : 1);
        QList<int> flags;
        for (int i = 0; i < marks.size(); ++i)
            flags << score.editor.column(i)->optionalLoopFlag;
        // An empty list in the row means that the click was ignored, so the flags must equal the
        // starting marks.
        QCOMPARE(flags, after.isEmpty() ? marks : after);
        score.editor.undo();
        VERIFY_DUMP(score.paper, before);
    }

    // Dynamics by clicks at bar edges: a spanning type takes two, in either
    // order and across bars, each end anchored at the edge clicked; a
    // letter takes one. Clicks are (bar, edge): 1 left, 2 right.
    void edgeDynamics_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QList<int>>("clicks"); // bar, edge, bar, edge ...
        QTest::addColumn<QList<int>>("ends");   // start and end chord: 0 to 3 over bars 1 and 3
        QTest::addColumn<bool>("toBarStart");
        QTest::addColumn<bool>("toBarEnd");
        // In each row toBarStart is true when the earlier end was clicked at a left edge, and
        // toBarEnd when the later end was clicked at a right edge. Which end is earlier depends on
        // the place in the score, not on the order of the clicks.
        const int hairpin = CrescendoHairpin;
        QTest::newRow("left of one bar, right of a later one")
            << hairpin << QList<int>{1, 1, 3, 2} << QList<int>{0, 3} << true << true;
        QTest::newRow("the same, clicked backwards")
            << hairpin << QList<int>{3, 2, 1, 1} << QList<int>{0, 3} << true << true;
        QTest::newRow("both edges of one bar")
            << hairpin << QList<int>{1, 1, 1, 2} << QList<int>{0, 1} << true << true;
        QTest::newRow("the left edge twice")
            << hairpin << QList<int>{1, 1, 1, 1} << QList<int>{0, 0} << true << false;
        QTest::newRow("the right edge twice")
            << int(Decrescendo) << QList<int>{1, 2, 1, 2} << QList<int>{1, 1} << false << true;
        // The ends run inwards: the right edge of bar 1 anchors at its last chord, 1, and the left
        // edge of bar 3 at its first chord, 2. Neither end reaches out to a bar's far side, so
        // both flags are false.
        QTest::newRow("a later left edge, then an earlier right edge")
            << hairpin << QList<int>{3, 1, 1, 2} << QList<int>{1, 2} << false << false;
        // A letter has one click, so the same chord is both start and end, and only the flag of
        // the clicked edge is set.
        QTest::newRow("a letter at the right edge")
            << int(P) << QList<int>{1, 2} << QList<int>{1, 1} << false << true;
        QTest::newRow("a letter at the left edge")
            << int(FFF) << QList<int>{1, 1} << QList<int>{0, 0} << true << false;
    }
    void edgeDynamics()
    {
        QFETCH(int, type);
        QFETCH(QList<int>, clicks);
        QFETCH(QList<int>, ends);
        QFETCH(bool, toBarStart);
        QFETCH(bool, toBarEnd);
        Score score;
        NBar *later = score.editor.bar(3);
        // Two half notes are added to bar 3, so chords 0 and 1 lie in bar 1 and chords 2 and 3 in
        // bar 3. The ends column indexes this list.
        const QList<NBarSlot *> chords{score.first, score.second, ScoreGenerator::addChord(later, 0, 2, {4}),
                                       ScoreGenerator::addChord(later, 0, 2, {6})};
        emit later->barChanged();
        score.editor.settle();
        score.editor.tools({{SelectCategory, CategoryDynamic}, {SelectDynamic, type}});
        const QString before = ModelDump::dump(score.paper);
        // Walks the clicks in pairs of bar and edge. After every click but the last, a start must
        // be pending: its slot is set and marked, and the mode equals the edge clicked. A letter
        // has a single pair and goes straight to the final click.
        for (int i = 0; i + 1 < clicks.size(); i += 2) {
            NBar *bar = score.editor.bar(clicks.at(i));
            const qreal x = clicks.at(i + 1) == 1 ? 5 : bar->width - 5;
            if (i + 2 < clicks.size()) {
                score.editor.click(bar->mapToScene(QPointF(x, 30)));
                QVERIFY(score.paper->dynamicStartSlot);
                QVERIFY(score.paper->dynamicStartSlot->marked);
                QCOMPARE(score.paper->dynamicStartMode, clicks.at(i + 1));
                continue;
            }
            score.editor.click(bar->mapToScene(QPointF(x, 30)));
        }
        // The last click must clear the pending state, or the next click would be taken as the end
        // of another dynamic.
        QVERIFY(!score.paper->dynamicStartSlot);
        QCOMPARE(score.paper->dynamicStartMode, 0);
        score.editor.verifyStep(before, QStringLiteral("Add Dynamic"), [&]() {
            // The dynamic is kept by its start chord. value(0) gives null for an empty container,
            // so a missing dynamic fails at the next line instead of crashing.
            NDynamic *dynamic = chords.at(ends.at(0))->dynamics.value(0);
            QVERIFY(dynamic);
            QCOMPARE(int(dynamic->dynamicType), type);
            QCOMPARE(dynamic->startSlot, chords.at(ends.at(0)));
            QCOMPARE(dynamic->endSlot, chords.at(ends.at(1)));
            QCOMPARE(dynamic->extendToBarStart, toBarStart);
            QCOMPARE(dynamic->extendToBarEnd, toBarEnd);
            for (NBarSlot *chord : chords)
                QVERIFY(!chord->marked);
        });
    }

    // The two clicks of a hairpin or of a crescendo, dashed or not, stay on
    // one staff, as a score file holds them: the second click, on another
    // staff's chord or bar edge, is not taken, and the mark waits for one
    // on its own staff.
    void spanningDynamicsStayOnTheirStaff_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("firstOnEdge");
        QTest::addColumn<bool>("secondOnEdge");
        QTest::newRow("dashed crescendo, chord to chord") << int(CrescendoDash) << false << false;
        QTest::newRow("hairpin, bar edge to bar edge") << int(CrescendoHairpin) << true << true;
        QTest::newRow("decrescendo, chord to bar edge") << int(Decrescendo) << false << true;
        QTest::newRow("dashed decrescendo, bar edge to chord") << int(DecrescendoDash) << true << false;
    }
    // Makes the first click on the upper staff, tries the second on the other staff, then repeats
    // it on the right one in the same column.
    void spanningDynamicsStayOnTheirStaff()
    {
        QFETCH(int, type);
        QFETCH(bool, firstOnEdge);
        QFETCH(bool, secondOnEdge);
        ScoreGenerator::Options options;
        options.bars = 3;
        options.staves = 2;
        options.quarters = true;
        MouseFixture::Editor editor(ScoreGenerator::generate(options));
        NPaper *paper = editor.paper;
        paper->reflowAll(true);
        editor.settle();
        editor.tools({{SelectCategory, CategoryDynamic}, {SelectDynamic, type}});
        auto clickIn = [&editor](NBar *bar, bool onEdge) {
            if (onEdge) {
                editor.click(bar->mapToScene(QPointF(bar->width - 5, 30)));
                return;
            }
            const QList<NBarSlot *> &chords = bar->voices.at(0);
            // Skips slots without notes, since the click needs a note level to aim at. The voice
            // must hold at least one chord with notes, because the result of the search is
            // dereferenced at once.
            NBarSlot *chord = *std::find_if(chords.begin(), chords.end(),
                                            [](const NBarSlot *each) { return !each->notes.isEmpty(); });
            editor.click(editor.on(chord, chord->notes.firstKey()));
        };
        clickIn(editor.bar(1, 0), firstOnEdge);
        NBarSlot *mark = paper->dynamicStartSlot;
        QVERIFY(mark);
        // Dumped with the mark already pending, so that the refused click is compared with the
        // waiting state and not with the untouched score.
        const QString before = ModelDump::dump(paper);
        clickIn(editor.bar(2, 1), secondOnEdge);
        QCOMPARE(paper->dynamicStartSlot, mark);
        QCOMPARE(paper->undoStack.count(), 0);
        VERIFY_DUMP(paper, before);

        clickIn(editor.bar(2, 0), secondOnEdge);
        QVERIFY(!paper->dynamicStartSlot);
        QCOMPARE(paper->undoStack.count(), 1);
        // The pointer saved from the first click is used here because the paper has already let go
        // of its own. The first click was in the earlier bar, so that chord is the start.
        NDynamic *dynamic = mark->dynamics.value(0);
        QVERIFY(dynamic);
        QCOMPARE(dynamic->endSlot->bar(), editor.bar(2, 0));
    }

    // Between the edges, or in a bar whose working voice is empty, a
    // dynamics click does nothing.
    void edgeDynamicsMissed()
    {
        Score score;
        score.editor.tool(SelectCategory, CategoryDynamic);
        NBar *bar = score.editor.bar(1);
        score.editor.click(bar->mapToScene(QPointF(5, 30)));
        const QString pending = ModelDump::dump(score.paper);
        // 20 units from the right end is outside the edge zone that a click 5 units from an end
        // hits. The click is ignored and the pending start survives.
        score.editor.click(bar->mapToScene(QPointF(bar->width - 20, 100)));
        QCOMPARE(score.paper->dynamicStartSlot, score.first);
        // This click is at an edge, but the bar has no chord in its voice to anchor the dynamic,
        // so the first mark must stay as well.
        score.editor.click(score.editor.bar(2)->mapToScene(QPointF(5, 30)));
        QCOMPARE(score.paper->dynamicStartSlot, score.first);
        QCOMPARE(score.paper->undoStack.count(), 0);
        VERIFY_DUMP(score.paper, pending);
    }

    // "Attach floating text to another object": the first click marks a
    // floating text, the second makes it a child of the chord or bar
    // clicked, keeping its place on the page.
    void attachFloatingText_data()
    {
        QTest::addColumn<bool>("toChord");
        QTest::newRow("to a chord") << true;
        QTest::newRow("to a bar") << false;
    }
    void attachFloatingText()
    {
        QFETCH(bool, toChord);
        Score score;
        auto *create = new NCmdCreateFloatingText(score.paper, QPointF(60, 1000));
        score.paper->undoStack.push(create);
        // Clearing the stack deletes the command, so the text item has to be fetched from it
        // before that. The item itself stays on the page.
        NSyllable *text = create->item;
        text->setPlainText(QStringLiteral("rit."));
        score.paper->undoStack.clear();
        score.editor.settle();
        score.editor.tools({{SelectCategory, CategoryText}, {SelectTextTool, 4}});
        // An item's pos() is relative to its parent and changes with it, so the place on the page
        // is recorded in scene coordinates.
        const QPointF onPage = text->scenePos();
        score.editor.click(text->mapToScene(text->boundingRect().center()));
        QCOMPARE(score.paper->markedText, text);
        QVERIFY(text->marked);
        const QString before = ModelDump::dump(score.paper);
        // The cast gives both branches of the conditional a common type, the base class that
        // parentItem() returns.
        QGraphicsItem *target = toChord ? static_cast<QGraphicsItem *>(score.second) : score.editor.bar(2);
        score.editor.click(toChord ? score.editor.on(score.second, 6)
                                   : score.editor.at(score.editor.bar(2), 30, 4));
        QVERIFY(!score.paper->markedText);
        QVERIFY(!text->marked);
        score.editor.verifyStep(before, QStringLiteral("Attach To Object"), [&]() {
            QCOMPARE(text->parentItem(), target);
            QCOMPARE(text->scenePos(), onPage);
        });
    }

    // Hover feedback by tool: the note guide, the level guide lines and the
    // highlight of an edge zone.
    void hover_data()
    {
        QTest::addColumn<Tools>("tools");
        QTest::addColumn<int>("barIndex");
        QTest::addColumn<qreal>("x");
        QTest::addColumn<bool>("guide");
        QTest::addColumn<bool>("active");
        QTest::addColumn<int>("highlight");
        QTest::newRow("note") << Tools{category(CategoryNote)} << 2 << 30.0 << true << true << 0;
        QTest::newRow("clef") << Tools{category(CategoryClef)} << 2 << 30.0 << true << true << 0;
        QTest::newRow("rest") << Tools{category(CategoryRest)} << 2 << 30.0 << false << true << 0;
        QTest::newRow("tie") << Tools{category(CategoryTieSlur)} << 2 << 30.0 << true << true << 0;
        QTest::newRow("slur") << Tools{category(CategoryTieSlur), {SelectTieTool, 2}} << 2 << 30.0 << false
                              << false << 0;
        QTest::newRow("dynamic at an edge")
            << Tools{category(CategoryDynamic)} << 1 << 3.0 << false << false << 1;
        // The highlight is 2 in a bar without chords and 1 in the row above, where the bar has
        // chords, though both moves are at the left edge.
        QTest::newRow("dynamic at an edge of an empty bar")
            << Tools{category(CategoryDynamic)} << 2 << 3.0 << false << false << 2;
        QTest::newRow("dynamic between the edges")
            << Tools{category(CategoryDynamic)} << 2 << 30.0 << false << false << 0;
        QTest::newRow("text without a text to attach")
            << Tools{category(CategoryText), {SelectTextTool, 4}} << 2 << 30.0 << false << false << 0;
    }
    // Starts with the pointer off the page, moves into the bar in two steps, checks the feedback,
    // and leaves again to see it all removed.
    void hover()
    {
        QFETCH(Tools, tools);
        QFETCH(int, barIndex);
        QFETCH(qreal, x);
        QFETCH(bool, guide);
        QFETCH(bool, active);
        QFETCH(int, highlight);
        Score score;
        score.editor.tools(tools);
        NBar *bar = score.editor.bar(barIndex);
        score.editor.hover(QPointF(-500, -500));
        QVERIFY(!bar->noteGuide); // made when first shown
        // Both heights round to level 6: 47 / 4 = 11.75 and 49 / 4 = 12.25 each give 12. The
        // second move shifts x by 1, so the guide has to follow the pointer and not stay where it
        // first appeared.
        score.editor.hover(bar->mapToScene(QPointF(x, 47)));
        score.editor.hover(bar->mapToScene(QPointF(x + 1, 49)));
        // Tools without a guide may leave the pointer null, so it is tested before the visibility.
        QCOMPARE(bar->noteGuide && bar->noteGuide->isVisible(), guide);
        QCOMPARE(bar->hoverActive, active);
        QCOMPARE(bar->hoverHighlight, highlight);
        if (guide) {
            // The guide sits 6 left of the pointer and one level above level 6. For x 30 that is x
            // = 31 - 6 = 25 and y = 11 * 4 = 44.
            QCOMPARE(bar->noteGuide->pos(), QPointF(x + 1 - 6, (18 - 6 - 1) * 4.0));
            // It stacks where a bar made at once kept it: right after the
            // bar's clefs and signatures, under the clusters and chords.
            const QList<QGraphicsItem *> children = bar->childItems();
            // childItems() lists children in stacking order, lowest first, so neighbouring indexes
            // mean neighbouring layers.
            QCOMPARE(children.indexOf(bar->noteGuide), children.indexOf(bar->keySignature) + 1);
        }
        score.editor.hover(QPointF(-500, -500));
        QVERIFY(!bar->noteGuide || !bar->noteGuide->isVisible());
        QVERIFY(!bar->hoverActive);
        QCOMPARE(bar->hoverHighlight, 0);
    }
};

// The class with Q_OBJECT is declared in this source file, so its generated moc code has to be
// included here, after the class, for the test to link.
KUVO_TEST_MAIN(TestNBarMouse)
#include "tst_nbarmouse.moc"
