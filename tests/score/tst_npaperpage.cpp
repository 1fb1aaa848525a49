/*
 * Checks how the document draws its page and places its titles. The drawing tests paint the page
 * item alone into an image and look at single pixels or small areas, for page numbers, separator,
 * fill and shadow. The layout tests change a PageLayout, hand it back with setPageLayout and read
 * the positions, scales and visibility of the title items. Image coordinates are page coordinates
 * plus the 20 pixel border that paintPaper adds, so each expected position has to include that
 * offset.
 */
#include "common/testartefacts.h"
#include "common/testmain.h"
#include "score/scorefixture.h"

#include <QPainter>

#include "score/items/nsyllable.h"

using namespace NObjects;
using ScoreFixture::newScore;

namespace {
// Paints only the page item (no children) into a picture of its own size.
QImage paintPaper(NPaper *paper)
{
    // The extra 40 pixels leave a border of 20 on each side, where the shadow outside the page can
    // be seen.
    QImage image(int(paper->paperWidth) + 40, int(paper->paperHeight) + 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(20, 20);
    // Calling paint directly, without a scene, is what keeps the child items out of the picture.
    paper->paint(&painter, nullptr, nullptr);
    return image;
}

// Tells whether any pixel in the area is darker than mid-gray; pale marks such as the shadow need
// their own check. The area must lie inside the image, and its right and bottom edges are
// included, as QRect counts them.
bool hasInk(const QImage &image, const QRect &rect)
{
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                return true;
    return false;
}

void applyLayout(NPaper *paper, bool title, bool subtitle, bool composer, bool lyricist, float scale = 1.0f)
{
    // Starts from the current layout, so whatever is not set here keeps its value.
    PageLayout layout = paper->pageLayout();
    layout.titleVisible = title;
    layout.subtitleVisible = subtitle;
    layout.composerVisible = composer;
    layout.lyricistVisible = lyricist;
    layout.maqamVisible = false;
    layout.usulVisible = false;
    layout.staffScale = scale;
    layout.barNumbers = true;
    layout.pageNumbers = true;
    paper->setPageLayout(layout);
}
} // namespace

class TestNPaperPage : public QObject
{
    Q_OBJECT
private slots:
    void pageNumbersOnlyWithSeveralPages()
    {
        QScopedPointer<NPaper> paper(newScore());
        // The 20 added here, and again in the x position, is the border of paintPaper. The area is
        // 20 pixels wide and centred on the page.
        const int numberTop = int(paper->pageHeight - 87) + 20;
        const QRect pageOneNumber(int(paper->pageWidth / 2) - 10 + 20, numberTop, 20, 20);
        QVERIFY(!hasInk(paintPaper(paper.data()), pageOneNumber));

        paper->extraPages = 1;
        // Changing the field alone moves nothing; the layout has to be run before the second page
        // is painted.
        paper->doRepositionLines();
        const QImage twoPages = paintPaper(paper.data());
        TestArtefacts::save(twoPages, QStringLiteral("two-pages.png"));
        QVERIFY(hasInk(twoPages, pageOneNumber));
        QVERIFY(hasInk(twoPages, pageOneNumber.translated(0, int(paper->pageHeight))));
        // The dotted page separator.
        QVERIFY(qGray(twoPages.pixel(40, int(paper->pageHeight) + 20)) < 240);

        paper->setPrinting(true);
        const QImage printed = paintPaper(paper.data());
        // Printing drops the screen decoration but must keep the page numbers.
        QVERIFY(hasInk(printed, pageOneNumber));
        QCOMPARE(printed.pixel(100, 100), qRgb(255, 255, 255)); // no page fill
        QCOMPARE(printed.pixel(10, 100), qRgb(255, 255, 255));  // no shadow
    }

    void shadowSurroundsThePaper()
    {
        QScopedPointer<NPaper> paper(newScore());
        // Pixel 16 lies 4 pixels left of the page edge at 20, so only the shadow can darken it.
        QVERIFY(qGray(paintPaper(paper.data()).pixel(16, 300)) < 255);
        QCOMPARE(paintPaper(paper.data()).pixel(100, 300), paper->paperColor.rgb());
        // The shadow depends on antialiasing: with it off, the same pixel stays white.
        paper->setAntialiasing(false);
        QCOMPARE(paintPaper(paper.data()).pixel(16, 300), qRgb(255, 255, 255));
    }

    void titleRows()
    {
        QScopedPointer<NPaper> paper(newScore());
        const qreal composerRow = paper->composerItem->y();
        QVERIFY(composerRow > paper->topMargin);
        QCOMPARE(paper->lyricistItem->y(), composerRow);
        // The composer and the lyricist share a row, and the maqam starts one composer height
        // below it. The height is mapped into page coordinates because title items can have a
        // scale of their own.
        QCOMPARE(
            paper->maqamItem->y(),
            composerRow +
                paper->mapRectFromItem(paper->composerItem, paper->composerItem->boundingRect()).height());
        QCOMPARE(paper->lyricistItem->x(), qreal(paper->leftMargin));
        const qreal w = paper->pageWidth - paper->leftMargin - paper->rightMargin;
        // The composer's item starts at the middle of the area between the margins, the lyricist's
        // at its left edge.
        QCOMPARE(paper->composerItem->x(), paper->leftMargin + w / 2);

        applyLayout(paper.data(), false, false, true, true);
        // With title and subtitle hidden their rows take no space, so the next row moves up to the
        // top margin.
        QCOMPARE(paper->lyricistItem->y(), qreal(paper->topMargin));
        QVERIFY(!paper->titleItem->isVisible());
        applyLayout(paper.data(), false, false, false, false);
        // A hidden row adds no height either, so the maqam ends up at the same y as the lyricist.
        QCOMPARE(paper->maqamItem->y(), paper->lyricistItem->y());
    }

    void staffScaleKeepsTitlesOnPaper()
    {
        QScopedPointer<NPaper> paper(newScore());
        applyLayout(paper.data(), true, false, true, true, 0.5f);
        QCOMPARE(paper->scale(), 0.5);
        // Titles are children of the scaled page, so they carry the inverse scale: 0.5 on the page
        // times 2.0 on the title gives 1.
        QCOMPARE(paper->titleItem->scale(), 2.0);
        // A scale of 0 from a file would divide by zero: the page keeps scale 1.
        applyLayout(paper.data(), true, false, true, true, 0.0f);
        QCOMPARE(paper->staffScale, 1.0f);
        QCOMPARE(paper->titleItem->scale(), 1.0);
    }

    void titleItemsInPageOrder_data()
    {
        QTest::addColumn<int>("index");
        const char *names[] = {"title", "subtitle", "composer", "lyricist", "maqam", "usul"};
        for (int i = 0; i < 6; ++i)
            QTest::newRow(names[i]) << i;
    }

    // One title given and shown, the others left to their placeholders and
    // hidden: each list of the six pairs the same item with its text, its
    // visibility and its place among those printed.
    void titleItemsInPageOrder()
    {
        QFETCH(int, index);
        // Both arrays must keep the same order as titleItems() and the row names, since one index
        // is used for all of them.
        NSyllable *NPaper::*const members[] = {&NPaper::titleItem,    &NPaper::subtitleItem,
                                               &NPaper::composerItem, &NPaper::lyricistItem,
                                               &NPaper::maqamItem,    &NPaper::usulItem};
        bool PageLayout::*const shown[] = {&PageLayout::titleVisible,    &PageLayout::subtitleVisible,
                                           &PageLayout::composerVisible, &PageLayout::lyricistVisible,
                                           &PageLayout::maqamVisible,    &PageLayout::usulVisible};
        QScopedPointer<NPaper> paper(newScore());
        QScopedPointer<NPaper> other(newScore());
        NSyllable *item = paper.data()->*members[index];
        QCOMPARE(paper->titleItems()[size_t(index)], item);

        // Five texts stay null, which leaves those titles to their placeholders.
        QVector<QString> texts(6);
        texts[index] = QStringLiteral("Given");
        paper->setTitleTexts(texts[0], texts[1], texts[2], texts[3], texts[4], texts[5]);
        PageLayout layout = paper->pageLayout();
        for (bool PageLayout::*flag : shown)
            layout.*flag = false;
        layout.*shown[index] = true;
        paper->setPageLayout(layout);

        for (NSyllable *title : paper->titleItems()) {
            QVERIFY(paper->isTitleItem(title));
            QCOMPARE(title->isVisible(), title == item);
            QCOMPARE(paper->showsPlaceholder(title), title != item);
        }
        QCOMPARE(item->toPlainText(), QStringLiteral("Given"));
        QVERIFY(!paper->isTitleItem(nullptr));
        // The same title of another document is refused, so membership goes by the item itself and
        // not by its kind.
        QVERIFY(!paper->isTitleItem(other.data()->*members[index]));
        QCOMPARE(paper->printedTitles(), QList<NSyllable *>{item});
        // Shown, the placeholders are still not printed.
        for (bool PageLayout::*flag : shown)
            layout.*flag = true;
        paper->setPageLayout(layout);
        // Printing needs both a given text and visibility: here all six are visible but only one
        // has a text, and hiding that one below empties the list.
        QCOMPARE(paper->printedTitles(), QList<NSyllable *>{item});
        item->setVisible(false);
        QVERIFY(paper->printedTitles().isEmpty());
    }

    void printingModeSwitchesOnce()
    {
        QScopedPointer<NPaper> paper(newScore());
        QSignalSpy printing(paper.data(), &NPaper::printingChanged);
        paper->setPrinting(true);
        // The repeated call must not signal again, so listeners hear only real changes: two
        // signals for three calls once printing is switched off.
        paper->setPrinting(true);
        QCOMPARE(printing.count(), 1);
        QCOMPARE(paper->scale(), 1.0);
        paper->setPrinting(false);
        QCOMPARE(printing.count(), 2);
    }

    void setters()
    {
        QScopedPointer<NPaper> paper(newScore());
        paper->setBackgroundColor(QColor());
        // An invalid colour stands for the default paper colour.
        QCOMPARE(paper->paperColor, QColor(248, 248, 240));
        paper->setBackgroundColor(QColor(255, 250, 230));
        QCOMPARE(paper->paperColor, QColor(255, 250, 230));
        paper->setDisplayFlag(true);
        QVERIFY(paper->hairlinePens);
        paper->setMetaData(QStringLiteral("a"), QStringLiteral("d"), QStringLiteral("k"));
        // Joining the three fields checks at once that each text reached its own field and that
        // none were swapped.
        QCOMPARE(paper->author + paper->description + paper->keywords, QStringLiteral("adk"));
        paper->setTitleTexts(QStringLiteral("T"), QStringLiteral("S"), QStringLiteral("C"),
                             QStringLiteral("L"), QStringLiteral("M"), QStringLiteral("U"));
        QCOMPARE(paper->usulItem->toPlainText(), QStringLiteral("U"));
        // Setting a text also marks the item as edited, which a comparison of the text alone would
        // not show.
        QVERIFY(paper->usulItem->edited);
    }
};

KUVO_TEST_MAIN(TestNPaperPage)
#include "tst_npaperpage.moc"
