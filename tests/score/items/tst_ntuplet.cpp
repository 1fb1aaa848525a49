#include "common/testmain.h"
#include "score/items/spannerfixture.h"

#include <QGraphicsSimpleTextItem>

#include "score/commands/ncmdcreatetuplet.h"
#include "score/items/ntuplet.h"

using namespace NObjects;
using SpannerFixture::Score;

namespace {

// The x values at which the bracket's strokes start and end, in order.
QList<QPointF> strokePoints(const QPainterPath &path)
{
    QList<QPointF> points;
    for (int i = 0; i < path.elementCount(); ++i)
        points.append(path.elementAt(i));
    return points;
}

} // namespace

class TestNTuplet : public QObject
{
    Q_OBJECT

private slots:
    void sideByMajority_data();
    void sideByMajority();
    void numberText_data();
    void numberText();
    void bracketLeavesRoomForNumber();
    void lengthsScaleByRatio();
    void bracketPerLineWithItsOwnEdge();
    void sameRatioChangesNothing();
};

void TestNTuplet::sideByMajority_data()
{
    QTest::addColumn<QList<int>>("levels");
    QTest::addColumn<bool>("above");
    // Level 8 puts the stem down, level 0 up.
    QTest::newRow("all stems up") << QList<int>{0, 0, 0} << true;
    QTest::newRow("2 of 4 stems up") << QList<int>{0, 8, 0, 8} << true;
    QTest::newRow("1 of 3 stems up") << QList<int>{0, 8, 8} << false;
    QTest::newRow("all stems down") << QList<int>{8, 8, 8} << false;
}

void TestNTuplet::sideByMajority()
{
    QFETCH(QList<int>, levels);
    QFETCH(bool, above);
    Score score;
    const QList<NBarSlot *> chords = score.fill(0, 8, levels);
    NTuplet *tuplet = score.push<NCmdCreateTuplet>(chords.first(), chords.last(), 3, 2)->tuplet();
    score.layOut();
    QCOMPARE(tuplet->isAbove(), above);
    // The bracket clears the notes on its side.
    QGraphicsPathItem *bracket = tuplet->lineItems.first();
    const QRectF box = bracket->mapRectToScene(bracket->path().boundingRect());
    for (NBarSlot *slot : chords) {
        const QRectF heads =
            slot->mapRectToScene(slot->notes.first()->mapRectToParent(slot->notes.first()->boundingRect()));
        QVERIFY(above ? box.bottom() < heads.top() : box.top() > heads.bottom());
    }
}

void TestNTuplet::numberText_data()
{
    QTest::addColumn<int>("dividend");
    QTest::addColumn<int>("divisor");
    QTest::addColumn<QString>("text");
    QTest::newRow("3:2") << 3 << 2 << QStringLiteral("3");
    QTest::newRow("7:4") << 7 << 4 << QStringLiteral("7");
    QTest::newRow("5:3") << 5 << 3 << QStringLiteral("5");
    QTest::newRow("5:6") << 5 << 6 << QStringLiteral("5:6");
    QTest::newRow("3:1") << 3 << 1 << QStringLiteral("3:1");
}

void TestNTuplet::numberText()
{
    QFETCH(int, dividend);
    QFETCH(int, divisor);
    QFETCH(QString, text);
    Score score;
    const QList<NBarSlot *> chords = score.fill(0, 8, {0, 0, 0});
    NTuplet *tuplet =
        score.push<NCmdCreateTuplet>(chords.first(), chords.last(), dividend, divisor)->tuplet();
    score.layOut();
    QCOMPARE(tuplet->numberItems.first()->text(), text);
}

// The hooks drop 4 from the bracket line at both ends; the line stops 3
// before the number and goes on 3 after it.
void TestNTuplet::bracketLeavesRoomForNumber()
{
    Score score;
    const QList<NBarSlot *> chords = score.fill(0, 8, {0, 1, 2});
    NTuplet *tuplet = score.push<NCmdCreateTuplet>(chords.first(), chords.last(), 3, 2)->tuplet();
    score.layOut();
    QGraphicsPathItem *bracket = tuplet->lineItems.first();
    const QList<QPointF> p = strokePoints(bracket->path());
    QCOMPARE(p.size(), 7);
    // Left hook, right hook with the line to the number, line from the number.
    QCOMPARE(p.at(1).y() - p.at(0).y(), -4.0);
    QCOMPARE(p.at(3).y() - p.at(2).y(), -4.0);
    QCOMPARE(p.at(3).x(), p.at(2).x());
    const QRectF number =
        bracket->mapRectFromItem(tuplet->numberItems.first(), tuplet->numberItems.first()->boundingRect());
    QCOMPARE(p.at(4).x(), number.right() + 3);
    QCOMPARE(p.at(5).x(), number.left() - 3);
    QCOMPARE(p.at(6), p.at(1));
}

void TestNTuplet::lengthsScaleByRatio()
{
    Score score;
    const QList<NBarSlot *> chords = score.fill(0, 4, {0, 0, 0});
    QCOMPARE(chords.first()->length(), 0.25f);
    score.push<NCmdCreateTuplet>(chords.first(), chords.last(), 3, 2);
    score.layOut();
    for (NBarSlot *slot : chords)
        QCOMPARE(slot->length(), 1.0f / 6.0f);
    QCOMPARE(NBarSlot::lengthFor(4, 0, &chords.first()->tuplets), 1.0f / 6.0f);
    QCOMPARE(NBarSlot::lengthFor(4, 0, nullptr), 0.25f);
    score.paper->undoStack.undo();
    score.settle();
    QCOMPARE(chords.first()->length(), 0.25f);
}

// A tuplet across a line break draws a bracket on each line, and each
// chord stacks what stands beyond it on its own line's bracket, whichever
// line was rebuilt last.
void TestNTuplet::bracketPerLineWithItsOwnEdge()
{
    Score score(4);
    score.fill(0, 4, {0, 0, 0, 0});
    const QList<NBarSlot *> second = score.fill(1, 4, {0, 0, 0, 0});
    const QList<NBarSlot *> third = score.fill(2, 4, {6, 7, 8, 9});
    score.breakAfter(1);
    NTuplet *tuplet = score.push<NCmdCreateTuplet>(second.at(2), third.at(1), 3, 2)->tuplet();
    tuplet->setStaffPos(StemUp);
    score.layOut();
    QCOMPARE(tuplet->lineItems.size(), 2);
    QCOMPARE(tuplet->numberItems.size(), 2);
    for (NBarSlot *slot : {second.at(2), second.at(3), third.at(0), third.at(1)}) {
        const QPair<QPointF, QPointF> edge = tuplet->outerEdges.value(slot->lineIndex());
        const QPointF s = slot->mapFromItem(tuplet, edge.first);
        const QPointF e = slot->mapFromItem(tuplet, edge.second);
        const float c = slot->stemX() - slot->headWidth() / 2;
        const float y = float(s.y() + (e.y() - s.y()) * (c - s.x()) / (e.x() - s.x()));
        QVERIFY2(slot->tupletTop <= y + 0.01f, "the chord's extent reaches its own line's bracket");
    }
    // The first line's bracket ends before the closing bar line at the
    // height of the staff's top line, moved out with the chords.
    NBar *lastBar = second.last()->bar();
    const QPointF barEnd = tuplet->lineItems.first()->mapFromItem(
        lastBar, QPointF(lastBar->width - lastBar->trailingWidth(false), 0));
    QCOMPARE(tuplet->lineItems.first()->path().elementAt(2).x, barEnd.x());
}

void TestNTuplet::sameRatioChangesNothing()
{
    Score score;
    const QList<NBarSlot *> chords = score.fill(0, 8, {0, 0, 0});
    NTuplet *tuplet = score.push<NCmdCreateTuplet>(chords.first(), chords.last(), 5, 4)->tuplet();
    QSignalSpy changed(tuplet, &NTuplet::tupletChanged);
    tuplet->setTupletType(5, 4);
    QCOMPARE(changed.count(), 0);
    tuplet->setTupletType(3, 2);
    QCOMPARE(changed.count(), 1);
}

KUVO_TEST_MAIN(TestNTuplet)
#include "tst_ntuplet.moc"
