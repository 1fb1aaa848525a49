/*
 * Exercises how a score places its lines on pages and how it gathers repeated requests into single
 * posted events. Tests that count queued work first run processEvents to clear what creating the
 * score posted, then make their requests and run it again. Tests of page geometry set line heights
 * by hand and call doRepositionLines directly, which needs no event loop. Others cover bar
 * numbers, the line index, held chord rebuilds and the full layout after a load.
 */
#include "common/testmain.h"
#include "score/scorefixture.h"

#include <QGraphicsSimpleTextItem>

#include "score/items/nbar.h"
#include "score/items/nbarslot.h"

using namespace NObjects;
using ScoreFixture::allColumns;
using ScoreFixture::newScore;

using ScoreFixture::EventCounter;

class TestNPaperLayout : public QObject
{
    Q_OBJECT
private slots:
    void requestsCoalesce()
    {
        QScopedPointer<NPaper> paper(newScore());
        QCoreApplication::processEvents();
        EventCounter counter;
        paper->installEventFilter(&counter);
        QSignalSpy broken(paper.data(), &NPaper::layoutBroken);
        for (int i = 0; i < 3; ++i) {
            paper->repositionLines();
            paper->triggerLayoutBroken();
            paper->updateBarNumbers();
            paper->updateCue();
            paper->updatePageNumbers();
        }
        // The flags stay set until their events are delivered, so three rounds of requests end in
        // one event of each type and one layoutBroken signal. A flag still set afterwards would
        // claim work that is no longer queued.
        QVERIFY(paper->repositionPending && paper->layoutBrokenPending && paper->barNumbersPending &&
                paper->pageNumbersPending);
        QCoreApplication::processEvents();
        for (int type : {1002, 1006, 1011, 1014})
            QCOMPARE(counter.counts.value(type), 1);
        QCOMPARE(broken.count(), 1);
        QVERIFY(!paper->repositionPending && !paper->layoutBrokenPending && !paper->barNumbersPending &&
                !paper->pageNumbersPending);
    }

    void immediateRepositionVoidsTheQueuedOne()
    {
        QScopedPointer<NPaper> paper(newScore());
        QCoreApplication::processEvents();
        QSignalSpy repositioned(paper.data(), &NPaper::linesRepositioned);
        paper->repositionLines();
        paper->repositionLines();
        // Does the work now and cancels the two requests before it; if their event still took
        // effect, the count would be 2 after processEvents.
        paper->repositionLines(UpdateImmediate);
        QCOMPARE(repositioned.count(), 1);
        QCoreApplication::processEvents();
        QCOMPARE(repositioned.count(), 1);
    }

    void pageBreakBoundary_data()
    {
        QTest::addColumn<float>("extra");
        QTest::addColumn<int>("pages");
        QTest::newRow("ends exactly at the limit") << 0.0f << 1;
        QTest::newRow("one unit more") << 1.0f << 2;
    }
    void pageBreakBoundary()
    {
        QFETCH(float, extra);
        QFETCH(int, pages);
        QScopedPointer<NPaper> paper(newScore());
        ScoreFixture::arrangeColumns(paper.data(), {10, 10});
        const float first = paper->topMargin + paper->titleHeight;
        const float limit = paper->pageHeight - paper->bottomMargin;
        paper->lines.at(0)->height = 100;
        // Puts the second line's bottom at first + 100 + (limit - first - 100 + extra), which is
        // limit + extra. With 0 it ends on the limit and still fits; with 1 it needs a second
        // page.
        paper->lines.at(1)->height = limit - first - 100 + extra;
        paper->doRepositionLines();
        QCOMPARE(paper->pageCount, pages);
        QCOMPARE(paper->lines.at(0)->pos(), QPointF(paper->leftMargin, first));
        // The title takes room on the first page only, so a line moved to page two starts at that
        // page's top margin. On a shared page the lines follow each other without a gap.
        const float second = pages == 1 ? first + 100 : paper->pageHeight + paper->topMargin;
        QCOMPARE(float(paper->lines.at(1)->pos().y()), second);
        QCOMPARE(paper->paperHeight, pages * paper->pageHeight);
    }

    void extraPagesCount()
    {
        QScopedPointer<NPaper> paper(newScore());
        paper->extraPages = 2;
        paper->doRepositionLines();
        // Extra pages are added to those the lines need: 1 + 2 = 3.
        QCOMPARE(paper->pageCount, 3);
        QCOMPARE(paper->paperHeight, 3 * paper->pageHeight);
        QCOMPARE(paper->boundingRect(), QRectF(-15, -15, paper->paperWidth + 30, paper->paperHeight + 30));
    }

    void linesWithoutColumnsAreRemoved()
    {
        QScopedPointer<NPaper> paper(newScore());
        ScoreFixture::arrangeColumns(paper.data(), {10, 0, 10});
        paper->doRepositionLines();
        QCOMPARE(paper->lines.size(), 2);
    }

    void tallLineBreaksTheLayoutAtOnce()
    {
        QScopedPointer<NPaper> paper(newScore());
        ScoreFixture::arrangeColumns(paper.data(), {20});
        QSignalSpy broken(paper.data(), &NPaper::layoutBroken);
        paper->lines.first()->height = paper->pageHeight + 1;
        paper->doRepositionLines();
        // A line taller than a page fits nowhere, so the signal must come from within
        // doRepositionLines; no event loop runs here.
        QCOMPARE(broken.count(), 1);
    }

    void barNumbersOnLaterLines()
    {
        QScopedPointer<NPaper> paper(newScore());
        ScoreFixture::arrangeColumns(paper.data(), {4, 5, 3});
        paper->updateBarNumbers();
        QCoreApplication::processEvents();
        QCOMPARE(paper->barNumberLabels.size(), 2);
        // The first line has no label, so label i belongs to line i + 1. Its number is one more
        // than the columns before that line: 4 + 1 = 5, then 4 + 5 + 1 = 10.
        QCOMPARE(paper->barNumberLabels.at(0)->text(), QStringLiteral("5"));
        QCOMPARE(paper->barNumberLabels.at(1)->text(), QStringLiteral("10"));
        NBar *bar = paper->lines.at(1)->lineSlots.first()->bars.first();
        QGraphicsSimpleTextItem *label = paper->barNumberLabels.first();
        // The label's bottom edge stands 3 units above the bar's extended top, so its own height
        // is subtracted too.
        const qreal expectedY = paper->mapFromItem(bar, QPointF(0, bar->topLineYExtended())).y() - 3 -
                                label->boundingRect().height();
        QCOMPARE(label->pos().y(), expectedY);
        const QFont font = label->font();
        QVERIFY(font.italic());
        QCOMPARE(font.pixelSize(), 14);

        paper->barNumbers = false;
        paper->updateBarNumbers();
        QCoreApplication::processEvents();
        QVERIFY(paper->barNumberLabels.isEmpty());
    }

    // The place of a line in the document's list follows insertions and
    // removals, though it is remembered between questions.
    void lineIndexFollowsTheList()
    {
        QScopedPointer<NPaper> paper(newScore());
        ScoreFixture::arrangeColumns(paper.data(), {2, 2, 2});
        const QList<NLine *> lines = paper->lines;
        // Asking for every line first lets the score remember the places, so a stale one would
        // show below: after removeAt the last line must answer 1, not 2.
        for (int i = 0; i < lines.size(); ++i)
            QCOMPARE(paper->indexOfLine(lines.at(i)), i);
        paper->lines.removeAt(0);
        QCOMPARE(paper->indexOfLine(lines.at(2)), 1);
        QCOMPARE(paper->indexOfLine(lines.at(0)), -1);
        paper->lines.prepend(lines.at(0));
        for (int i = 0; i < lines.size(); ++i)
            QCOMPARE(paper->indexOfLine(lines.at(i)), i);
        QCOMPARE(paper->indexOfLine(nullptr), -1);
    }

    // While the document holds chord rebuilds, a chord that asks for one
    // posts nothing; releasing posts what no rebuild did since, and forgets
    // a chord deleted meanwhile.
    void heldChordRebuilds()
    {
        QScopedPointer<NPaper> paper(newScore());
        QCoreApplication::processEvents();
        QScopedPointer<NBarSlot> chord(new NBarSlot(100, 0, paper.data(), nullptr));
        auto *doomed = new NBarSlot(100, 0, paper.data(), nullptr);
        QScopedPointer<NBarSlot> rebuiltMeanwhile(new NBarSlot(100, 0, paper.data(), nullptr));
        EventCounter counter;
        chord->installEventFilter(&counter);
        rebuiltMeanwhile->installEventFilter(&counter);
        const int rebuild = NBarSlot::RebuildEvent;

        // Holds nest: two of them need two releases, and the first release must post nothing.
        paper->holdChordRebuilds();
        paper->holdChordRebuilds();
        for (NBarSlot *held : {chord.data(), doomed, rebuiltMeanwhile.data()})
            held->updateSlot(UpdateDeferred);
        chord->updateSlot(UpdateDeferred);
        rebuiltMeanwhile->updateSlot(UpdateImmediate);
        delete doomed;
        paper->releaseChordRebuilds();
        QCoreApplication::processEvents();
        QCOMPARE(counter.counts.value(rebuild), 0); // still held by the outer hold
        QVERIFY(chord->rebuildPending);

        paper->releaseChordRebuilds();
        QVERIFY(!paper->holdsChordRebuilds());
        QCoreApplication::processEvents();
        // The counter watches two chords, and the one event is for chord, though it asked twice.
        // rebuiltMeanwhile was already rebuilt at once and needs none. The deleted chord must be
        // out of the held list before the release, or freed memory would be read.
        QCOMPARE(counter.counts.value(rebuild), 1);
        QVERIFY(!chord->rebuildPending && chord->heldRebuildPlace == -1);
        QVERIFY(!rebuiltMeanwhile->rebuildPending && rebuiltMeanwhile->heldRebuildPlace == -1);
    }

    void loadedScoreIsLaidOutCompletely()
    {
        // A reader fills lines while layout is off; the load ends with a full
        // re-layout that must also reach the lines it creates.
        QScopedPointer<NPaper> paper(newScore());
        paper->layoutEnabled = false;
        NLine *line = paper->lines.first();
        for (int i = 0; i < 30; ++i)
            line->addSlot(-1);
        // With layout off, added columns leave no pending mark, so the reflow cannot rely on such
        // marks to find its work.
        QVERIFY(!line->layoutPending);
        paper->reflowAll(true);
        QVERIFY(paper->layoutEnabled);
        QVERIFY(paper->lines.size() > 3);
        for (NLine *l : qAsConst(paper->lines)) {
            QVERIFY(!l->layoutPending);
            QVERIFY(l->height > 10);
            float used = 0;
            for (NLineSlot *column : qAsConst(l->lineSlots)) {
                QVERIFY(column->width > 0);
                used += column->width;
            }
            // A justified line fills its width exactly; the sum of its
            // columns' single-precision widths may pass it by a rounding.
            QVERIFY(used <= l->width + 0.01f);
        }
        // The 20 columns of newScore plus the 30 added make 50, so a column lost or doubled while
        // splitting lines would show.
        QCOMPARE(allColumns(paper.data()).size(), 50);
    }
};

KUVO_TEST_MAIN(TestNPaperLayout)
#include "tst_npaperlayout.moc"
