/*
 * Checks where a chord or rest puts its stem, heads, flags, dots and rest pieces, and how it
 * reacts to the pointer. The tests place chords by hand in a wide bar with the automatic layout
 * off, rebuild them with updateSlot(UpdateImmediate) or SlotFixture::layOut, and read the
 * resulting positions. The expected figures follow from one rule: y grows downwards, a level is 4
 * units, and a level's y is (18 - level) * 4 in the bars used here. Voices that sound together
 * must go through makeCoincident before layOut, or they would not make room for each other. Some
 * tests also save a picture for a look by eye.
 */
#include "common/collisions.h"
#include "common/testartefacts.h"
#include "common/testmain.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSvgItem>

#include "score/items/nnote.h"
#include "score/items/nsymbol.h"
#include "score/qcolorgraphicssvgitem.h"
#include "score/sharedconstants.h"
#include "slotfixture.h"

using namespace NObjects;
using SlotFixture::chord;

namespace {

// A malformed string gives a null QUuid, which elsewhere here stands for a note without an
// accidental.
QUuid accidentalId(const QString &id)
{
    return QUuid(id);
}

// A bar wide enough for a hand-placed row of chords.
NBar *wideBar(NPaper *paper, int column, float width)
{
    // Switched off before anything is placed, so that no layout overrides the width and the x
    // positions given by hand.
    paper->layoutEnabled = false;
    NBar *bar = SlotFixture::bar(paper, column);
    bar->setWidth(width);
    bar->setExtent(0, bar->height);
    return bar;
}

// The accidentals of one time position, in front of its chords, as the
// column layout places them.
NAccidentalCluster *clusterBefore(NBar *bar, const QList<NBarSlot *> &chords, float x)
{
    // Multimaps keyed by level, because two voices may each have an accidental on the same level
    // and both must be kept.
    QMultiMap<int, QUuid> accidentals;
    QMultiMap<int, int> voices;
    for (NBarSlot *slot : chords)
        for (auto it = slot->notes.cbegin(); it != slot->notes.cend(); ++it)
            if (!it.value()->accidental.isNull()) {
                // Both maps get the same key in the same step, so their entries pair up one to
                // one. Notes without an accidental go into neither.
                accidentals.insert(it.key(), it.value()->accidental);
                voices.insert(it.key(), slot->voice);
            }
    auto *cluster = new NAccidentalCluster(bar->paper, bar);
    cluster->setColumnAccidentals(accidentals, voices, bar);
    // Puts the right edge of the cluster at x, however wide it is: for x = 32 and a right edge at
    // 12 it is placed at 20.
    cluster->setPos(x - cluster->boundingRect().right(), 0);
    return cluster;
}

// Gives a picture of one bar with a margin of 10 around it. The score is lent to a scene of its
// own for the time of the call.
QImage renderBar(NPaper *paper, NBar *bar, float scale)
{
    QGraphicsScene scene;
    scene.addItem(paper);
    // Only this bar's column: the others stand where the layout left them.
    for (NLineSlot *column : ScoreFixture::allColumns(paper))
        column->setVisible(column == bar->lineSlot());
    // The bar's extent was set by hand: flags and rests may reach beyond it.
    const QRectF drawn = bar->boundingRect() | bar->childrenBoundingRect();
    const QImage image =
        TestArtefacts::render(&scene, bar->mapRectToScene(drawn).adjusted(-10, -10, 10, 10), scale);
    // A scene deletes the items it still holds. The score belongs to the caller, so it has to be
    // taken out before the scene goes.
    scene.removeItem(paper);
    return image;
}

// Collects the levels of heads drawn right of the stem. This is the side a head stands on, not
// whether it was moved from its usual side; seconds() checks the two apart.
QSet<int> rightOfStem(NBarSlot *slot)
{
    QSet<int> levels;
    for (NNote *note : qAsConst(slot->notes))
        if (note->flipped)
            levels.insert(note->level);
    return levels;
}

} // namespace

// Each test builds its own score, and mostly one bar, so a hand-set width or staff cannot leak
// into the next test.
class TestNBarSlotGeometry : public QObject
{
    Q_OBJECT

private slots:
    // Without a second voice the mean level decides: {2, 5} has 3.5, below the middle line at 4,
    // and goes up; {4, 5} has 4.5 and goes down. A mean right on the line goes down.
    void stemDirection_data()
    {
        QTest::addColumn<QList<int>>("levels");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("voice");
        QTest::addColumn<bool>("secondVoice");
        QTest::addColumn<bool>("grace");
        QTest::addColumn<bool>("up");
        QTest::addColumn<float>("length");
        QTest::newRow("mean below the middle line")
            << QList<int>{2, 5} << 5 << 0 << false << false << true << 28.0f;
        QTest::newRow("mean above the middle line")
            << QList<int>{4, 5} << 5 << 0 << false << false << false << 28.0f;
        QTest::newRow("on the middle line") << QList<int>{4} << 5 << 0 << false << false << false << 28.0f;
        // Level 6 would turn the stem down on five lines. The same note goes up on a one-line
        // staff, so the staff's line count enters the choice.
        QTest::newRow("one-line staff") << QList<int>{6} << 1 << 0 << false << false << true << 28.0f;
        // A grace stem points up even from level 8, and has two thirds of the usual length: 28 × 2
        // / 3 = 18.67.
        QTest::newRow("grace") << QList<int>{8} << 5 << 0 << false << true << true << 18.666668f;
        // With two voices the voice decides, not the pitch: voice 0 goes up even from level 10,
        // voice 1 down even from -2. The stems are shorter, 28 / 1.15 = 24.35.
        QTest::newRow("voice 0 of two") << QList<int>{10} << 5 << 0 << true << false << true << 24.347828f;
        QTest::newRow("voice 1 of two") << QList<int>{-2} << 5 << 1 << true << false << false << 24.347828f;
    }

    void stemDirection()
    {
        QFETCH(QList<int>, levels);
        QFETCH(int, lines);
        QFETCH(int, voice);
        QFETCH(bool, secondVoice);
        QFETCH(bool, grace);
        QFETCH(bool, up);
        QFETCH(float, length);
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        NBar *bar = wideBar(paper.data(), 1, 200);
        // The staff is set before the chord is made, so the chord is built on the right number of
        // lines.
        bar->setStaffGeometry(bar->topLevel, bar->lowLevel, lines, -1);
        // Any chord in the other voice puts two voices in use; its pitch plays no part.
        if (secondVoice)
            chord(bar, 1 - voice, 4, {4});
        NBarSlot *slot = chord(bar, voice, 4, levels);
        slot->setGrace(grace);
        // setGrace only asks for a rebuild. The stem line read below is right after this call.
        slot->updateSlot(UpdateImmediate);
        QCOMPARE(slot->isStemUp(), up);
        const int R = bar->topLevel;
        // The levels are listed from low to high. An upward stem starts at the lowest head and
        // ends above the highest: {2, 5} with R = 18 runs from (18 - 2) × 4 - 1 = 63 to (18 - 5) ×
        // 4 - 28 = 24. A downward one is the mirror image: {4, 5} runs from 53 to 84.
        const float start = up ? (R - levels.first()) * 4.0f - 1 : (R - levels.last()) * 4.0f + 1;
        const float end = up ? (R - levels.last()) * 4.0f - length : (R - levels.first()) * 4.0f + length;
        QCOMPARE(float(slot->stemLine.y1()), start);
        QCOMPARE(float(slot->stemLine.y2()), end);
        if (grace)
            QVERIFY(slot->accidentalCluster->isVisible());
    }

    void stemDirectionFollowsTheVoicesInUse()
    {
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        NBar *bar = wideBar(paper.data(), 1, 200);
        NBarSlot *slot = chord(bar, 1, 4, {-2});
        // Alone in its bar, voice 1 follows the pitch like any other, and level -2 turns the stem
        // up.
        QVERIFY(slot->isStemUp());
        QSignalSpy stem(slot, &NBarSlot::stemChanged);
        chord(bar, 0, 4, {4});
        // The chord itself was not edited; another voice's arrival alone turns its stem. The one
        // stemChanged tells listeners about it.
        slot->updateSlot(UpdateImmediate);
        QVERIFY(!slot->isStemUp());
        QCOMPARE(stem.count(), 1);
    }

    // In a second two heads would overlap, so one moves to the other side of the stem. The flipped
    // column lists heads moved from their usual side, the right column those that end up right of
    // the stem.
    void seconds_data()
    {
        QTest::addColumn<QList<int>>("levels");
        QTest::addColumn<int>("stem");
        QTest::addColumn<QList<int>>("flipped");
        QTest::addColumn<QList<int>>("right");
        // An upward stem has its heads on the left, so the moved head is the one on the right.
        // Level 2 is a second from level 1, but 1 has already moved, so 2 stays.
        QTest::newRow("up 0 1 2") << QList<int>{0, 1, 2} << int(StemUp) << QList<int>{1} << QList<int>{1};
        // A downward stem has its usual side on the right. Level 0 moves to the left, which leaves
        // level 1 as the head on the right.
        QTest::newRow("down 0 1") << QList<int>{0, 1} << int(StemDown) << QList<int>{0} << QList<int>{1};
        QTest::newRow("up 4 5 6") << QList<int>{4, 5, 6} << int(StemUp) << QList<int>{5} << QList<int>{5};
        QTest::newRow("down 4 5 6") << QList<int>{4, 5, 6} << int(StemDown) << QList<int>{5}
                                    << QList<int>{4, 6};
        // With no second to part, the heads of a downward stem all stand in the left column and
        // none counts as right of the stem.
        QTest::newRow("down without seconds")
            << QList<int>{2, 4} << int(StemDown) << QList<int>() << QList<int>();
        // In a run of seconds every other head moves, counted from the bottom for an upward stem:
        // 4 and 6, while 3 and 5 stay.
        QTest::newRow("up cluster 3 4 5 6")
            << QList<int>{3, 4, 5, 6} << int(StemUp) << QList<int>{4, 6} << QList<int>{4, 6};
    }

    void seconds()
    {
        QFETCH(QList<int>, levels);
        QFETCH(int, stem);
        QFETCH(QList<int>, flipped);
        QFETCH(QList<int>, right);
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        NBarSlot *slot = chord(wideBar(paper.data(), 1, 200), 0, 4, levels);
        slot->setStemType(StemType(stem));
        slot->updateSlot(UpdateImmediate);
        QCOMPARE(slot->flippedLevels.keys(), flipped);
        QCOMPARE(rightOfStem(slot), QSet<int>(right.begin(), right.end()));
        QCOMPARE(slot->hasFlippedHeads, !flipped.isEmpty());
        // Heads right of the stem start where the stem stands.
        for (NNote *note : qAsConst(slot->notes)) {
            // The glyph sits inside the note and the note inside the slot, so its x is mapped to
            // the slot before it is compared with the stem.
            const float left = float(note->mapToParent(note->glyph->pos()).x());
            if (note->flipped)
                QVERIFY(qAbs(left - float(slot->stemLine.x1())) < 1.2f);
            else
                QCOMPARE(left, 3.5f);
        }
    }

    // An eighth has one flag and each halving of the value adds one. The first two fit on a stem
    // of normal length; each further flag makes it 6 longer, so five flags add 3 × 6 = 18.
    void flags_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("stem");
        QTest::addColumn<int>("flags");
        QTest::addColumn<float>("lengthening");
        QTest::newRow("quarter") << 4 << int(StemUp) << 0 << 0.0f;
        QTest::newRow("eighth up") << 8 << int(StemUp) << 1 << 0.0f;
        QTest::newRow("16th down") << 16 << int(StemDown) << 2 << 0.0f;
        QTest::newRow("32nd up") << 32 << int(StemUp) << 3 << 6.0f;
        QTest::newRow("64th down") << 64 << int(StemDown) << 4 << 12.0f;
        QTest::newRow("128th up") << 128 << int(StemUp) << 5 << 18.0f;
        // The largest power of two below this value is 2^30. A quarter is 2^2 and has no flag,
        // which leaves 30 - 2 = 28 flags and 26 × 6 = 156 more stem. It shows that the counting
        // does not overflow.
        QTest::newRow("largest int value") << std::numeric_limits<int>::max() << int(StemUp) << 28 << 156.0f;
    }

    void flags()
    {
        QFETCH(int, value);
        QFETCH(int, stem);
        QFETCH(int, flags);
        QFETCH(float, lengthening);
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        NBarSlot *slot = chord(wideBar(paper.data(), 1, 200), 0, value, {4});
        slot->setStemType(StemType(stem));
        slot->updateSlot(UpdateImmediate);
        const bool up = stem == StemUp;
        // The y of the single head at level 4: 14 × 4 = 56.
        const float head = (18 - 4) * 4.0f;
        QCOMPARE(float(slot->stemLine.y2()), up ? head - 28 - lengthening : head + 28 + lengthening);
        QCOMPARE(slot->glyphItems.size(), flags);
        for (int i = 0; i < flags; ++i) {
            QGraphicsItem *flag = slot->glyphItems.at(i);
            // The first flag sits 1 beyond the stem's end and the others follow every 6 units
            // towards the head. For a 32nd with stem up the stem ends at 56 - 28 - 6 = 22 and the
            // flags stand at 21, 27 and 33.
            QCOMPARE(flag->pos(),
                     QPointF(slot->stemLine.x2(), slot->stemLine.y2() + (up ? -1 + 6 * i : 1 - 6 * i)));
            const QRectF box = flag->mapRectToParent(flag->boundingRect());
            // The drawn size is the same for every value and direction. A glyph scaled wrongly
            // would show here even if its position were right.
            QVERIFY(qAbs(box.width() - 8.19) < 0.05);
            QVERIFY(qAbs(box.height() - 25.02) < 0.05);
            // The flag hangs from its anchor towards the heads.
            QCOMPARE(up ? box.top() : box.bottom(), flag->pos().y());
        }
        // A beamed chord draws no flag and ends on the beam.
        slot->setBeamed(nullptr, 0, true);
        // There is no beam object here, so the fields are filled in by hand. The stem must then
        // end at beamY exactly, with no length of its own.
        slot->beamActive = true;
        slot->beamY = 5;
        slot->updateSlot(UpdateImmediate);
        QVERIFY(slot->glyphItems.isEmpty());
        QCOMPARE(float(slot->stemLine.y2()), 5.0f);
    }

    // Within one layout a chord rebuilt already is not rebuilt again until
    // something asks for it: it gets back the extents its rebuild left
    // (the stages widen them after each request). The chord's value is
    // changed behind its back: only a real rebuild shows the second flag.
    void rebuiltOncePerLayout_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("rebuilt");
        QTest::newRow("nothing asked") << "none" << false;
        QTest::newRow("a rebuild asked") << "asked" << true;
        QTest::newRow("an item stacked after the flag") << "stacked" << true;
        QTest::newRow("ending on a beam") << "beamed" << true;
        QTest::newRow("the next layout") << "next layout" << true;
        QTest::newRow("outside a layout") << "no layout" << true;
    }

    void rebuiltOncePerLayout()
    {
        QFETCH(QString, change);
        QFETCH(bool, rebuilt);
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        NBarSlot *slot = chord(wideBar(paper.data(), 1, 200), 0, 8, {4});
        slot->setStemType(StemUp);
        // Outside a layout the chord has no mark of having been rebuilt already, so every
        // immediate update there is a real one.
        const bool inLayout = change != QLatin1String("no layout");
        if (inLayout)
            paper->beginLayout();
        slot->updateSlot(UpdateImmediate);
        QCOMPARE(slot->glyphItems.size(), 1);
        // Keeps the extent as the first rebuild left it, to compare with after the skipped one.
        const float top = slot->topY;
        slot->topY -= 10; // as an articulation above widens it
        // Written past setSlotValue, which would ask for a rebuild and spoil the row where nothing
        // was asked.
        slot->slotValue = 16;
        // A deferred request does not rebuild by itself here, but the next immediate update may no
        // longer be skipped.
        if (change == QLatin1String("asked"))
            slot->updateSlot(UpdateDeferred);
        // The new child stacks above the flag. A chord that skipped its rebuild would leave its
        // own items in the wrong order. The slot is the parent and deletes the child.
        if (change == QLatin1String("stacked"))
            new QGraphicsRectItem(slot);
        if (change == QLatin1String("beamed"))
            slot->setBeamed(nullptr, 5, true);
        // Ending one layout and beginning the next makes the earlier rebuild count for nothing.
        if (change == QLatin1String("next layout")) {
            paper->endLayout();
            paper->beginLayout();
        }
        slot->updateSlot(UpdateImmediate);
        // A skipped rebuild leaves the one flag of the eighth. A real one shows the two of the
        // sixteenth, or none if the stem ends on a beam.
        QCOMPARE(slot->glyphItems.size(), rebuilt && change != QLatin1String("beamed") ? 2 : rebuilt ? 0 : 1);
        QCOMPARE(slot->rebuildPending, false);
        // A skipped rebuild must still undo the widening by 10; otherwise the extents would grow
        // with each stage of a layout.
        if (!rebuilt)
            QCOMPARE(slot->topY, top);
        else if (change != QLatin1String("beamed"))
            QCOMPARE(slot->topY, float(slot->stemLine.y2()) - 1);
        // Closes what beginLayout opened, so that the score does not end inside a layout.
        if (inLayout)
            paper->endLayout();
    }

    // Sixteenth to 64th flags on single notes and on chords with a second
    // next to the flag, stems up and down, alone and beside another voice:
    // no flag crosses a head of its own chord.
    void flagsClearTheirHeads_data()
    {
        QTest::addColumn<bool>("twoVoices");
        QTest::newRow("one voice") << false;
        QTest::newRow("two voices") << true;
    }

    void flagsClearTheirHeads()
    {
        QFETCH(bool, twoVoices);
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        NBar *bar = wideBar(paper.data(), 1, 400);
        // Voice and levels: stem up, a second at the top flipped under the
        // flag; stem down, the lowest head right of the stem.
        const QList<QPair<int, QList<int>>> chords =
            twoVoices ? QList<QPair<int, QList<int>>>{{0, {7}}, {1, {1}}, {0, {5, 6}}, {1, {-2, 1}}}
                      : QList<QPair<int, QList<int>>>{{0, {2}}, {0, {1, 3, 4}}, {0, {8}}, {0, {6, 10}}};
        QList<NBarSlot *> all;
        float x = 10;
        for (int value : {16, 32, 64}) {
            for (int i = 0; i < chords.size(); ++i) {
                // Both voices of a pair share a time, as in a score.
                all << chord(bar, chords.at(i).first, value, chords.at(i).second, x);
                // With one voice each chord moves on by 30. With two, the step comes after the
                // second of a pair, so both stand at the same x. The one-voice row ends at 10 + 11
                // × 30 = 340, inside the bar's 400.
                if (!twoVoices || i % 2 == 1)
                    x += 30;
            }
        }
        SlotFixture::layOut(all);
        for (NBarSlot *slot : qAsConst(all))
            QCOMPARE(slot->isStemUp(), twoVoices ? slot->voice == 0 : slot->notes.firstKey() < 4);
        // An empty list means no crossing; otherwise its lines become the failure message. The
        // picture below is saved after this check has passed.
        const QStringList crossings = Collisions::flagsOverHeads(all);
        QVERIFY2(crossings.isEmpty(), qPrintable(crossings.join(QLatin1Char('\n'))));
        const QString file = twoVoices ? QStringLiteral("chords-flags-two-voices.png")
                                       : QStringLiteral("chords-flags-one-voice.png");
        QVERIFY(TestArtefacts::save(renderBar(paper.data(), bar, 4), file));
    }

    // A rebuild keeps its flags and rest pieces where it can; what it shows
    // must be what a chord built afresh shows.
    void rebuildsReuseTheirItems_data()
    {
        // The rows cover the same number of items, fewer, more and none, as well as changes
        // between kinds of rest.
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("rest");
        QTest::newRow("16th unchanged") << 16 << 16 << false;
        QTest::newRow("64th to 16th") << 64 << 16 << false;
        QTest::newRow("8th to 32nd") << 8 << 32 << false;
        QTest::newRow("32nd to quarter") << 32 << 4 << false;
        QTest::newRow("quarter to whole") << 4 << 1 << false;
        QTest::newRow("64th rest to quarter rest") << 64 << 4 << true;
        QTest::newRow("quarter rest to whole rest") << 4 << 1 << true;
        QTest::newRow("whole rest to 16th rest") << 1 << 16 << true;
        QTest::newRow("quarter rest to 16th rest") << 4 << 16 << true; // the glyph's scale changes
    }

    void rebuildsReuseTheirItems()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, rest);
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        const QList<int> levels = rest ? QList<int>() : QList<int>{4};
        NBarSlot *slot = chord(wideBar(paper.data(), 1, 200), 0, from, levels);
        slot->updateSlot(UpdateImmediate);
        // The pointers are used below for comparison alone. They may point to deleted items, so
        // their types are noted now, while they can still be read.
        const QList<QGraphicsItem *> before = slot->glyphItems + slot->restItems;
        QList<int> beforeTypes; // the items not kept are deleted
        for (QGraphicsItem *item : before)
            beforeTypes.append(item->type());
        slot->setSlotValue(to);
        slot->updateSlot(UpdateImmediate);
        // The model chord stands in another bar of the same score and is built at the target value
        // from the start, so it has nothing to reuse.
        NBarSlot *fresh = chord(wideBar(paper.data(), 2, 200), 0, to, levels);
        fresh->updateSlot(UpdateImmediate);

        const QList<QGraphicsItem *> after = slot->glyphItems + slot->restItems;
        const QList<QGraphicsItem *> expected = fresh->glyphItems + fresh->restItems;
        QCOMPARE(after.size(), expected.size());
        for (int i = 0; i < after.size(); ++i) {
            QGraphicsItem *item = after.at(i);
            QGraphicsItem *model = expected.at(i);
            QCOMPARE(item->type(), model->type());
            QCOMPARE(item->pos(), model->pos());
            // A reused item may carry over the transform, scale or opacity of its former role.
            // Each is compared with the fresh item, since any one left behind would draw it
            // wrongly.
            QCOMPARE(item->transform(), model->transform());
            QCOMPARE(item->scale(), model->scale());
            QCOMPARE(item->opacity(), model->opacity());
            QCOMPARE(item->boundingRect(), model->boundingRect());
            // Two glyph items with the same renderer draw the same symbol, so comparing the
            // pointers is enough.
            if (auto *glyph = dynamic_cast<QGraphicsSvgItem *>(item))
                QCOMPARE(glyph->renderer(), static_cast<QGraphicsSvgItem *>(model)->renderer());
            if (auto *rect = dynamic_cast<QGraphicsRectItem *>(item))
                QCOMPARE(rect->rect(), static_cast<QGraphicsRectItem *>(model)->rect());
            // An item of the right kind at the same place in the list must be the very same
            // object. The -1 stands for places that held nothing before.
            if (beforeTypes.value(i, -1) == item->type())
                QCOMPARE(item, before.at(i));
        }
        // Stacked as new items would be; unused ones wait hidden.
        QList<QGraphicsItem *> shown;
        for (QGraphicsItem *child : slot->childItems())
            if (child->isVisible())
                shown.append(child);
        // The visible items must end the child list, in the order of the slot's own list. A reused
        // item left at its old place would be painted under newer ones.
        QCOMPARE(shown.mid(shown.size() - after.size()), after);
        if (!rest) { // the head keeps its glyph item and shows the new head
            const NNote *head = slot->notes.first();
            const NNote *freshHead = fresh->notes.first();
            // The head has one child, its glyph. A second would mean that the new head was added
            // over the old one.
            QCOMPARE(head->childItems(), QList<QGraphicsItem *>{head->glyph});
            QCOMPARE(head->glyph->renderer(), freshHead->glyph->renderer());
            QCOMPARE(head->glyph->transform(), freshHead->glyph->transform());
            QCOMPARE(head->glyphWidth, freshHead->glyphWidth);
        }
    }

    // A chord that joins a beam hides its flags and shows the same items
    // again when it leaves the beam: freeing them is what costs.
    void beamedChordsKeepTheirFlags()
    {
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        NBarSlot *slot = chord(wideBar(paper.data(), 1, 200), 0, 16, {4});
        slot->updateSlot(UpdateImmediate);
        const QList<QGraphicsItem *> flags = slot->glyphItems;
        QCOMPARE(flags.size(), 2);
        QList<QPointF> places;
        // The positions are noted before the beam, to show later that the flags return to the same
        // spots.
        for (QGraphicsItem *flag : flags)
            places.append(flag->pos());

        slot->setBeamed(nullptr, 5, true);
        slot->updateSlot(UpdateImmediate);
        QVERIFY(slot->glyphItems.isEmpty());
        for (QGraphicsItem *flag : flags) {
            // The flags leave glyphItems but stay children of the slot: out of use and hidden, yet
            // still owned and not leaked.
            QCOMPARE(flag->parentItem(), slot);
            QVERIFY(!flag->isVisible());
        }

        slot->setBeamed(nullptr, 0, false);
        slot->updateSlot(UpdateImmediate);
        // Same objects in the same order, so leaving the beam made no new flags.
        QCOMPARE(slot->glyphItems, flags);
        for (int i = 0; i < flags.size(); ++i) {
            QVERIFY(flags.at(i)->isVisible());
            QCOMPARE(flags.at(i)->pos(), places.at(i));
        }
    }

    // A dot belongs in a space, an odd level, so a head on a line sends its dot one level up: 4
    // gives 5.
    void dotLevels_data()
    {
        QTest::addColumn<QList<int>>("levels");
        QTest::addColumn<QList<int>>("otherVoice"); // voice 1 at the same time
        QTest::addColumn<QList<int>>("dots");
        QTest::newRow("space") << QList<int>{5} << QList<int>() << QList<int>{5};
        // Without voice 1 the dot would stay at 5. With a head of voice 1 at level 4 right below,
        // it moves up one space to 7.
        QTest::newRow("space over voice 1") << QList<int>{5} << QList<int>{4} << QList<int>{7};
        QTest::newRow("line") << QList<int>{4} << QList<int>() << QList<int>{5};
        // The head at 5 keeps the space at 5. The dot of the head at 4 cannot go there as well and
        // takes the space below, 3.
        QTest::newRow("line under a second") << QList<int>{4, 5} << QList<int>() << QList<int>{3, 5};
        QTest::newRow("top space over voice 1") << QList<int>{9} << QList<int>{8} << QList<int>{10};
    }

    void dotLevels()
    {
        QFETCH(QList<int>, levels);
        QFETCH(QList<int>, otherVoice);
        QFETCH(QList<int>, dots);
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        NBar *bar = wideBar(paper.data(), 1, 200);
        NBarSlot *slot = chord(bar, 0, 4, levels);
        slot->setDotCount(2);
        QList<NBarSlot *> together{slot};
        if (!otherVoice.isEmpty())
            together << chord(bar, 1, 4, otherVoice);
        // Makes the two voices share one time position. Without it the chord of voice 1 would have
        // no say in where these dots go.
        SlotFixture::makeCoincident(together);
        SlotFixture::layOut(together);
        QCOMPARE(slot->dotLevels(), dots);
        // Dots of one note stand 6.25 apart, measured from centre to centre.
        QCOMPARE(slot->dotX(1) - slot->dotX(0), 6.25f);
        // The first dot clears the heads.
        for (NNote *note : qAsConst(slot->notes))
            QVERIFY(slot->dotX(0) - 1.5f > note->mapRectToParent(note->boundingRect()).right());
    }

    // A grace chord's dots follow its heads: the cluster in front of them
    // counts once, and the dots stay inside what the slot repaints.
    void graceDotsFollowTheirHeads()
    {
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        NBarSlot *grace = chord(wideBar(paper.data(), 1, 200), 0, 8, {});
        // Each note brings an accidental, so the cluster in front of the heads has a real width.
        // With no width, counting it twice would go unnoticed.
        grace->addNote(5, accidentalId(SharedConstants::accidentalBakiyyeFlat));
        grace->addNote(7, accidentalId(SharedConstants::accidentalQuarterSharp));
        grace->setGrace(true);
        grace->setDotCount(2);
        grace->updateSlot(UpdateImmediate);
        QVERIFY(grace->graceClusterWidth > 5);
        QVERIFY(grace->isStemUp() && !grace->hasFlippedHeads);
        // stemX() already contains the width of the cluster, so the dots start 4 after it. Adding
        // the width once more would push them away from the heads.
        QCOMPARE(grace->dotX(0), grace->stemX() + 4);
        QCOMPARE(grace->dotX(1), grace->stemX() + 4 + 6.25f);
        // The right edge of the last dot has to lie inside the bounding rectangle. Anything drawn
        // outside would leave traces when the chord moves.
        QVERIFY(grace->dotX(1) + 1.5f <= grace->boundingRect().right());
    }

    // Two equal rests at one time move apart by 4 levels each from where one rests alone: a
    // quarter from 7 to 11 and 3, a half from 5 to 9 and 1, an eighth from 6 to 10 and 2.
    void restsShareTheStaff_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("upper");
        QTest::addColumn<int>("lower");
        QTest::newRow("quarters") << 4 << 11 << 3;
        QTest::newRow("halves") << 2 << 9 << 1;
        QTest::newRow("eighths") << 8 << 10 << 2;
    }

    void restsShareTheStaff()
    {
        QFETCH(int, value);
        QFETCH(int, upper);
        QFETCH(int, lower);
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        NBar *bar = wideBar(paper.data(), 1, 200);
        NBarSlot *first = chord(bar, 0, value, {});
        NBarSlot *second = chord(bar, 1, value, {});
        SlotFixture::makeCoincident({first, second});
        SlotFixture::layOut({first, second});
        QCOMPARE(first->restLevel, upper);
        QCOMPARE(second->restLevel, lower);
    }

    // Four voices, with rests in 0 and 2 and chords in 1 and 3, so each rest has to get past a
    // chord of another voice.
    void restsStepAsideForChords()
    {
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        NBar *bar = wideBar(paper.data(), 1, 200);
        NBarSlot *rest = chord(bar, 0, 4, {});
        NBarSlot *low = chord(bar, 1, 4, {6, 8});
        NBarSlot *rest2 = chord(bar, 2, 8, {});
        NBarSlot *high = chord(bar, 3, 4, {0});
        SlotFixture::makeCoincident({rest, low, rest2, high});
        SlotFixture::layOut({rest, low, rest2, high});
        // Voice 0 rests above the chord of voice 3 with one rest between.
        for (QGraphicsItem *item : qAsConst(rest->restItems))
            QVERIFY(item->mapRectToParent(item->boundingRect()).bottom() <= high->slurTop);
        // A quarter rest keeps an odd level, as at its usual 7: it moves by whole lines, two
        // levels at a time.
        QCOMPARE(rest->restLevel % 2, 1);
        // Voice 2 rests below the chord of voice 1.
        for (QGraphicsItem *item : qAsConst(rest2->restItems))
            QVERIFY(item->mapRectToParent(item->boundingRect()).top() >= low->slurBottom);
    }

    // A rest moved for another voice keeps its place unless its ink would
    // come within half a space of that voice's heads; then it moves on a line
    // at a time: a 64th rest above a chord one line more than an eighth, a
    // 128th two. The chord stands on the middle line, in voice 1 below a rest
    // of voice 0, in voice 0 above a rest of voice 1.
    void restsClearTheOtherVoicesHeads_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("above");
        // The level the rest ends on. Quarters and wholes stay on odd levels, eighths and shorter
        // on even ones, because a step is two levels.
        QTest::addColumn<int>("level");
        QTest::newRow("quarter above") << 4 << true << 13;
        QTest::newRow("eighth above") << 8 << true << 14;
        QTest::newRow("16th above") << 16 << true << 14;
        QTest::newRow("32nd above") << 32 << true << 14;
        // A 64th rest has more pieces, and they reach further down, so it stands one line higher
        // than the eighth, at 16. Below the chord the 128th needs no more room than the eighth.
        QTest::newRow("64th above") << 64 << true << 16;
        QTest::newRow("128th above") << 128 << true << 18;
        QTest::newRow("whole below") << 1 << false << 1;
        QTest::newRow("quarter below") << 4 << false << 1;
        QTest::newRow("eighth below") << 8 << false << 0;
        QTest::newRow("32nd below") << 32 << false << 0;
        QTest::newRow("128th below") << 128 << false << 0;
    }

    void restsClearTheOtherVoicesHeads()
    {
        QFETCH(int, value);
        QFETCH(bool, above);
        QFETCH(int, level);
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        NBar *bar = wideBar(paper.data(), 1, 200);
        NBarSlot *rest = chord(bar, above ? 0 : 1, value, {});
        NBarSlot *other = chord(bar, above ? 1 : 0, 4, {4});
        SlotFixture::makeCoincident({rest, other});
        SlotFixture::layOut({rest, other});
        QCOMPARE(rest->restLevel, level);
        QVERIFY(Collisions::restsOverHeads({rest}).isEmpty());
        // The union of all pieces in the slot's coordinates: the space the rest really covers, not
        // the level it is placed by.
        QRectF ink;
        for (QGraphicsItem *piece : qAsConst(rest->restItems))
            ink |= piece->mapRectToParent(piece->boundingRect());
        // The head belongs to another slot, so its box is brought into the rest's coordinates
        // before the two are compared.
        const QRectF head = other->notes.first()->mapRectToItem(rest, other->notes.first()->boundingRect());
        // Half a space is 4 units, the height of one level. Above, the rest's bottom edge keeps
        // that distance from the head; below, its top edge does.
        QVERIFY(above ? ink.bottom() <= head.top() - 4 : ink.top() >= head.bottom() + 4);
    }

    // The top of the first piece follows from its level. A whole rest hangs under its line and
    // starts 4 higher: (18 - 5) × 4 - 4 = 48. A half rest on the same level starts at 52.
    void restGlyphs_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("items");
        QTest::addColumn<float>("top");
        QTest::newRow("whole in the staff") << 1 << 5 << 1 << (18 - 5) * 4.0f - 4;
        // Outside the staff a whole rest needs a short line to hang from, which is the second
        // item.
        QTest::newRow("whole pushed onto a ledger") << 1 << 9 << 2 << (18 - 9) * 4.0f - 4;
        QTest::newRow("half") << 2 << 5 << 1 << (18 - 5) * 4.0f;
        QTest::newRow("quarter") << 4 << 7 << 1 << (18 - 7) * 4.0f;
        QTest::newRow("16th") << 16 << 6 << 2 << (18 - 6) * 4.0f + 1.5f;
        // Four pieces, one for each flag of a 64th note. The highest stands two levels above the
        // rest's own level 6, which is why the sum uses 8.
        QTest::newRow("64th") << 64 << 6 << 4 << (18 - 8) * 4.0f + 1.5f;
    }

    void restGlyphs()
    {
        QFETCH(int, value);
        QFETCH(int, level);
        QFETCH(int, items);
        QFETCH(float, top);
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        NBar *bar = wideBar(paper.data(), 1, 200);
        NBarSlot *slot = chord(bar, 0, value, {});
        // Only the whole rest at level 9 differs from its usual place. An equal rest in voice 1
        // pushes it up from 5 by 4 levels.
        if (level != slot->restLevel) {
            // Pushed by a second rest in voice 1.
            NBarSlot *other = chord(bar, 1, value, {});
            SlotFixture::makeCoincident({slot, other});
            SlotFixture::layOut({slot, other});
        }
        QCOMPARE(slot->restLevel, level);
        QCOMPARE(slot->restItems.size(), items);
        const QRectF first =
            slot->restItems.first()->mapRectToParent(slot->restItems.first()->boundingRect());
        QVERIFY(qAbs(first.top() - top) < 0.01);
        if (value == 1 && items == 2) {
            auto *ledger = static_cast<QGraphicsRectItem *>(slot->restItems.at(1));
            // The ledger line runs 2 out to the left, is 20 wide and 1 thick, and lies at the top
            // of the rest: (18 - 9) × 4 - 4 = 32.
            QCOMPARE(ledger->rect(), QRectF(-2, (18 - level) * 4.0f - 4, 20, 1));
        }
        if (value == 16) // the upper piece stands 2.5 further right
            QCOMPARE(slot->restItems.at(0)->pos().x() - slot->restItems.at(1)->pos().x(), 2.5);
        // A rest draws no stem, but its stem line still gets an x. Items placed after the stem
        // have a sound position to start from.
        QCOMPARE(float(slot->stemLine.x1()), slot->headColumnWidth + 1.5f);
        // The pieces are listed from the top down, so the first one sets the upper extent of the
        // slot.
        QCOMPARE(slot->topY, float(first.top()));
    }

    void tremoloAndGraceSlash()
    {
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        NBar *bar = wideBar(paper.data(), 1, 200);
        NBarSlot *half = chord(bar, 0, 2, {2});
        half->setTremoloCount(3);
        half->updateSlot(UpdateImmediate);
        QCOMPARE(half->tremoloLines.size(), 3);
        const QLineF first = half->tremoloLines.first();
        // The first stroke begins 5 right of the stem's end and 6 below it. From there it runs to
        // the left and slightly down.
        QCOMPARE(first.p1(), QPointF(half->stemLine.x2() + 5, half->stemLine.y2() + 6));
        // A stroke 11 long at a slope of 15 degrees: 11 × cos 15° = 10.625 across and 11 × sin 15°
        // = 2.847 down.
        QVERIFY(qAbs(first.dx() + 10.625) < 0.01 && qAbs(first.dy() - 2.847) < 0.01);
        QVERIFY(qAbs(half->tremoloLines.at(1).y1() - first.y1() - 5.69) < 0.01);
        // Beyond two strokes a half note's stem grows by 6 a stroke.
        QCOMPARE(float(half->stemLine.y2()), (18 - 2) * 4.0f - 28 - 6);

        NBarSlot *grace = chord(bar, 0, 8, {6});
        grace->setGrace(true);
        // Level 6 is already taken, so this gives the existing head an accidental and makes no
        // second note.
        grace->addNote(6, accidentalId(SharedConstants::accidentalBakiyyeFlat));
        grace->updateSlot(UpdateImmediate);
        QVERIFY(grace->graceClusterWidth > 0);
        // The accidentals of a grace chord stand inside its own slot, so its heads begin after
        // them, at the cluster's width plus the usual 3.5.
        QCOMPARE(grace->notes.value(6)->x(), grace->graceClusterWidth + 3.5);
        QVERIFY(grace->notes.value(6)->smallHead);
        // A grace stem is two thirds of 28 long: 48 - 18.67 = 29.33. Its flag is scaled by the
        // same two thirds.
        QCOMPARE(float(grace->stemLine.y2()), (18 - 6) * 4.0f - 18.666668f);
        QCOMPARE(grace->graceSlashLine.p1(), QPointF(grace->stemLine.x2() + 6, grace->stemLine.y2() + 3));
        QVERIFY(qAbs(grace->graceSlashLine.length() - 10) < 0.001);
        QCOMPARE(grace->glyphItems.size(), 1);
        QCOMPARE(float(grace->glyphItems.first()->scale()), 0.6666667f);
    }

    void noteHeadsSitOnTheirLevel()
    {
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        NBarSlot *slot = chord(wideBar(paper.data(), 1, 200), 0, 4, {0});
        NNote *note = slot->notes.value(0);
        // A head is 8 high and centred on its level. For level 0 the centre is at 72 and the box
        // starts 4 higher, at 68.
        QCOMPARE(note->y(), (18 - 1) * 4.0);
        QCOMPARE(note->boundingRect().height(), 8.0);
        const float w = note->glyphWidth;
        note->setFlipped(true);
        // A flipped head keeps its own place to the left inside its box, which therefore grows to
        // two glyph widths less 0.75. The glyph itself moves right by one width.
        QCOMPARE(float(note->boundingRect().width()), 2 * w - 0.75f);
        QCOMPARE(note->glyph->x(), double(w));
        note->setGrace(true, 0);
        // The smaller grace head is set 1.5 lower, so that it still sits on its level instead of
        // hanging at the top of the box.
        QCOMPARE(note->y(), (18 - 1) * 4.0 + 1.5);
        QVERIFY(qAbs(note->glyphWidth - w * 0.6666667f) < 0.01f);
        note->setHeadType(5, 0);
        QCOMPARE(note->headType, 5);
    }

    void hoverFollowsTheTool()
    {
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        NBar *bar = wideBar(paper.data(), 1, 200);
        NBarSlot *quarter = chord(bar, 0, 4, {4});
        NBarSlot *eighth = chord(bar, 0, 8, {4});
        QVERIFY(!quarter->noteGuide && !eighth->noteGuide); // made when first shown
        QGraphicsScene scene;
        scene.addItem(paper.data());
        // The events go to the items directly, so the outcome does not depend on a window or on
        // where the real pointer is.
        QGraphicsSceneHoverEvent enter(QEvent::GraphicsSceneHoverEnter);
        // A quarter has no flags to join, so the beam tool passes it by and marks the eighth.
        paper->toolCategory = CategoryBeam;
        scene.sendEvent(quarter, &enter);
        QCOMPARE(quarter->hoverState, 0);
        scene.sendEvent(eighth, &enter);
        QCOMPARE(eighth->hoverState, 1);
        paper->toolCategory = CategoryNote;
        paper->toolNoteValue = 4;
        // Set by hand, because the test has no beam. With the note tool at another value than the
        // chord's, hovering then gives state 2.
        eighth->beamActive = true;
        QGraphicsSceneHoverEvent leave(QEvent::GraphicsSceneHoverLeave);
        // A leave comes before each further enter, so the new state is worked out for the changed
        // tool instead of being left over.
        scene.sendEvent(eighth, &leave);
        scene.sendEvent(eighth, &enter);
        QCOMPARE(eighth->hoverState, 2);
        scene.sendEvent(eighth, &leave);
        paper->toolNoteValue = 8;
        scene.sendEvent(eighth, &enter);
        // The tool's value now equals the chord's. Clicking would add a note to the chord, so the
        // guide for the new head shows instead of a mark.
        QCOMPARE(eighth->hoverState, 0);
        QVERIFY(eighth->noteGuide && eighth->noteGuide->isVisible());
        // It stacks under the heads, right after the chord's own cluster
        // (first, for a chord without one).
        const QList<QGraphicsItem *> children = eighth->childItems();
        // An item that comes first among the children is painted first, so the guide cannot cover
        // the real heads.
        QVERIFY(children.indexOf(eighth->noteGuide) < children.indexOf(eighth->notes.value(4)));
        QCOMPARE(children.indexOf(eighth->noteGuide), children.indexOf(eighth->accidentalCluster) + 1);

        // The guide follows the pointer onto the nearest level.
        QGraphicsSceneHoverEvent move(QEvent::GraphicsSceneHoverMove);
        // The y of level 3 is (18 - 3) × 4 = 60. The pointer is 1.5 below it, which is nearer to
        // level 3 than to level 2 at 64.
        move.setPos(QPointF(20, (18 - 3) * 4 + 1.5));
        QSignalSpy guided(eighth, &NBarSlot::noteGuideShown);
        scene.sendEvent(eighth, &move);
        QCOMPARE(guided.count(), 1);
        // The guide is placed by the top of its head, one level above the centre: 14 × 4 = 56.
        QCOMPARE(eighth->noteGuide->pos(), QPointF(14, (18 - 3 - 1) * 4));
        // This y of 116 would be level -11. Outside the bar's range the guide sends no signal, so
        // nothing offers a note there.
        move.setPos(QPointF(20, (18 + 11) * 4)); // below the bar's range
        scene.sendEvent(eighth, &move);
        QCOMPARE(guided.count(), 1);

        // Other voices are not this tool's business; leaving clears the mark.
        paper->toolVoice = 1;
        scene.sendEvent(eighth, &leave);
        paper->toolCategory = CategoryFlip;
        scene.sendEvent(quarter, &enter);
        QCOMPARE(quarter->hoverState, 0);
        paper->toolVoice = 0;
        scene.sendEvent(quarter, &enter);
        QCOMPARE(quarter->hoverState, 1);
        scene.sendEvent(quarter, &leave);
        QCOMPARE(quarter->hoverState, 0);
        QVERIFY(!quarter->noteGuide || !quarter->noteGuide->isVisible());
        // The scene is destroyed before the score, being declared later, and would delete the
        // score with it. Taking it out leaves the deleting to the scoped pointer.
        scene.removeItem(paper.data());
    }

    // A bar of engraving to look at: two voices, accidentals of every
    // built-in set, dots, flags, ledger lines, grace notes, tremolo, rests.
    void renderedBar()
    {
        namespace C = SharedConstants;
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        NBar *bar = wideBar(paper.data(), 1, 520);
        auto id = [](const QString &s) { return QUuid(s); };
        QList<NBarSlot *> all;
        // Makes an empty chord and fills it note by note, since chord() takes levels without
        // accidentals. An empty string means no accidental.
        auto place = [&](int voice, int value, const QList<QPair<int, QString>> &notes, float x) {
            NBarSlot *slot = chord(bar, voice, value, {}, x);
            for (const auto &n : notes)
                slot->addNote(n.first, n.second.isEmpty() ? QUuid() : id(n.second));
            all << slot;
            return slot;
        };
        // Position 1: chord with a plain sharp and a comma flat over a voice-1 half.
        NBarSlot *a0 = place(0, 4, {{5, C::accidentalSemitoneSharp}, {7, C::accidentalComma2Flat}}, 30);
        NBarSlot *a1 = place(1, 2, {{0, C::accidentalBakiyyeFlat}, {2, QString()}}, 30);
        a1->setDotCount(1);
        // Position 2: dotted eighth in voice 0 with AEU sharps, a grace before it.
        NBarSlot *g = place(0, 8, {{10, C::accidentalKucukMucennepSharp}}, 70);
        // A grace chord carries its own accidental cluster, so it is left out of the positions
        // below, which get one cluster for each column.
        g->setGrace(true);
        NBarSlot *b0 = place(0, 8, {{9, C::accidentalBuyukMucennepSharp}, {10, QString()}}, 112);
        b0->setDotCount(1);
        // Position 3: 16th and 32nd with ledger lines, quarter-tone accidentals.
        NBarSlot *c0 = place(0, 16, {{12, C::accidentalQuarterSharp}}, 150);
        NBarSlot *c1 = place(1, 4, {{-3, C::accidentalThreeQuarterFlat}}, 150);
        NBarSlot *d0 = place(0, 32, {{14, C::accidentalNatural}}, 185);
        // Position 4: rests in both voices.
        NBarSlot *e0 = place(0, 4, {}, 225);
        NBarSlot *e1 = place(1, 4, {}, 225);
        // Position 5: tremolo half and a voice-1 eighth rest beside a chord.
        NBarSlot *f0 = place(0, 2, {{6, QString()}, {8, C::accidentalTaniniFlat}}, 265);
        f0->setTremoloCount(3);
        NBarSlot *f1 = place(1, 8, {}, 265);
        // Position 6: seconds, a dotted chord and an articulation.
        NBarSlot *h0 = place(0, 4, {{7, C::accidentalFazlaSharp}, {8, QString()}, {9, QString()}}, 320);
        h0->setDotCount(2);
        NBarSlot *h1 = place(1, 8, {{1, C::accidentalComma5Sharp}, {2, QString()}}, 320);
        h1->attachArticulation(new NSymbol(paper.data(), nullptr, SymbolStaccato, 1), LocationBelowInner, -1);
        h0->attachArticulation(new NSymbol(paper.data(), nullptr, SymbolFermata, 0), LocationAbove, -1);
        // Position 7: 64th and 16th rests, whole-bar-like whole note in voice 1.
        NBarSlot *k0 = place(0, 64, {}, 390);
        NBarSlot *k1 = place(1, 1, {{-1, C::accidentalDoubleFlat}}, 390);
        NBarSlot *m0 = place(0, 128, {{11, QString()}}, 440);
        NBarSlot *m1 = place(1, 16, {}, 440);

        // The chords of an inner list sound together. Lists of one are given too, so that every
        // column gets its accidentals.
        const QList<QList<NBarSlot *>> positions{{a0, a1}, {b0},     {c0, c1}, {d0},    {e0, e1},
                                                 {f0, f1}, {h0, h1}, {k0, k1}, {m0, m1}};
        // All groups are set before the one layOut call, which then sees for each chord what
        // stands beside it.
        for (const QList<NBarSlot *> &group : positions)
            SlotFixture::makeCoincident(group);
        SlotFixture::layOut(all);
        for (const QList<NBarSlot *> &group : positions) {
            // The cluster's right edge goes to 2 after the chord's x. The heads begin at 3.5,
            // which leaves a gap of 1.5.
            NAccidentalCluster *cluster = clusterBefore(bar, group, float(group.first()->x()) + 2);
            // Right-aligned in front of the heads.
            QVERIFY(cluster->boundingRect().isEmpty() ||
                    cluster->mapRectToParent(cluster->boundingRect()).right() <= group.first()->x() + 3.5);
        }
        // A cluster can also stand alone as a key signature, with levels and accidentals given
        // directly instead of gathered from chords.
        auto *keySignature = new NAccidentalCluster(paper.data(), bar);
        keySignature->setAccidentals({{8, id(C::accidentalBakiyyeFlat)}, {4, id(C::accidentalFazlaSharp)}},
                                     bar, false);
        keySignature->setPos(480, 0);

        const QImage image = renderBar(paper.data(), bar, 4);
        QVERIFY(TestArtefacts::save(image, QStringLiteral("chords-two-voices.png")));
    }

    // One voice: stems follow the pitch, seconds on both sides of the stem,
    // rests of every kind, a whole-note chord and a two-note grace chord.
    void renderedOneVoiceBar()
    {
        namespace C = SharedConstants;
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        NBar *bar = wideBar(paper.data(), 2, 420);
        QList<NBarSlot *> all;
        // Returns the new chord so that a call can go on with a setter, as the dotted quarter
        // below does.
        auto place = [&](int value, const QList<int> &levels, float x) {
            all << chord(bar, 0, value, levels, x);
            return all.last();
        };
        place(1, {0, 4, 7}, 20);
        place(2, {}, 60);
        place(4, {2, 3}, 95);
        place(4, {5, 6}, 130);
        place(8, {-2, 0, 1}, 165);
        place(16, {9, 10, 11}, 200);
        NBarSlot *grace = place(8, {}, 240);
        grace->addNote(3, QUuid(C::accidentalQuarterFlat));
        grace->addNote(5, QUuid(C::accidentalQuarterSharp));
        grace->setGrace(true);
        // Unslashed, so that the picture shows the other kind of grace chord than renderedBar
        // does.
        grace->setGraceSlash(false);
        place(4, {4}, 275)->setDotCount(1);
        place(1, {}, 310);
        place(8, {}, 350);
        place(32, {}, 380);
        SlotFixture::layOut(all);
        // Positions count from zero and include the rests: 2 is the chord {2, 3} below the middle
        // line, 3 is {5, 6} above it.
        QVERIFY(all.at(2)->isStemUp());
        QVERIFY(!all.at(3)->isStemUp());
        QVERIFY(grace->isStemUp() && grace->accidentalCluster->isVisible());
        // One glyph for each of the two accidentals.
        QCOMPARE(grace->accidentalCluster->glyphs.size(), 2);
        // Made after the heads, the cluster still paints under them.
        QCOMPARE(grace->childItems().first(), grace->accidentalCluster);
        // An ordinary chord makes no cluster. Its accidentals belong to the column, which lines up
        // all voices.
        QVERIFY(!all.at(3)->accidentalCluster);
        const QImage image = renderBar(paper.data(), bar, 4);
        QVERIFY(TestArtefacts::save(image, QStringLiteral("chords-one-voice.png")));
    }
};

KUVO_TEST_MAIN(TestNBarSlotGeometry)
#include "tst_nbarslotgeometry.moc"
