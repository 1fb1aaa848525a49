/*
 * Tests the commands on items that span several chords (slurs, dynamics, tuplets) along with those
 * for lyrics and free texts. The helpers in the unnamed namespace map a kind number to the
 * matching command, cast or slot list, so one test body serves the three spanner types through
 * data rows. create() pushes its command on the score's undo stack, while erase() and flip() only
 * build one for the caller to push. A test fills a bar with four chords, spans some of them and
 * then steps through undo, calling layOut() or settle() before it looks at parts that depend on
 * layout.
 */
#include "common/modeldump.h"
#include "common/testmain.h"
#include "score/commands/commandfixture.h"
#include "score/items/spannerfixture.h"

#include "score/commands/ncmdaddsyllable.h"
#include "score/commands/ncmdchangeparent.h"
#include "score/commands/ncmdchangeslurends.h"
#include "score/commands/ncmdchangetextfont.h"
#include "score/commands/ncmdcreatedynamic.h"
#include "score/commands/ncmdcreatefloatingtext.h"
#include "score/commands/ncmdcreateslur.h"
#include "score/commands/ncmdcreatetuplet.h"
#include "score/commands/ncmderasedynamic.h"
#include "score/commands/ncmderaseslur.h"
#include "score/commands/ncmderasetext.h"
#include "score/commands/ncmderasetuplet.h"
#include "score/commands/ncmdflipdynamic.h"
#include "score/commands/ncmdflipslur.h"
#include "score/commands/ncmdfliptuplet.h"
#include "score/commands/ncmdmodifysyllable.h"
#include "score/commands/ncmdmovefloatingtext.h"
#include "score/commands/spannererasechildren.h"
#include "score/items/ndynamic.h"
#include "score/items/nslur.h"
#include "score/items/nsyllable.h"
#include "score/items/ntuplet.h"

using namespace NObjects;
using CommandFixture::parked;
using SpannerFixture::Score;

namespace {

// The values double as indices: names.at(kind) picks a row name, and undoRoundTrip gets 0 to 2
// from edit - 3 and edit - 6. Reordering them means reordering those lists too.
enum Kind { Slur, Dynamic, Tuplet };

// The command goes straight on the undo stack, which owns it; the returned spanner is the one it
// made. Any kind other than Slur or Dynamic ends in the tuplet case, here and in the helpers
// below.
NSpanner *create(Score &score, int kind, NBarSlot *start, NBarSlot *end)
{
    switch (kind) {
    case Slur:
        return score.push<NCmdCreateSlur>(start, end)->slur();
    case Dynamic:
        return score.push<NCmdCreateDynamic>(start, end, CrescendoHairpin, false, false, false)->dynamic();
    default:
        return score.push<NCmdCreateTuplet>(start, end, 3, 2)->tuplet();
    }
}

// Returns a command that has not run yet; the caller must push it, which hands it to the stack.
// The static_cast is unchecked, so kind has to be the one the spanner was created with.
QUndoCommand *erase(NPaper *paper, int kind, NSpanner *spanner)
{
    switch (kind) {
    case Slur:
        return new NCmdEraseSlur(paper, static_cast<NSlur *>(spanner), nullptr);
    case Dynamic:
        return new NCmdEraseDynamic(paper, static_cast<NDynamic *>(spanner), nullptr);
    default:
        return new NCmdEraseTuplet(paper, static_cast<NTuplet *>(spanner), nullptr);
    }
}

QUndoCommand *flip(NPaper *paper, int kind, NSpanner *spanner, StemType side)
{
    switch (kind) {
    case Slur:
        return new NCmdFlipSlur(paper, static_cast<NSlur *>(spanner), side);
    case Dynamic:
        return new NCmdFlipDynamic(paper, static_cast<NDynamic *>(spanner), side);
    default:
        return new NCmdFlipTuplet(paper, static_cast<NTuplet *>(spanner), side);
    }
}

// Asks the slot's own list, the other side of the link from spanner->slotList, so tests can check
// that both sides agree.
bool attachedTo(int kind, NSpanner *spanner, NBarSlot *slot)
{
    switch (kind) {
    case Slur:
        return slot->slurs.contains(static_cast<NSlur *>(spanner));
    case Dynamic:
        return slot->dynamics.contains(static_cast<NDynamic *>(spanner));
    default:
        return slot->tuplets.contains(static_cast<NTuplet *>(spanner));
    }
}

void kinds()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("slur") << int(Slur);
    QTest::newRow("dynamic") << int(Dynamic);
    QTest::newRow("tuplet") << int(Tuplet);
}

} // namespace

// Qt Test pairs each slot with the one of the same name plus _data and runs it once per row;
// changeEnds has none and runs once.
class TestSpannerCommands : public QObject
{
    Q_OBJECT

private slots:
    void createUndoRedo_data() { kinds(); }
    void createUndoRedo();
    void eraseParksAndUndoRestores_data() { kinds(); }
    void eraseParksAndUndoRestores();
    void flipUndoRestoresSide_data() { kinds(); }
    void flipUndoRestoresSide();
    void changeEnds();
    void erasedChordChildren_data();
    void erasedChordChildren();
    void undoRoundTrip_data();
    void undoRoundTrip();
};

void TestSpannerCommands::createUndoRedo()
{
    QFETCH(int, kind);
    Score score;
    const QList<NBarSlot *> chords = score.fill(0, 4, {2, 3, 4, 5});
    // The ends are passed in reverse, chord 2 then chord 0, and the spanner must still start at
    // the earlier chord.
    NSpanner *spanner = create(score, kind, chords.at(2), chords.at(0));
    score.layOut();
    QCOMPARE(spanner->startSlot, chords.at(0));
    QCOMPARE(spanner->endSlot, chords.at(2));
    QCOMPARE(spanner->slotList, chords.mid(0, 3));
    for (NBarSlot *slot : chords.mid(0, 3))
        QVERIFY(attachedTo(kind, spanner, slot));
    QVERIFY(spanner->lineItem(0));

    score.paper->undoStack.undo();
    score.settle();
    // Undoing a creation does not park the spanner the way an erase does: it stays a child of the
    // paper, but without slots, line items or area.
    QCOMPARE(spanner->startSlot, nullptr);
    QCOMPARE(spanner->parentItem(), score.paper);
    QVERIFY(!spanner->lineItem(0));
    QVERIFY(!attachedTo(kind, spanner, chords.at(1)));
    QVERIFY(spanner->boundingRect().isEmpty());

    score.paper->undoStack.redo();
    score.settle();
    QCOMPARE(spanner->endSlot, chords.at(2));
    QVERIFY(attachedTo(kind, spanner, chords.at(1)));
    QVERIFY(spanner->lineItem(0));
}

void TestSpannerCommands::eraseParksAndUndoRestores()
{
    QFETCH(int, kind);
    Score score;
    const QList<NBarSlot *> chords = score.fill(0, 4, {2, 3, 4, 5});
    NSpanner *spanner = create(score, kind, chords.at(1), chords.at(3));
    score.layOut();
    score.paper->undoStack.push(erase(score.paper, kind, spanner));
    score.settle();
    // The erased spanner is kept alive, parked, since the undo below must bring back this same
    // object with its old parent, ends and slot links.
    QVERIFY(parked(score.paper, spanner));
    QVERIFY(!attachedTo(kind, spanner, chords.at(2)));
    score.paper->undoStack.undo();
    score.settle();
    QCOMPARE(spanner->parentItem(), score.paper);
    QCOMPARE(spanner->startSlot, chords.at(1));
    QCOMPARE(spanner->endSlot, chords.at(3));
    QVERIFY(attachedTo(kind, spanner, chords.at(2)));
}

void TestSpannerCommands::flipUndoRestoresSide()
{
    QFETCH(int, kind);
    Score score;
    const QList<NBarSlot *> chords = score.fill(0, 4, {2, 3, 4, 5});
    NSpanner *spanner = create(score, kind, chords.at(0), chords.at(3));
    // Whatever side the new spanner starts on is noted, as undo must return to the stored value
    // and not merely to the other side.
    const StemType before = spanner->staffPos;
    score.paper->undoStack.push(flip(score.paper, kind, spanner, StemUp));
    score.layOut();
    QVERIFY(spanner->isAbove());
    score.paper->undoStack.undo();
    QCOMPARE(spanner->staffPos, before);
}

void TestSpannerCommands::changeEnds()
{
    Score score;
    const QList<NBarSlot *> chords = score.fill(0, 4, {2, 3, 4, 5});
    NSlur *slur = score.push<NCmdCreateSlur>(chords.at(0), chords.at(3))->slur();
    auto *change = score.push<NCmdChangeSlurEnds>(slur, chords.at(1), chords.at(2), nullptr);
    QCOMPARE(change->text(), QStringLiteral("Change Slur Ends"));
    // Chords 1 and 2 of the four remain, with no layout pass asked for in between; undo gives back
    // the whole run of four.
    QCOMPARE(slur->slotList, chords.mid(1, 2));
    score.paper->undoStack.undo();
    QCOMPARE(slur->slotList, chords);
}

// What erasing one chord asks of the spanners on it: the chord is given by
// its index in a bar of four; the spanner runs from `first` to `last`;
// with `parkedNeighbour` the neighbour inside the run was erased earlier in
// the same action.
void TestSpannerCommands::erasedChordChildren_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("erased");
    QTest::addColumn<bool>("parkedNeighbour");
    QTest::addColumn<QString>("child");
    QTest::addColumn<int>("newFirst");
    QTest::addColumn<int>("newLast");
    const QStringList names = {QStringLiteral("Slur"), QStringLiteral("Dynamic"), QStringLiteral("Tuplet")};
    // Each kind gets five cases. In a run from 0 to 2, losing chord 0 leaves 1 to 2, losing chord
    // 2 leaves 0 to 1 and losing chord 1 asks for nothing. A new end of -1 stands for no slot, so
    // the spanner is to be erased.
    for (int kind : {Slur, Dynamic, Tuplet}) {
        const QString name = names.at(kind);
        const QByteArray row = name.toLatin1();
        QTest::newRow(row + " start moves on")
            << kind << 0 << 2 << 0 << false << QStringLiteral("Change %1 Ends").arg(name) << 1 << 2;
        QTest::newRow(row + " end moves back")
            << kind << 0 << 2 << 2 << false << QStringLiteral("Change %1 Ends").arg(name) << 0 << 1;
        QTest::newRow(row + " inside: untouched") << kind << 0 << 2 << 1 << false << QString() << 0 << 2;
        QTest::newRow(row + " on one chord: erased")
            << kind << 3 << 3 << 3 << false << QStringLiteral("Erase %1").arg(name) << -1 << -1;
        // Chord 2 is parked already and chord 1 is being erased, so no chord of the run from 1 to
        // 2 is left.
        QTest::newRow(row + " neighbour gone: erased")
            << kind << 1 << 2 << 1 << true << QStringLiteral("Erase %1").arg(name) << -1 << -1;
    }
}

void TestSpannerCommands::erasedChordChildren()
{
    QFETCH(int, kind);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(int, erased);
    QFETCH(bool, parkedNeighbour);
    QFETCH(QString, child);
    QFETCH(int, newFirst);
    QFETCH(int, newLast);
    Score score;
    const QList<NBarSlot *> chords = score.fill(0, 4, {2, 3, 4, 5});
    NSpanner *spanner = create(score, kind, chords.at(first), chords.at(last));
    score.layOut();
    NBarSlot *gone = parkedNeighbour ? chords.at(erased + 1) : nullptr;
    if (gone) {
        // As an erase earlier in the action leaves it: parked, and the
        // spanner not yet rebuilt.
        gone->setParentItem(&score.paper->removedItemsHolder);
    }
    // A macro command kept off the undo stack: the children are attached to it as parent, run with
    // its redo() and undo(), and are deleted with it. Declared after the score, it goes before the
    // paper its children refer to.
    QUndoCommand action;
    addSpannerEraseChildren(score.paper, chords.at(erased), &action);
    if (child.isEmpty()) {
        QCOMPARE(action.childCount(), 0);
        return;
    }
    QCOMPARE(action.childCount(), 1);
    QCOMPARE(action.child(0)->text(), child);
    action.redo();
    QCOMPARE(spanner->startSlot, newFirst < 0 ? nullptr : chords.at(newFirst));
    QCOMPARE(spanner->endSlot, newLast < 0 ? nullptr : chords.at(newLast));
    QCOMPARE(parked(score.paper, spanner), newFirst < 0);
    // Undoing the action gives the erased neighbour back first.
    if (gone)
        gone->setParentItem(chords.first()->bar());
    action.undo();
    QCOMPARE(spanner->startSlot, chords.at(first));
    QCOMPARE(spanner->endSlot, chords.at(last));
    QCOMPARE(spanner->parentItem(), score.paper);
}

// Every command undoes to the model dump from before it and redoes to the
// dump it made, on a score that already carries one of each item.
void TestSpannerCommands::undoRoundTrip_data()
{
    QTest::addColumn<int>("edit");
    // The position in this list is the edit number that the switch in undoRoundTrip takes, e.g. 7
    // is "flip dynamic". A name added at the end without a case of its own would run the default,
    // attach text.
    const char *names[] = {"create slur",  "create dynamic", "create tuplet", "erase slur",  "erase dynamic",
                           "erase tuplet", "flip slur",      "flip dynamic",  "flip tuplet", "change ends",
                           "add lyric",    "edit lyric",     "erase lyric",   "create text", "move text",
                           "text font",    "attach text"};
    for (int edit = 0; edit < int(sizeof(names) / sizeof(names[0])); ++edit)
        QTest::newRow(names[edit]) << edit;
}

void TestSpannerCommands::undoRoundTrip()
{
    QFETCH(int, edit);
    Score score;
    const QList<NBarSlot *> chords = score.fill(0, 4, {2, 3, 4, 5});
    const QList<NBarSlot *> next = score.fill(1, 4, {5, 4, 3, 2});
    NSpanner *slur = create(score, Slur, chords.at(0), chords.at(2));
    NSpanner *dynamic = create(score, Dynamic, chords.at(1), chords.at(3));
    NSpanner *tuplet = create(score, Tuplet, next.at(0), next.at(2));
    NSyllable *lyric = score.push<NCmdAddSyllable>(chords.at(0), -1)->syllable;
    lyric->setPlainText(QStringLiteral("yâr"), false);
    NSyllable *text = score.push<NCmdCreateFloatingText>(QPointF(100, 100))->item;
    text->setPlainText(QStringLiteral("Ağır"), false);
    // Layout has to be done before the dump, so that its effects are not taken for effects of the
    // edit.
    score.layOut();
    const QString before = ModelDump::dump(score.paper);
    NPaper *paper = score.paper;
    QFont font = text->font();
    font.setPixelSize(25);
    QUndoCommand *command = nullptr;
    switch (edit) {
    case 0:
        command = new NCmdCreateSlur(paper, next.at(1), next.at(3));
        break;
    case 1:
        command = new NCmdCreateDynamic(paper, next.at(0), next.at(0), FF, false, true, false);
        break;
    case 2:
        command = new NCmdCreateTuplet(paper, chords.at(1), chords.at(3), 5, 6);
        break;
    case 3:
    case 4:
    case 5:
        // Edit 4 gives kind 1, the dynamic: the same offset picks the command and the spanner,
        // which keeps the cast in erase() valid.
        command = erase(paper, edit - 3, QList<NSpanner *>{slur, dynamic, tuplet}.at(edit - 3));
        break;
    case 6:
    case 7:
    case 8:
        command = flip(paper, edit - 6, QList<NSpanner *>{slur, dynamic, tuplet}.at(edit - 6), StemUp);
        break;
    case 9:
        command =
            new NCmdChangeSlurEnds(paper, static_cast<NSlur *>(slur), chords.at(1), next.at(0), nullptr);
        break;
    case 10:
        command = new NCmdAddSyllable(paper, chords.at(0), 0);
        break;
    case 11:
        command =
            new NCmdModifySyllable(paper, lyric, lyric->textHistory.last(), QStringLiteral("gül"), true);
        break;
    case 12:
        command = new NCmdEraseText(paper, lyric);
        break;
    case 13:
        command = new NCmdCreateFloatingText(paper, QPointF(300, 40));
        break;
    case 14:
        // New position first, then the old one, which is where undo sends the text.
        command = new NCmdMoveFloatingText(paper, text, QPointF(10, 10), text->pos());
        break;
    case 15:
        command = new NCmdChangeTextFont(paper, text, font);
        break;
    default:
        command = new NCmdChangeParent(paper, text, next.at(1));
        break;
    }
    paper->undoStack.push(command);
    score.settle();
    // Without this a command that did nothing would pass, since undoing and redoing nothing leaves
    // the dump equal.
    QVERIFY2(ModelDump::dump(paper) != before, "the edit changes the model");
    const QString mismatch = ModelDump::undoRedoMismatch(paper, before);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

KUVO_TEST_MAIN(TestSpannerCommands)
#include "tst_spannercommands.moc"
