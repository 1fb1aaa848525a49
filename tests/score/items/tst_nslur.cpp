/*
 * Exercises slurs from the geometry helpers up to mouse clicks and undo. The layout tests put
 * chords into a fixture score, push a create command, lay the score out and only then read the
 * curves from the slur's lineItems, because those paths are the result of layout. Curve, chord and
 * staff positions live in different items' coordinates, so they are mapped into one system before
 * they are compared. Scene y grows downward, which is why "above" means smaller values and
 * negative offsets throughout. The two clamp and lift tests need no score and work on bare points.
 */
#include "common/testmain.h"
#include "score/items/spannerfixture.h"

#include <QGraphicsSceneMouseEvent>
#include <QRandomGenerator>
#include <QtMath>

#include "score/commands/ncmdcreateslur.h"
#include "score/commands/ncmdflipslur.h"
#include "score/items/nslur.h"
#include "score/items/slurcurve.h"
#include "score/toolselecttype.h"

using namespace NObjects;
using SpannerFixture::Curve;
using SpannerFixture::curveOf;
using SpannerFixture::Score;

namespace {

QPointF mapped(const QGraphicsItem *to, const QGraphicsItem *from, const QPointF &point)
{
    return to->mapFromItem(from, point);
}

// The rectangle a chord must keep clear of a slur's curve: its head column
// from the bar's edge on the far side to just beyond its outer edge.
QRectF clearance(const NSlur *slur, const QGraphicsItem *curve, NBarSlot *slot, float offset)
{
    // Both the chord's x range and the bar's edges are mapped into the curve item's coordinates,
    // so the result can be intersected directly with that item's path. The box is one head wide,
    // from stemX minus headWidth to stemX.
    NBar *bar = slot->bar();
    const QRectF barRect = curve->mapRectFromItem(bar, bar->boundingRect());
    const qreal x1 = mapped(curve, slot, QPointF(slot->stemX() - slot->headWidth(), 0)).x();
    const qreal x2 = mapped(curve, slot, QPointF(slot->stemX(), 0)).x();
    // With the slur above, the box reaches from the bar's bottom up to tupletTop plus a negative
    // offset; below, from the bar's top down to tupletBottom plus a positive one. A caller passing
    // the wrong sign would shrink the box and weaken the check.
    if (slur->isAbove())
        return QRectF(QPointF(x1, mapped(curve, slot, QPointF(0, slot->tupletTop + offset)).y()),
                      QPointF(x2, barRect.bottom()))
            .normalized();
    return QRectF(QPointF(x1, barRect.top()),
                  QPointF(x2, mapped(curve, slot, QPointF(0, slot->tupletBottom + offset)).y()))
        .normalized();
}

bool sendMouse(QGraphicsItem *item, QEvent::Type type, const QPointF &scenePos)
{
    QGraphicsSceneMouseEvent event(type);
    // The event goes straight to the item, without a view to fill in positions, so both the scene
    // position and the item's local position have to be set by hand.
    event.setScenePos(scenePos);
    event.setPos(item->mapFromScene(scenePos));
    event.setButton(Qt::LeftButton);
    // Qt's buttons() holds what is still down after the event, so a release of the only button
    // reports none, while button() still names the left one.
    event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
    // Starting out as not accepted makes the return value meaningful: it is true only if the event
    // was accepted during delivery.
    event.setAccepted(false);
    item->scene()->sendEvent(item, &event);
    return event.isAccepted();
}

} // namespace

// Qt Test runs a slot once for each row that its _data partner adds. Tests that need a score build
// their own inside the slot, so no layout or undo state passes from one row to the next.
class TestNSlur : public QObject
{
    Q_OBJECT

private slots:
    void sideFollowsStems_data();
    void sideFollowsStems();
    void angleClamp_data();
    void angleClamp();
    void startsBesideAnUpStem();
    void liftForChords_data();
    void liftForChords();
    void curveClearsChords();
    void crossesLineBreakInTwoCurves();
    void clicks_data();
    void clicks();
    void destroyedEndLeavesSlur();
    void movesWithItsStaff();
};

void TestNSlur::sideFollowsStems_data()
{
    // The first two columns are the levels of the two chords. Levels 8 and 9 give stems down, 0
    // and 1 give stems up. With StemAuto a single down stem is enough to put the slur above;
    // StemUp or StemDown overrides the stems.
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<int>("staffPos");
    QTest::addColumn<bool>("above");
    QTest::newRow("stems down: above") << 8 << 9 << int(StemAuto) << true;
    QTest::newRow("stems up: below") << 0 << 1 << int(StemAuto) << false;
    QTest::newRow("one stem down: above") << 0 << 8 << int(StemAuto) << true;
    QTest::newRow("flipped below") << 8 << 9 << int(StemDown) << false;
    QTest::newRow("flipped above") << 0 << 1 << int(StemUp) << true;
}

void TestNSlur::sideFollowsStems()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(int, staffPos);
    QFETCH(bool, above);
    Score score;
    NBarSlot *a = score.chord(0, 4, {first});
    NBarSlot *b = score.chord(0, 4, {second});
    NSlur *slur = score.push<NCmdCreateSlur>(a, b)->slur();
    // The side is set before the layout, so the curve read below is already built for it.
    slur->setStaffPos(StemType(staffPos));
    score.layOut();
    QCOMPARE(slur->isAbove(), above);
    QCOMPARE(slur->lineItems.size(), 1);
    const QPainterPath curve = slur->mapToScene(slur->lineItems.first()->path());
    for (NBarSlot *slot : {a, b}) {
        NNote *head = slot->notes.first();
        const QRectF heads = head->mapRectToScene(head->boundingRect());
        // The part of the curve over the head.
        QPainterPath band;
        // The band is as wide as the head and reaches from -10000 to 10000 in scene y, so the
        // intersection cuts the curve by x alone and keeps whatever height it has there.
        band.addRect(QRectF(heads.left(), -1e4, heads.width(), 2e4));
        // An empty rectangle means that the curve does not pass over this head at all. That has to
        // be told apart from a curve on the wrong side, hence the separate check before the
        // comparison.
        const QRectF over = curve.intersected(band).boundingRect();
        // A slur above starts right of an up stem, past its head.
        if (over.isEmpty() && slot == a && above && a->isStemUp())
            continue;
        QVERIFY(!over.isEmpty());
        if (above)
            QVERIFY2(over.bottom() < heads.top(), "the curve stands above the heads");
        else
            QVERIFY2(over.top() > heads.bottom(), "the curve stands below the heads");
    }
    // The slur must be registered with both end chords, not just the first.
    QVERIFY(a->slurs.contains(slur) && b->slurs.contains(slur));
}

void TestNSlur::angleClamp_data()
{
    QTest::addColumn<QPointF>("end");
    QTest::addColumn<bool>("below");
    QTest::addColumn<QPointF>("start");
    QTest::addColumn<QPointF>("clampedStart");
    QTest::addColumn<QPointF>("clampedEnd");
    // The steepest slope allowed is 25 degrees, so over a width of 100 the ends may differ by
    // about 46.63 in y.
    const qreal rise = 100 * std::tan(qDegreesToRadians(25.0));
    // The end to move is the one that can go outward, away from the notes. For a slur below from
    // (0, 0) to (100, -100), the end drops to y = -46.63. With the end at (100, 100) instead, the
    // start drops to 100 - 46.63 = 53.37.
    QTest::newRow("below, rising: the end comes down")
        << QPointF(100, -100) << true << QPointF(0, 0) << QPointF(0, 0) << QPointF(100, -rise);
    QTest::newRow("below, falling: the start comes down")
        << QPointF(100, 100) << true << QPointF(0, 0) << QPointF(0, 100 - rise) << QPointF(100, 100);
    QTest::newRow("above, rising: the start goes up")
        << QPointF(100, -100) << false << QPointF(0, 0) << QPointF(0, -100 + rise) << QPointF(100, -100);
    QTest::newRow("above, falling: the end goes up")
        << QPointF(100, 100) << false << QPointF(0, 0) << QPointF(0, 0) << QPointF(100, rise);
    // A difference of 40 over 100 is about 21.8 degrees, under the limit, so neither point may
    // move.
    QTest::newRow("gentle: unchanged")
        << QPointF(100, 40) << true << QPointF(0, 0) << QPointF(0, 0) << QPointF(100, 40);
}

void TestNSlur::angleClamp()
{
    QFETCH(QPointF, end);
    QFETCH(bool, below);
    QFETCH(QPointF, start);
    QFETCH(QPointF, clampedStart);
    QFETCH(QPointF, clampedEnd);
    // The function changes start and end in place. The fetched values are therefore the input
    // before this call and the result after it.
    clampSlurAngle(start, end, below);
    QVERIFY2(QLineF(start, clampedStart).length() < 1e-3,
             qPrintable(QStringLiteral("start %1,%2").arg(start.x()).arg(start.y())));
    QVERIFY2(QLineF(end, clampedEnd).length() < 1e-3,
             qPrintable(QStringLiteral("end %1,%2").arg(end.x()).arg(end.y())));
}

void TestNSlur::startsBesideAnUpStem()
{
    Score score;
    NBarSlot *a = score.chord(0, 4, {0});
    // The low first chord has its stem up and the high second one has it down, which puts the slur
    // above and makes it begin at a stem instead of over a head.
    NBarSlot *b = score.chord(0, 4, {8});
    NSlur *slur = score.push<NCmdCreateSlur>(a, b)->slur();
    score.layOut();
    QVERIFY(a->isStemUp() && slur->isAbove());
    const Curve curve = curveOf(slur->lineItems.first()->path());
    // The curve's ends are mapped into the coordinates of their own chords, because stemLine and
    // tupletTop are measured there.
    const QPointF start = a->mapFromItem(slur->lineItems.first(), curve.start);
    QCOMPARE(start.x(), a->stemLine.x1() + 5.55);
    const QPointF end = b->mapFromItem(slur->lineItems.first(), curve.end);
    // The gap between chord and curve depends on the span: 2 units for a curve narrower than 80,
    // otherwise 4. It is negative here because the slur is above.
    const float offset = curve.end.x() - curve.start.x() < 80 ? -2 : -4;
    // The start is at the stem's top, moved out by the offset; the end may
    // have moved further out to clear the chords, never inward.
    QVERIFY(qAbs(start.y() - (a->tupletTop + offset)) < 0.01 || start.y() < a->tupletTop + offset);
    QVERIFY(end.y() <= b->tupletTop + offset + 0.01);
}

void TestNSlur::liftForChords_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<bool>("below");
    QTest::addColumn<float>("height");
    QTest::addColumn<QPointF>("start");
    QTest::addColumn<QPointF>("end");
    // The chord line runs from (0, 0) to (100, 0); base height 20.
    QTest::newRow("a chord beyond the middle raises the curve")
        << QPointF(50, 10) << true << 30.0f << QPointF(0, 0) << QPointF(100, 0);
    QTest::newRow("a chord inside the line changes nothing")
        << QPointF(50, -10) << true << 20.0f << QPointF(0, 0) << QPointF(100, 0);
    // From (0, 0) to (10, 30) the slope is 3, too steep for the curve to rise so near its end. The
    // start moves to y = 30 - 10 * 2/3 = 23.33, from where the slope to the point is 2/3.
    QTest::newRow("steep beside the start: the start moves out to slope 2/3")
        << QPointF(10, 30) << true << 20.0f << QPointF(0, 30 - 10 * 0.6666667) << QPointF(100, 0);
    // The mirrored case: the point is 6 before the end and 12 above the line, a slope of 2. The
    // end moves to y = -12 + 6 * 2/3 = -8, and the height keeps its base value.
    QTest::newRow("steep beside the end, above: the end moves up")
        << QPointF(94, -12) << false << 20.0f << QPointF(0, 0) << QPointF(100, -12 + 6 * 0.6666667);
    QTest::newRow("at the end itself: not counted")
        << QPointF(100, 40) << true << 20.0f << QPointF(0, 0) << QPointF(100, 0);
}

void TestNSlur::liftForChords()
{
    QFETCH(QPointF, point);
    QFETCH(bool, below);
    QFETCH(float, height);
    QFETCH(QPointF, start);
    QFETCH(QPointF, end);
    QPointF s(0, 0);
    QPointF e(100, 0);
    // The call returns the height and also moves s and e in place, so the checks of the two points
    // have to follow it.
    QCOMPARE(NSlur::liftForChords(s, e, {point}, below, 20.0f), height);
    QVERIFY2(QLineF(s, start).length() < 1e-3,
             qPrintable(QStringLiteral("start %1,%2").arg(s.x()).arg(s.y())));
    QVERIFY2(QLineF(e, end).length() < 1e-3, qPrintable(QStringLiteral("end %1,%2").arg(e.x()).arg(e.y())));
}

// Property: over generated runs of chords, the curve leaves every chord
// between its ends clear.
void TestNSlur::curveClearsChords()
{
    // The fixed seed makes each run generate the same chords, so the round number in a failure
    // message is enough to reproduce the case.
    QRandomGenerator random(7);
    for (int round = 0; round < 18; ++round) {
        Score score(2);
        // Later rounds slur runs of many chords, which the collision pass
        // asks about a run at a time.
        const int count = round < 12 ? 8 : 24;
        // The upper bound of bounded() is exclusive: levels run from -6 to 14, which mixes up and
        // down stems and chords off the staff on both sides.
        QList<int> levels;
        for (int i = 0; i < count; ++i)
            levels.append(random.bounded(-6, 15));
        // One round with a chord far off the staff: the passes still end.
        if (round == 0)
            levels[3] = 40;
        const QList<NBarSlot *> chords = score.fill(0, count == 8 ? 8 : 32, levels);
        // Round 0 slurs the whole run, which guarantees that the far chord at index 3 lies between
        // the ends.
        const int first = round == 0 ? 0 : random.bounded(0, 3);
        // Starting at first + 2 leaves at least one chord between the ends, without which the loop
        // below would check nothing. With first at most 2 and at least 8 chords, the range is
        // never empty.
        const int last = round == 0 ? count - 1 : random.bounded(first + 2, count);
        NSlur *slur = score.push<NCmdCreateSlur>(chords.at(first), chords.at(last))->slur();
        // About a third of the rounds force a side at random, so curves are also tested on the
        // side that the stems would not choose.
        if (random.bounded(3) == 0)
            slur->setStaffPos(random.bounded(2) ? StemUp : StemDown);
        score.layOut();
        QGraphicsPathItem *item = slur->lineItems.first();
        const Curve curve = curveOf(item->path());
        const float span = float(curve.end.x() - curve.start.x());
        // The same rule as for the end points: 2 or 4 units by span, negative when the slur is
        // above, as clearance() expects.
        const float offset = (span < 80 ? 2.0f : 4.0f) * (slur->isAbove() ? -1 : 1);
        for (int i = first + 1; i < last; ++i) {
            NBarSlot *slot = chords.at(i);
            const QPointF p = item->mapFromItem(slot, QPointF(slot->stemX() - slot->headWidth() / 2, 0));
            // t is the position of the head's centre along the curve, 0 at its start and 1 at its
            // end. Chords practically at or outside the ends are skipped, as the curve has no room
            // to clear them there.
            const float t = float((p.x() - curve.start.x()) / span);
            if (t < 0.001f || t > 0.999f)
                continue;
            QPainterPath box;
            box.addRect(clearance(slur, item, slot, offset));
            const QRectF overlap = item->path().intersected(box).boundingRect();
            // Without any overlap the bounding rectangle is empty and its height 0. The small
            // tolerance absorbs rounding in the path intersection.
            QVERIFY2(overlap.height() < 0.01, qPrintable(QStringLiteral("round %1 chord %2 overlaps by %3")
                                                             .arg(round)
                                                             .arg(i)
                                                             .arg(overlap.height())));
        }
    }
}

void TestNSlur::crossesLineBreakInTwoCurves()
{
    Score score(4);
    score.fill(0, 4, {1, 1, 1, 1});
    const QList<NBarSlot *> second = score.fill(1, 4, {1, 1, 1, 1});
    const QList<NBarSlot *> third = score.fill(2, 4, {1, 1, 1, 1});
    score.breakAfter(1);
    NSlur *slur = score.push<NCmdCreateSlur>(second.last(), third.first())->slur();
    score.layOut();
    // Confirms that the break really fell between the two chords; otherwise the slur would need
    // only one curve and the checks below would test nothing of interest.
    QVERIFY(score.lineOf(second.last()) + 1 == score.lineOf(third.first()));
    QCOMPARE(slur->lineItems.size(), 2);
    QVERIFY(!slur->isAbove());

    QGraphicsPathItem *firstItem = slur->lineItems.first();
    const Curve first = curveOf(firstItem->path());
    NBar *lastBar = second.last()->bar();
    // The first curve must stop where the last bar's trailing width begins, not at the bar's outer
    // edge.
    const QPointF barEnd =
        firstItem->mapFromItem(lastBar, QPointF(lastBar->width - lastBar->trailingWidth(false), 0));
    QCOMPARE(first.end.x(), barEnd.x());
    // At the break there is no chord to aim for, so the open end takes the height of the end that
    // has one. The second curve does the same from its other side.
    QCOMPARE(first.end.y(), first.start.y());

    QGraphicsPathItem *secondItem = slur->lineItems.last();
    const Curve next = curveOf(secondItem->path());
    NBar *firstBar = third.first()->bar();
    // The second curve starts inside the new line's first bar, at the difference between the bar's
    // two leading widths.
    const QPointF lineStart = secondItem->mapFromItem(
        firstBar, QPointF(firstBar->leadingWidth(false) - firstBar->leadingWidth(true), 0));
    QCOMPARE(next.start.x(), lineStart.x());
    QCOMPARE(next.start.y(), next.end.y());
}

void TestNSlur::clicks_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("eraser");
    QTest::addColumn<QString>("pushed");
    // The eraser column narrows what the eraser tool removes: 0 takes any object, 5 slurs and 4
    // tuplets. An empty pushed string means that the click must leave the undo stack alone.
    QTest::newRow("erase any object") << int(CategoryEraser) << 0 << QStringLiteral("Erase Slur");
    QTest::newRow("erase slurs") << int(CategoryEraser) << 5 << QStringLiteral("Erase Slur");
    QTest::newRow("erase tuplets: nothing") << int(CategoryEraser) << 4 << QString();
    QTest::newRow("flip") << int(CategoryFlip) << 0 << QStringLiteral("Flip Slur");
    QTest::newRow("note tool: nothing") << int(CategoryNote) << 0 << QString();
}

void TestNSlur::clicks()
{
    QFETCH(int, category);
    QFETCH(int, eraser);
    QFETCH(QString, pushed);
    Score score;
    NBarSlot *a = score.chord(0, 4, {8});
    NBarSlot *b = score.chord(0, 4, {8});
    NSlur *slur = score.push<NCmdCreateSlur>(a, b)->slur();
    score.layOut();
    score.paper->toolCategory = category;
    score.paper->toolEraser = eraser;
    // The count before the click is also the index that the next command will get, so text(before)
    // below names the command that the click pushed.
    const int before = score.paper->undoStack.count();
    const QPointF hit = slur->lineItems.first()->mapToScene(slur->lineItems.first()->boundingRect().center());
    // The scene sends the release only to the item that took the press.
    if (sendMouse(slur, QEvent::GraphicsSceneMousePress, hit))
        sendMouse(slur, QEvent::GraphicsSceneMouseRelease, hit);
    if (pushed.isEmpty()) {
        QCOMPARE(score.paper->undoStack.count(), before);
        return;
    }
    QCOMPARE(score.paper->undoStack.count(), before + 1);
    QCOMPARE(score.paper->undoStack.text(before), pushed);
    score.settle();
    // Flipping a slur that stands above by StemAuto stores StemDown. Undo has to bring back
    // StemAuto itself, not a fixed StemUp, so that the slur follows its stems again.
    if (category == CategoryFlip) {
        QCOMPARE(slur->staffPos, StemDown);
        score.paper->undoStack.undo();
        QCOMPARE(slur->staffPos, StemAuto);
    } else {
        QVERIFY(slur->lineItems.isEmpty() && a->slurs.isEmpty());
        // An erased slur is not deleted: it loses its curves and its places at the chords and
        // waits under removedItemsHolder, so undo can put the same object back.
        QCOMPARE(slur->parentItem(), &score.paper->removedItemsHolder);
        score.paper->undoStack.undo();
        score.settle();
        // Undo must reconnect the slur to its chord, and the layout must give it a curve again.
        QCOMPARE(slur->startSlot, a);
        QCOMPARE(slur->lineItems.size(), 1);
    }
}

void TestNSlur::destroyedEndLeavesSlur()
{
    Score score;
    NBarSlot *a = score.chord(0, 4, {8});
    NBarSlot *b = score.chord(0, 4, {8});
    NSlur *slur = score.push<NCmdCreateSlur>(a, b)->slur();
    score.layOut();
    // The slot is first taken out of its bar and then deleted by the test, while the slur still
    // refers to it.
    b->bar()->removeSlot(b, 0);
    delete b;
    // Destroying the slot must clear the slur's pointer and slot list at once, before any layout
    // runs; a stale pointer would be followed in settle(). The curve and the remaining chord's
    // reference are checked only after that.
    QCOMPARE(slur->endSlot, nullptr);
    QVERIFY(slur->slotList.isEmpty());
    score.settle();
    QVERIFY(slur->lineItems.isEmpty());
    QVERIFY(a->slurs.isEmpty());
}

// The line rebuilds its spanners before the second stacking of the staves
// moves them; a slur then stands where its own rebuild puts it.
void TestNSlur::movesWithItsStaff()
{
    Score score(2, 2);
    // The flags are set on the stored records, hence the references in both loops, and before the
    // chords are laid out.
    for (StaffGroupRecord &group : score.paper->staffGroups)
        for (StaffRecord &staff : group.staves)
            staff.dynamicHeight = true;
    const QList<NBarSlot *> upper = score.fill(0, 4, {14, 16, 17, 14}, 0);
    const QList<NBarSlot *> lower = score.fill(0, 4, {8, 12, 13, 8}, 1);
    NSlur *top = score.push<NCmdCreateSlur>(upper.first(), upper.last())->slur();
    NSlur *bottom = score.push<NCmdCreateSlur>(lower.first(), lower.last())->slur();
    score.layOut();
    NLine *line = score.paper->lines.first();
    const qreal staffBefore = lower.first()->bar()->scenePos().y();
    // Repositioning a finished line must change nothing. Only then is it fair to compare the
    // curves with a fresh rebuild, since a staff still moving would shift them too.
    line->reposition(UpdateImmediate);
    QVERIFY2(lower.first()->bar()->scenePos().y() == staffBefore, "the layout is settled");
    for (NSlur *slur : {top, bottom}) {
        // The path is taken in scene coordinates before updateSlur() runs, because the rebuild
        // replaces it. A curve left behind by a moved staff would differ here even if its local
        // shape were right.
        const QPainterPath laidOut = slur->lineItems.first()->mapToScene(slur->lineItems.first()->path());
        slur->updateSlur(UpdateImmediate);
        const QPainterPath rebuilt = slur->lineItems.first()->mapToScene(slur->lineItems.first()->path());
        QCOMPARE(laidOut.elementCount(), rebuilt.elementCount());
        // The elements include the control points of the curves, so this compares the shape as
        // well as the ends.
        for (int i = 0; i < laidOut.elementCount(); ++i)
            QVERIFY(QLineF(laidOut.elementAt(i), rebuilt.elementAt(i)).length() < 0.01);
    }
}

KUVO_TEST_MAIN(TestNSlur)
#include "tst_nslur.moc"
