/*
 * Checks dynamics, both letters and hairpins, on small scores: their loudness factors, the shape
 * and place of what they draw, the time they span and when they ask to be rebuilt. Each layout
 * test fills bars with chords, creates dynamics through undoable commands, lays the score out and
 * then reads the line items, of which there is one per line of music crossed. The order matters,
 * because geometry is read only after layOut(), and a later change needs another layOut() before
 * it is measured. Positions are compared in scene coordinates, since the items compared have
 * different parents.
 */
#include "common/testmain.h"
#include "score/items/spannerfixture.h"

#include "score/commands/ncmdcreatedynamic.h"
#include "score/commands/ncmdflipdynamic.h"
#include "score/items/ndynamic.h"

using namespace NObjects;
using SpannerFixture::Score;

namespace {

// Creates the dynamic by pushing a command, as an edit would, and returns the object that the
// command made. For a letter on one chord, pass the same slot as start and end.
NDynamic *addDynamic(Score &score, NBarSlot *start, NBarSlot *end, DynamicType type, bool toBarStart = false,
                     bool toBarEnd = false, bool bothStaves = false)
{
    return score.push<NCmdCreateDynamic>(start, end, type, toBarStart, toBarEnd, bothStaves)->dynamic();
}

// The two strokes of a hairpin as (start y, end y) pairs.
QList<QPair<qreal, qreal>> strokes(const QGraphicsItem *item)
{
    // The cast is unchecked, so the item must really be a path item, as a hairpin's line items
    // are.
    const QPainterPath path = static_cast<const QGraphicsPathItem *>(item)->path();
    QList<QPair<qreal, qreal>> pairs;
    // Each stroke is a move followed by a line, so elements are read two at a time: 0 and 1 give
    // the first stroke, 2 and 3 the second. The i + 1 bound keeps a leftover single element from
    // being read past the end.
    for (int i = 0; i + 1 < path.elementCount(); i += 2)
        pairs.append(qMakePair(path.elementAt(i).y, path.elementAt(i + 1).y));
    return pairs;
}

QRectF sceneBox(const QGraphicsItem *item)
{
    return item->mapRectToScene(item->boundingRect());
}

} // namespace

class TestNDynamic : public QObject
{
    Q_OBJECT

private slots:
    void loudness_data();
    void loudness();
    void hairpinOpenings_data();
    void hairpinOpenings();
    void hairpinStartsAfterLetter();
    void letterExtendedToBarEnd();
    void betweenStavesNeedsAStaffBelow();
    void spanDuration();
    void flipAndAutomaticSide();
    void typeAloneDoesNotRedraw();
};

void TestNDynamic::loudness_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<float>("factor");
    // Indexed by the type's number, in step with names below. The first six entries are the line
    // types, which carry no factor of their own and give 0.
    const float factors[] = {0, 0, 0, 0, 0, 0, 0.45f, 0.35f, 0.25f, 0.1f, 0.65f, 0.8f, 0.9f, 1, 1, 1};
    const char *names[] = {"CrescendoHairpin",
                           "DecrescendoHairpin",
                           "CrescendoDash",
                           "DecrescendoDash",
                           "Crescendo",
                           "Decrescendo",
                           "mP",
                           "P",
                           "PP",
                           "PPP",
                           "mF",
                           "F",
                           "FF",
                           "FFF",
                           "sFz",
                           "sFp"};
    for (int type = 0; type < 16; ++type)
        QTest::newRow(names[type]) << type << factors[type];
    // 16 is the first number past the table. It must give 0 without being counted as a line type.
    QTest::newRow("out of range") << 16 << 0.0f;
}

void TestNDynamic::loudness()
{
    QFETCH(int, type);
    QFETCH(float, factor);
    QCOMPARE(NDynamic::volumeFactor(type), factor);
    QCOMPARE(NDynamic::isLineType(type), type <= 5);
}

void TestNDynamic::hairpinOpenings_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("acrossBreak");
    // Each list holds start y and end y of the first stroke, then of the second. For the plain
    // crescendo, 5, 0, 5, 10 means that both strokes start together at 5 and open to 0 and 10.
    QTest::addColumn<QList<qreal>>("firstLine");
    QTest::addColumn<QList<qreal>>("secondLine");
    QTest::newRow("crescendo") << int(CrescendoHairpin) << false << QList<qreal>{5, 0, 5, 10}
                               << QList<qreal>();
    QTest::newRow("decrescendo") << int(DecrescendoHairpin) << false << QList<qreal>{0, 5, 10, 5}
                                 << QList<qreal>();
    // The first part opens to 8.5 units, from 0.75 to 9.25. The second starts again narrower, at
    // 3.5 units from 3.25 to 6.75, and opens to the full 10.
    QTest::newRow("crescendo across a break")
        << int(CrescendoHairpin) << true << QList<qreal>{5, 0.75, 5, 9.25} << QList<qreal>{3.25, 0, 6.75, 10};
    // The mirror image of the crescendo: its first line is the crescendo's second line with start
    // and end swapped, and the other way round.
    QTest::newRow("decrescendo across a break")
        << int(DecrescendoHairpin) << true << QList<qreal>{0, 3.25, 10, 6.75}
        << QList<qreal>{0.75, 5, 9.25, 5};
}

void TestNDynamic::hairpinOpenings()
{
    QFETCH(int, type);
    QFETCH(bool, acrossBreak);
    QFETCH(QList<qreal>, firstLine);
    QFETCH(QList<qreal>, secondLine);
    Score score(4);
    const QList<NBarSlot *> second = score.fill(1, 4, {2, 2, 2, 2});
    const QList<NBarSlot *> third = score.fill(2, 4, {2, 2, 2, 2});
    // The hairpin runs on into bar 2 in this case, so a break after bar 1 must split it into two
    // line items.
    if (acrossBreak)
        score.breakAfter(1);
    NDynamic *hairpin =
        addDynamic(score, second.first(), acrossBreak ? third.last() : second.last(), DynamicType(type));
    score.layOut();
    QCOMPARE(hairpin->lineItems.size(), acrossBreak ? 2 : 1);
    // Turns the stroke pairs into the flat order used by the data columns.
    auto flat = [](const QList<QPair<qreal, qreal>> &pairs) {
        QList<qreal> values;
        for (const auto &pair : pairs)
            values << pair.first << pair.second;
        return values;
    };
    QCOMPARE(flat(strokes(hairpin->lineItems.first())), firstLine);
    if (acrossBreak)
        QCOMPARE(flat(strokes(hairpin->lineItems.last())), secondLine);
    // Below the staff and clear of it.
    QVERIFY(sceneBox(hairpin->lineItems.first()).top() > sceneBox(second.first()->bar()).top() + 72);
}

void TestNDynamic::hairpinStartsAfterLetter()
{
    Score score;
    const QList<NBarSlot *> chords = score.fill(0, 4, {2, 2, 2, 2});
    NDynamic *letter = addDynamic(score, chords.first(), chords.first(), mF);
    // Starts on the same chord as the letter, so the hairpin has to give way and begin 4 units
    // after the letter's right edge.
    NDynamic *hairpin = addDynamic(score, chords.first(), chords.last(), CrescendoHairpin);
    score.layOut();
    QGraphicsItem *glyph = letter->lineItems.first();
    QGraphicsPathItem *strokesItem = static_cast<QGraphicsPathItem *>(hairpin->lineItems.first());
    const qreal start = strokesItem->mapToScene(strokesItem->path().elementAt(0)).x();
    QCOMPARE(start, sceneBox(glyph).right() + 4);
    // The letter is centred on its chord's head.
    NBarSlot *first = chords.first();
    // The head's centre is taken as half a head width left of the stem, which suits a stem on the
    // right side of the head.
    const qreal head = first->mapToScene(QPointF(first->stemX() - first->headWidth() / 2, 0)).x();
    QVERIFY(qAbs(sceneBox(glyph).center().x() - head) < 0.01);
}

void TestNDynamic::letterExtendedToBarEnd()
{
    Score score;
    const QList<NBarSlot *> chords = score.fill(0, 4, {2, 2, 2, 2});
    NDynamic *letter = addDynamic(score, chords.last(), chords.last(), FF, false, true);
    score.layOut();
    NBar *bar = chords.last()->bar();
    // The letter's right edge must stop where the bar's trailing part begins, not at the full bar
    // width.
    const qreal barEnd = bar->mapToScene(QPointF(bar->width - bar->trailingWidth(false), 0)).x();
    QVERIFY(qAbs(sceneBox(letter->lineItems.first()).right() - barEnd) < 0.001);
}

void TestNDynamic::betweenStavesNeedsAStaffBelow()
{
    Score score(2, 2);
    const QList<NBarSlot *> upper = score.fill(0, 4, {2, 2, 2, 2}, 0);
    const QList<NBarSlot *> lower = score.fill(0, 4, {2, 2, 2, 2}, 1);
    // The same request is made on both staves. The upper one has a staff below it and keeps
    // betweenStaves, while the lowest has none, so the flag must come out false and the letter
    // sits under its own staff.
    NDynamic *between = addDynamic(score, upper.first(), upper.first(), P, false, false, true);
    NDynamic *lowest = addDynamic(score, lower.first(), lower.first(), P, false, false, true);
    score.layOut();
    QVERIFY(between->betweenStaves);
    QVERIFY(!lowest->betweenStaves);
    // Centred between the two staves.
    const qreal upperLine =
        upper.first()->bar()->mapToScene(QPointF(0, upper.first()->bar()->bottomLineY())).y();
    const qreal lowerLine =
        lower.first()->bar()->mapToScene(QPointF(0, lower.first()->bar()->topLineY())).y();
    const QRectF box = sceneBox(between->lineItems.first());
    QVERIFY(box.top() > upperLine && box.bottom() < lowerLine);
    QVERIFY(sceneBox(lowest->lineItems.first()).top() > lower.first()->bar()->mapToScene(QPointF(0, 72)).y());
}

void TestNDynamic::spanDuration()
{
    Score score;
    const QList<NBarSlot *> chords = score.fill(0, 4, {2, 2, 2, 2});
    NDynamic *hairpin = addDynamic(score, chords.first(), chords.last(), CrescendoHairpin);
    // The slot list takes in the chords between the two ends as well as the ends themselves.
    QCOMPARE(hairpin->slotList.size(), 4);
    // All but the last chord: three quarters at 60 a minute.
    QCOMPARE(hairpin->spanDuration(60, true), 3000.0f);
    NDynamic *letter = addDynamic(score, chords.first(), chords.first(), F);
    // A letter on a single chord counts that chord in full, so leaving out the last chord applies
    // only to a longer span.
    QCOMPARE(letter->spanDuration(60, true), 1000.0f);
    // A grace chord adds no time. Of the three chords counted before, two remain, giving 2000.
    chords.at(1)->setGrace(true);
    QCOMPARE(hairpin->spanDuration(60, true), 2000.0f);
}

void TestNDynamic::flipAndAutomaticSide()
{
    Score score;
    const QList<NBarSlot *> chords = score.fill(0, 4, {2, 2, 2, 2});
    NDynamic *letter = addDynamic(score, chords.first(), chords.first(), P);
    // StemAuto leaves the side to the dynamic itself, and here it must settle below the top line
    // of the staff.
    letter->setStaffPos(StemAuto);
    score.layOut();
    QVERIFY(!letter->isAbove());
    const qreal staffTop =
        chords.first()->bar()->mapToScene(QPointF(0, chords.first()->bar()->topLineY())).y();
    QVERIFY(sceneBox(letter->lineItems.first()).top() > staffTop);
    score.push<NCmdFlipDynamic>(letter, StemUp);
    // The flip changes the side, but the items must be laid out again before their new place can
    // be measured.
    score.layOut();
    QVERIFY(letter->isAbove());
    QVERIFY(sceneBox(letter->lineItems.first()).bottom() < staffTop);
}

void TestNDynamic::typeAloneDoesNotRedraw()
{
    Score score;
    const QList<NBarSlot *> chords = score.fill(0, 4, {2, 2, 2, 2});
    NDynamic *letter = addDynamic(score, chords.first(), chords.first(), P);
    score.layOut();
    // A finished layout leaves nothing pending, so a flag seen later can only come from the
    // setters that follow.
    QVERIFY(!letter->rebuildPending);
    // Setting the type does not request a rebuild, so a caller cannot count on this setter alone
    // to redraw the letter. Changing the extent in the next step does request one.
    letter->setDynamicType(FF);
    QVERIFY(!letter->rebuildPending);
    letter->setExtendToBarEnd(true);
    QVERIFY(letter->rebuildPending);
}

KUVO_TEST_MAIN(TestNDynamic)
#include "tst_ndynamic.moc"
