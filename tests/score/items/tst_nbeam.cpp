#include "common/layoutdump.h"
#include "common/testartefacts.h"
#include "common/testmain.h"

#include <QBuffer>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QSvgGenerator>
#include <cmath>

#include "score/items/nbeam.h"
#include "slotfixture.h"

using namespace NObjects;
using SlotFixture::chord;

namespace {

constexpr int beamTop = 18; // top level of the fixture's staff

// A bar wide enough for a hand-placed row of chords, out of the layout.
NBar *wideBar(NPaper *paper, float width = 300)
{
    paper->layoutEnabled = false;
    NBar *bar = SlotFixture::bar(paper);
    bar->setWidth(width);
    bar->setExtent(0, bar->height);
    return bar;
}

NBeam *beamOf(NBar *bar, const QList<NBarSlot *> &members, int voice = 0)
{
    auto *beam = new NBeam(bar->paper, bar);
    beam->voice = voice;
    for (NBarSlot *slot : members)
        beam->add(slot);
    return beam;
}

// What the line layout does for a beam: the beam, then its chords, twice,
// so that chords whose stems the beam turned are rebuilt the new way round.
void settle(NBeam *beam)
{
    for (int pass = 0; pass < 2; ++pass) {
        beam->updateBeam(UpdateImmediate);
        for (NBarSlot *slot : qAsConst(beam->slotList))
            slot->updateSlot(UpdateImmediate);
    }
}

// Two eighths of voice 0 beamed in a bar of a new score, laid out.
struct BeamedPair
{
    QScopedPointer<NPaper> paper{SlotFixture::newScore()};
    NBar *bar = wideBar(paper.data());
    NBarSlot *a;
    NBarSlot *b;
    NBeam *beam;
    BeamedPair(int levelA, int levelB, float xB = 60, StemType stem = StemAuto)
        : a(chord(bar, 0, 8, {levelA}, 20)), b(chord(bar, 0, 8, {levelB}, xB)), beam(beamOf(bar, {a, b}))
    {
        beam->setStemType(stem);
        settle(beam);
    }
};

// One chord per value, 40 apart, all on one level.
QList<NBarSlot *> row(NBar *bar, const QList<int> &values, int level = 4)
{
    QList<NBarSlot *> chords;
    for (int i = 0; i < values.size(); ++i)
        chords << chord(bar, 0, values.at(i), {level}, 20 + 40 * i);
    return chords;
}

qreal headY(int level)
{
    return (beamTop - level) * 4.0;
}

// Where the beam's stem end lies in the slot's own coordinates.
QPointF inSlot(NBarSlot *slot, NBeam *beam, const QPointF &point)
{
    return slot->mapFromItem(beam, point);
}

qreal stemXInBeam(NBeam *beam, NBarSlot *slot)
{
    return beam->mapFromItem(slot, slot->stemLine.p1()).x();
}

qreal primaryYAt(NBeam *beam, qreal x)
{
    const QLineF &p = beam->lines.first();
    return p.y1() + (x - p.x1()) * p.dy() / p.dx();
}

bool near(qreal a, qreal b, qreal tolerance = 0.01)
{
    return qAbs(a - b) < tolerance;
}

// The secondary lines in words: "a-b:j" a full line from member a to
// member b on level j, "a>:j" a stub of member a to the right, "<a:j" to the
// left. Stubs are one head wide; levels lie exactly j spacings from the
// primary line towards the heads.
QStringList describeSecondaries(NBeam *beam, float spacing)
{
    const float towardsHeads = beam->isStemUp() ? 1.0f : -1.0f;
    QStringList words;
    for (int i = 1; i < beam->lines.size(); ++i) {
        const QLineF &line = beam->lines.at(i);
        int from = -1;
        int to = -1;
        for (int m = 0; m < beam->slotList.size(); ++m) {
            const qreal x = stemXInBeam(beam, beam->slotList.at(m));
            if (near(x, line.x1()))
                from = m;
            if (near(x, line.x2()))
                to = m;
        }
        const qreal level = (line.y1() - primaryYAt(beam, line.x1())) / (towardsHeads * spacing);
        const int j = qRound(level);
        if (from < 0 || !near(level, j, 0.001) ||
            !near((line.y2() - primaryYAt(beam, line.x2())) / (towardsHeads * spacing), j, 0.001))
            return {QStringLiteral("stray line %1").arg(i)};
        if (to >= 0) {
            words << QStringLiteral("%1-%2:%3").arg(from).arg(to).arg(j);
            continue;
        }
        if (!near(qAbs(line.dx()), beam->slotList.at(from)->headWidth()))
            return {QStringLiteral("stub %1 is not one head wide").arg(i)};
        words << (line.dx() > 0 ? QStringLiteral("%1>:%2") : QStringLiteral("<%1:%2")).arg(from).arg(j);
    }
    return words;
}

QImage renderItem(QGraphicsScene *scene, const QRectF &area, qreal scale)
{
    QImage image((area.size() * scale).toSize(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    scene->render(&painter, QRectF(QPointF(0, 0), area.size() * scale), area);
    return image;
}

// Every beam line of the document in scene coordinates, and the members'
// stem ends: what a second layout must leave alone.
QStringList beamTrace(NPaper *paper)
{
    QStringList out;
    for (NLine *line : qAsConst(paper->lines))
        for (NLineSlot *column : qAsConst(line->lineSlots))
            for (NBar *bar : qAsConst(column->bars))
                for (QGraphicsItem *child : bar->childItems()) {
                    auto *beam = qgraphicsitem_cast<NBeam *>(child);
                    if (!beam)
                        continue;
                    for (const QLineF &l : qAsConst(beam->lines)) {
                        const QLineF s(beam->mapToScene(l.p1()), beam->mapToScene(l.p2()));
                        out << QStringLiteral("%1 %2 %3 %4")
                                   .arg(s.x1(), 0, 'f', 3)
                                   .arg(s.y1(), 0, 'f', 3)
                                   .arg(s.x2(), 0, 'f', 3)
                                   .arg(s.y2(), 0, 'f', 3);
                    }
                    for (NBarSlot *slot : qAsConst(beam->slotList))
                        out << QStringLiteral("stem %1 %2").arg(slot->beamActive).arg(slot->beamY, 0, 'f', 3);
                }
    return out;
}

} // namespace

class TestNBeam : public QObject
{
    Q_OBJECT
private slots:
    // Half of the votes is enough for up; the beam slopes with the outer
    // notes and keeps 24 from the highest one.
    void twoEighthsSlopeWithTheirNotes()
    {
        BeamedPair pair(2, 6);
        NBarSlot *a = pair.a;
        NBarSlot *b = pair.b;
        NBeam *beam = pair.beam;
        // The first votes up, the second down.
        QVERIFY(a->autoStemUp && !b->autoStemUp);
        QVERIFY(beam->autoStemUp && beam->isStemUp());
        QCOMPARE(a->stemType, StemUp);
        QCOMPARE(b->stemType, StemUp);
        QCOMPARE(beam->slopeMode, 1);
        QCOMPARE(beam->lines.size(), 1);
        QCOMPARE(beam->zValue(), 1.0);
        const QLineF &primary = beam->lines.first();
        const QPointF start = inSlot(a, beam, primary.p1());
        const QPointF end = inSlot(b, beam, primary.p2());
        QCOMPARE(start, QPointF(a->stemLine.x2(), headY(6) - 24));
        QCOMPARE(end, QPointF(b->stemLine.x2(), headY(6) - 24 - 8));
        // Not raised: the stems are 40 and 32 long, both above 20.
        QCOMPARE(headY(2) - a->beamY, 40.0);
        QCOMPARE(headY(6) - b->beamY, 32.0);
        // The chords end their stems on the beam and draw no flags.
        for (NBarSlot *slot : {a, b}) {
            QVERIFY(slot->beamActive);
            QCOMPARE(slot->beam, beam);
            QCOMPARE(float(slot->stemLine.y2()), slot->beamY);
            QVERIFY(slot->glyphItems.isEmpty());
        }
        // The body lies between the line and the heads, 3.5 thick.
        const QPolygonF &body = beam->shapes.first();
        QCOMPARE(body.at(1).y() - body.at(0).y(), 3.5);
        QCOMPARE(beam->top, float(primary.y2()));
        QCOMPARE(beam->bottom, float(primary.y1() + 3.5));
    }

    void slopeHeights_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<int>("mode");
        QTest::addColumn<float>("rise");
        QTest::newRow("level") << 3 << 3 << 0 << 0.0f;
        QTest::newRow("second up") << 2 << 3 << 1 << 4.0f;
        QTest::newRow("third down") << 3 << 1 << 2 << 8.0f;
        QTest::newRow("fourth: below a third") << 0 << 3 << 1 << 6.33985f;
        QTest::newRow("octave and more: capped") << -4 << 7 << 1 << 12.6797f;
    }

    // The rise of the end with the higher outer note, at the unraised beam.
    void slopeHeights()
    {
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(int, mode);
        QFETCH(float, rise);
        BeamedPair pair(first, last, 60, StemUp);
        NBeam *beam = pair.beam;
        NBarSlot *a = pair.a;
        NBarSlot *b = pair.b;
        QCOMPARE(beam->slopeMode, mode);
        const qreal outer = headY(qMax(first, last));
        const qreal startRise = outer - 24 - inSlot(a, beam, beam->lines.first().p1()).y();
        const qreal endRise = outer - 24 - inSlot(b, beam, beam->lines.first().p2()).y();
        QVERIFY(near(qMax(startRise, endRise), rise, 0.0001));
        QCOMPARE(qMin(startRise, endRise), 0.0);
    }

    void secondaryBeams_data()
    {
        QTest::addColumn<QList<int>>("values");
        QTest::addColumn<int>("breakAt");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("eighths") << QList<int>{8, 8, 8} << -1 << QStringList{};
        QTest::newRow("four sixteenths")
            << QList<int>{16, 16, 16, 16} << -1 << QStringList{"0-1:1", "1-2:1", "2-3:1"};
        QTest::newRow("eighth, sixteenth") << QList<int>{8, 16} << -1 << QStringList{"<1:1"};
        QTest::newRow("eighth, sixteenth, eighth") << QList<int>{8, 16, 8} << -1 << QStringList{"1>:1"};
        QTest::newRow("sixteenth, eighth, sixteenth")
            << QList<int>{16, 8, 16} << -1 << QStringList{"0>:1", "<2:1"};
        QTest::newRow("sixteenth after a longer one, before a shorter")
            << QList<int>{8, 16, 32} << -1 << QStringList{"1-2:1", "<2:2"};
        QTest::newRow("sixteenth between sixteenth and eighth")
            << QList<int>{16, 16, 8} << -1 << QStringList{"0-1:1"};
        QTest::newRow("thirty-second then sixteenth")
            << QList<int>{32, 16} << -1 << QStringList{"0-1:1", "0>:2"};
        // Values of a quarter or longer have no level beyond the primary one.
        QTest::newRow("eighth, quarter") << QList<int>{8, 4} << -1 << QStringList{};
        QTest::newRow("quarter, half") << QList<int>{4, 2} << -1 << QStringList{};
        QTest::newRow("sixteenths broken after the second")
            << QList<int>{16, 16, 16} << 1 << QStringList{"0-1:1", "<2:1"};
    }

    void secondaryBeams()
    {
        QFETCH(QList<int>, values);
        QFETCH(int, breakAt);
        QFETCH(QStringList, expected);
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        NBar *bar = wideBar(paper.data());
        const QList<NBarSlot *> chords = row(bar, values);
        if (breakAt >= 0)
            chords.at(breakAt)->setBreaksBeam(true);
        NBeam *beam = beamOf(bar, chords);
        settle(beam);
        QVERIFY(!beam->isStemUp()); // level 4: the middle line
        QCOMPARE(describeSecondaries(beam, 7.5f), expected);
        QCOMPARE(beam->shapes.size(), beam->lines.size());
    }

    // A chord's own direction wins over the automatic side of its stubs.
    void stubSideFollowsTheChord()
    {
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        NBar *bar = wideBar(paper.data());
        const QList<NBarSlot *> chords = row(bar, {8, 16, 8});
        chords.at(1)->setBeamDir(BeamLeft);
        NBeam *beam = beamOf(bar, chords);
        settle(beam);
        QCOMPARE(describeSecondaries(beam, 7.5f), QStringList{"<1:1"});
        // After a longer previous chord that itself points left, right again.
        QScopedPointer<NPaper> other(SlotFixture::newScore());
        NBar *otherBar = wideBar(other.data());
        const QList<NBarSlot *> more = row(otherBar, {8, 16, 16, 8});
        more.at(1)->setBeamDir(BeamLeft);
        NBeam *second = beamOf(otherBar, more);
        settle(second);
        // Member 2 follows a shorter value than the next one, which would turn
        // it left, but that previous chord points left itself.
        QCOMPARE(describeSecondaries(second, 7.5f), (QStringList{"1-2:1", "<1:1", "2>:1"}));
    }

    void raising_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("tremolo");
        QTest::addColumn<float>("stem");
        QTest::newRow("eighths: 24 is enough") << 8 << 0 << 24.0f;
        QTest::newRow("sixteenths: raised to 28.5") << 16 << 0 << 28.5f;
        QTest::newRow("thirty-seconds: raised to 37") << 32 << 0 << 37.0f;
        QTest::newRow("one tremolo stroke: 6 further") << 16 << 1 << 34.5f;
        QTest::newRow("two tremolo strokes: 12 further") << 16 << 2 << 40.5f;
        QTest::newRow("eighths with a stroke") << 8 << 1 << 26.0f;
    }

    // A level beam over equal chords: every stem ends up as long as the
    // first one's minimum, whichever way the stems point.
    void raising()
    {
        QFETCH(int, value);
        QFETCH(int, tremolo);
        QFETCH(float, stem);
        for (StemType direction : {StemUp, StemDown}) {
            QScopedPointer<NPaper> paper(SlotFixture::newScore());
            NBar *bar = wideBar(paper.data());
            const QList<NBarSlot *> chords = row(bar, {value, value, value}, 5);
            chords.first()->setTremoloCount(tremolo);
            NBeam *beam = beamOf(bar, chords);
            beam->setStemType(direction);
            settle(beam);
            QCOMPARE(beam->slopeMode, 0);
            for (NBarSlot *slot : chords) {
                const qreal length = qAbs(slot->beamY - headY(5));
                QVERIFY2(near(length, stem, 0.001),
                         qPrintable(QStringLiteral("%1 != %2").arg(length).arg(stem)));
                QCOMPARE(slot->isStemUp(), direction == StemUp);
            }
        }
    }

    // Stems that each fall short by more than the last raise the level beam
    // once, to the longest need, wherever its member stands: every stem is
    // as long as it needs, and the neediest exactly so.
    void raisingToTheNeediestStem_data()
    {
        QTest::addColumn<QList<int>>("tremolos");
        QTest::newRow("needier further along") << QList<int>{0, 1, 2, 3};
        QTest::newRow("neediest first") << QList<int>{3, 2, 1, 0};
        QTest::newRow("neediest inside") << QList<int>{0, 3, 1, 2};
    }

    void raisingToTheNeediestStem()
    {
        QFETCH(QList<int>, tremolos);
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        NBar *bar = wideBar(paper.data());
        const QList<NBarSlot *> chords = row(bar, {16, 32, 64, 16}, 5);
        float neediest = 0;
        for (int i = 0; i < chords.size(); ++i) {
            chords.at(i)->setTremoloCount(tremolos.at(i));
            neediest = qMax(neediest, 6.0f * tremolos.at(i) + 20 +
                                          (std::log2(float(chords.at(i)->slotValue)) - 3) * 8.5f);
        }
        NBeam *beam = beamOf(bar, chords);
        beam->setStemType(StemUp);
        settle(beam);
        QCOMPARE(beam->slopeMode, 0);
        for (NBarSlot *slot : chords)
            QVERIFY2(near(headY(5) - slot->beamY, neediest, 0.001),
                     qPrintable(QStringLiteral("%1 != %2").arg(headY(5) - slot->beamY).arg(neediest)));
    }

    // Members join in their voice's order whatever order they are added in
    // (a command adds its chords by their address), before any rebuild; a
    // member added again, or removed when it is none, changes nothing.
    void membersKeepTheirVoiceOrder_data()
    {
        QTest::addColumn<QList<int>>("added");
        QTest::newRow("in order") << QList<int>{0, 1, 2, 3, 4};
        QTest::newRow("reversed") << QList<int>{4, 3, 2, 1, 0};
        QTest::newRow("scattered") << QList<int>{2, 0, 4, 1, 3};
    }

    void membersKeepTheirVoiceOrder()
    {
        QFETCH(QList<int>, added);
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        NBar *bar = wideBar(paper.data());
        const QList<NBarSlot *> chords = row(bar, {8, 8, 8, 8, 8});
        auto *beam = new NBeam(paper.data(), bar);
        QSignalSpy joined(beam, &NBeam::slotAdded);
        for (int i : added)
            QVERIFY(beam->add(chords.at(i)));
        QCOMPARE(beam->slotList, chords);
        QVERIFY(!beam->add(chords.at(added.first())));
        QCOMPARE(joined.count(), chords.size());
        QCOMPARE(beam->slotList, chords);
        NBarSlot *outsider = chord(bar, 0, 8, {4}, 260);
        QVERIFY(!beam->remove(outsider, true));
        QVERIFY(beam->remove(chords.at(2), true));
        QCOMPARE(beam->slotList, QList<NBarSlot *>({chords.at(0), chords.at(1), chords.at(3), chords.at(4)}));
        // Taken into another beam, a member leaves this one.
        NBeam *other = beamOf(bar, {chords.at(4), outsider});
        QCOMPARE(beam->slotList, chords.mid(0, 2) + QList<NBarSlot *>{chords.at(3)});
        QCOMPARE(other->slotList, QList<NBarSlot *>({chords.at(4), outsider}));
        delete beam;
        for (NBarSlot *slot : chords.mid(0, 4))
            QCOMPARE(slot->beam, nullptr);
        QCOMPARE(chords.at(4)->beam, other);
    }

    // A short stem in the middle lifts the whole sloped beam by its
    // shortfall; the slope stays.
    void shortStemRaisesTheWholeBeam()
    {
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        NBar *bar = wideBar(paper.data());
        NBarSlot *a = chord(bar, 0, 8, {2}, 20);
        NBarSlot *b = chord(bar, 0, 32, {6}, 60);
        NBarSlot *c = chord(bar, 0, 8, {6}, 100);
        NBeam *beam = beamOf(bar, {a, b, c});
        beam->setStemType(StemUp);
        settle(beam);
        QCOMPARE(beam->slopeMode, 1);
        // Unraised, the line passes 28 above b's head, 9 short of 37.
        QVERIFY(near(headY(2) - a->beamY, 40 + 9, 0.001));
        QVERIFY(near(headY(6) - b->beamY, 37, 0.001));
        QVERIFY(near(headY(6) - c->beamY, 32 + 9, 0.001));
    }

    // The one member left is set inactive and gets its flag back; the beam
    // draws nothing and goes behind.
    void removingOneOfTwoLeavesNothingDrawn()
    {
        BeamedPair pair(2, 6);
        NBeam *beam = pair.beam;
        NBarSlot *a = pair.a;
        NBarSlot *b = pair.b;
        QVERIFY(!beam->shapes.isEmpty());

        QVERIFY(beam->remove(b, true));
        QVERIFY(!beam->remove(b, true));
        QCOMPARE(b->beam, nullptr);
        QCOMPARE(b->stemType, StemAuto);
        QCoreApplication::processEvents();
        QCOMPARE(beam->slotList, QList<NBarSlot *>{a});
        QCOMPARE(a->beam, beam);
        QVERIFY(!a->beamActive);
        QCOMPARE(a->beamY, 0.0f);
        QVERIFY(beam->lines.isEmpty() && beam->shapes.isEmpty());
        QCOMPARE(beam->zValue(), -1.0);
        a->updateSlot(UpdateImmediate);
        QCOMPARE(a->glyphItems.size(), 1);

        QImage image(200, 200, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.translate(100, 100);
            beam->paint(&painter, nullptr, nullptr);
        }
        QCOMPARE(image, [] {
            QImage empty(200, 200, QImage::Format_ARGB32);
            empty.fill(Qt::transparent);
            return empty;
        }());
    }

    // Deleting a beam unbeams its members, and only them: a chord that moved
    // on to another beam keeps it. A deleted member leaves the beam it was in.
    void destructionLetsGoBothWays()
    {
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        NBar *bar = wideBar(paper.data());
        const QList<NBarSlot *> chords = row(bar, {8, 8, 8, 8});
        NBeam *doomed = beamOf(bar, chords.mid(0, 3));
        doomed->setStemType(StemDown);
        settle(doomed);
        NBeam *other = beamOf(bar, {chords.at(2), chords.at(3)});
        QCoreApplication::processEvents();
        QCOMPARE(doomed->slotList, chords.mid(0, 2));

        delete doomed;
        for (NBarSlot *slot : chords.mid(0, 2)) {
            QCOMPARE(slot->beam, nullptr);
            QVERIFY(!slot->beamActive);
            QCOMPARE(slot->stemType, StemAuto);
        }
        QCOMPARE(chords.at(2)->beam, other);
        QVERIFY(chords.at(2)->stemType != StemAuto); // set by its own beam, kept
        QCOMPARE(other->slotList, chords.mid(2, 2));

        bar->removeSlot(chords.at(3), 0);
        delete chords.at(3);
        QCOMPARE(other->slotList, QList<NBarSlot *>{chords.at(2)});
        QCoreApplication::processEvents();
        QVERIFY(other->lines.isEmpty());
        QVERIFY(!chords.at(2)->beamActive);
    }

    // A grace chord makes the beam closer, its levels tighter and its body thinner.
    void graceBeamIsSmaller()
    {
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        NBar *bar = wideBar(paper.data());
        const QList<NBarSlot *> eighths = row(bar, {8, 8}, 4);
        eighths.first()->setGrace(true);
        eighths.first()->updateSlot(UpdateImmediate);
        NBeam *beam = beamOf(bar, eighths);
        beam->setStemType(StemUp);
        settle(beam);
        // 16 from the heads: more than the 13.3 an eighth needs at 2/3.
        for (NBarSlot *slot : eighths)
            QCOMPARE(float(headY(4) - slot->beamY), 16.0f);
        const QPolygonF &body = beam->shapes.first();
        QVERIFY(near(body.at(1).y() - body.at(0).y(), 3.5 * 0.6666667, 1e-5));

        QScopedPointer<NPaper> other(SlotFixture::newScore());
        NBar *otherBar = wideBar(other.data());
        const QList<NBarSlot *> sixteenths = row(otherBar, {16, 16}, 4);
        for (NBarSlot *slot : sixteenths) {
            slot->setGrace(true);
            slot->updateSlot(UpdateImmediate);
        }
        NBeam *second = beamOf(otherBar, sixteenths);
        settle(second);
        QVERIFY(second->isStemUp()); // grace chords point up
        QCOMPARE(describeSecondaries(second, 5.0f), QStringList{"0-1:1"});
        // 28.5 at 2/3: the beam is raised from 16 to 19.
        for (NBarSlot *slot : sixteenths)
            QVERIFY(near(headY(4) - slot->beamY, 19.0, 0.001));
    }

    // Members out of order or on one x leave the beam undrawn.
    void membersOnOneXDrawNothing()
    {
        BeamedPair pair(4, 4, 20);
        QVERIFY(pair.beam->lines.isEmpty());
        pair.b->moveTo(QPointF(0, 0));
        settle(pair.beam);
        QVERIFY(pair.beam->lines.isEmpty());
        pair.b->moveTo(QPointF(60, 0));
        settle(pair.beam);
        QCOMPARE(pair.beam->lines.size(), 1);
    }

    // Members not placed yet draw nothing, but take the beam's direction
    // and are rebuilt with it, as a line measures them before it places
    // them: the low eighth turns down with the two high ones.
    void unplacedMembersTakeTheDirection_data()
    {
        QTest::addColumn<qreal>("lowX");
        QTest::newRow("on one x") << qreal(20);
        QTest::newRow("out of order") << qreal(100);
    }

    void unplacedMembersTakeTheDirection()
    {
        QFETCH(qreal, lowX);
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        NBar *bar = wideBar(paper.data());
        NBarSlot *low = chord(bar, 0, 8, {0}, lowX);
        const QList<NBarSlot *> chords = {low, chord(bar, 0, 8, {8}, 20), chord(bar, 0, 8, {8}, 20)};
        NBeam *beam = beamOf(bar, chords);
        for (NBarSlot *slot : chords)
            slot->updateSlot(UpdateImmediate);
        QVERIFY(low->isStemUp());
        const QLineF upStem = low->stemLine;
        // The chords stand rebuilt: what their making queued has nothing left to do.
        ScoreFixture::EventCounter counter;
        for (NBarSlot *slot : chords) {
            QCoreApplication::removePostedEvents(slot, NBarSlot::RebuildEvent);
            slot->installEventFilter(&counter);
        }
        QSignalSpy stemChanged(low, &NBarSlot::stemChanged);

        beam->updateBeam(UpdateImmediate);
        QVERIFY(beam->lines.isEmpty());
        for (NBarSlot *slot : chords) {
            QCOMPARE(slot->stemType, StemDown);
            QVERIFY(!slot->isStemUp());
            QVERIFY(!slot->rebuildPending);
        }
        QCOMPARE(stemChanged.count(), 1);
        // Rebuilt at once, the chords leave no rebuild queued behind them.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(counter.counts.value(NBarSlot::RebuildEvent), 0);
        // Already rebuilt the new way round: another rebuild changes nothing.
        const QLineF turned = low->stemLine;
        const float width = low->width;
        QVERIFY(turned != upStem);
        low->updateSlot(UpdateImmediate);
        QCOMPARE(low->stemLine, turned);
        QCOMPARE(low->width, width);
    }

    // Any number of changes between two event-loop passes rebuild once.
    void deferredRebuildsCoalesce()
    {
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        NBar *bar = wideBar(paper.data());
        const QList<NBarSlot *> chords = row(bar, {8, 16, 16, 8});
        auto *beam = new NBeam(paper.data(), bar);
        ScoreFixture::EventCounter counter;
        beam->installEventFilter(&counter);
        for (NBarSlot *slot : chords)
            beam->add(slot);
        beam->setStemType(StemDown);
        beam->setStemType(StemUp);
        QVERIFY(beam->rebuildPending);
        QCoreApplication::processEvents();
        QCOMPARE(counter.counts.value(NBeam::RebuildEvent), 1);
        QVERIFY(!beam->rebuildPending);
        QCOMPARE(beam->lines.size(), 2);
        for (NBarSlot *slot : chords)
            QCOMPARE(slot->stemType, StemUp);
    }

    // Colour of the voice; no pen in hairline mode, so the body is exactly
    // its four points; the Flip highlight over it.
    void paintsInTheVoiceColour()
    {
        QScopedPointer<NPaper> paper(ScoreFixture::newScore(false, false, false, 1));
        NBar *bar = wideBar(paper.data());
        NBarSlot *a = chord(bar, 1, 8, {4}, 20);
        NBarSlot *b = chord(bar, 1, 8, {4}, 60);
        NBeam *beam = beamOf(bar, {a, b}, 1);
        settle(beam);
        auto paintBeam = [beam](bool hairline) {
            beam->paper->hairlinePens = hairline;
            QImage image(100, 60, QImage::Format_ARGB32);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.translate(20 - beam->left, 20 - beam->top);
            beam->paint(&painter, nullptr, nullptr);
            return image;
        };
        const QColor voice = paper->voiceColor(1);
        QImage solid = paintBeam(false);
        QCOMPARE(solid.pixelColor(40, 21), voice);
        QVERIFY(solid.pixelColor(40, 19).alpha() > 0); // the pen's half width outside
        QImage hairline = paintBeam(true);
        QCOMPARE(hairline.pixelColor(40, 21), voice);
        QCOMPARE(hairline.pixelColor(40, 19).alpha(), 0);
        beam->hoverState = 1;
        QImage hovered = paintBeam(false);
        QVERIFY(hovered.pixelColor(40, 21) != voice);
        paper->printing = true;
        QCOMPARE(paintBeam(false).pixelColor(40, 21), voice);
    }

    // The pieces a secondary beam is built of, one between each two stems,
    // are painted as one shape per level and run: a PDF or SVG page holds
    // one path for it, with no strokes inside the beam, and the same ink.
    void piecesOnOneLinePaintAsOne()
    {
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        NBar *bar = wideBar(paper.data());
        NBeam *beam = beamOf(bar, row(bar, {32, 32, 32, 32, 16, 16}));
        settle(beam);
        QCOMPARE(beam->shapes.size(), 1 + 5 + 3);
        QBuffer page;
        page.open(QIODevice::WriteOnly);
        QSvgGenerator svg;
        svg.setOutputDevice(&page);
        {
            QPainter painter(&svg);
            beam->paint(&painter, nullptr, nullptr);
        }
        // The primary beam, the second level across all six, the third
        // across the thirty-seconds.
        QCOMPARE(page.data().count("<path "), 3);

        auto picture = [beam](bool pieces) {
            QImage image(int(beam->boundingRect().width()) + 20, int(beam->boundingRect().height()) + 20,
                         QImage::Format_ARGB32);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            painter.translate(10 - beam->boundingRect().left(), 10 - beam->boundingRect().top());
            if (!pieces) {
                beam->paint(&painter, nullptr, nullptr);
                return image;
            }
            painter.setBrush(Qt::black);
            painter.setPen(QPen(Qt::black, 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            for (const QPolygonF &shape : qAsConst(beam->shapes))
                painter.drawConvexPolygon(shape);
            return image;
        };
        QCOMPARE(picture(false), picture(true));
    }

    // The document's layout drives the beams: a line of beamed chords of
    // several values, laid out twice with nothing moving the second time.
    void documentLayoutDrivesTheBeams()
    {
        QGraphicsScene scene;
        NPaper *paper = SlotFixture::newScore();
        scene.addItem(paper);
        QCoreApplication::processEvents();
        NLine *line = paper->lines.first();
        auto barAt = [line](int column) { return line->lineSlots.at(column)->bars.first(); };

        QList<NBeam *> beams;
        auto beamed = [&](NBar *bar, const QList<QPair<int, QList<int>>> &chords) {
            QList<NBarSlot *> members;
            for (const auto &c : chords)
                members << chord(bar, 0, c.first, c.second);
            beams << beamOf(bar, members);
            return members;
        };
        // Bar 1: rising eighths (stems up), falling sixteenths (stems down).
        beamed(barAt(0), {{8, {1}}, {8, {3}}, {8, {5}}, {8, {6}}});
        beamed(barAt(0), {{16, {9}}, {16, {7}}, {16, {6}}, {16, {4}}});
        chord(barAt(0), 0, 4, {4});
        // Bar 2: dotted eighth and sixteenth, sixteenth-eighth-sixteenth.
        beamed(barAt(1), {{8, {2}}, {16, {4}}})[0]->setDotCount(1);
        beamed(barAt(1), {{16, {8}}, {8, {10}}, {16, {8}}});
        chord(barAt(1), 0, 4, {3});
        // Bar 3: a chord, thirty-seconds under an eighth, a tremolo.
        beamed(barAt(2), {{8, {0, 4}}, {32, {2}}, {32, {3}}, {16, {1}}});
        NBarSlot *tremolo = beamed(barAt(2), {{8, {5}}, {8, {5}}})[1];
        tremolo->setTremoloCount(2);
        chord(barAt(2), 0, 4, {6});
        // Bar 4: grace sixteenths before a quarter.
        QList<NBarSlot *> graces = beamed(barAt(3), {{16, {7}}, {16, {9}}});
        for (NBarSlot *slot : graces)
            slot->setGrace(true);
        chord(barAt(3), 0, 4, {8});
        chord(barAt(3), 0, 2, {6});

        paper->reflowAll(true);
        QCoreApplication::processEvents();

        for (NBeam *beam : qAsConst(beams)) {
            QVERIFY(!beam->lines.isEmpty());
            const QLineF primary = beam->lines.first();
            for (NBarSlot *slot : qAsConst(beam->slotList)) {
                QVERIFY(slot->beamActive);
                QCOMPARE(slot->isStemUp(), beam->isStemUp());
                // The stem ends on the primary line, at its own x.
                const QPointF end = beam->mapFromItem(slot, slot->stemLine.p2());
                QVERIFY(near(end.x(), stemXInBeam(beam, slot)));
                QVERIFY2(near(end.y(), primaryYAt(beam, end.x())),
                         qPrintable(QStringLiteral("beam %1 member %2: %3 vs %4")
                                        .arg(beams.indexOf(beam))
                                        .arg(beam->indexOf(slot))
                                        .arg(end.y())
                                        .arg(primaryYAt(beam, end.x()))));
                QVERIFY(end.x() >= primary.x1() - 0.01 && end.x() <= primary.x2() + 0.01);
            }
        }
        QVERIFY(beams.at(0)->isStemUp() && beams.at(0)->slopeMode == 1);
        QVERIFY(!beams.at(1)->isStemUp() && beams.at(1)->slopeMode == 2);
        QVERIFY(beams.at(4)->isStemUp());

        const QString dump = LayoutDump::dump(paper);
        const QStringList trace = beamTrace(paper);
        paper->reflowAll(true);
        QCoreApplication::processEvents();
        QCOMPARE(beamTrace(paper), trace);
        QCOMPARE(LayoutDump::dump(paper), dump);

        const QRectF area = line->mapRectToScene(line->boundingRect()).adjusted(-10, -10, 10, 10);
        QVERIFY(TestArtefacts::save(renderItem(&scene, area, 3.0), QStringLiteral("beams-line.png")));
        // The first bar close up, to see the stems meet the beams.
        QVERIFY(TestArtefacts::save(renderItem(&scene, barAt(0)->sceneBoundingRect(), 6.0),
                                    QStringLiteral("beams-line-detail.png")));

        // Unbeaming one of a pair: the other gets its flag back in the
        // layout that follows, and the beam draws nothing.
        NBeam *pair = beams.at(5);
        NBarSlot *left = pair->slotList.first();
        NBarSlot *kept = pair->slotList.last();
        pair->remove(left, true);
        QCoreApplication::processEvents();
        QCOMPARE(pair->slotList, QList<NBarSlot *>{kept});
        QVERIFY(!kept->beamActive);
        QVERIFY(pair->shapes.isEmpty());
        QCOMPARE(kept->glyphItems.size(), 1);
        QCOMPARE(left->glyphItems.size(), 1);
        QVERIFY(left->beam == nullptr && !left->beamActive);
        scene.removeItem(paper);
        delete paper;
    }
};

KUVO_TEST_MAIN(TestNBeam)
#include "tst_nbeam.moc"
