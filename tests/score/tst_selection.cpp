/*
 * Builds small scores, drives them with mouse events or direct edit calls, and checks what ends up
 * selected, marked, written in the bar and stored on the undo stack. Each test owns a fresh score,
 * so no state passes from one to the next. The usual path is to add chords, lay the page out with
 * reflowAll, pick a tool, drag or set the selection list by hand, then run one edit. Layout has to
 * come before a drag, because the drag helpers work out their points from the items' current
 * positions. Edits are judged by their command text, by their number of child commands, and often
 * by undoing them.
 */
#include "common/testmain.h"
#include "score/editingfixture.h"

#include <QSignalSpy>

#include "common/modeldump.h"
#include "common/scoregenerator.h"
#include "score/commands/commandfixture.h"
#include "score/commands/ncmdcreatefloatingtext.h"
#include "score/commands/ncmdcreateslur.h"
#include "score/commands/ncmderasebarslot.h"
#include "score/items/nsyllable.h"
#include "score/items/ntempo.h"
#include "score/sorvanelclipboard.h"

using namespace NObjects;
using CommandFixture::stackTexts;
using EditingFixture::EditingScore;
using EditingFixture::voiceText;

namespace {

// Chooses the tool in two steps, the category first and then the voice, reusing one record so that
// the second call still carries the category. Tests that leave voiceFilter at -1 expect chords of
// voice 0 to be selectable.
void useHand(NPaper *paper, int voiceFilter = -1)
{
    ToolSelectData data;
    data.category = CategoryHand;
    paper->selectTool(SelectCategory, data);
    data.number = voiceFilter;
    paper->selectTool(SelectHandVoice, data);
}

// Gives an item's area in page coordinates, so areas of items with different parents can be
// joined. A chord is measured by its marker rectangle instead of its bounding rectangle; the
// static_cast is valid because the kind is tested first.
QRectF pageRect(NPaper *paper, QGraphicsItem *item)
{
    if (itemKind(item) == KindBarSlot)
        return paper->mapRectFromItem(item, static_cast<NBarSlot *>(item)->markerRect());
    return paper->mapRectFromItem(item, item->boundingRect());
}

// A drag that starts on the empty page above the first line and ends just
// past the items, so that its band covers them.
void dragOver(EditingScore &score, const QList<QGraphicsItem *> &items,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Starts as a null rectangle, which QRectF leaves out of a union, so the page origin is not
    // drawn into the area.
    QRectF area;
    for (QGraphicsItem *item : items)
        area |= pageRect(score.paper, item);
    NLine *line = score.paper->lines.first();
    // The start is 8 above the first line, or 1 above the items where they reach higher. With the
    // line's top at 100 and the area's top at 60, top is 92 and the drag starts at 59.
    const qreal top = score.paper->mapRectFromItem(line, line->boundingRect()).top() - 8;
    score.drag(QPointF(area.left() - 1, qMin(top, area.top() - 1)), area.bottomRight() + QPointF(1, 1),
               modifiers);
}

// Counts the child commands of one undo step, index 0 being the oldest. The index must exist,
// since QUndoStack::command returns null outside its range and the result is used unchecked.
int childCount(const QUndoStack &stack, int index)
{
    return stack.command(index)->childCount();
}

// Copies through iterators because a QList of NBarSlot pointers does not convert to a QList of
// QGraphicsItem pointers, although the single pointers do.
QList<QGraphicsItem *> items(const QList<NBarSlot *> &chords)
{
    return QList<QGraphicsItem *>(chords.begin(), chords.end());
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data supplies
// the rows for the slot of the same name, which then runs once per row.
class TestSelection : public QObject
{
    Q_OBJECT
private slots:
    // Puts two chords at the same beat in voices 0 and 1 and filters for voice 1. The band covers
    // both, so the upper chord's absence from the selection comes from the filter and not from its
    // position.
    void dragHonoursTheVoiceFilter()
    {
        EditingScore score;
        NBar *bar = score.bar(1);
        NBarSlot *upper = ScoreGenerator::addChord(bar, 0, 4, {6});
        NBarSlot *lower = ScoreGenerator::addChord(bar, 1, 4, {-2});
        ScoreGenerator::addChord(score.bar(2), 0, 4, {6});
        NBarSlot *otherLower = ScoreGenerator::addChord(score.bar(2), 1, 4, {-2});
        // Gives the chords their places on the page before dragOver reads them.
        score.paper->reflowAll(true);
        QSignalSpy actions(score.paper, &NPaper::editActionsChanged);

        useHand(score.paper, 1);
        dragOver(score, {upper, lower});
        QCOMPARE(score.paper->selection, QList<QGraphicsItem *>{lower});
        QVERIFY(lower->marked && !upper->marked);
        QVERIFY(actions.count() > 0);

        score.paper->selectAll();
        // selectAll obeys the same filter: both voice 1 chords are taken, bar 1 before bar 2, and
        // the two in voice 0 are left. The extra parentheses keep the comma in the braces from
        // splitting the macro's arguments.
        QCOMPARE(score.paper->selection, (QList<QGraphicsItem *>{lower, otherLower}));
        QVERIFY(!upper->marked);
    }

    // Items kept by Control stay marked through the drag and enter the
    // selection once, so the delete erases each chord once.
    void controlDragKeepsEarlierItemsOnce()
    {
        EditingScore score;
        NBar *bar = score.bar(1);
        NBarSlot *first = ScoreGenerator::addChord(bar, 0, 4, {0});
        NBarSlot *second = ScoreGenerator::addChord(bar, 0, 4, {2});
        NBarSlot *third = ScoreGenerator::addChord(bar, 0, 4, {4});
        score.paper->reflowAll(true);
        useHand(score.paper);
        dragOver(score, {first});
        QCOMPARE(score.paper->selection, QList<QGraphicsItem *>{first});

        // Spans all three chords, as the first and third are the outer ones. The press lands 40
        // above and 1 to the left of this area, so it starts a band and does not hit a chord.
        const QRectF band = pageRect(score.paper, third) | pageRect(score.paper, first);
        const QPointF start = score.paper->mapToScene(band.topLeft() - QPointF(1, 40));
        score.mouse(QEvent::GraphicsSceneMousePress, start, Qt::LeftButton, Qt::ControlModifier);
        // Stops at the foot of the third chord. The mark on the first is checked here, in
        // mid-drag, because the later and wider band covers that chord again and would hide a mark
        // lost on the way.
        score.mouse(QEvent::GraphicsSceneMouseMove,
                    score.paper->mapToScene(pageRect(score.paper, third).bottomRight()), Qt::LeftButton,
                    Qt::ControlModifier);
        QVERIFY(first->marked); // kept, though the band left it
        // Now the band covers all three chords, so the first is both kept by Control and caught by
        // the band. This is the case in which it could be listed twice.
        score.mouse(QEvent::GraphicsSceneMouseMove,
                    score.paper->mapToScene(band.bottomRight() + QPointF(1, 1)), Qt::LeftButton,
                    Qt::ControlModifier);
        score.mouse(QEvent::GraphicsSceneMouseRelease,
                    score.paper->mapToScene(band.bottomRight() + QPointF(1, 1)), Qt::LeftButton,
                    Qt::ControlModifier);
        QCOMPARE(score.paper->selection.size(), 3);
        QCOMPARE(score.paper->selection.count(first), 1);
        QVERIFY(second->marked && third->marked);

        score.paper->deleteSelection();
        QCOMPARE(stackTexts(score.paper->undoStack), QStringList{QStringLiteral("Delete Selection")});
        // One child command per chord. A second entry for the first chord would make it four.
        QCOMPARE(childCount(score.paper->undoStack, 0), 3);
        QCOMPARE(voiceText(bar), QString());
        QVERIFY(!first->marked);
        score.paper->undoStack.undo();
        // voiceText puts a vertical bar between chords, so this shows three separate chords back
        // in their old order.
        QCOMPARE(voiceText(bar), QStringLiteral("0|2|4"));
    }

    // However the list came to hold them, a chord listed twice or one
    // already taken out of the score is not erased again.
    void editsSkipRepeatedAndParkedItems()
    {
        EditingScore score;
        NBar *bar = score.bar(1);
        NBarSlot *kept = ScoreGenerator::addChord(bar, 0, 4, {0});
        NBarSlot *gone = ScoreGenerator::addChord(bar, 0, 4, {2});
        // Run by hand and not pushed, so the erasure takes no place on the undo stack and the
        // shift below becomes step 0.
        NCmdEraseBarSlot elsewhere(score.paper, gone, nullptr);
        elsewhere.redo();
        score.paper->selection = {kept, gone, kept};
        score.paper->shiftSelection(1);
        // The kept chord moves from 0 to 1. Shifted once for each time it is listed, it would read
        // 2.
        QCOMPARE(voiceText(bar), QStringLiteral("1"));
        // The list is filled again because shiftSelection leaves the selection empty.
        score.paper->selection = {kept, gone, kept};
        score.paper->deleteSelection();
        // Step 1 is the deletion. Three entries give one child command: the repeat and the chord
        // already taken out add none.
        QCOMPARE(childCount(score.paper->undoStack, 1), 1);
        QCOMPARE(voiceText(bar), QString());
        // Puts the other chord back in the score while both objects still exist; the command,
        // declared after the score, is destroyed before it.
        elsewhere.undo();
    }

    // A chord with a slur on it and a floating text go in one step that
    // undoes to the very score before it.
    void deleteTakesChordsAndFloatingTextsInOneStep()
    {
        EditingScore score;
        NBar *bar = score.bar(1);
        NBarSlot *first = ScoreGenerator::addChord(bar, 0, 4, {4});
        NBarSlot *slot = ScoreGenerator::addChord(bar, 0, 4, {0});
        score.paper->undoStack.push(new NCmdCreateSlur(score.paper, first, slot));
        score.paper->reflowAll(true);
        // The new text goes 60 above the chord's origin, converted to page coordinates because the
        // text lies on the page and not on the chord.
        auto *create =
            new NCmdCreateFloatingText(score.paper, score.paper->mapFromItem(slot, QPointF(0, -60)));
        // The push hands the command to the stack and runs its redo. The command stays alive
        // there, so its item can be read afterwards.
        score.paper->undoStack.push(create);
        NSyllable *text = create->item;
        text->setPlainText(QStringLiteral("dolce"), true);
        // Placed directly on the page without a command, at the same position as the first text.
        // The band covers it as well, so its absence from the selection is due to how it was
        // constructed and not to where it lies.
        auto *fixed = new NSyllable(score.paper, score.paper, 1, -1, false, true);
        fixed->setPos(text->pos());
        fixed->setPlainText(QStringLiteral("fixed"), true);
        score.paper->reflowAll(true);
        // Taken after the last layout and before the deletion, this is the state that an undo has
        // to reproduce.
        const QString before = ModelDump::dump(score.paper);

        useHand(score.paper);
        // The band starts 1 to the left of the joined area of chord and text, which leaves the
        // first chord outside although the slur ties it to the second.
        dragOver(score, {slot, text});
        QCOMPARE(score.paper->selection.size(), 2);
        QVERIFY(!score.paper->selection.contains(first));
        QVERIFY(!score.paper->selection.contains(fixed));
        QVERIFY(text->marked && !fixed->marked);

        score.paper->deleteSelection();
        // The slur is step 0 and the created text is step 1, so the deletion is step 2, with chord
        // and text together in it.
        QCOMPARE(score.paper->undoStack.text(2), QStringLiteral("Delete Selection"));
        QVERIFY(CommandFixture::parked(score.paper, slot));
        QVERIFY(CommandFixture::parked(score.paper, text));
        QCOMPARE(voiceText(bar), QStringLiteral("4"));
        const QString mismatch = ModelDump::undoRedoMismatch(score.paper, before);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    void shiftAndResetActOnTheSelection()
    {
        EditingScore score;
        NBar *bar = score.bar(1);
        NBarSlot *a = ScoreGenerator::addChord(bar, 0, 4, {0, 4});
        NBarSlot *b = ScoreGenerator::addChord(bar, 0, 4, {2});
        // One chord gets a global offset and the other a local one, so the reset below has to
        // clear both kinds and its undo has to bring both back.
        a->setGlobalHorizontalOffset(5);
        b->setLocalHorizontalOffset(-3);
        score.paper->selection = items({a, b});
        score.paper->shiftSelection(-2);
        // Notes of one chord are separated by a space. The notes 0 and 4 drop by two to -2 and 2,
        // and the 2 in the next chord drops to 0.
        QCOMPARE(voiceText(bar), QStringLiteral("-2 2|0"));
        QCOMPARE(stackTexts(score.paper->undoStack), QStringList{QStringLiteral("Shift Selection")});
        QVERIFY(score.paper->selection.isEmpty());

        score.paper->selection = items({a, b});
        score.paper->clearHorizontalOffsets();
        QCOMPARE(score.paper->undoStack.text(1), QStringLiteral("Reset Note Positions"));
        QCOMPARE(a->globalHorizontalOffset, 0.0f);
        QCOMPARE(b->localHorizontalOffset, 0.0f);
        // Takes back just the reset. The offsets return while the shift beneath it stays in force.
        score.paper->undoStack.undo();
        QCOMPARE(a->globalHorizontalOffset, 5.0f);
        QCOMPARE(b->localHorizontalOffset, -3.0f);
    }

    void cleanUpKeepsUsedTunings_data()
    {
        QTest::addColumn<int>("used"); // tuning index every bar uses, -1 none
        QTest::addColumn<int>("left");
        QTest::newRow("one used of three") << 1 << 1;
        // With no tuning in use, index 2, the last of the three, is expected to stay, so the score
        // still has a tuning after the clean-up.
        QTest::newRow("none used keeps the last") << -1 << 2;
    }

    void cleanUpKeepsUsedTunings()
    {
        QFETCH(int, used);
        QFETCH(int, left);
        EditingScore score;
        // Three copies of the score's first tuning that differ only in their identifiers, so which
        // one survives can depend only on use or on place in the list.
        QVector<TuningRecord> three;
        for (int i = 0; i < 3; ++i) {
            three.append(score.paper->tunings.first());
            three.last().id = QUuid::createUuid();
        }
        score.paper->tunings = three;
        // For -1 a new identifier is made that matches none of the three, which leaves them all
        // unused.
        const QUuid id = used >= 0 ? three.at(used).id : QUuid::createUuid();
        for (NLineSlot *column : ScoreFixture::allColumns(score.paper))
            for (NBar *bar : column->bars)
                bar->setKeySignature(id, false);
        // The first flag cleans tunings and the second accidentals; the accidentals test below
        // passes them the other way round.
        score.paper->cleanUpScore(true, false);
        QCOMPARE(score.paper->tunings.size(), 1);
        QCOMPARE(score.paper->tunings.first().id, three.at(left).id);
        QCOMPARE(stackTexts(score.paper->undoStack), QStringList{QStringLiteral("Clean Up Score")});
    }

    // What notes, key signatures, key maps and the clipboard name stays;
    // every other symbol goes, built-in ones too.
    void cleanUpKeepsReferencedAccidentals()
    {
        EditingScore score;
        const QVector<AccidentalSymbol> all = score.paper->accidentals;
        // Symbols up to index 5 are referenced below. More than six entries guarantee that index 6
        // exists as one that nothing here refers to.
        QVERIFY(all.size() > 6);
        ScoreGenerator::addChord(score.bar(1), 0, 4, {0}, all.at(1).id);
        TuningRecord &tuning = score.paper->tunings.first();
        tuning.keySignature = {LevelAccidental(4, all.at(2).id)};
        // Emptied so that the entry added next is the only one in this key map that can hold a
        // symbol in the score.
        tuning.keyMap.clear();
        tuning.keyMap.insert(char(61), LevelAccidental(1, all.at(4).id));
        NClipboardBundle bundle;
        ClipboardSlotRecord record;
        record.noteLevels = {3};
        record.noteAccidentals.insert(3, all.at(5).id);
        bundle.slotList = {{{{record}}}};
        SorvanelClipboard clipboard;
        // Points the program-wide clipboard at a local object, so that the clean-up finds the
        // copied chord's accidental there.
        sharedClipboard = &clipboard;
        clipboard.setClipBundle(bundle);

        score.paper->cleanUpScore(false, true);
        // Taken back before the first comparison: a failing QCOMPARE returns at once and would
        // leave the pointer aimed at a destroyed local.
        sharedClipboard = nullptr;
        QStringList kept;
        for (const AccidentalSymbol &symbol : score.paper->accidentals)
            kept << symbol.id.toString();
        // The four survivors keep their relative order. Index 0 goes although it comes first in
        // the list, and index 3 goes from between two that stay.
        QCOMPARE(kept, (QStringList{all.at(1).id.toString(), all.at(2).id.toString(), all.at(4).id.toString(),
                                    all.at(5).id.toString()}));
        QCOMPARE(score.paper->undoStack.command(0)->childCount(), 1);
        score.paper->undoStack.undo();
        QCOMPARE(score.paper->accidentals.size(), all.size());
    }

    void rightClickWithTheCursorToolAsksForTheMenu()
    {
        EditingScore score;
        score.useCursor(score.bar(1));
        // Both spies start after the cursor tool is set up, so signals sent while choosing it are
        // not counted.
        QSignalSpy menu(score.paper, &NPaper::selectionRightClicked);
        QSignalSpy cue(score.paper, &NPaper::cueChanged);
        const QPointF point = score.paper->mapToScene(QPointF(20, 20));
        score.mouse(QEvent::GraphicsSceneMousePress, point, Qt::RightButton);
        score.mouse(QEvent::GraphicsSceneMouseRelease, point, Qt::RightButton);
        QCOMPARE(menu.count(), 1);
        // The signal carries the clicked scene point. Both sides are rounded to whole numbers
        // before they are compared.
        QCOMPARE(menu.first().first().toPoint(), point.toPoint());
        QVERIFY(!score.paper->cueItem);
        QCOMPARE(cue.count(), 1);
    }

    void floatingTextClickSkipsOnceAfterFocus()
    {
        EditingScore score;
        ToolSelectData data;
        data.category = CategoryText;
        score.paper->selectTool(SelectCategory, data);
        data.textTool = 1;
        // As in useHand, the category is selected first and the tool within it second, with the
        // same record.
        score.paper->selectTool(SelectTextTool, data);
        const int before = score.paper->freeTexts.size();
        const QPointF point = score.paper->mapToScene(QPointF(120, 30));

        // Stands for a click that only takes the focus away from another text. That click adds no
        // text and uses up the flag, so the next one works normally.
        score.paper->skipNextFloatingText = true;
        score.mouse(QEvent::GraphicsSceneMousePress, point);
        score.mouse(QEvent::GraphicsSceneMouseRelease, point);
        QCOMPARE(score.paper->freeTexts.size(), before);
        QVERIFY(!score.paper->skipNextFloatingText);

        score.mouse(QEvent::GraphicsSceneMousePress, point);
        score.mouse(QEvent::GraphicsSceneMouseRelease, point);
        QCOMPARE(score.paper->freeTexts.size(), before + 1);
        QCOMPARE(score.paper->freeTexts.last()->pos(), QPointF(120, 30));
        // A single step on the stack shows that the skipped click left no command behind.
        QCOMPARE(stackTexts(score.paper->undoStack), QStringList{QStringLiteral("Create Floating Text")});
    }

    // Texts on a chord sit at the foot of the bar's content; texts on a bar
    // stand above the column's tempo mark and clear it.
    void attachedTextsArePlacedBelowOrAboveTheBar()
    {
        EditingScore score;
        NBar *bar = score.bar(1);
        NBarSlot *slot = ScoreGenerator::addChord(bar, 0, 4, {0});
        score.paper->reflowAll(true);
        auto *onSlot = new NSyllable(score.paper, slot, 1, -1, true, true);
        onSlot->setPlainText(QStringLiteral("p"), true);
        auto *onBar = new NSyllable(score.paper, score.bar(2), 1, -1, true, true);
        onBar->setPlainText(QStringLiteral("rit."), true);
        auto *tempo = new NTempo(score.paper, score.bar(2)->lineSlot(), QStringLiteral("60"), 4, 0);
        score.bar(2)->lineSlot()->setTempoMark(tempo);
        // The second layout takes in the texts and the tempo mark, which were added after the
        // first; resolveFloatCollisions then places the texts.
        score.paper->reflowAll(true);

        score.paper->resolveFloatCollisions();
        // The text's position is relative to the chord, so the foot of the bar's content is
        // converted into the chord's coordinates. With the foot at 40 and a text 12 high, the text
        // starts at 28.
        const qreal bottom = slot->mapFromItem(bar, QPointF(0, bar->contentBottom(true))).y();
        QCOMPARE(onSlot->pos(), QPointF(0, bottom - onSlot->boundingRect().height()));
        // Measured in the coordinates of bar 2, the parent of the text. With the tempo mark's top
        // at -30 and a text 12 high, the text goes to -44, which leaves a gap of 2.
        const QRectF tempoBox = score.bar(2)->mapRectFromItem(tempo, tempo->boundingRect());
        QCOMPARE(onBar->pos().y(), tempoBox.top() - 2 - onBar->boundingRect().height());
    }

    // Texts at one place follow one another along the line in their order,
    // each clear of the one before it, however many there are; texts on a
    // chord stand clear of its lyrics.
    void textsAtOnePlaceFollowOneAnother_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("above");
        QTest::addColumn<bool>("onChord");
        QTest::newRow("a few under the bar") << 3 << false << false;
        QTest::newRow("a few above the bar") << 3 << true << false;
        QTest::newRow("a few on a chord with two verses") << 3 << false << true;
        QTest::newRow("hundreds under the bar") << 300 << false << false;
        QTest::newRow("hundreds above the bar") << 300 << true << false;
        QTest::newRow("hundreds on a chord with two verses") << 300 << false << true;
    }

    void textsAtOnePlaceFollowOneAnother()
    {
        QFETCH(int, count);
        QFETCH(bool, above);
        QFETCH(bool, onChord);
        EditingScore score;
        NBar *bar = score.bar(1);
        NBarSlot *slot = ScoreGenerator::addChord(bar, 0, 4, {0});
        QList<NSyllable *> lyrics;
        // With onChord false the condition fails at once and no lyrics are made; otherwise verses
        // 0 and 1 are attached to the chord.
        for (int verse = 0; onChord && verse < 2; ++verse) {
            auto *lyric = new NSyllable(score.paper, slot, NSyllable::Lyric, verse, false, true);
            lyric->setPlainText(QStringLiteral("la"), true);
            slot->attachSyllable(lyric, -1);
            lyrics.append(lyric);
        }
        score.paper->reflowAll(true);
        QList<NSyllable *> texts;
        for (int i = 0; i < count; ++i) {
            // The cast gives both branches of the conditional a common type, which pointers to a
            // chord and to a bar lack on their own.
            auto *text = new NSyllable(score.paper, onChord ? static_cast<QGraphicsItem *>(slot) : bar, 1, -1,
                                       true, true);
            // Alternating words give neighbouring texts different widths, so a fixed step from
            // text to text would not meet the spacing check.
            text->setPlainText(i % 2 ? QStringLiteral("rit.") : QStringLiteral("p"), true);
            // The text must be in this set before resolveFloatCollisions runs, since that call
            // settles the placing.
            if (above)
                score.paper->textsAbove.insert(text);
            texts.append(text);
        }

        score.paper->resolveFloatCollisions();
        const QRectF first = texts.first()->sceneBoundingRect();
        for (const NSyllable *lyric : qAsConst(lyrics))
            QVERIFY(!first.intersects(lyric->sceneBoundingRect()));
        for (int i = 1; i < count; ++i) {
            const QRectF own = texts.at(i)->sceneBoundingRect();
            const QRectF before = texts.at(i - 1)->sceneBoundingRect();
            // Equal feet keep the texts in one row, and each starts 6 after the end of the one
            // before: if that one ends at 50, this one starts at 56.
            QCOMPARE(own.bottom(), first.bottom());
            QCOMPARE(own.left(), before.right() + 6);
        }
    }
};

// The moc file is included after this because the Q_OBJECT class is defined in a source file and
// not in a header.
KUVO_TEST_MAIN(TestSelection)
#include "tst_selection.moc"
