#include "common/scoregenerator.h"
#include "common/testmain.h"
#include "score/scorefixture.h"

#include <QAbstractEventDispatcher>

#include "score/commands/ncmdsetlinebreak.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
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
};

KUVO_TEST_MAIN(TestSpannerWork)
#include "tst_spannerwork.moc"
