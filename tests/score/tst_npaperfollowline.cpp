#include "common/testmain.h"

#include "common/scoregenerator.h"
#include "score/commands/ncmdaddbarslot.h"
#include "score/customevents.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nlineslot.h"
#include "score/npaper.h"
#include "score/scorefixture.h"

using namespace NObjects;
using ScoreFixture::allColumns;

namespace {

// Two staves of three columns, each bar of the first column with chords,
// the others empty, laid out in a scene.
NPaper *scoreWithChords()
{
    ScoreGenerator::Options options;
    options.bars = 3;
    options.staves = 2;
    options.empty = true;
    NPaper *paper = ScoreGenerator::generate(options);
    NBar *bar = allColumns(paper).first()->bars.first();
    for (int i = 0; i < 4; ++i)
        ScoreGenerator::addChord(bar, 0, 4, {4});
    return paper;
}

NBarSlot *chord(NPaper *paper, int index)
{
    return allColumns(paper).first()->bars.first()->voices.at(0).at(index);
}

qreal sceneX(NPaper *paper, QGraphicsItem *item)
{
    return paper->mapFromItem(item->parentItem(), item->pos()).x();
}

} // namespace

// The follow line walks through the follow map with the reported position,
// and the cue marker stands at the cue; both let go of items that an edit
// took out of the score or the undo history freed.
class TestNPaperFollowLine : public QObject
{
    Q_OBJECT

private slots:
    void followsThePositionForwardOnly()
    {
        ScoreFixture::ScoreInScene score(scoreWithChords());
        NPaper *paper = score.paper;
        paper->reflowAll(true);
        QMultiMap<int, QGraphicsItem *> map;
        for (int i = 0; i < 3; ++i)
            map.insert(1000 * i, chord(paper, i));
        paper->setFollowMap(map);
        QCOMPARE(paper->followLineCounter, 0);

        paper->updateFollowLine(1500, true);
        QVERIFY(paper->followLine.isVisible());
        QCOMPARE(paper->followLine.line().x1(), sceneX(paper, chord(paper, 1)));
        QCOMPARE(paper->followLineCounter, 1);

        // Backwards without a reset finds nothing: the line stays.
        paper->updateFollowLine(999, true);
        QCOMPARE(paper->followLine.line().x1(), sceneX(paper, chord(paper, 1)));
        paper->resetFollowLineCounter();
        paper->updateFollowLine(999, true);
        QCOMPARE(paper->followLine.line().x1(), sceneX(paper, chord(paper, 0)));

        // It spans every staff of the column.
        NLineSlot *column = allColumns(paper).first();
        const QLineF line = paper->followLine.line();
        NBar *top = column->bars.first();
        NBar *bottom = column->bars.last();
        QCOMPARE(line.y1(), paper->mapFromItem(top, QPointF(0, top->topLineY())).y() - 10);
        QCOMPARE(line.y2(), paper->mapFromItem(bottom, QPointF(0, bottom->bottomLineY())).y() + 10);

        // Not visible on request: hidden, not only left unscrolled.
        paper->updateFollowLine(2500, false);
        QVERIFY(!paper->followLine.isVisible());
        QCOMPARE(paper->followLine.line().x1(), sceneX(paper, chord(paper, 2)));
        paper->updateFollowLine(2500, true);
        paper->updateFollowLine(-1, true);
        QVERIFY(!paper->followLine.isVisible());
    }

    void emptyMapKeepsTheLine()
    {
        ScoreFixture::ScoreInScene score(scoreWithChords());
        NPaper *paper = score.paper;
        paper->followLine.setLine(5, 6, 7, 8);
        paper->updateFollowLine(0, true);
        QVERIFY(paper->followLine.isVisible());
        QCOMPARE(paper->followLine.line(), QLineF(5, 6, 7, 8));
    }

    // Under one time the item entered last counts; an empty bar's line
    // stands at the start of its column's content area.
    void itemsUnderOneTime()
    {
        ScoreFixture::ScoreInScene score(scoreWithChords());
        NPaper *paper = score.paper;
        paper->reflowAll(true);
        NLineSlot *empty = allColumns(paper).at(1);
        QMultiMap<int, QGraphicsItem *> map;
        map.insert(0, chord(paper, 3));
        map.insert(0, chord(paper, 2));
        map.insert(4000, chord(paper, 0));
        map.insert(4000, empty->bars.last());
        paper->setFollowMap(map);
        paper->updateFollowLine(0, true);
        QCOMPARE(paper->followLine.line().x1(), sceneX(paper, chord(paper, 2)));
        paper->updateFollowLine(4000, true);
        QCOMPARE(paper->followLine.line().x1(),
                 paper->mapFromItem(empty, QPointF(empty->spacing.leadingWidth, 0)).x());
    }

    void cueMarker()
    {
        ScoreFixture::ScoreInScene score(scoreWithChords());
        NPaper *paper = score.paper;
        paper->reflowAll(true);
        ScoreFixture::EventCounter counter;
        paper->installEventFilter(&counter);
        paper->setCue(chord(paper, 0));
        paper->setCue(allColumns(paper).at(2)->bars.last());
        paper->setCue(chord(paper, 1));
        QCoreApplication::processEvents();
        paper->removeEventFilter(&counter);
        QCOMPARE(counter.counts.value(int(CustomEvents::PlaceCue)), 1);
        QVERIFY(paper->cueMarker.isVisible());
        // Over the cue's own staff only.
        QCOMPARE(paper->cueMarker.line(), paper->followLineFor(chord(paper, 1), false));
        QCOMPARE(paper->cueMarker.line().x1(), sceneX(paper, chord(paper, 1)));
        NBar *bar = chord(paper, 1)->bar();
        QCOMPARE(paper->cueMarker.line().y2(),
                 paper->mapFromItem(bar, QPointF(0, bar->bottomLineY())).y() + 10);

        paper->setCue(nullptr);
        QCoreApplication::processEvents();
        QVERIFY(!paper->cueMarker.isVisible());
    }

    // A cue and a follow-map entry whose chord an undo took out hide the
    // marker and are skipped; once the history frees the chord they read
    // as nothing (the sanitizer would see a freed item read).
    void removedAndFreedItems()
    {
        ScoreFixture::ScoreInScene score(scoreWithChords());
        NPaper *paper = score.paper;
        NBar *bar = allColumns(paper).at(1)->bars.first();
        auto *add = new NCmdAddBarSlot(bar, paper, false, 4, 4, 0, QUuid(), -1, 0, true);
        NBarSlot *added = add->slot;
        paper->undoStack.push(add);
        QCoreApplication::processEvents();
        paper->setCue(added);
        QCoreApplication::processEvents();
        QVERIFY(paper->cueMarker.isVisible());

        paper->undoStack.undo();
        paper->cueItem = added; // a cue left on the chord the undo parked
        paper->setFollowMap({{0, added}});
        paper->followLine.setLine(1, 2, 3, 4);
        paper->updateCueMarker();
        QVERIFY(!paper->cueMarker.isVisible());
        paper->updateFollowLine(10, true);
        QCOMPARE(paper->followLine.line(), QLineF(1, 2, 3, 4));

        // A new edit drops the undone command; the parked chord is then
        // freed while the stale cue and a follow map still name it.
        GuardedItem held(added);
        paper->undoStack.push(new NCmdAddBarSlot(bar, paper, false, 6, 4, 0, QUuid(), -1, 0, true));
        paper->cueItem = added;
        paper->setFollowMap({{0, added}});
        delete added;
        QCOMPARE(held.get(), nullptr);
        QCOMPARE(paper->cueItem.get(), nullptr);
        paper->clearToolData();
        paper->updateCueMarker();
        QVERIFY(!paper->cueMarker.isVisible());
        paper->resetFollowLineCounter();
        paper->updateFollowLine(10, true);
        QCOMPARE(paper->followLine.line(), QLineF(1, 2, 3, 4));
    }
};

KUVO_TEST_MAIN(TestNPaperFollowLine)
#include "tst_npaperfollowline.moc"
