/*
 * Exercises NAccidentalCluster on scores from SlotFixture: how it lays accidentals out in columns
 * or as a key signature, when it builds its glyphs anew, and how clicks edit its list. Accidentals
 * go in through setColumnAccidentals or setAccidentals, and the tests then read the glyphs, the
 * bounds and the level list. The glyphs carry their column and accidental id as item data. A
 * cluster refers to the paper it was made with, so the tests declare the paper first and it is
 * destroyed last.
 */
#include "common/testmain.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSvgItem>
#include <QPointer>
#include <QSvgRenderer>

#include "score/items/nclef.h"
#include "score/sharedconstants.h"
#include "slotfixture.h"

using namespace NObjects;

namespace {

// The shared constants hold the ids as text, while accidentals are keyed by QUuid. Text that is no
// UUID would give the null id.
QUuid builtin(const QString &id)
{
    return QUuid(id);
}

// The glyph's box with its scale and position applied, so it can be compared with the cluster's
// own bounds and with other glyphs. The index must be below the number of glyphs.
QRectF glyphRect(NAccidentalCluster *cluster, int index)
{
    QGraphicsSvgItem *glyph = cluster->glyphs.at(index).first;
    return glyph->mapRectToParent(glyph->boundingRect());
}

} // namespace

class TestNAccidentalCluster : public QObject
{
    Q_OBJECT

private slots:
    // Levels 4 and 5 are too close to stand above each other, so the second glyph goes into a
    // column of its own, at least 3 to the right of the first. The bounds end 2 past the last
    // glyph.
    void neighboursGoIntoColumns()
    {
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        NAccidentalCluster cluster(paper.data(), nullptr);
        const QUuid sharp = builtin(SharedConstants::accidentalSemitoneSharp);
        cluster.setColumnAccidentals({{4, sharp}, {5, sharp}}, {{4, 0}, {5, 1}}, nullptr);
        QCOMPARE(cluster.glyphs.size(), 2);
        // Item data 3 is the column, counted from 1; data 2, read below, is the accidental's id as
        // text.
        QCOMPARE(cluster.glyphs.at(0).first->data(3).toInt(), 1);
        QCOMPARE(cluster.glyphs.at(1).first->data(3).toInt(), 2);
        QVERIFY(glyphRect(&cluster, 1).left() >= glyphRect(&cluster, 0).right() + 3 - 0.001);
        QCOMPARE(cluster.glyphs.at(0).first->data(1).toInt(), 1);
        QCOMPARE(cluster.glyphs.at(0).first->data(2).toString(), sharp.toString());
        QVERIFY(qAbs(cluster.boundingRect().right() - glyphRect(&cluster, 1).right() - 2) < 1e-4);
    }

    // Twelve levels apart, the two accidentals have room above each other and both get column 1.
    void distantAccidentalsShareARightAlignedColumn()
    {
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        NAccidentalCluster cluster(paper.data(), nullptr);
        QMultiMap<int, QUuid> accidentals;
        QMultiMap<int, int> voices;
        accidentals.insert(0, builtin(SharedConstants::accidentalNatural));
        voices.insert(0, 0);
        accidentals.insert(12, builtin(SharedConstants::accidentalTaniniFlat));
        voices.insert(12, 1);
        cluster.setColumnAccidentals(accidentals, voices, nullptr);
        QCOMPARE(cluster.glyphs.at(0).first->data(3).toInt(), 1);
        QCOMPARE(cluster.glyphs.at(1).first->data(3).toInt(), 1);
        // The widths have to differ for the next check to mean anything: glyphs of equal width
        // would share their right edge under left alignment too.
        QVERIFY(glyphRect(&cluster, 0).width() != glyphRect(&cluster, 1).width());
        QVERIFY(qAbs(glyphRect(&cluster, 0).right() - glyphRect(&cluster, 1).right()) < 1e-4);
    }

    // The measured width is the width of a cluster built for the same
    // accidentals, also after the document's symbols change and for
    // another staff position.
    void measuredWidthFollowsItsInputs()
    {
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        NBar *bar = SlotFixture::bar(paper.data());
        const QUuid sharp = builtin(SharedConstants::accidentalSemitoneSharp);
        const QMap<int, QUuid> accidentals{{4, sharp}, {5, sharp}, {9, sharp}};
        const QMap<int, int> voices{{4, 0}, {5, 1}, {9, 0}};
        // Builds a new cluster at each call, so the expected width comes from the inputs as they
        // are then and not from an earlier measurement.
        auto built = [&]() {
            NAccidentalCluster cluster(paper.data(), nullptr);
            cluster.setColumnAccidentals(accidentals, voices, bar);
            return float(cluster.boundingRect().width());
        };
        const float first = NAccidentalCluster::measuredWidth(paper.data(), accidentals, voices, bar);
        QCOMPARE(first, built());
        // The voices have no part in the width: leaving them out gives the same result.
        QCOMPARE(NAccidentalCluster::measuredWidth(paper.data(), accidentals, {}, bar), first);
        QCOMPARE(NAccidentalCluster::measuredWidth(paper.data(), {{4, sharp}}, {{4, 0}}, bar) < first, true);

        // Works on a copy and hands it back through setAccidentalList, the regular way to change
        // the symbols. The in-place edit further down goes round that call.
        QVector<AccidentalSymbol> symbols = paper->accidentals;
        symbols[paper->accidentalIndex(sharp)].scale *= 2;
        paper->setAccidentalList(symbols);
        const float scaled = NAccidentalCluster::measuredWidth(paper.data(), accidentals, voices, bar);
        QCOMPARE(scaled, built());
        QVERIFY(scaled > first);
        // Edited in place, as the readers do.
        paper->accidentals[paper->accidentalIndex(sharp)].scale /= 2;
        // Halving undoes the doubling exactly, so the very first width must come back. No setter
        // has run, so a width remembered from the doubled scale would show up here.
        QCOMPARE(NAccidentalCluster::measuredWidth(paper.data(), accidentals, voices, bar), first);
        // Another staff top moves the glyphs up or down, not apart.
        bar->topLevel += 3;
        // Only the bar's top level has changed since the last measurement, set directly and
        // without a signal from a setter.
        QCOMPARE(NAccidentalCluster::measuredWidth(paper.data(), accidentals, voices, bar), built());
    }

    // Placing a column again with the same accidentals keeps the glyphs;
    // a change of what they are drawn from builds them anew.
    void placedAgainRebuildsOnlyOnAChange()
    {
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        NBar *bar = SlotFixture::bar(paper.data());
        const QUuid sharp = builtin(SharedConstants::accidentalSemitoneSharp);
        const QMap<int, QUuid> accidentals{{4, sharp}, {6, sharp}};
        const QMap<int, int> voices{{4, 0}, {6, 1}};
        // Declared after the paper, so it is destroyed before the score and the bar it was given.
        NAccidentalCluster cluster(paper.data(), bar);
        cluster.setColumnAccidentals(accidentals, voices, bar);
        // Guarded: a glyph made anew may stand at a deleted one's address.
        const QPointer<QGraphicsSvgItem> glyph = cluster.glyphs.first().first;
        const QRectF bounds = cluster.boundingRect();
        cluster.setColumnAccidentals(accidentals, voices, bar);
        // Checked before the pointers are compared: the QPointer turns null once its glyph is
        // deleted, so a rebuild fails here.
        QVERIFY(glyph);
        QCOMPARE(cluster.glyphs.first().first, glyph.data());
        QCOMPARE(cluster.boundingRect(), bounds);

        // Fetched before the next placement, which may delete the glyph. Afterwards the pointer is
        // only compared, not followed.
        QSvgRenderer *plain = glyph->renderer();
        // Flips between 0 and 1 whatever the score starts with, so the setting is sure to change.
        // The accidentals stay the same, and still the glyphs must get another renderer.
        paper->colourVoices = paper->colourVoices == 0 ? 1 : 0;
        cluster.setColumnAccidentals(accidentals, voices, bar);
        QVERIFY(cluster.glyphs.last().first->renderer() != plain);

        // Changed in place, with no notice to the cluster: the next placement has to find the new
        // scale by itself.
        paper->accidentals[paper->accidentalIndex(sharp)].scale *= 2;
        cluster.setColumnAccidentals(accidentals, voices, bar);
        QVERIFY(cluster.boundingRect().width() > bounds.width());

        // One accidental fewer must leave no glyph of the former pair behind.
        cluster.setColumnAccidentals({{4, sharp}}, {{4, 0}}, bar);
        QCOMPARE(cluster.glyphs.size(), 1);
    }

    // Without accidentals the cluster has no width, unless its range is fixed: then it keeps an
    // area 10 wide to click into. Levels -4 to 12 are 16 steps of 4, which makes the height 64.
    void emptyBounds()
    {
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        NAccidentalCluster cluster(paper.data(), nullptr);
        cluster.rebuild();
        QCOMPARE(cluster.boundingRect().width(), 0.0);
        cluster.setFixedRange(true);
        cluster.setStaffRange(-4, 12);
        QCOMPARE(cluster.boundingRect(), QRectF(0, 0, 10, 64));
    }

    // Small glyphs are drawn at two thirds of their scale and set 3 lower. The glyph is fetched
    // again after the switch, since the list may hold new items by then.
    void smallGlyphsShrinkAndDrop()
    {
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        NAccidentalCluster cluster(paper.data(), nullptr);
        const QUuid flat = builtin(SharedConstants::accidentalBakiyyeFlat);
        cluster.setAccidentals({{4, flat}}, nullptr, false);
        const double scale = cluster.glyphs.first().first->scale();
        const double y = cluster.glyphs.first().first->y();
        cluster.setSmallGlyphs(true);
        // Compared as float, because the factor is a float and the product would differ from a
        // double in its last digits.
        QCOMPARE(float(cluster.glyphs.first().first->scale()), float(scale) * 0.6666667f);
        QCOMPARE(cluster.glyphs.first().first->y(), y + 3);
    }

    // An accidental whose symbol has left the score still gets a glyph, and that glyph keeps the
    // missing id. So the entry stays visible and can still be identified.
    void missingAccidentalShowsThePlaceholder()
    {
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        NAccidentalCluster cluster(paper.data(), nullptr);
        const QUuid gone = builtin(SharedConstants::accidentalComma1Flat);
        const QUuid kept = builtin(SharedConstants::accidentalNatural);
        cluster.setAccidentals({{4, gone}, {6, kept}}, nullptr, false);
        // The accidental is put into the cluster first and taken from the score's list afterwards.
        // The explicit rebuild below then meets an id for which accidentalIndex gives -1.
        QVector<AccidentalSymbol> fewer = paper->accidentals;
        fewer.erase(std::remove_if(fewer.begin(), fewer.end(),
                                   [&gone](const AccidentalSymbol &s) { return s.id == gone; }),
                    fewer.end());
        paper->setAccidentalList(fewer);
        QCOMPARE(paper->accidentalIndex(gone), -1);
        cluster.rebuild();
        QCOMPARE(cluster.glyphs.size(), 2);
        QGraphicsSvgItem *placeholder = cluster.glyphs.first().first;
        QCOMPARE(float(placeholder->scale()), 0.6f);
        // With no bar given, level 18 is the top: level 4 lies at 14 * 4 = 56, and the placeholder
        // starts 8 above that, at 48.
        QCOMPARE(placeholder->y(), (18 - 4) * 4.0 - 8);
        QVERIFY(!placeholder->boundingRect().isEmpty());
        QCOMPARE(placeholder->data(2).toString(), gone.toString());
    }

    // Each accidental of a seven-step key stands where engravers put it for
    // the clef, whatever octave the tuning keeps it in, in the key's order.
    void keySignatureTakesItsConventionalPlaces_data()
    {
        // The clef travels as int. Places count lines and spaces upwards, so 4 is the middle line,
        // 8 the top line and -1 the space under the staff.
        QTest::addColumn<int>("clef");
        QTest::addColumn<bool>("flats");
        QTest::addColumn<QList<int>>("places"); // 0: bottom line; flats B E A D G C F, sharps F C G D A E B
        QTest::newRow("treble flats") << int(ClefTreble) << true << QList<int>{4, 7, 3, 6, 2, 5, 1};
        QTest::newRow("treble sharps") << int(ClefTreble) << false << QList<int>{8, 5, 9, 6, 3, 7, 4};
        QTest::newRow("bass flats") << int(ClefBass) << true << QList<int>{2, 5, 1, 4, 0, 3, -1};
        QTest::newRow("bass sharps") << int(ClefBass) << false << QList<int>{6, 3, 7, 4, 1, 5, 2};
        QTest::newRow("alto flats") << int(ClefAlto) << true << QList<int>{3, 6, 2, 5, 1, 4, 0};
    }

    void keySignatureTakesItsConventionalPlaces()
    {
        QFETCH(int, clef);
        QFETCH(bool, flats);
        QFETCH(QList<int>, places);
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        NBar *bar = SlotFixture::bar(paper.data());
        bar->setClefType(clef, false);
        // A change of clef type leaves the clef's line where it was, so the line that belongs to
        // the new clef is set as well.
        bar->setClefLine(NClef::defaultLine(clef), false, true);
        // The conventional places are for scales of seven steps, and the octave shift of 7 levels
        // below counts on the same.
        QCOMPARE(paper->tunings.at(paper->tuningIndex(bar->tuningId)).levels.size(), 7);
        // Steps as tuning levels (C4 = -2), in far-apart octaves.
        static const int flatSteps[7] = {6, 2, 5, 1, 4, 0, 3};
        static const int sharpSteps[7] = {3, 0, 4, 1, 5, 2, 6};
        // The octave goes round -1, 0, +1 with i % 3. The first flats become 6 - 2 - 7 = -3, 2 - 2
        // = 0 and 5 - 2 + 7 = 10, levels that are far from their places on the staff.
        QList<LevelAccidental> list;
        for (int i = 0; i < 7; ++i)
            list.append(LevelAccidental((flats ? flatSteps[i] : sharpSteps[i]) - 2 + 7 * (i % 3 - 1),
                                        builtin(flats ? SharedConstants::accidentalBakiyyeFlat
                                                      : SharedConstants::accidentalBakiyyeSharp)));
        NAccidentalCluster cluster(paper.data(), bar);
        cluster.setAccidentals(list, bar, true);
        QVERIFY(cluster.rowMode);
        QList<int> placed;
        for (const LevelAccidental &entry : cluster.levelList)
            placed << entry.level;
        // Compares the whole list, so a right set of places in the wrong order fails too. Level 0
        // is the bottom line, which lets levels and places be compared directly.
        QCOMPARE(placed, places);
        // One column per entry, left to right.
        QVERIFY(glyphRect(&cluster, 1).left() > glyphRect(&cluster, 0).right());
    }

    // The scene's index must learn the old bounds before they change, or a
    // deleted cluster stays behind in the index where it used to be.
    void movedBoundsLeaveNoStaleIndexEntry()
    {
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        QGraphicsScene scene;
        // A fixed scene rectangle that holds both positions: level -60 lies near y 312 and level
        // 60 near y -168.
        scene.setSceneRect(-400, -400, 800, 800);
        auto *cluster = new NAccidentalCluster(paper.data(), nullptr);
        scene.addItem(cluster);
        const QUuid sharp = builtin(SharedConstants::accidentalSemitoneSharp);
        cluster->setColumnAccidentals({{-60, sharp}}, {{-60, 0}}, nullptr);
        const QRectF low = cluster->sceneBoundingRect();
        QVERIFY(low.bottom() > 200);
        QVERIFY(scene.items(low).contains(cluster)); // indexes the cluster
        cluster->setColumnAccidentals({{60, sharp}}, {{60, 0}}, nullptr);
        QVERIFY(cluster->sceneBoundingRect().bottom() < 10);
        // removeItem hands the cluster back to the test, so it must be deleted here. Had the index
        // kept an old entry, the query below would come upon a deleted item.
        scene.removeItem(cluster);
        delete cluster;
        QVERIFY(scene.items(low).isEmpty());
    }

    // A click on a glyph reaches the cluster under it through the scene;
    // only the editor's cluster takes it.
    void clicksThroughTheScene_data()
    {
        QTest::addColumn<bool>("editor");
        QTest::newRow("editor") << true;
        QTest::newRow("key signature of a bar") << false;
    }

    void clicksThroughTheScene()
    {
        QFETCH(bool, editor);
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        QGraphicsScene scene;
        auto *cluster = new NAccidentalCluster(paper.data(), nullptr);
        // The scene owns the cluster from here on and deletes it. As the scene is declared after
        // the paper, that happens while the score still exists.
        scene.addItem(cluster);
        // Away from the origin, so that scene and cluster coordinates differ and a missed
        // conversion would miss the glyph.
        cluster->setPos(30, 20);
        cluster->setFixedRange(editor);
        const QUuid a = builtin(SharedConstants::accidentalFazlaSharp);
        cluster->setAccidentals({{8, a}, {4, a}}, nullptr, false);
        QSignalSpy changed(cluster, &NAccidentalCluster::clusterListChanged);
        const QPointF onSecond = cluster->mapToScene(glyphRect(cluster, 1).center());
        // A whole click is sent: Qt gives the release to the item that accepted the press.
        // buttons() tells what is still held, so it is empty on release.
        for (QEvent::Type type : {QEvent::GraphicsSceneMousePress, QEvent::GraphicsSceneMouseRelease}) {
            QGraphicsSceneMouseEvent event(type);
            event.setButton(Qt::LeftButton);
            event.setButtons(type == QEvent::GraphicsSceneMousePress ? Qt::LeftButton : Qt::NoButton);
            event.setScenePos(onSecond);
            event.setButtonDownScenePos(Qt::LeftButton, onSecond);
            QCoreApplication::sendEvent(&scene, &event);
        }
        QCOMPARE(changed.count(), editor ? 1 : 0);
        // The second glyph belongs to the entry at level 4. In the editor that entry goes; a key
        // signature in a bar keeps both.
        QCOMPARE(cluster->levelList,
                 editor ? QList<LevelAccidental>({{8, a}}) : QList<LevelAccidental>({{8, a}, {4, a}}));
    }

    void editorClicks()
    {
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        NAccidentalCluster cluster(paper.data(), nullptr);
        cluster.setFixedRange(true);
        const QUuid a = builtin(SharedConstants::accidentalFazlaSharp);
        const QUuid b = builtin(SharedConstants::accidentalBakiyyeFlat);
        // Two entries share level 8, so removing by level alone would take both of them.
        cluster.setAccidentals({{8, a}, {8, b}, {4, a}}, nullptr, false);
        QCOMPARE(cluster.glyphRects.size(), 3);
        QSignalSpy changed(&cluster, &NAccidentalCluster::clusterListChanged);

        // Remove mode: the first glyph hit goes, and only that one.
        const QPointF onFirst = cluster.glyphRects.at(0).center();
        cluster.editAt(onFirst);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(cluster.levelList, QList<LevelAccidental>({{8, b}, {4, a}}));
        QCOMPARE(cluster.glyphRects.size(), 2);
        // A click beside the glyphs removes nothing, yet the signal is still sent.
        cluster.editAt(QPointF(500, 500));
        QCOMPARE(changed.count(), 2);
        QCOMPARE(cluster.levelList.size(), 2);

        // Insert mode: y 20 with the top position 18 is level 13, before
        // the first glyph that ends right of the click.
        cluster.setCurrentAccidental(a);
        // The click stands at the left edge of the second glyph, which the first no longer reaches
        // past, so the entry goes between the two. The level is 18 - 20 / 4 = 13.
        cluster.editAt(QPointF(cluster.glyphRects.at(1).left(), 20));
        QCOMPARE(cluster.levelList, QList<LevelAccidental>({{8, b}, {13, a}, {4, a}}));
        // No glyph ends right of x 1000, so the entry is appended.
        cluster.editAt(QPointF(1000, 20));
        QCOMPARE(cluster.levelList.last(), LevelAccidental(13, a));
        QCOMPARE(changed.count(), 4);
    }
};

KUVO_TEST_MAIN(TestNAccidentalCluster)
#include "tst_naccidentalcluster.moc"
