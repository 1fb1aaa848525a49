/*
 * Builds a small score for each test and checks how one column of it behaves, by painting the
 * column into an image and probing single pixels, and by reading its links, handles and signals.
 * Pixel probes are given in the column's own coordinates, and both the painter and the probe apply
 * the same margin and scale. Updates between neighbouring columns are queued, so a test that reads
 * their outcome runs the event loop first. The deletion tests take a column out of its line before
 * deleting it, and then look at which neighbours the late updates still name.
 */
#include "common/testmain.h"
#include "score/scorefixture.h"

#include <QGraphicsSvgItem>
#include <QPainter>
#include <QSignalSpy>

#include "score/items/nbar.h"

using namespace NObjects;
using ScoreFixture::allColumns;
using ScoreFixture::newScore;

namespace {
// Image pixels per column unit. At two, a thin line covers enough whole pixels for a single probe
// to hit it.
constexpr int columnScale = 2;
// White border in column units. Probes at x = 0 or x = width, and strokes centred on an edge,
// still fall inside the image.
constexpr int columnMargin = 10;

// Calls paint() directly, so only what the column draws itself gets into the image; child items
// such as bars are left out.
QImage paintColumn(NLineSlot *column)
{
    QImage image(int(column->width + 2 * columnMargin) * columnScale,
                 int(column->height + 2 * columnMargin) * columnScale, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(columnScale, columnScale);
    painter.translate(columnMargin, columnMargin);
    column->paint(&painter, nullptr, nullptr);
    return image;
}

// Takes column coordinates. The point (0, 30) is read at image pixel ((0 + 10) * 2, (30 + 10) * 2)
// = (20, 80).
QRgb pixelAt(const QImage &image, qreal x, qreal y)
{
    return image.pixel(int((x + columnMargin) * columnScale), int((y + columnMargin) * columnScale));
}

bool dark(QRgb pixel)
{
    // White is 255 and black is 0, so the limit also accepts a stroke that antialiasing has
    // greyed.
    return qGray(pixel) < 160;
}

// Whether every update's neighbour (argument `argument`) is a column that
// stands, or none. A deleted column is not compared by its address, which a
// new one may already hold.
bool namesOnlyStanding(const QSignalSpy &ties, int argument, NPaper *paper)
{
    // Gathered at the time of the call, so call this after the deletion. The recorded pointers are
    // only compared, not followed, because one of them may be dangling.
    const QList<NLineSlot *> standing = allColumns(paper);
    for (const QList<QVariant> &update : ties) {
        NLineSlot *neighbour = update.at(argument).value<NLineSlot *>();
        if (neighbour && !standing.contains(neighbour))
            return false;
    }
    return true;
}
} // namespace

class TestNLineSlot : public QObject
{
    Q_OBJECT
private slots:
    void endingBracketHooks()
    {
        QScopedPointer<NPaper> paper(newScore());
        const QList<NLineSlot *> columns = allColumns(paper.data());
        NLineSlot *first = columns.at(3);
        NLineSlot *second = columns.at(4);
        first->setEndingLine(1);
        second->setEndingLine(1);
        // The links between neighbouring endings are read only after the queued updates have run.
        QCoreApplication::processEvents();
        QVERIFY(!first->endingFromPrevious && first->endingIntoNext);
        QVERIFY(second->endingFromPrevious && !second->endingIntoNext);
        // Both columns get the same height, so y = 20 probes the line and y = 30, ten below it,
        // probes the hooks.
        first->setEndingY(20);
        second->setEndingY(20);
        const QImage a = paintColumn(first);
        const QImage b = paintColumn(second);
        const qreal w = first->width;
        QVERIFY(dark(pixelAt(a, w / 2, 20))); // the line
        QVERIFY(dark(pixelAt(a, 0, 30)));     // left hook
        QVERIFY(!dark(pixelAt(a, w, 30)));    // no right hook
        QVERIFY(dark(pixelAt(b, w / 2, 20))); // the line goes on
        QVERIFY(!dark(pixelAt(b, 0, 30)));    // no left hook
        QVERIFY(dark(pixelAt(b, second->width, 30)));
        // The exact ink of a digit depends on the font, so a small area is searched and both loops
        // stop at the first dark pixel.
        bool number = false; // "1." beside the left hook of the first column only
        for (int x = 4; x < 12 && !number; ++x)
            for (int y = 24; y < 35 && !number; ++y)
                number = dark(pixelAt(a, x, y));
        QVERIFY(number);
    }

    void loopBandOverThreeColumns()
    {
        QScopedPointer<NPaper> paper(newScore());
        const QList<NLineSlot *> columns = allColumns(paper.data());
        // The band is drawn for this tool category; the last check changes the category and finds
        // white at a point that was coloured.
        paper->toolCategory = CategoryOptionalLoop;
        columns.at(0)->optionalLoopFlag = 2;
        columns.at(1)->optionalLoopFlag = 4;
        columns.at(2)->optionalLoopFlag = 3;
        const QRgb band = qRgb(250, 220, 180);
        const QImage start = paintColumn(columns.at(0));
        const QImage inner = paintColumn(columns.at(1));
        const QImage end = paintColumn(columns.at(2));
        // Green is not compared. White is still told apart from the band: 5 in red plus 75 in blue
        // makes 80, well over 30.
        auto near = [](QRgb a, QRgb b) { return qAbs(qRed(a) - qRed(b)) + qAbs(qBlue(a) - qBlue(b)) < 30; };
        QVERIFY(near(pixelAt(start, 1, 40), band));                      // left edge
        QVERIFY(near(pixelAt(inner, 10, 0), band));                      // top edge
        QVERIFY(near(pixelAt(end, columns.at(2)->width - 1, 40), band)); // right edge
        paper->toolCategory = CategoryNote;
        QCOMPARE(pixelAt(paintColumn(columns.at(1)), 10, 0), qRgb(255, 255, 255));
    }

    void staffHandlesOnlyForResizing()
    {
        QScopedPointer<NPaper> paper(newScore());
        NLineSlot *first = paper->lines.first()->lineSlots.first();
        NLineSlot *other = paper->lines.first()->lineSlots.at(1);
        // Made for the resizing tool: a score never resized carries none.
        QVERIFY(first->staffHandles.isEmpty());
        ToolSelectData data;
        data.category = CategoryBar;
        paper->selectTool(SelectCategory, data);
        data.barTool = 12;
        paper->selectTool(SelectBarTool, data);
        // The second column of the line has handles too, but they stay hidden: the line's first
        // column shows them for the whole line.
        QCOMPARE(first->staffHandles.size(), 2);
        QVERIFY(first->staffHandles.first()->isVisible());
        QVERIFY(!other->staffHandles.first()->isVisible());
        NBar *bar = first->bars.first();
        // The bar's top line is mapped into the coordinates of the bar's parent before comparing;
        // the handle stands 10 above it.
        QCOMPARE(first->staffHandles.first()->y(), bar->mapToParent(QPointF(0, bar->topLineY())).y() - 10);
        paper->setPrinting(true);
        QVERIFY(!first->staffHandles.first()->isVisible());
        // Another tool hides the handles and keeps them.
        paper->setPrinting(false);
        data.category = CategoryNote;
        paper->selectTool(SelectCategory, data);
        QCOMPARE(first->staffHandles.size(), 2);
        QVERIFY(!first->staffHandles.first()->isVisible());
    }

    void neighbourUpdateIsQueuedOnce()
    {
        QScopedPointer<NPaper> paper(newScore());
        // Runs whatever building the score has queued, so that the spy below counts just the
        // update asked for here.
        QCoreApplication::processEvents();
        NLineSlot *column = allColumns(paper.data()).at(2);
        QSignalSpy ties(column, &NLineSlot::tieUpdate);
        // Both requests come before the event loop runs again and must merge into one signal.
        column->triggerNeighboringUpdate();
        column->triggerNeighboringUpdate();
        QCoreApplication::processEvents();
        QCOMPARE(ties.count(), 1);
        // Argument 0 of the signal is the previous column and argument 1 the next one.
        QCOMPARE(ties.first().at(0).value<NLineSlot *>(), allColumns(paper.data()).at(1));
    }

    void deletedNeighbourIsNotReadByAQueuedUpdate()
    {
        QScopedPointer<NPaper> paper(newScore());
        QCoreApplication::processEvents();
        NLineSlot *column = allColumns(paper.data()).at(2);
        NLineSlot *next = column->nextColumn;
        QVERIFY(next);
        QSignalSpy ties(column, &NLineSlot::tieUpdate);
        column->triggerNeighboringUpdate();
        next->line()->giveUpSlot(next);
        delete next;
        QCoreApplication::processEvents();
        // An empty spy would pass the next check without proving anything.
        QVERIFY(!ties.isEmpty());
        QVERIFY(namesOnlyStanding(ties, 1, paper.data()));
    }

    // A neighbour laid out since may link another column, so the links are
    // not mutual; a column that still names a deleted neighbour must find
    // none, in its queued update and when it is deleted itself.
    void deletedOneWayNeighbourIsForgotten()
    {
        QScopedPointer<NPaper> paper(newScore());
        QCoreApplication::processEvents();
        const QList<NLineSlot *> columns = allColumns(paper.data());
        NLineSlot *column = columns.at(2);
        NLineSlot *gone = column->previousColumn;
        QVERIFY(gone);
        // Makes the link one-sided: the column still names this neighbour as its previous one, but
        // is no longer named back.
        gone->nextColumn = columns.at(3);
        QSignalSpy ties(column, &NLineSlot::tieUpdate);
        column->triggerNeighboringUpdate();
        gone->line()->giveUpSlot(gone);
        delete gone;
        // The link is cleared by the deletion itself, before any event has run.
        QVERIFY(!column->previousColumn);
        QCoreApplication::processEvents();
        QVERIFY(!ties.isEmpty());
        QVERIFY(namesOnlyStanding(ties, 0, paper.data()));
        column->line()->giveUpSlot(column);
        delete column;
    }

    void lineBreakArrowFollowsTheTool()
    {
        QScopedPointer<NPaper> paper(newScore());
        NLineSlot *column = allColumns(paper.data()).at(2);
        column->setLineBreak(true);
        // QCOMPARE allows doubles a relative difference, which is nothing at zero, so the arrow
        // has to be exactly transparent.
        QCOMPARE(column->lineBreakArrow->opacity(), 0.0);
        paper->setItemVisibility(true);
        QCOMPARE(column->lineBreakArrow->opacity(), 0.3);
        // Item visibility is still switched on here; printing overrides it.
        paper->setPrinting(true);
        QCOMPARE(column->lineBreakArrow->opacity(), 0.0);
    }
};

KUVO_TEST_MAIN(TestNLineSlot)
#include "tst_nlineslot.moc"
