/*
 * Covers NBar: its geometry and reserved widths, the signals of its setters, the limits put on odd
 * values, and what it paints. The painting tests draw one bar of a new score into an image with
 * paintBar and probe narrow bands of it with inkAt, mostly in bar coordinates. The layout tests
 * add symbols, chords and accidentals and compare their mapped bounds, calling placeRightSymbols
 * whenever the symbols should be placed anew. Vertical positions come from levels: y is (top level
 * - level) * 4, which puts level 0 on the bottom line of a new bar.
 */
#include "common/testartefacts.h"
#include "common/testmain.h"
#include "score/scorefixture.h"

#include <QPainter>
#include <limits>

#include "score/items/naccidentalcluster.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nclef.h"
#include "score/items/nnote.h"
#include "score/items/nsymbol.h"
#include "score/ntimesig.h"
#include "score/sharedconstants.h"
#include "slotfixture.h"

using namespace NObjects;
using ScoreFixture::allColumns;
using ScoreFixture::newScore;

namespace {
// Pixels per bar unit: fine enough to tell strokes a few units apart.
constexpr int barScale = 4;
// Blank units left and right of the bar, so that ink on or just outside its edges still falls into
// the image.
constexpr int barMarginX = 10;
constexpr float barWidth = 100;

// A bar from the middle of a new score: no clef or signature shown.
NBar *middleBar(NPaper *paper)
{
    // Needs a score of at least six columns. The fixed width and extent make the positions in the
    // tests independent of the score's own layout.
    NBar *bar = allColumns(paper).at(5)->bars.first();
    bar->setWidth(barWidth);
    bar->setExtent(0, bar->height);
    return bar;
}

QImage paintBar(NBar *bar)
{
    // For a new bar this is (100 + 20) * 4 by 120 * 4, or 480 by 480 pixels. Anything painted
    // above y 0 or below the bar's height is cut off.
    QImage image(int(barWidth + 2 * barMarginX) * barScale, int(bar->height) * barScale,
                 QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so without the fill the ink checks would read noise.
    image.fill(Qt::white);
    QPainter painter(&image);
    // Scaling first makes the shift count in bar units: bar x 0 lands on pixel 40, not 10.
    painter.scale(barScale, barScale);
    painter.translate(barMarginX, 0);
    bar->paint(&painter, nullptr, nullptr);
    return image;
}

// Ink in a narrow band around bar x between bar y0 and y1.
bool inkAt(const QImage &image, float x, float y0, float y1, int darkness = 128)
{
    // Bar x 100 becomes pixel (100 + 10) * 4 = 440, and one pixel on either side is looked at too.
    // Both ends of the y range are included. A higher darkness also lets pale marks count as ink,
    // so 250 finds almost anything that is not white.
    const int px = int((x + barMarginX) * barScale);
    for (int y = int(y0 * barScale); y <= int(y1 * barScale); ++y)
        for (int dx = -1; dx <= 1; ++dx)
            if (qGray(image.pixel(px + dx, y)) < darkness)
                return true;
    return false;
}
// Between the staff lines at y 48 and 56.
bool barLineAt(const QImage &image, float x)
{
    // The band keeps 1.5 clear of either staff line, so the lines themselves are not taken for a
    // bar line.
    return inkAt(image, x, 49.5f, 54.5f);
}
} // namespace

class TestNBar : public QObject
{
    Q_OBJECT
private slots:
    void newBar()
    {
        QScopedPointer<NPaper> paper(newScore());
        NBar *bar = middleBar(paper.data());
        QCOMPARE(bar->voices.size(), 4);
        QVERIFY(bar->isEmpty());
        QCOMPARE(bar->data(1).toInt(), 9);
        QCOMPARE(bar->height, 120.0f);
        QCOMPARE(bar->topLineY(), 40.0f);
        QCOMPARE(bar->bottomLineY(), 72.0f);
        QCOMPARE(bar->staffSpan(), 32.0f);
        QCOMPARE(bar->closingBarLine, BarLineSingle);
        QCOMPARE(bar->leadingWidth(true), 5.0f);
        QVERIFY(!bar->showClef && !bar->showTimeSig && !bar->showKeySignature);
        QCOMPARE(bar->tuningId, paper->tunings.first().id);
        // Even an empty bar claims 4 above its own top edge, while at the bottom it ends with its
        // height.
        QCOMPARE(bar->contentTop(false), -4.0f);
        QCOMPARE(bar->contentBottom(false), 120.0f);
    }

    void barLineWidths_data()
    {
        // Rows go by the numeric value of BarLineType, since the test casts the number back; a
        // changed enum needs changed rows. Only the two repeat types give up their wide lead at a
        // line start, and at the score's end the trailing width is 14 whatever the type.
        QTest::addColumn<int>("type");
        QTest::addColumn<float>("leading");
        QTest::addColumn<float>("leadingAtLineStart");
        QTest::addColumn<float>("trailing");
        QTest::addColumn<float>("trailingAtScoreEnd");
        QTest::newRow("none") << 0 << 5.0f << 5.0f << 0.0f << 14.0f;
        QTest::newRow("single") << 1 << 5.0f << 5.0f << 0.0f << 14.0f;
        QTest::newRow("singlesecond") << 2 << 14.0f << 14.0f << 14.0f << 14.0f;
        QTest::newRow("double") << 3 << 14.0f << 14.0f << 14.0f << 14.0f;
        QTest::newRow("doublethick") << 4 << 14.0f << 14.0f << 14.0f << 14.0f;
        QTest::newRow("repeat") << 5 << 14.0f << 5.0f << 14.0f << 14.0f;
        QTest::newRow("repeatsecond") << 6 << 14.0f << 5.0f << 14.0f << 14.0f;
        QTest::newRow("dash") << 7 << 5.0f << 5.0f << 0.0f << 14.0f;
    }
    void barLineWidths()
    {
        QFETCH(int, type);
        QFETCH(float, leading);
        QFETCH(float, leadingAtLineStart);
        QFETCH(float, trailing);
        QFETCH(float, trailingAtScoreEnd);
        QScopedPointer<NPaper> paper(newScore());
        NBar *bar = middleBar(paper.data());
        // The second argument stands for the start of a line here, and for the end of the score in
        // trailingWidthFor below.
        QCOMPARE(bar->leadingWidthFor(true, false, BarLineType(type)), leading);
        QCOMPARE(bar->leadingWidthFor(true, true, BarLineType(type)), leadingAtLineStart);
        QCOMPARE(bar->leadingWidthFor(false, true, BarLineType(type)), leading); // the measure beside clefs
        QCOMPARE(bar->trailingWidthFor(true, false, BarLineType(type)), trailing);
        QCOMPARE(bar->trailingWidthFor(true, true, BarLineType(type)), trailingAtScoreEnd);
    }

    void timeSignatureTexts()
    {
        QScopedPointer<NPaper> paper(newScore());
        NBar *bar = middleBar(paper.data());
        QSignalSpy changed(bar, &NBar::barChanged);
        // The beats are the sum of the parts, 3 + 2 + 2 = 7, while the signature keeps the text as
        // written.
        bar->setTimeSignature(QStringLiteral("3+2+2"), QStringLiteral("8"), true);
        QCOMPARE(bar->beatCount, 7);
        QCOMPARE(bar->beatValue, 8);
        QCOMPARE(bar->timeSig->beatNumber(), QStringLiteral("3+2+2"));
        QCOMPARE(changed.count(), 1);
        // The same texts again are no change, so no second signal is sent.
        bar->setTimeSignature(QStringLiteral("3+2+2"), QStringLiteral("8"), true);
        QCOMPARE(changed.count(), 1);
        // A part that is no number counts as 0, so "x+3" gives 3 beats. A lower text without a
        // number gives the value 0, which code dividing by beatValue has to expect.
        bar->setTimeSignature(QStringLiteral("x+3"), QStringLiteral("q"), false);
        QCOMPARE(bar->beatCount, 3);
        QCOMPARE(bar->beatValue, 0);
    }

    void setterSignals()
    {
        QScopedPointer<NPaper> paper(newScore());
        NBar *bar = middleBar(paper.data());
        QSignalSpy lines(bar, &NBar::barLinesChanged);
        QSignalSpy changed(bar, &NBar::barChanged);
        // Handing the bar its own values back must stay silent.
        bar->setBarLines(bar->openingBarLine, bar->closingBarLine, bar->joinAbove, bar->joinBelow);
        QCOMPARE(lines.count(), 0);
        // Bar lines have a signal of their own; barChanged stays quiet for them.
        bar->setBarLines(BarLineSingleSecond, BarLineDouble, false, false);
        QCOMPARE(lines.count(), 1);
        QCOMPARE(changed.count(), 0);
        bar->setRepeats(2);
        bar->setRepeats(2);
        QCOMPARE(changed.count(), 1);

        // Asking for the key signature is not enough while its tuning id is null. It shows once it
        // has both the request and a tuning.
        bar->setKeySignature(QUuid(), false);
        bar->setKeySignatureVisible(true, false);
        QVERIFY(!bar->keySignature->isVisible());
        bar->setKeySignature(paper->tunings.first().id, true);
        QVERIFY(bar->keySignature->isVisible());

        QSignalSpy staffLines(bar, &NBar::staffLinesChanged);
        bar->setClefLine(0, true, false);
        bar->setClefType(1, false);
        QCOMPARE(bar->clefLine, 2); // the line stays until asked
        bar->setClefLine(0, true, false);
        QCOMPARE(bar->clefLine, 6);
        QCOMPARE(bar->clef->line, 6);
        // Moving the top level from 18 to 20 makes (20 + 10 + 2) * 4 = 128. The clef changes above
        // have not counted as a change of staff lines.
        bar->setStaffGeometry(20, -10, 5, -1);
        QCOMPARE(staffLines.count(), 1);
        QCOMPARE(bar->height, 128.0f);
    }

    void fileValuesAreBounded()
    {
        QScopedPointer<NPaper> paper(newScore());
        NBar *bar = middleBar(paper.data());
        // The count of 0 is raised to one line, and although the low level lies above the top one
        // the height stays positive.
        bar->setStaffGeometry(18, 30, 0, -1); // no lines, inverted range
        QCOMPARE(bar->lineCount, 1);
        QVERIFY(bar->height > 0);
        bar->setStaffGeometry(18, -10, 100000, 0);
        QVERIFY(bar->lineCount <= 64);
        // Painting must not take its work from such a count unchecked, or it would run on and on.
        bar->setRepeats(1000000);
        bar->setExtent(-200, 400);
        const QImage image = paintBar(bar); // must end and stay sane
        QVERIFY(!image.isNull());
        // Levels out of reason: no overflow, and the level guides end.
        bar->setStaffGeometry(std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), 5, -1);
        // The plain difference of these two levels does not fit an int, so they must be limited
        // before the height is worked out. The height then has to agree with the limited levels.
        QVERIFY(bar->topLevel > bar->lowLevel);
        QCOMPARE(bar->height, (bar->topLevel - bar->lowLevel + 2) * bar->lineSpacing);
        QVERIFY(bar->height < 1e4f);
        // Turns on the guides painted level by level, whose loop depends on the limited range.
        bar->hoverActive = true;
        QVERIFY(!paintBar(bar).isNull());
        // The clef must get the limited line, not the raw one; its pitch offset is derived from it
        // and would be absurd otherwise.
        bar->setClefLine(std::numeric_limits<int>::min(), false, true);
        QCOMPARE(bar->clef->line, bar->clefLine);
        QVERIFY(qAbs(bar->clef->pitchOffset()) < 1000);
    }

    void closingBarLines_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QList<float>>("ink");
        QTest::addColumn<QList<float>>("clear");
        // Positions are measured back from the bar's right edge. The edge probe at 99.6875 falls
        // on pixel 438, just inside the edge at pixel 440.
        const float w = barWidth;
        const float edge = w - 1.25f / 4;
        QTest::newRow("none") << 0 << QList<float>{} << QList<float>{edge, w - 4.75f, w - 7.5f, w - 2};
        QTest::newRow("single") << 1 << QList<float>{edge} << QList<float>{w - 4.75f, w - 7.5f};
        // Only the inner stroke of the double line is drawn, so the edge stays clear.
        QTest::newRow("singlesecond") << 2 << QList<float>{w - 4.75f} << QList<float>{edge, w - 7.5f};
        QTest::newRow("double") << 3 << QList<float>{w - 4.75f, edge} << QList<float>{w - 7.5f};
        // A thin stroke at w - 7.5 and a thick one at the edge, with the gap between them probed
        // at w - 5.75.
        QTest::newRow("doublethick") << 4 << QList<float>{w - 7.5f, w - 2}
                                     << QList<float>{w - 11.625f, w - 5.75f};
        // The same strokes as doublethick, with the repeat dots at w - 11.625 besides.
        QTest::newRow("repeat") << 5 << QList<float>{w - 7.5f, w - 2, w - 11.625f} << QList<float>{w - 5.75f};
        // Draws nothing on the closing side; as an opening line, further down, the same type does
        // have ink.
        QTest::newRow("repeatsecond") << 6 << QList<float>{} << QList<float>{edge, w - 4.75f, w - 7.5f};
        QTest::newRow("dash") << 7 << QList<float>{edge} << QList<float>{w - 4.75f};
    }
    void closingBarLines()
    {
        QFETCH(int, type);
        QFETCH(QList<float>, ink);
        QFETCH(QList<float>, clear);
        QScopedPointer<NPaper> paper(newScore());
        NBar *bar = middleBar(paper.data());
        // With no opening line, ink at a probe belongs to the closing one. The rest of the empty
        // bar stands in the middle, away from the probes.
        bar->setBarLines(BarLineNone, BarLineType(type), false, false);
        const QImage image = paintBar(bar);
        TestArtefacts::save(image, QStringLiteral("bar-closing-%1.png").arg(type));
        for (float x : ink)
            QVERIFY2(barLineAt(image, x), qPrintable(QStringLiteral("no ink at %1").arg(x)));
        for (float x : clear)
            QVERIFY2(!barLineAt(image, x), qPrintable(QStringLiteral("ink at %1").arg(x)));
    }

    void openingBarLines_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QList<float>>("ink");
        QTest::addColumn<QList<float>>("clear");
        // Probes count from the left edge. Bar x 0 is pixel 40, so the margin lets the outer pixel
        // of that probe be read as well.
        QTest::newRow("none") << 0 << QList<float>{} << QList<float>{0, 4.125f, 7.5f};
        QTest::newRow("single") << 1 << QList<float>{0} << QList<float>{4.125f, 7.5f};
        QTest::newRow("singlesecond") << 2 << QList<float>{4.125f} << QList<float>{0, 7.5f};
        QTest::newRow("double") << 3 << QList<float>{0, 4.125f} << QList<float>{7.5f};
        QTest::newRow("doublethick") << 4 << QList<float>{1.7f, 7.5f} << QList<float>{11.625f, 5.75f};
        QTest::newRow("repeat") << 5 << QList<float>{1.7f, 7.5f, 11.625f} << QList<float>{5.75f};
        // Here this type does draw: the two strokes of the double line and more ink at 7.625. That
        // probe falls on the same pixel as 7.5 in the other rows.
        QTest::newRow("repeatsecond") << 6 << QList<float>{0, 4.125f, 7.625f} << QList<float>{11.625f};
        QTest::newRow("dash") << 7 << QList<float>{0} << QList<float>{4.125f};
    }
    void openingBarLines()
    {
        QFETCH(int, type);
        QFETCH(QList<float>, ink);
        QFETCH(QList<float>, clear);
        QScopedPointer<NPaper> paper(newScore());
        NBar *bar = middleBar(paper.data());
        // The closing side is switched off this time, so only the opening line can leave ink at
        // the probes.
        bar->setBarLines(BarLineType(type), BarLineNone, false, false);
        const QImage image = paintBar(bar);
        for (float x : ink)
            QVERIFY2(barLineAt(image, x), qPrintable(QStringLiteral("no ink at %1").arg(x)));
        for (float x : clear)
            QVERIFY2(!barLineAt(image, x), qPrintable(QStringLiteral("ink at %1").arg(x)));
    }

    void staffLinesAndWholeBarRest()
    {
        QScopedPointer<NPaper> paper(newScore());
        NBar *bar = middleBar(paper.data());
        bar->setBarLines(BarLineNone, BarLineNone, false, false);
        const QImage image = paintBar(bar);
        // x 30 lies left of the whole-bar rest, so only staff lines can give ink there.
        for (float y : {40.0f, 48.0f, 56.0f, 64.0f, 72.0f})
            QVERIFY(inkAt(image, 30, y - 0.5f, y + 0.5f));
        QVERIFY(!inkAt(image, 30, 36, 39));
        QVERIFY(!inkAt(image, 30, 74, 80));
        // Rest block 12 wide centred between x 5 and W, hanging from y 48.
        const float restLeft = 5 + (barWidth - 12 - 5) / 2;
        // The block starts at 5 + (100 - 12 - 5) / 2 = 46.5 and ends at 58.5. The probes are its
        // middle at 52.5 and the points 43.5 and 61.5, 3 outside either end.
        QVERIFY(inkAt(image, restLeft + 6, 49, 51.5f));
        QVERIFY(!inkAt(image, restLeft - 3, 49, 51.5f));
        QVERIFY(!inkAt(image, restLeft + 15, 49, 51.5f));
    }

    void barRepeatSign()
    {
        QScopedPointer<NPaper> paper(newScore());
        NBar *bar = middleBar(paper.data());
        bar->setBarLines(BarLineNone, BarLineNone, false, false);
        bar->setRepeats(4);
        const QImage solid = paintBar(bar);
        TestArtefacts::save(solid, QStringLiteral("bar-repeat-4.png"));
        // The sign is 29 wide, 6 for each of four strokes and 5 more, so it starts at 5 + (100 - 2
        // - 29) / 2 = 39.5. Its top u is 12 levels down, at y 48.
        const float x0 = 5 + (barWidth - 2 - (24 + 5)) / 2;
        const float u = (18 - 5 - 1) * 4;
        QVERIFY(inkAt(solid, x0 + 2, u + 3.5f, u + 4.5f));        // upper dot
        QVERIFY(inkAt(solid, x0 + 24 + 4, u + 11.5f, u + 12.5f)); // lower dot
        // The strokes are met at x 47.5, 53.5, 59.5 and 65.5. A fifth would be at 71.5, which has
        // to be clear.
        for (int k = 0; k < 4; ++k)
            QVERIFY(inkAt(solid, x0 + 6 * k + 8, u + 1, u + 2)); // top of each stroke
        QVERIFY(!inkAt(solid, x0 + 6 * 4 + 8, u + 1, u + 2));

        // Once the bar holds a slot the sign is only painted faintly: too pale for the usual
        // threshold of 128, but still found with 250.
        auto *slot = new NBarSlot(0, 0, paper.data(), nullptr);
        bar->addSlot(slot, -1, 0);
        const QImage faint = paintBar(bar);
        QVERIFY(!inkAt(faint, x0 + 2, u + 3.5f, u + 4.5f));
        QVERIFY(inkAt(faint, x0 + 2, u + 3.5f, u + 4.5f, 250));
    }

    void hoverMarksHideWhilePrinting()
    {
        QScopedPointer<NPaper> paper(newScore());
        NBar *bar = middleBar(paper.data());
        bar->hoverHighlight = 1;
        bar->hoverEdge = 3;
        bar->hoverActive = true;
        QImage image = paintBar(bar);
        // Bar position (50, 20), above the staff, where the bar itself paints nothing and the
        // highlight alone gives the colour.
        const QRgb hover = image.pixel((barMarginX + 50) * barScale, 20 * barScale);
        QVERIFY(qGreen(hover) > qRed(hover) + 20);
        QVERIFY(inkAt(image, 50, 103.5f, 104.5f, 200)); // guide at level -8
        // The hover fields stay set, so the printing state alone has to keep the marks off the
        // page.
        paper->setPrinting(true);
        image = paintBar(bar);
        QCOMPARE(image.pixel((barMarginX + 50) * barScale, 20 * barScale), qRgb(255, 255, 255));
        QVERIFY(!inkAt(image, 50, 103.5f, 104.5f, 250));
    }

    void symbolLists()
    {
        QScopedPointer<NPaper> paper(newScore());
        NBar *bar = middleBar(paper.data());
        auto *coda = new NSymbol(paper.data(), nullptr, 20, 0);
        QSignalSpy changed(bar, &NBar::barChanged);
        bar->addSymbol(coda, true, -1);
        // The same symbol a second time is ignored: no second entry and no signal.
        bar->addSymbol(coda, true, 0);
        QCOMPARE(bar->leftSymbols.size(), 1);
        QCOMPARE(coda->parentItem(), bar);
        QCOMPARE(changed.count(), 1);
        // The flag names the list, and the symbol is not in the other one, so nothing happens.
        bar->removeSymbol(coda, false);
        QCOMPARE(changed.count(), 1);
        bar->removeSymbol(coda, true);
        QCOMPARE(changed.count(), 2);
        // A removed symbol is not deleted but handed to the paper's holder, and the pointer stays
        // good.
        QCOMPARE(coda->parentItem(), &paper->removedItemsHolder);
    }

    void symbolsStandAboveTheStaff()
    {
        QScopedPointer<NPaper> paper(newScore());
        NBar *bar = middleBar(paper.data());
        auto *fine = new NSymbol(paper.data(), nullptr, 22, 0);
        auto *segno = new NSymbol(paper.data(), nullptr, 21, 0);
        bar->addSymbol(fine, false, -1);
        bar->addSymbol(segno, false, -1);
        // Adding does not have to place the symbols; their positions are read only after this
        // call. The first one added stands nearest the staff.
        bar->placeRightSymbols();
        // One step above the top line, the next one 4 above the first.
        const QRectF fineBox = fine->mapRectToParent(fine->boundingRect());
        const QRectF segnoBox = segno->mapRectToParent(segno->boundingRect());
        QVERIFY(qAbs(fineBox.right() - (barWidth - bar->trailingWidth(false))) < 1e-4);
        QVERIFY(qAbs(fineBox.bottom() - (bar->topLineY() - 8)) < 1e-4);
        QVERIFY(qAbs(segnoBox.bottom() - (fineBox.top() - 4)) < 1e-4);
        // The argument decides whether symbols count. Without them the content ends at the top
        // line.
        QCOMPARE(bar->contentTopOverStaff(true), float(segnoBox.top()));
        QCOMPARE(bar->contentTopOverStaff(false), bar->topLineY());
    }

    // The content reaches as far as the chords' own extents, not their
    // boxes, which span the whole bar for the mouse.
    void contentFollowsChordExtents_data()
    {
        // Level 22 lies at y -16 and level -14 at y 128, both outside the empty bar's reach of -4
        // to 120. Level 4 is within it.
        QTest::addColumn<QList<int>>("levels");
        QTest::newRow("in the staff") << QList<int>{4};
        QTest::newRow("above the staff") << QList<int>{22};
        QTest::newRow("below the staff") << QList<int>{-14};
    }
    void contentFollowsChordExtents()
    {
        QFETCH(QList<int>, levels);
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        NBar *bar = middleBar(paper.data());
        NBarSlot *slot = SlotFixture::chord(bar, 0, 4, levels, 30);
        // The chord's extents are in its own coordinates, so they are mapped into the bar before
        // they are compared.
        const float top = float(slot->mapToParent(QPointF(0, slot->topY)).y());
        const float bottom = float(slot->mapToParent(QPointF(0, slot->bottomY)).y());
        QCOMPARE(bar->contentTop(true), qMin(-4.0f, top));
        QCOMPARE(bar->contentBottom(true), qMax(bar->height, bottom));
        // Chords count here even with the argument false, unlike symbols.
        QCOMPARE(bar->contentTopOverStaff(false), qMin(bar->topLineY(), top));
    }

    void symbolsClearChordsAndClusters()
    {
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        NBar *bar = middleBar(paper.data());
        auto *fine = new NSymbol(paper.data(), nullptr, 22, 0);
        bar->addSymbol(fine, false, -1);
        bar->placeRightSymbols();
        // Reads the position anew at each call, as the symbol moves between the checks.
        auto fineBottom = [fine]() { return float(fine->mapRectToParent(fine->boundingRect()).bottom()); };
        QVERIFY(qAbs(fineBottom() - (bar->topLineY() - 8)) < 1e-4);

        // A chord under the symbol that reaches above the limit.
        NBarSlot *stemmed = SlotFixture::chord(bar, 0, 4, {10}, 90);
        const float stemTop = float(stemmed->mapToParent(QPointF(0, stemmed->topY)).y());
        // Makes sure the stem really reaches above the symbol's resting place at y 32; otherwise
        // the next check would prove nothing.
        QVERIFY(stemTop - 4 < bar->topLineY() - 8);
        bar->placeRightSymbols();
        QVERIFY(qAbs(fineBottom() - (stemTop - 4)) < 1e-4);

        // A low whole note, whose accidental in front stands high.
        bar->removeSlot(stemmed, 0);
        // removeSlot only takes the chord out of the bar, so the test has to delete it.
        delete stemmed;
        bar->placeRightSymbols();
        NBarSlot *low = SlotFixture::chord(bar, 0, 1, {0}, 95);
        // The low note by itself leaves the symbol where it rests, so whatever pushes it up later
        // is the accidental.
        QVERIFY(low->mapToParent(QPointF(0, low->topY)).y() - 4 > bar->topLineY() - 8);
        auto *cluster = new NAccidentalCluster(paper.data(), bar);
        cluster->setColumnAccidentals({{10, QUuid(SharedConstants::accidentalSemitoneSharp)}}, {{10, 0}},
                                      bar);
        // Sets the cluster's right edge at x 95, where the chord stands, so it lies under the
        // symbol.
        cluster->setPos(95 - cluster->boundingRect().width(), 0);
        // Ties the cluster to the chord, and placing the symbols then has to keep clear of it as
        // well.
        low->setLeadingCluster(cluster);
        const QRectF clusterBox = cluster->mapRectToParent(cluster->boundingRect());
        QVERIFY(clusterBox.top() - 4 < bar->topLineY() - 8);
        bar->placeRightSymbols();
        QVERIFY(qAbs(fineBottom() - float(clusterBox.top() - 4)) < 1e-4);
    }

    void staccatoKeepsOffTheLines()
    {
        NSymbol dot(nullptr, nullptr, 0, 0);
        // In the space at y 52 the dot sits 1 above the given position. On the line at y 56 it
        // moves on by half a staff space, 4 - 1 = 3, and so comes to lie in the space below.
        dot.placeAt(0, 0, 56, 18, 0, 5, false, false, false); // on a line, below
        QCOMPARE(dot.y(), 59.0);
        dot.placeAt(0, 0, 52, 18, 0, 5, false, false, false); // in a space
        QCOMPARE(dot.y(), 51.0);
        NSymbol fermata(nullptr, nullptr, 2, 0);
        const double h = fermata.boundingRect().height();
        QVERIFY(h > 0);
        // y() is the upper edge, so the height is added. The lower edge may not go below y 36, 4
        // above the top line; a position already higher, such as 10, is kept.
        fermata.placeAt(0, 0, 50, 18, 0, 5, true, false, false); // lower edge above the top line
        QCOMPARE(float(fermata.y() + h), 36.0f);
        fermata.placeAt(0, 0, 10, 18, 0, 5, true, false, false);
        QCOMPARE(float(fermata.y() + h), 10.0f);
    }

    void slotsKeepTheirWiring()
    {
        QScopedPointer<NPaper> paper(newScore());
        NBar *bar = middleBar(paper.data());
        auto *slot = new NBarSlot(0, 1, paper.data(), nullptr);
        QSignalSpy relayed(bar, &NBar::slotChanged);
        // Adding ties slot and bar together: the slot knows its bar, and its changes are passed on
        // as slotChanged.
        bar->addSlot(slot, -1, 1);
        QCOMPARE(slot->bar(), bar);
        slot->setDotCount(1);
        QCOMPARE(relayed.count(), 1);
        slot->addNote(4, QUuid());
        QCOMPARE(relayed.count(), 2);
        // The chord's heads follow a move of the staff's top level.
        const NNote *head = slot->notes.value(4);
        QVERIFY(head);
        const qreal before = head->y();
        // Two more levels at the top push the same pitch 2 * 4 = 8 down.
        bar->setStaffGeometry(bar->topLevel + 2, bar->lowLevel, bar->lineCount, bar->lineGroup);
        QCOMPARE(head->y(), before + 8);
        bar->removeSlot(slot, 1);
        // After the removal the slot still exists but must be cut off: its changes are no longer
        // passed on, and a further move of the staff leaves its heads in place.
        slot->setDotCount(2);
        QCOMPARE(relayed.count(), 2);
        bar->setStaffGeometry(bar->topLevel + 2, bar->lowLevel, bar->lineCount, bar->lineGroup);
        QCOMPARE(head->y(), before + 8);
        QVERIFY(bar->isEmpty());
        // The removed slot belongs to the test again. It is deleted last because head points to
        // one of its notes.
        delete slot;
    }
};

KUVO_TEST_MAIN(TestNBar)
#include "tst_nbar.moc"
