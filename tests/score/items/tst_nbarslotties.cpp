#include "common/testartefacts.h"
#include "common/testmain.h"

#include <QGraphicsPathItem>
#include <QGraphicsScene>
#include <cmath>

#include "common/scoregenerator.h"
#include "score/customevents.h"
#include "score/items/nnote.h"
#include "score/sharedconstants.h"
#include "slotfixture.h"

using namespace NObjects;
using ScoreGenerator::addChord;

namespace {

// A new score in a scene, laid out, with chords added to the bar of a column.
struct TieScore : ScoreFixture::ScoreInScene
{
    TieScore() : ScoreInScene(SlotFixture::newScore()) {}
    NBar *bar(int column) const { return ScoreFixture::allColumns(paper).at(column)->bars.first(); }
    // Lays the score out and lets the queued tie updates run.
    void settle() const
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
};

void tie(NBarSlot *slot, const QList<int> &levels)
{
    for (int level : levels)
        slot->setNoteTie(level, true);
}

// +1 when the curve bends below its ends, -1 above.
int bendOf(const QGraphicsPathItem *item, float endY)
{
    return item->path().boundingRect().center().y() > endY ? 1 : -1;
}

float endYOf(const QGraphicsPathItem *item)
{
    return float(item->path().elementAt(0).y);
}

bool near(qreal a, qreal b, qreal tolerance = 0.01)
{
    return std::fabs(a - b) < tolerance;
}

} // namespace

class TestNBarSlotTies : public QObject
{
    Q_OBJECT
private slots:
    // Direction and height of each tie of a lone chord.
    void directions_data()
    {
        QTest::addColumn<QList<int>>("levels");
        QTest::addColumn<QList<int>>("tied");
        QTest::addColumn<QList<int>>("bends"); // per tied level, ascending
        // Level 2 is a line below the middle one, stem up: tie below.
        QTest::newRow("single, stem up") << QList<int>{2} << QList<int>{2} << QList<int>{1};
        QTest::newRow("single, dotted space") << QList<int>{3} << QList<int>{3} << QList<int>{1};
        // Level 12 is above the middle line, stem down: tie above.
        QTest::newRow("single, stem down") << QList<int>{12} << QList<int>{12} << QList<int>{-1};
        QTest::newRow("three tied") << QList<int>{2, 4, 6} << QList<int>{2, 4, 6} << QList<int>{1, -1, -1};
        QTest::newRow("four tied") << QList<int>{2, 4, 6, 8} << QList<int>{2, 4, 6, 8}
                                   << QList<int>{1, 1, -1, -1};
        QTest::newRow("only the lower, stem down") << QList<int>{9, 14} << QList<int>{9} << QList<int>{1};
        QTest::newRow("only the upper, stem up") << QList<int>{2, 5} << QList<int>{5} << QList<int>{1};
        QTest::newRow("only the upper, stem down") << QList<int>{10, 14} << QList<int>{14} << QList<int>{-1};
    }

    void directions()
    {
        QFETCH(QList<int>, levels);
        QFETCH(QList<int>, tied);
        QFETCH(QList<int>, bends);
        TieScore score;
        NBar *bar = score.bar(1);
        NBarSlot *slot = addChord(bar, 0, 4, levels);
        if (QTest::currentDataTag() == QLatin1String("single, dotted space"))
            slot->setDotCount(1);
        addChord(bar, 0, 4, levels);
        tie(slot, tied);
        score.settle();

        QCOMPARE(slot->tieItems.size(), tied.size());
        const float base = float(slot->stemLine.x1()) + float(slot->dotCount) * 6.25f +
                           (slot->isStemUp() ? 0.0f : slot->headWidth());
        for (int k = 0; k < tied.size(); ++k) {
            const QGraphicsPathItem *item = slot->tieItems.at(k);
            const int level = tied.at(k);
            const int d = bends.at(k);
            const float offset = level % 2 == 0 ? 0.8f : 1.6f;
            QCOMPARE(bendOf(item, endYOf(item)), d);
            QVERIFY(near(endYOf(item), (bar->topLevel - level + d * offset) * 4.0f));
            QVERIFY(near(item->path().elementAt(0).x, base + 1.5f));
        }
    }

    // Voices of one bar bend away from each other; the upper one starts a
    // little later, the lower one ends a little earlier.
    void twoVoices()
    {
        TieScore score;
        NBar *bar = score.bar(1);
        NBarSlot *upper = addChord(bar, 0, 4, {8});
        NBarSlot *upperNext = addChord(bar, 0, 4, {8});
        NBarSlot *lower = addChord(bar, 1, 4, {4});
        NBarSlot *lowerNext = addChord(bar, 1, 4, {4});
        tie(upper, {8});
        tie(lower, {4});
        score.settle();

        QCOMPARE(upper->tieItems.size(), 1);
        QCOMPARE(lower->tieItems.size(), 1);
        const QPainterPath up = upper->tieItems.first()->path();
        const QPainterPath down = lower->tieItems.first()->path();
        QCOMPARE(bendOf(upper->tieItems.first(), endYOf(upper->tieItems.first())), -1);
        QCOMPARE(bendOf(lower->tieItems.first(), endYOf(lower->tieItems.first())), 1);
        const float upperBase = float(upper->stemLine.x1()) + (upper->isStemUp() ? 0 : upper->headWidth());
        QVERIFY(near(up.elementAt(0).x, upperBase + 3));
        // The first curve ends at element 3 of the path.
        QVERIFY(near(up.elementAt(3).x, upper->mapFromItem(upperNext, QPointF()).x() - 1.5));
        QVERIFY(near(down.elementAt(3).x, lower->mapFromItem(lowerNext, QPointF()).x() - 3));
    }

    // A tie across a line break: the first half runs to the end of the bar,
    // the second comes from the leading items of the next line's bar.
    void acrossALineBreak()
    {
        TieScore score;
        NLine *first = score.paper->lines.at(0);
        NLineSlot *lastOfLine = first->lineSlots.last();
        NLineSlot *firstOfNext = score.paper->lines.at(1)->lineSlots.first();
        lastOfLine->setLineBreak(true);
        NBarSlot *from = addChord(lastOfLine->bars.first(), 0, 4, {6});
        NBarSlot *to = addChord(firstOfNext->bars.first(), 0, 4, {6});
        tie(from, {6});
        score.settle();
        QVERIFY(from->bar()->lineSlot()->line() != to->bar()->lineSlot()->line());

        QCOMPARE(from->tieItems.size(), 1);
        NBar *fromBar = from->bar();
        QVERIFY(near(from->tieItems.first()->path().elementAt(3).x,
                     from->mapFromItem(fromBar, QPointF(fromBar->width, 0)).x()));
        QCOMPARE(to->tieItems.size(), 1);
        NBar *toBar = to->bar();
        const QPainterPath second = to->tieItems.first()->path();
        QVERIFY(near(second.elementAt(0).x,
                     to->mapFromItem(toBar, QPointF(toBar->leadingWidth(false), 0)).x() - 5));
        QVERIFY(near(second.elementAt(3).x, 0));
        // Both halves bend alike, above the head of the stem-down chord.
        QCOMPARE(bendOf(to->tieItems.first(), endYOf(to->tieItems.first())), -1);
        QCOMPARE(bendOf(from->tieItems.first(), endYOf(from->tieItems.first())), -1);

        // With an accidental the chord has a cluster in front: the second
        // half ends there.
        to->addNote(6, QUuid(SharedConstants::accidentalBakiyyeFlat));
        score.settle();
        QVERIFY(to->leadingCluster && to->hasAccidentals);
        QCOMPARE(to->tieItems.size(), 1);
        QVERIFY(near(to->tieItems.first()->path().elementAt(3).x,
                     to->mapFromItem(to->leadingCluster, QPointF()).x()));
        QVERIFY(to->mapFromItem(to->leadingCluster, QPointF()).x() < -1);

        // Untied again, both halves go.
        from->setNoteTie(6, false);
        score.settle();
        QVERIFY(from->tieItems.isEmpty());
        QVERIFY(to->tieItems.isEmpty());
    }

    // A full layout of every line gathers the columns' updates of their
    // neighbours into one event of the document. The ties it leaves are
    // those the edits' own layouts drew, also when a second full layout
    // comes before that event runs; afterwards an edit still updates its
    // neighbours' ties, and a column or the document that goes while the
    // updates are held leaves nothing behind (ASan).
    void fullLayoutUpdatesNeighboursOnce()
    {
        TieScore score;
        NPaper *paper = score.paper;
        NLineSlot *lastOfLine = paper->lines.at(0)->lineSlots.last();
        NLineSlot *firstOfNext = paper->lines.at(1)->lineSlots.first();
        lastOfLine->setLineBreak(true);
        NBarSlot *from = addChord(lastOfLine->bars.first(), 0, 4, {6});
        NBarSlot *to = addChord(firstOfNext->bars.first(), 0, 4, {6});
        tie(from, {6});
        NBarSlot *inLine = addChord(score.bar(1), 0, 4, {8});
        addChord(score.bar(1), 0, 4, {8});
        tie(inLine, {8});
        score.settle();
        const auto paths = [&]() {
            QList<QPainterPath> all;
            for (NBarSlot *chord : {from, to, inLine})
                for (QGraphicsPathItem *item : qAsConst(chord->tieItems))
                    all.append(item->mapToScene(item->path()));
            return all;
        };
        const QList<QPainterPath> drawn = paths();
        QCOMPARE(drawn.size(), 3);
        QCoreApplication::sendPostedEvents();

        for (int layouts = 1; layouts <= 2; ++layouts) {
            paper->reflowAll(true);
            QVERIFY(paper->schedule.neighbourUpdates.eventPosted());
            for (NLineSlot *column : ScoreFixture::allColumns(paper))
                QVERIFY(!column->neighbourUpdatePending || column->heldNeighbourUpdatePlace >= 0);
        }
        ScoreFixture::EventCounter counter;
        qApp->installEventFilter(&counter);
        score.settle();
        qApp->removeEventFilter(&counter);
        QCOMPARE(counter.counts.value(CustomEvents::UpdateNeighbours), 1);
        QVERIFY(!paper->schedule.neighbourUpdates.eventPosted());
        for (NLineSlot *column : ScoreFixture::allColumns(paper)) {
            QVERIFY(!column->neighbourUpdatePending);
            QCOMPARE(column->heldNeighbourUpdatePlace, -1);
        }
        QCOMPARE(paths(), drawn);

        // The edit's own layout updates the first half's column as before.
        to->addNote(6, QUuid(SharedConstants::accidentalBakiyyeFlat));
        score.settle();
        QVERIFY(to->leadingCluster && to->hasAccidentals);
        QVERIFY(near(to->tieItems.first()->path().elementAt(3).x,
                     to->mapFromItem(to->leadingCluster, QPointF()).x()));

        // A column that goes while its update is held.
        QCoreApplication::sendPostedEvents();
        paper->reflowAll(true);
        NLineSlot *gone = ScoreFixture::allColumns(paper).last();
        QVERIFY(gone->heldNeighbourUpdatePlace >= 0);
        gone->line()->giveUpSlot(gone);
        delete gone;
        score.settle();
        QCOMPARE(paths().size(), 3);

        // The document that goes with its updates held.
        QScopedPointer<NPaper> other(SlotFixture::newScore());
        other->reflowAll(true);
        QVERIFY(other->schedule.neighbourUpdates.eventPosted());
        other.reset();
        QCoreApplication::sendPostedEvents();
    }

    // A tie ends before the key-change cluster of the next chord only when
    // that chord shows accidentals.
    void tiesClearKeyChangeClusters()
    {
        TieScore score;
        score.paper->layoutEnabled = false;
        NBar *bar = score.bar(1);
        bar->setWidth(300);
        NBarSlot *from = SlotFixture::chord(bar, 0, 4, {2}, 10);
        NBarSlot *to = SlotFixture::chord(bar, 0, 4, {2}, 100);
        tie(from, {2});
        auto *cluster = new NAccidentalCluster(score.paper, bar);
        cluster->setPos(80, 0);
        to->setLeadingCluster(cluster);
        from->updateSlot(UpdateImmediate);
        to->updateSlot(UpdateImmediate);
        from->updateTies(nullptr, nullptr);
        QCOMPARE(from->tieItems.first()->path().elementAt(3).x, 100 - 10 - 1.5);

        to->addNote(2, QUuid(SharedConstants::accidentalBakiyyeFlat));
        to->updateSlot(UpdateImmediate);
        from->updateTies(nullptr, nullptr);
        QCOMPARE(from->tieItems.first()->path().elementAt(3).x, 80 - 10 - 1.5);
    }

    // Seconds turn heads to the other side of the stem: the ties start
    // beyond them and keep closer to their heads.
    void tiesOfSeconds()
    {
        TieScore score;
        score.paper->layoutEnabled = false;
        NBar *bar = score.bar(1);
        bar->setWidth(300);
        NBarSlot *slot = SlotFixture::chord(bar, 0, 4, {4, 5}, 10);
        slot->setStemType(StemUp);
        tie(slot, {4, 5});
        slot->updateSlot(UpdateImmediate);
        QVERIFY(slot->hasFlippedHeads);
        slot->updateTies(nullptr, nullptr);
        QCOMPARE(slot->tieItems.size(), 2);
        const float start = float(slot->stemLine.x1()) + slot->headWidth() + 1.5f;
        const QPainterPath lower = slot->tieItems.at(0)->path();
        const QPainterPath upper = slot->tieItems.at(1)->path();
        QVERIFY(near(lower.elementAt(0).x, start));
        QVERIFY(near(upper.elementAt(0).x, start));
        QVERIFY(near(lower.elementAt(0).y, (bar->topLevel - 4 + 0.4f) * 4.0f)); // a line, below
        QVERIFY(near(upper.elementAt(0).y, (bar->topLevel - 5) * 4.0f));        // a space, above
    }

    // The arch and the thickness follow the length.
    void curveShape_data()
    {
        QTest::addColumn<float>("length");
        QTest::addColumn<float>("height");
        QTest::addColumn<float>("thickness");
        QTest::newRow("short") << 20.0f << 20.0f * 0.2f << 0.875f;
        QTest::newRow("medium") << 100.0f << 100.0f * 0.08f << 1.75f;
        QTest::newRow("long") << 300.0f << 300.0f * 0.05f << 1.75f;
        QTest::newRow("very long") << 600.0f << 600.0f * 0.02f << 1.75f;
    }

    void curveShape()
    {
        QFETCH(float, length);
        QFETCH(float, height);
        QFETCH(float, thickness);
        TieScore score;
        score.paper->layoutEnabled = false;
        NBarSlot *slot = addChord(score.bar(1), 0, 4, {2});
        tie(slot, {2});
        // The bar's end is the tie's end: make it the wanted length away.
        NBar *bar = slot->bar();
        const float start = float(slot->stemLine.x1()) + 1.5f;
        bar->setWidth(float(slot->mapToItem(bar, QPointF(start + length, 0)).x()));
        slot->updateTies(nullptr, nullptr);
        QCOMPARE(slot->tieItems.size(), 1);
        // A cubic with both control points d off the chord peaks at 0.75 d;
        // the inner and outer curves reach c and c + thickness.
        const QRectF box = slot->tieItems.first()->path().boundingRect();
        const qreal sin65 = std::sin(65 * M_PI / 180);
        QVERIFY(near(box.left(), start));
        QVERIFY(near(box.width(), length, 0.02));
        QVERIFY2(near(box.height(), 0.75 * (height * 1.3333334 + thickness) * sin65, 0.02),
                 qPrintable(QString::number(box.height())));
    }

    // A picture of tied chords for a person to look at.
    void picture()
    {
        TieScore score;
        NBar *bar = score.bar(1);
        // Every tie joins a pitch to the same pitch: a note into a chord, a
        // chord into the same chord, a high note into itself.
        tie(addChord(bar, 0, 8, {4}), {4});
        tie(addChord(bar, 0, 8, {2, 4, 6}), {2, 4, 6});
        addChord(bar, 0, 4, {2, 4, 6});
        tie(addChord(bar, 0, 4, {12}), {12});
        addChord(bar, 0, 4, {12});
        score.settle();
        const QRectF rect = bar->mapRectToScene(bar->boundingRect()).adjusted(-10, -30, 10, 30);
        QVERIFY(
            TestArtefacts::save(TestArtefacts::render(&score.scene, rect, 4), QStringLiteral("ties.png")));
    }
};

KUVO_TEST_MAIN(TestNBarSlotTies)
#include "tst_nbarslotties.moc"
