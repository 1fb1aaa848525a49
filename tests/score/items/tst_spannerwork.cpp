#include "common/scoregenerator.h"
#include "common/testmain.h"
#include "score/scorefixture.h"

#include <QAbstractEventDispatcher>
#include <QGraphicsPathItem>
#include <QGraphicsSimpleTextItem>

#include "score/commands/ncmdsetlinebreak.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nbeam.h"
#include "score/items/ndynamic.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/items/nslur.h"
#include "score/items/ntuplet.h"
#include "score/npaper.h"

using namespace NObjects;

namespace {

enum Kind { Slur, Tuplet, Hairpin };

// Runs the deferred events until none is left, as the event loop would.
void settle()
{
    for (int idle = 0; idle < 3;) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        idle = QAbstractEventDispatcher::instance()->hasPendingEvents() ? 0 : idle + 1;
    }
}

// A staff of quarter notes with one spanner from the first chord to the
// last, written and read back as a file is opened: read, laid out and
// every deferred event run.
NPaper *openWithSpanner(Kind kind, int bars)
{
    ScoreGenerator::Options options;
    options.bars = bars;
    options.quarters = true;
    options.commonTime = true;
    options.accidentals = false;
    QScopedPointer<NPaper> written(ScoreGenerator::generate(options));
    const QList<NLineSlot *> &columns = written->lines.first()->lineSlots;
    NBarSlot *first = columns.first()->bars.first()->voices.at(0).first();
    NBarSlot *last = columns.last()->bars.first()->voices.at(0).last();
    NSpanner *spanner = nullptr;
    if (kind == Slur) {
        spanner = new NSlur(written.data(), written.data());
    } else if (kind == Tuplet) {
        spanner = new NTuplet(written.data(), written.data());
    } else {
        auto *hairpin = new NDynamic(written.data(), written.data());
        hairpin->setDynamicType(CrescendoHairpin);
        spanner = hairpin;
    }
    spanner->setSlots(first, last);
    // The writer finds the spanner on the chords it attached to.
    spanner->requestRebuild(UpdateImmediate);
    const QString text = written->toXml(nullptr);
    written.reset();
    NPaper *paper = ScoreFixture::readScore(text, NPaper::InputScoreXml);
    settle();
    return paper;
}

NSpanner *onlySpanner(const NPaper *paper)
{
    return paper->spanners.size() == 1 ? qobject_cast<NSpanner *>(paper->spanners.first()) : nullptr;
}

// Where the spanner draws on every line, and its own extent, on the page.
QList<QRectF> drawing(const NPaper *paper, const NSpanner *spanner)
{
    QList<QRectF> rects{spanner->sceneBoundingRect()};
    for (int i = 0; i < paper->lines.size(); ++i) {
        const QGraphicsItem *item = spanner->lineItem(i);
        rects.append(item ? item->sceneBoundingRect() : QRectF());
    }
    return rects;
}

// The spanner draws an item on every line, within the line, and the items
// the line layouts left are those a rebuild of the whole spanner makes.
QString drawnOnEveryLine(NPaper *paper, NSpanner *spanner)
{
    const QList<QRectF> laidOut = drawing(paper, spanner);
    for (int i = 0; i < paper->lines.size(); ++i) {
        const NLine *line = paper->lines.at(i);
        const QRectF lineRect = line->sceneBoundingRect().adjusted(0, -20, 0, 20);
        if (laidOut.at(i + 1).isNull())
            return QStringLiteral("no item on line %1").arg(i);
        if (!lineRect.contains(laidOut.at(i + 1).center()))
            return QStringLiteral("the item of line %1 stands outside it").arg(i);
    }
    spanner->requestRebuild(UpdateImmediate);
    const QList<QRectF> rebuilt = drawing(paper, spanner);
    for (int i = 0; i < rebuilt.size(); ++i) {
        const QRectF a = laidOut.at(i);
        const QRectF b = rebuilt.at(i);
        if (qAbs(a.left() - b.left()) > 0.01 || qAbs(a.top() - b.top()) > 0.01 ||
            qAbs(a.right() - b.right()) > 0.01 || qAbs(a.bottom() - b.bottom()) > 0.01)
            return QStringLiteral("rect %1 is not the whole rebuild's").arg(i);
    }
    return QString();
}

// Bars of 4/4 in eighth triplets as a file holds them: a tuplet and a beam
// of each three chords, and a tuplet of the last six chords of every
// fourth bar that the ends of the bar's two beams fall in, written and
// read back as a file is opened.
NPaper *openWithTriplets(int bars)
{
    ScoreGenerator::Options options;
    options.bars = bars;
    options.empty = true;
    options.accidentals = false;
    QScopedPointer<NPaper> written(ScoreGenerator::generate(options));
    int index = 0;
    for (NLineSlot *column : written->lines.first()->lineSlots) {
        NBar *bar = column->bars.first();
        QList<NBarSlot *> chords;
        for (int k = 0; k < 12; ++k)
            chords.append(ScoreGenerator::addChord(bar, 0, 8, {(index + k * 5) % 11 - 2}));
        for (int k = 0; k < 12; k += 3) {
            auto *beam = new NBeam(written.data(), bar);
            for (int m = k; m < k + 3; ++m)
                beam->add(chords.at(m));
            auto *tuplet = new NTuplet(written.data(), written.data());
            tuplet->setSlots(chords.at(k), chords.at(k + 2));
        }
        if (index % 4 == 3) {
            auto *wide = new NTuplet(written.data(), written.data());
            wide->setTupletType(6, 4);
            wide->setSlots(chords.at(6), chords.last());
        }
        ++index;
    }
    // The writer finds the spanners on the chords they attached to.
    for (QObject *object : qAsConst(written->spanners))
        qobject_cast<NSpanner *>(object)->requestRebuild(UpdateImmediate);
    const QString text = written->toXml(nullptr);
    written.reset();
    NPaper *paper = ScoreFixture::readScore(text, NPaper::InputScoreXml);
    settle();
    return paper;
}

QList<NBeam *> beamsOf(const NPaper *paper)
{
    QList<NBeam *> beams;
    for (const NLine *line : paper->lines)
        for (const NLineSlot *column : line->lineSlots)
            for (const NBar *bar : column->bars)
                for (QGraphicsItem *child : bar->childItems())
                    if (auto *beam = qgraphicsitem_cast<NBeam *>(child))
                        beams.append(beam);
    return beams;
}

QString pointsText(const QGraphicsItem *item, const QPolygonF &points)
{
    QStringList words;
    for (const QPointF &point : points) {
        const QPointF onPage = item->mapToScene(point);
        words << QStringLiteral("%1,%2").arg(onPage.x(), 0, 'f', 3).arg(onPage.y(), 0, 'f', 3);
    }
    return words.join(QLatin1Char(' '));
}

// What a tuplet draws, on the page: its extent and, line by line, its
// bracket's path and its number's place and text.
QStringList tupletDrawing(const NTuplet *tuplet)
{
    QStringList out{pointsText(tuplet, QPolygonF(tuplet->boundingRect()))};
    for (auto it = tuplet->lineItems.cbegin(); it != tuplet->lineItems.cend(); ++it) {
        const QGraphicsSimpleTextItem *number = tuplet->numberItems.value(it.key());
        out << QStringLiteral("line %1: %2 | %3 %4")
                   .arg(it.key())
                   .arg(pointsText(it.value(), it.value()->path().toFillPolygon()))
                   .arg(number ? pointsText(number, QPolygonF({QPointF()})) : QString())
                   .arg(number ? number->text() : QString());
    }
    return out;
}

// What a beam draws and tells its chords, on the page.
QStringList beamDrawing(const NBeam *beam)
{
    QStringList out;
    for (const QPolygonF &shape : beam->shapes)
        out << pointsText(beam, shape);
    for (const NBarSlot *slot : beam->slotList)
        out << QStringLiteral("stem %1 %2 %3")
                   .arg(slot->beamActive)
                   .arg(slot->isStemUp())
                   .arg(slot->beamY, 0, 'f', 3);
    return out;
}

// Every tuplet and beam drawn as a whole rebuild of it draws it, and each
// tuplet's whole rebuild draws with the items it had. Empty when so, else
// what differs first.
QString drawnAsWholeRebuilds(NPaper *paper)
{
    for (QObject *object : qAsConst(paper->spanners)) {
        auto *tuplet = qobject_cast<NTuplet *>(object);
        if (!tuplet)
            continue;
        const QStringList laidOut = tupletDrawing(tuplet);
        const QList<QGraphicsPathItem *> items = tuplet->lineItems.values();
        tuplet->requestRebuild(UpdateImmediate);
        if (tupletDrawing(tuplet) != laidOut)
            return QStringLiteral("tuplet from %1: %2 | rebuilt: %3")
                .arg(tuplet->startSlot->voiceIndex())
                .arg(laidOut.join(QLatin1String("; ")), tupletDrawing(tuplet).join(QLatin1String("; ")));
        if (tuplet->lineItems.values() != items)
            return QStringLiteral("a whole rebuild made new brackets");
    }
    for (NBeam *beam : beamsOf(paper)) {
        const QStringList laidOut = beamDrawing(beam);
        beam->updateBeam(UpdateImmediate);
        if (beamDrawing(beam) != laidOut)
            return QStringLiteral("beam: %1 | rebuilt: %2")
                .arg(laidOut.join(QLatin1String("; ")), beamDrawing(beam).join(QLatin1String("; ")));
    }
    return QString();
}

} // namespace

class TestSpannerWork : public QObject
{
    Q_OBJECT
private slots:
    void kinds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("slur") << int(Slur);
        QTest::newRow("tuplet") << int(Tuplet);
        QTest::newRow("hairpin") << int(Hairpin);
    }

    // A spanner over the whole score is rebuilt whole once while the score
    // opens, not once for each line it crosses: each line's layout builds
    // the spanner's item of that line only, and the lines placed on their
    // pages carry their items along.
    void wholeRebuildsDoNotGrowWithTheLines_data() { kinds_data(); }
    void wholeRebuildsDoNotGrowWithTheLines()
    {
        QFETCH(int, kind);
        QScopedPointer<NPaper> shorter(openWithSpanner(Kind(kind), 30));
        QScopedPointer<NPaper> longer(openWithSpanner(Kind(kind), 150));
        NSpanner *few = onlySpanner(shorter.data());
        NSpanner *many = onlySpanner(longer.data());
        QVERIFY(few);
        QVERIFY(many);
        QVERIFY(longer->lines.size() >= 3 * shorter->lines.size());
        QVERIFY(shorter->lines.size() > 2);
        qInfo("%d and %d lines: %d and %d whole rebuilds, %d and %d line rebuilds",
              int(shorter->lines.size()), int(longer->lines.size()), few->fullRebuilds, many->fullRebuilds,
              few->lineRebuilds, many->lineRebuilds);
        QCOMPARE(few->fullRebuilds, 1);
        QCOMPARE(many->fullRebuilds, 1);
        QVERIFY(many->lineRebuilds <= 4 * longer->lines.size());
        const QString wrong = drawnOnEveryLine(longer.data(), many);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    // Edits that move the spanner's chords between lines and pages leave an
    // item on every line, where a whole rebuild puts it: a break forced in
    // the middle and undone and redone, a bar added inside the run, lines
    // moved down the pages under taller titles.
    void editsKeepEveryLineDrawn_data() { kinds_data(); }
    void editsKeepEveryLineDrawn()
    {
        QFETCH(int, kind);
        QScopedPointer<NPaper> paper(openWithSpanner(Kind(kind), 60));
        NSpanner *spanner = onlySpanner(paper.data());
        QVERIFY(spanner);
        const int lines = paper->lines.size();
        NLineSlot *middle = paper->lines.at(lines / 2)->lineSlots.first();
        paper->undoStack.push(new NCmdSetLineBreak(paper.data(), middle, true));
        settle();
        QString wrong = drawnOnEveryLine(paper.data(), spanner);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        QCOMPARE(middle->line()->lineSlots.last(), middle);
        paper->undoStack.undo();
        settle();
        wrong = drawnOnEveryLine(paper.data(), spanner);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        paper->undoStack.redo();
        settle();
        wrong = drawnOnEveryLine(paper.data(), spanner);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        paper->addLineSlot(1, 1);
        settle();
        wrong = drawnOnEveryLine(paper.data(), spanner);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        QCOMPARE(spanner->slotList.size(), 60 * 4);
        const int rebuilds = spanner->fullRebuilds;
        const QPointF lastLine = paper->lines.last()->scenePos();
        paper->titleHeight += 137;
        paper->repositionLines(UpdateImmediate);
        settle();
        QVERIFY(paper->lines.last()->scenePos() != lastLine);
        QCOMPARE(spanner->fullRebuilds, rebuilds);
        wrong = drawnOnEveryLine(paper.data(), spanner);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    // Tuplets and beams of a score laid out line by line, as it opens and
    // after edits that move its bars between lines, are drawn as a whole
    // rebuild of each draws them; a tuplet was rebuilt whole once only, to
    // attach to its chords before the lines were laid out, and a whole
    // rebuild moves the tuplet's items rather than making new ones.
    void tupletsAndBeamsLaidOutAsWholeRebuilds()
    {
        QScopedPointer<NPaper> paper(openWithTriplets(24));
        QVERIFY(paper->lines.size() >= 4);
        int tuplets = 0;
        for (QObject *object : qAsConst(paper->spanners))
            if (auto *tuplet = qobject_cast<NTuplet *>(object)) {
                ++tuplets;
                QCOMPARE(tuplet->lineItems.size(), 1);
                QCOMPARE(tuplet->fullRebuilds, 1);
            }
        QCOMPARE(tuplets, 24 * 4 + 6);
        QCOMPARE(beamsOf(paper.data()).size(), 24 * 4);
        QString wrong = drawnAsWholeRebuilds(paper.data());
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));

        // A bar before them all and a break in the middle move every bar.
        paper->addLineSlot(0, 0);
        settle();
        paper->undoStack.push(
            new NCmdSetLineBreak(paper.data(), paper->lines.at(1)->lineSlots.first(), true));
        settle();
        wrong = drawnAsWholeRebuilds(paper.data());
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        paper->undoStack.undo();
        paper->undoStack.undo();
        settle();
        wrong = drawnAsWholeRebuilds(paper.data());
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
};

KUVO_TEST_MAIN(TestSpannerWork)
#include "tst_spannerwork.moc"
