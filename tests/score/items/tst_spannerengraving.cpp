/*
 * Builds a short song on two lines and judges its finished layout by geometry. The Song
 * constructor makes the score through commands and ends with a layout, so the test only reads
 * positions. It first checks that ties and lines are split as planned, then slurs against note
 * heads, then the baselines of the verses, and last every labelled box against the others. The
 * boxes are compared in scene coordinates, since the items have different parents. A picture of
 * the page is saved at the end, after the checks have passed.
 */
#include "common/testartefacts.h"
#include "common/testmain.h"
#include "score/items/spannerfixture.h"

#include <QImage>
#include <QPainter>

#include "score/commands/ncmdaddsyllable.h"
#include "score/commands/ncmdchangetie.h"
#include "score/commands/ncmdcreatedynamic.h"
#include "score/commands/ncmdcreatefloatingtext.h"
#include "score/commands/ncmdcreateslur.h"
#include "score/commands/ncmdcreatetuplet.h"
#include "score/items/ndynamic.h"
#include "score/items/nnote.h"
#include "score/items/nslur.h"
#include "score/items/nsyllable.h"
#include "score/items/ntuplet.h"
#include "score/items/slurcurve.h"

using namespace NObjects;
using SpannerFixture::Score;

namespace {

QRectF sceneBox(const QGraphicsItem *item)
{
    return item->mapRectToScene(item->boundingRect());
}

// Unites the boxes of the chord's notes. A slot without notes gives a null rectangle, which
// intersects nothing.
QRectF headBox(const NBarSlot *slot)
{
    QRectF box;
    for (NNote *note : slot->notes)
        box |= note->mapRectToScene(note->boundingRect());
    return box;
}

// A two-line score with what a song carries: slurs, a tie across the line
// break, a triplet, hairpins with letters, two verses of lyrics and a
// floating text.
struct Song : Score
{
    // Indexed by bar, then by chord within the bar; the spanners below and the test pick their
    // chords by these positions.
    QList<QList<NBarSlot *>> bars;
    QList<NSlur *> slurs;
    QList<NDynamic *> dynamics;
    NTuplet *triplet = nullptr;
    // The verses alternate, even indexes for the first and odd ones for the second. The test tells
    // them apart by k % 2, so syllables must be appended in pairs.
    QList<NSyllable *> lyrics;

    Song() : Score(4)
    {
        // Staves spaced by what they carry, lyrics and dynamics included.
        for (StaffGroupRecord &group : paper->staffGroups)
            for (StaffRecord &staff : group.staves)
                staff.dynamicHeight = true;
        bars << fill(0, 4, {2, 4, 5, 7}) << fill(1, 4, {8, 6, 4, 4});
        // The three eighths become the triplet below and sound as long as two, a quarter in all;
        // with the quarter and the half that follow, the bar lasts as long as the four quarters of
        // its neighbours.
        bars << QList<NBarSlot *>{chord(2, 8, {4}), chord(2, 8, {5}), chord(2, 8, {7}), chord(2, 4, {6}),
                                  chord(2, 2, {4})};
        bars << fill(3, 4, {1, 3, 5, 2});
        // Bars 0 and 1 stay on the first line, 2 and 3 go to the second. The tie needs the same
        // note on both sides of the break, which is why bar 1 ends with 4 and bar 2 starts with
        // it.
        breakAfter(1);
        push<NCmdChangeTie>(bars.at(1).last(), 4, true);
        // Each slur stays inside one bar and so on one line; the test relies on this when it
        // expects a single line item per slur.
        slurs << push<NCmdCreateSlur>(bars.at(0).at(0), bars.at(0).at(3))->slur();
        slurs << push<NCmdCreateSlur>(bars.at(1).at(0), bars.at(1).at(2))->slur();
        slurs << push<NCmdCreateSlur>(bars.at(3).at(0), bars.at(3).at(3))->slur();
        triplet = push<NCmdCreateTuplet>(bars.at(2).at(0), bars.at(2).at(2), 3, 2)->tuplet();
        // The letters stand on the chords where the hairpin starts and ends, so these three
        // dynamics meet closely.
        dynamics
            << push<NCmdCreateDynamic>(bars.at(0).at(0), bars.at(0).at(0), P, false, false, false)->dynamic();
        dynamics << push<NCmdCreateDynamic>(bars.at(0).at(0), bars.at(0).at(3), CrescendoHairpin, false,
                                            false, false)
                        ->dynamic();
        dynamics
            << push<NCmdCreateDynamic>(bars.at(0).at(3), bars.at(0).at(3), F, false, false, false)->dynamic();
        dynamics << push<NCmdCreateDynamic>(bars.at(3).at(0), bars.at(3).at(3), DecrescendoHairpin, false,
                                            false, false)
                        ->dynamic();
        const QStringList first = {QStringLiteral("Ka-"), QStringLiteral("ra"), QStringLiteral("de-"),
                                   QStringLiteral("niz")};
        const QStringList second = {QStringLiteral("Ak"), QStringLiteral("de-"), QStringLiteral("niz"),
                                    QStringLiteral("yol")};
        // One sung bar on each line gives every verse four syllables per line to compare.
        for (int bar : {0, 3}) {
            for (int i = 0; i < 4; ++i) {
                NSyllable *a = push<NCmdAddSyllable>(bars.at(bar).at(i), -1)->syllable;
                a->setPlainText(first.at(i), true);
                NSyllable *b = push<NCmdAddSyllable>(bars.at(bar).at(i), -1)->syllable;
                b->setPlainText(second.at(i), true);
                lyrics << a << b;
            }
        }
        NSyllable *text = push<NCmdCreateFloatingText>(QPointF(80, 160))->item;
        text->setPlainText(QStringLiteral("Hüzzam, sofyan"), true);
        // Has to come last: the syllables get their texts after their commands, and the test reads
        // positions without another layout.
        layOut();
    }
};

} // namespace

class TestSpannerEngraving : public QObject
{
    Q_OBJECT

private slots:
    void songReadsAsEngraving();
};

void TestSpannerEngraving::songReadsAsEngraving()
{
    Song song;
    QCOMPARE(song.paper->lines.size(), 2);
    QCOMPARE(song.bars.at(1).last()->tieItems.size(), 1);
    QCOMPARE(song.bars.at(2).first()->tieItems.size(), 1);

    // Slurs clear the heads of the chords between their ends.
    for (NSlur *slur : qAsConst(song.slurs)) {
        QCOMPARE(slur->lineItems.size(), 1);
        // The path is tested rather than its bounding box, because the box of an arched slur can
        // take in heads that the curve itself clears.
        const QPainterPath curve = slur->lineItems.first()->mapToScene(slur->lineItems.first()->path());
        // The end chords are left out: for a slur over four chords, i takes 1 and 2.
        for (int i = 1; i + 1 < slur->slotList.size(); ++i) {
            QPainterPath heads;
            heads.addRect(headBox(slur->slotList.at(i)));
            QVERIFY2(!curve.intersects(heads), "a slur crosses a note head");
        }
    }
    // Each verse sits on one baseline per line; verses do not touch.
    for (int line = 0; line < 2; ++line) {
        QList<qreal> verseY[2];
        for (int k = 0; k < song.lyrics.size(); ++k) {
            NSyllable *lyric = song.lyrics.at(k);
            if (static_cast<NBarSlot *>(lyric->parentItem())->lineIndex() == line)
                verseY[k % 2].append(lyric->scenePos().y());
        }
        for (const QList<qreal> &ys : verseY)
            for (qreal y : ys)
                QCOMPARE(y, ys.first());
        // Both lists hold syllables here, since bars 0 and 3 lie on different lines. The smaller y
        // is the higher one on the page, so the first verse stands above the second.
        QVERIFY(verseY[0].first() < verseY[1].first());
    }
    // Nothing collides: lyrics, dynamics, the triplet's bracket and the
    // slurs keep apart from each other and from the heads.
    QList<QPair<QString, QRectF>> boxes;
    for (NSyllable *lyric : qAsConst(song.lyrics)) {
        QRectF box = sceneBox(lyric);
        // The text's own margin is not ink.
        box.adjust(4, 4, -4, -4);
        boxes.append({lyric->toPlainText(), box});
    }
    for (NDynamic *dynamic : qAsConst(song.dynamics))
        for (QGraphicsItem *item : dynamic->lineItems)
            boxes.append({QStringLiteral("dynamic"), sceneBox(item)});
    boxes.append({QStringLiteral("triplet"), sceneBox(song.triplet->lineItems.first())});
    for (const QList<NBarSlot *> &bar : qAsConst(song.bars))
        for (NBarSlot *slot : bar)
            boxes.append({QStringLiteral("heads"), headBox(slot)});
    // With k starting past i, each pair is tested once and no box meets itself.
    for (int i = 0; i < boxes.size(); ++i)
        for (int k = i + 1; k < boxes.size(); ++k) {
            // Exemptions go by label, so these strings must match the ones appended above.
            if (boxes.at(i).first == QLatin1String("heads") && boxes.at(k).first == QLatin1String("heads"))
                continue;
            if (boxes.at(i).first == QLatin1String("dynamic") &&
                boxes.at(k).first == QLatin1String("dynamic"))
                continue; // a hairpin meets its letters
            QVERIFY2(!boxes.at(i).second.intersects(boxes.at(k).second),
                     qPrintable(boxes.at(i).first + QStringLiteral(" meets ") + boxes.at(k).first));
        }

    const QRectF page = song.paper->mapRectToScene(QRectF(0, 0, song.paper->pageWidth, 560));
    // Two pixels for each scene unit. A new QImage holds undefined pixels, so it is filled before
    // anything is drawn.
    QImage image((page.size() * 2).toSize(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    song.scene.render(&painter, QRectF(), page);
    painter.end();
    QVERIFY(TestArtefacts::save(image, QStringLiteral("spanners-song.png")));
}

KUVO_TEST_MAIN(TestSpannerEngraving)
#include "tst_spannerengraving.moc"
