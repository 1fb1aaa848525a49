/*
 * Exports and prints small scores and reads the results back, as images, as XML, or through the
 * poppler tools and xmllint run as processes. The tests make a window, queue file names, answers
 * or dialog handlers in the shared reporter, then trigger an action or call an export method
 * directly. Expected sizes follow from one page of 913.5 by 1291.95 scene units that stands for an
 * A4 sheet. Exports and prints must also leave the paper's printing state switched off, since the
 * title placeholders are hidden while it is on. Copies of some results are kept for a person to
 * look at.
 */
#include "common/testmain.h"

#include <QAction>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include "common/generatedwindow.h"
#include "common/pdfpages.h"
#include "common/testartefacts.h"
#include "common/windowservices.h"
#include "mainwindow/sorvanelmain.h"
#include "mainwindow/sorvanelmainform.h"
#include "score/items/nsyllable.h"
#include "score/npaper.h"
#include "score/scoreenums.h"

namespace {

// A window on a new score of `pages` pages: a few bars on the first, the
// rest the page set-up's extra pages.
SorvanelMain *windowOfPages(int pages)
{
    // The window has no parent and belongs to the caller.
    auto *window = new SorvanelMain(nullptr, QString(), QString(), QString(), QString());
    for (int bar = 0; bar < 4; ++bar)
        window->document->appendBar();
    // The bars fit on the first page, so three pages need two extra ones.
    window->document->extraPages = pages - 1;
    // The immediate mode lays the pages out before this call returns; the tests export straight
    // away without running an event loop in between.
    window->document->repositionLines(NObjects::UpdateImmediate);
    window->setWindowModified(false);
    return window;
}

// A window on a generated score in `bars` bars, opened from a file.
SorvanelMain *windowOfBars(const QTemporaryDir &folder, int bars)
{
    // The bar count is part of the file name, so scores of different lengths can lie in one
    // folder: 40 bars give generated-40.kuvo. The tests check the returned pointer before using
    // it.
    return GeneratedWindow::open(folder.filePath(QStringLiteral("generated-%1.kuvo").arg(bars)), bars);
}

// How many pixels of two pictures of one size differ by more than a
// rounding step in any channel.
int differingPixels(const QImage &one, const QImage &other)
{
    // The loops take their bounds from the first picture and read both as 32-bit pixels. Callers
    // must therefore compare the sizes first and pass images in such a format.
    int count = 0;
    for (int y = 0; y < one.height(); ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(one.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(other.constScanLine(y));
        // A channel may be off by 2: red 250 against 248 counts as equal, 250 against 247 as
        // different. A pixel counts once however many channels differ, and alpha is not compared.
        for (int x = 0; x < one.width(); ++x)
            if (qAbs(qRed(a[x]) - qRed(b[x])) > 2 || qAbs(qGreen(a[x]) - qGreen(b[x])) > 2 ||
                qAbs(qBlue(a[x]) - qBlue(b[x])) > 2)
                ++count;
    }
    return count;
}

// What pdfinfo (poppler) says of a PDF file, key by key.
QMap<QString, QString> pdfInfo(const QString &path)
{
    // If the program cannot be started there is no output and the map stays empty, so a lookup
    // yields an empty string and the caller's comparison fails.
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {path});
    process.waitForFinished();
    QMap<QString, QString> info;
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        // Splitting at the first colon keeps later ones in the value: "Title: A: B" gives the key
        // "Title" and the value "A: B". Lines with no colon, or with nothing before it, are passed
        // over.
        const int colon = line.indexOf(QLatin1Char(':'));
        if (colon > 0)
            info.insert(line.left(colon), line.mid(colon + 1).trimmed());
    }
    return info;
}

// The text poppler finds in a PDF file.
QString pdfText(const QString &path)
{
    QProcess process;
    // The dash makes pdftotext write to standard output instead of a file beside the PDF.
    process.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Whether anything is drawn inside the item's box on a picture of the first
// page, which is scene units at staff scale 1.
bool inkUnder(const QImage &page, const QGraphicsItem *item, const QGraphicsItem *paper)
{
    // The box is mapped to the paper's coordinates, widened to whole pixels and cut to the
    // picture. If nothing of it lies on the page the loops do not run and the answer is false.
    const QRect box = item->mapRectToItem(paper, item->boundingRect()).toAlignedRect() & page.rect();
    // The top left pixel stands for blank paper, so the same test works on white and on
    // transparent pages, provided that nothing is drawn in that corner.
    const QRgb background = page.pixel(0, 0);
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (page.pixel(x, y) != background)
                return true;
    return false;
}

// Keeps a copy of each exported page for a person to look at.
void keep(const QString &path, const QString &name)
{
    const QString target = TestArtefacts::path(name);
    // QFile::copy does not overwrite, so a copy left by an earlier run has to go first.
    QFile::remove(target);
    QFile::copy(path, target);
}

} // namespace

// Pages out of the window: the files each format writes, their sizes and
// backgrounds, what pdfinfo reads in a PDF, and the printed range.
class TestSorvanelMainExports : public QObject
{
    Q_OBJECT

    RecordingReporter *reporter = RecordingReporter::instance();

private slots:
    // Runs before each data row; the reporter is shared, and the tests count its messages and file
    // dialogs from zero.
    void init() { reporter->clear(); }

    void commands_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("filter");
        // The button preselected in the separate-pages question, stored as int. NoButton marks the
        // format that does not ask, SVG.
        QTest::addColumn<int>("defaultAnswer");
        QTest::newRow("pdf") << "actionExportPDF"
                             << "Export PDF Document"
                             << "PDF document (*.pdf)" << int(QMessageBox::No);
        QTest::newRow("png") << "actionExportPNG"
                             << "Export PNG Image"
                             << "PNG image (*.png)" << int(QMessageBox::Yes);
        QTest::newRow("jpeg") << "actionExportJPEG"
                              << "Export JPEG Image"
                              << "JPEG image (*.jpg)" << int(QMessageBox::Yes);
        QTest::newRow("bmp") << "actionExportBMP"
                             << "Export Bitmap Image"
                             << "Bitmap image (*.bmp)" << int(QMessageBox::Yes);
        QTest::newRow("svg") << "actionExportSVG"
                             << "Export SVG Image"
                             << "SVG image (*.svg)" << int(QMessageBox::NoButton);
    }

    // The dialog starts at the stored folder and the score's name; the
    // separate-pages question has the format's default; the chosen folder
    // is stored whatever came of the export.
    void commands()
    {
        QFETCH(QString, action);
        QFETCH(QString, caption);
        QFETCH(QString, filter);
        QFETCH(int, defaultAnswer);
        WindowServices services;
        QScopedPointer<SorvanelMain> window(windowOfPages(2));
        // Nothing is queued yet, so this file dialog counts as cancelled: no question follows,
        // nothing is written and no folder is stored.
        window->findChild<QAction *>(action)->trigger();
        QCOMPARE(reporter->fileDialogs.size(), 1);
        QCOMPARE(reporter->fileDialogs.first().caption, caption);
        QCOMPARE(reporter->fileDialogs.first().filter, filter);
        // With no folder stored, the part before the slash is empty and only the name of the
        // untitled score follows.
        QCOMPARE(reporter->fileDialogs.first().folder, QStringLiteral("/Untitled"));
        QVERIFY(reporter->messages.isEmpty());
        QVERIFY(!services.store.contains(QStringLiteral("MainWindow/WorkingFolder")));

        const QString folder = services.folder.filePath(QStringLiteral("out"));
        QVERIFY(QDir().mkpath(folder));
        reporter->fileAnswers.enqueue(folder + QStringLiteral("/Song.x"));
        // For SVG this answer is not asked for and simply stays in the queue; init clears up
        // before the next row.
        reporter->answers.enqueue(QMessageBox::No);
        window->findChild<QAction *>(action)->trigger();
        if (defaultAnswer == QMessageBox::NoButton) {
            QVERIFY(reporter->messages.isEmpty());
        } else {
            QCOMPARE(reporter->messages.size(), 1);
            const MessageReporter::Message &question = reporter->messages.first();
            QCOMPARE(question.text, QStringLiteral("Do you want to export each page as a separate file?"));
            // PDF preselects a single file, while the PNG, JPEG and BMP commands preselect
            // separate ones.
            QCOMPARE(question.defaultButton, QMessageBox::StandardButton(defaultAnswer));
            QCOMPARE(question.buttonTexts.value(QMessageBox::Yes), QStringLiteral("Export Pages Separately"));
            QCOMPARE(question.buttonTexts.value(QMessageBox::No), QStringLiteral("Export to Single File"));
        }
        // The name is used as chosen, whatever its suffix.
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("Song.x")});
        QCOMPARE(services.store.value(QStringLiteral("MainWindow/WorkingFolder")).toString(), folder);
        // A further dialog, again cancelled, opened just to see that it starts at the folder
        // stored by the export before.
        window->findChild<QAction *>(action)->trigger();
        QCOMPARE(reporter->fileDialogs.last().folder, folder + QStringLiteral("/Untitled"));
    }

    // A one-page score never asks; Export Image chooses the format by the
    // selected filter and leaves the stored folder alone.
    void exportImage()
    {
        WindowServices services;
        QScopedPointer<SorvanelMain> window(windowOfPages(1));
        const QString path = services.folder.filePath(QStringLiteral("score.png"));
        // No filter answer is queued, so the filter the dialog preselects applies. That is PDF,
        // and the file called score.png must therefore start with a PDF header.
        reporter->fileAnswers.enqueue(path);
        window->form->actionExportImage->trigger();
        QCOMPARE(reporter->fileDialogs.first().filter,
                 QStringLiteral("Bitmap (*.bmp);;JPEG (*.jpg);;PDF (*.pdf);;PNG (*.png);;SVG (*.svg)"));
        QCOMPARE(reporter->fileDialogs.first().selectedFilter, QStringLiteral("PDF (*.pdf)"));
        QVERIFY(reporter->messages.isEmpty());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.read(5) == "%PDF-");
        QVERIFY(!services.store.contains(QStringLiteral("MainWindow/WorkingFolder")));

        // With more pages the question defaults to separate files here.
        QScopedPointer<SorvanelMain> longer(windowOfPages(2));
        reporter->fileAnswers.enqueue(services.folder.filePath(QStringLiteral("all.svg")));
        // The chosen filter contradicts the typed suffix on purpose; the filter must decide the
        // format.
        reporter->filterAnswers.enqueue(QStringLiteral("PNG (*.png)"));
        reporter->answers.enqueue(QMessageBox::Yes);
        longer->form->actionExportImage->trigger();
        QCOMPARE(reporter->messages.last().defaultButton, QMessageBox::Yes);
        // The format is named explicitly because the suffix is misleading: page 1 of all.svg is
        // written as all_1.svg but holds PNG data.
        QImage first(services.folder.filePath(QStringLiteral("all_1.svg")), "PNG");
        // A page of 913.5 by 1291.95 units loses its fractions and becomes 913 by 1291 pixels.
        QCOMPARE(first.size(), QSize(913, 1291));
    }

    // Each entry of Export Image writes its own format, whatever the typed
    // suffix; every format but SVG asks about separate files first.
    void exportImageFormats_data()
    {
        QTest::addColumn<QString>("entry");
        // The bytes a file of the format begins with, kept as a QByteArray since some of them are
        // not text.
        QTest::addColumn<QByteArray>("magic");
        QTest::addColumn<bool>("asks");
        QTest::newRow("bmp") << "Bitmap (*.bmp)" << QByteArray("BM") << true;
        QTest::newRow("jpeg") << "JPEG (*.jpg)" << QByteArray("\xFF\xD8\xFF") << true;
        QTest::newRow("pdf") << "PDF (*.pdf)" << QByteArray("%PDF-") << true;
        QTest::newRow("png") << "PNG (*.png)" << QByteArray("\x89PNG") << true;
        QTest::newRow("svg") << "SVG (*.svg)" << QByteArray("<?xml") << false;
    }
    void exportImageFormats()
    {
        QFETCH(QString, entry);
        QFETCH(QByteArray, magic);
        QFETCH(bool, asks);
        WindowServices services;
        QScopedPointer<SorvanelMain> window(windowOfPages(2));
        const QString path = services.folder.filePath(QStringLiteral("score.x"));
        reporter->fileAnswers.enqueue(path);
        reporter->filterAnswers.enqueue(entry);
        // Asks for a single file, so both pages must end up in the one name that was typed.
        reporter->answers.enqueue(QMessageBox::No);
        window->form->actionExportImage->trigger();
        QCOMPARE(reporter->messages.size(), asks ? 1 : 0);
        // Here PDF preselects separate files too, unlike the export command for PDF alone.
        if (asks)
            QCOMPARE(reporter->messages.first().defaultButton, QMessageBox::Yes);
        // The pattern would also find score_1.x and score_2.x, so this shows that no page was
        // written on its own.
        QCOMPARE(QDir(services.folder.path()).entryList({QStringLiteral("score*")}, QDir::Files),
                 QStringList{QStringLiteral("score.x")});
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.read(magic.size()), magic);
    }

    // The PDF's pages have the set-up's paper size, its creator is the
    // program, and its title the score's when it was given one.
    void pdf()
    {
        WindowServices services;
        QScopedPointer<SorvanelMain> window(windowOfPages(3));
        window->document->titleItem->setPlainText(QStringLiteral("Hicaz Peşrev"));
        window->document->titleItem->edited = true;
        const QString path = services.folder.filePath(QStringLiteral("Song.pdf"));
        window->exportPdf(path, false);
        QVERIFY(reporter->messages.isEmpty());
        QMap<QString, QString> info = pdfInfo(path);
        QCOMPARE(info.value(QStringLiteral("Pages")), QStringLiteral("3"));
        // pdfinfo adds the name of a standard sheet in brackets after the measurements, so the
        // name is looked for rather than the exact numbers.
        QVERIFY2(info.value(QStringLiteral("Page size")).contains(QLatin1String("(A4)")),
                 qPrintable(info.value(QStringLiteral("Page size"))));
        QCOMPARE(info.value(QStringLiteral("Creator")), QStringLiteral("Kuvo 3.3.3"));
        QCOMPARE(info.value(QStringLiteral("Title")), QStringLiteral("Hicaz Peşrev"));
        keep(path, QStringLiteral("export-three-pages.pdf"));

        // One file per page, at twice the staff size.
        window->document->staffScale = 2;
        window->exportPdf(path, true);
        // Twice the sides of A4, 210 by 297 mm, is 420 by 594 mm, which is A2. The page number
        // goes in front of the suffix, as in Song_1.pdf, and each file must hold a single page.
        for (int page = 1; page <= 3; ++page) {
            info = pdfInfo(services.folder.filePath(QStringLiteral("Song_%1.pdf").arg(page)));
            QCOMPARE(info.value(QStringLiteral("Pages")), QStringLiteral("1"));
            QVERIFY2(info.value(QStringLiteral("Page size")).contains(QLatin1String("(A2)")),
                     qPrintable(info.value(QStringLiteral("Page size"))));
        }
    }

    // The pages of a longer score, drawn back by poppler, are the pictures
    // kept as references: how a page is painted may change, what it shows
    // may not.
    void pdfPagesAsDrawn()
    {
        WindowServices services;
        QScopedPointer<SorvanelMain> window(windowOfBars(services.folder, 40));
        QVERIFY(window);
        // There is one reference picture per page, so a layout that breaks the score differently
        // is caught here before any pixels are compared.
        QCOMPARE(window->document->pageCount, 4);
        const QString path = services.folder.filePath(QStringLiteral("Song.pdf"));
        window->exportPdf(path, false);
        QVERIFY(reporter->messages.isEmpty());
        keep(path, QStringLiteral("export-reference-pages.pdf"));
        const QList<QImage> pages = pdfPages(path, 60);
        QCOMPARE(pages.size(), 4);
        // The pages are all stored before the first comparison, because a failed check leaves the
        // function; this way the whole set can be looked at after a failure.
        for (int page = 0; page < pages.size(); ++page)
            TestArtefacts::save(pages.at(page), QStringLiteral("export-reference-page-%1.png").arg(page + 1));
        for (int page = 0; page < pages.size(); ++page) {
            const QString name = QStringLiteral("export-reference-page-%1.png").arg(page + 1);
            // Converted to 32 bits a pixel because differingPixels reads the rows as QRgb. If a
            // reference cannot be loaded its image is empty, and the size check below fails before
            // any pixel is read.
            const QImage reference = QImage(QStringLiteral(KUVO_TEST_DATA "/export/") + name)
                                         .convertToFormat(QImage::Format_RGB32);
            QCOMPARE(pages.at(page).size(), reference.size());
            const int differing = differingPixels(pages.at(page), reference);
            // The tolerance lies within a pixel's channels, not in their number: a single pixel
            // beyond it fails the page.
            QVERIFY2(differing == 0, qPrintable(QStringLiteral("page %1: %2 pixels differ from %3")
                                                    .arg(page + 1)
                                                    .arg(differing)
                                                    .arg(name)));
        }
    }

    // Each page holds only its own drawing: a PDF of 3 or 9 full pages is
    // about 3 or 9 times the size of one page, and each page of it written
    // alone about the size of a one-page score's file (each file embeds the
    // glyphs of the music font it draws).
    void pdfSizeGrowsWithPages()
    {
        WindowServices services;
        // Set by the first score of the list and used as the measure for the others, so the
        // one-page score has to stay first.
        qint64 onePage = 0;
        // Bars that fill 1, 3 and 9 pages (the first page holds the titles).
        for (const QPair<int, int> &score : {qMakePair(1, 10), qMakePair(3, 32), qMakePair(9, 104)}) {
            const int pages = score.first;
            QScopedPointer<SorvanelMain> window(windowOfBars(services.folder, score.second));
            QVERIFY(window);
            // The bar counts were chosen to give these page counts; if the layout changes so that
            // they no longer do, the pairs above must be adjusted.
            QCOMPARE(window->document->pageCount, pages);
            const QString path = services.folder.filePath(QStringLiteral("Song-%1.pdf").arg(pages));
            window->exportPdf(path, false);
            const qint64 perPage = QFileInfo(path).size() / pages;
            if (pages == 1)
                onePage = perPage;
            // Allows half as much again: if one page alone takes 20000 bytes, the average page of
            // a longer score must stay below 30000. If every page carried the drawing of the whole
            // score, the average would grow with the number of pages. A file that was not written
            // has size 0, and for the first score 0 is not below 0, so that fails too.
            QVERIFY2(perPage < onePage * 3 / 2,
                     qPrintable(QStringLiteral("%1 pages: %2 bytes a page, one page alone %3")
                                    .arg(pages)
                                    .arg(perPage)
                                    .arg(onePage)));
            // Separate pages are checked for the longest score alone, where a page holding more
            // than its own drawing would show most clearly.
            if (pages != 9)
                continue;
            const qint64 whole = QFileInfo(path).size();
            // Uses the same path again; the nine files Song-9_1.pdf to Song-9_9.pdf appear beside
            // the whole document.
            window->exportPdf(path, true);
            for (int page = 1; page <= pages; ++page) {
                const qint64 size =
                    QFileInfo(services.folder.filePath(QStringLiteral("Song-9_%1.pdf").arg(page))).size();
                // The lower bound is needed because QFileInfo gives 0 for a file that does not
                // exist, which would otherwise pass as small enough.
                QVERIFY2(size > 0 && size < onePage * 3 / 2,
                         qPrintable(QStringLiteral("page %1: %2 bytes of %3, one page alone %4")
                                        .arg(page)
                                        .arg(size)
                                        .arg(whole)
                                        .arg(onePage)));
            }
            QVERIFY(reporter->messages.isEmpty());
        }
    }

    void raster_data()
    {
        // Serves both as the file's suffix and as the choice of export method in the test.
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("transparent");
        QTest::newRow("png") << "png" << true;
        QTest::newRow("jpeg") << "jpg" << false;
        QTest::newRow("bmp") << "bmp" << false;
    }

    // Pages cut to whole pixels; PNG is transparent where nothing is
    // drawn, JPEG and BMP white.
    void raster()
    {
        QFETCH(QString, format);
        QFETCH(bool, transparent);
        WindowServices services;
        QScopedPointer<SorvanelMain> window(windowOfPages(3));
        // Two dots in the name show where the page number goes: before the first one, so that page
        // 1 becomes Song_1.final.png.
        const QString chosen = services.folder.filePath(QStringLiteral("Song.final.") + format);
        auto write = [&](bool separate) {
            if (format == QLatin1String("png"))
                window->exportPng(chosen, separate);
            else if (format == QLatin1String("jpg"))
                window->exportJpeg(chosen, separate);
            else
                window->exportBmp(chosen, separate);
        };
        write(false);
        QImage all(chosen);
        // The height is cut once for the whole picture: three pages of 1291.95 make 3875.85, so
        // 3875 pixels and not three times 1291, which would be 3873.
        QCOMPARE(all.size(), QSize(913, 3875));
        write(true);
        QVERIFY(reporter->messages.isEmpty());
        for (int page = 1; page <= 3; ++page) {
            const QString name =
                services.folder.filePath(QStringLiteral("Song_%1.final.%2").arg(page).arg(format));
            QImage image(name);
            QCOMPARE(image.size(), QSize(913, 1291));
            // The corner lies in the page's margin, so its colour is that of paper on which
            // nothing is drawn.
            const QColor corner = image.pixelColor(0, 0);
            if (transparent)
                QCOMPARE(corner.alpha(), 0);
            else
                QCOMPARE(corner.rgb(), QColor(Qt::white).rgb());
            keep(name, QStringLiteral("export-page-%1.%2").arg(page).arg(format));
            // Something of the score is drawn on the first page.
            if (page == 1) {
                bool drawn = false;
                // Looks at every second pixel of every second row and stops at the first that
                // differs from the corner, since a single one is enough.
                for (int y = 0; y < image.height() && !drawn; y += 2)
                    for (int x = 0; x < image.width() && !drawn; x += 2)
                        drawn = image.pixelColor(x, y) != corner;
                QVERIFY(drawn);
            }
        }
        // The separate pages are written next to the single picture made before them and do not
        // replace it.
        QVERIFY(QFile::exists(chosen));
    }

    // A name without a dot gets the page number and an empty suffix.
    void pageNamesWithoutSuffix()
    {
        WindowServices services;
        QScopedPointer<SorvanelMain> window(windowOfPages(2));
        window->exportPng(services.folder.filePath(QStringLiteral("Song")), true);
        // The inner brackets keep the preprocessor from taking the comma in the list as one
        // between macro arguments. The page number is followed by the dot and nothing more, hence
        // the names ending in a dot.
        QCOMPARE(QDir(services.folder.path()).entryList({QStringLiteral("Song*")}, QDir::Files),
                 (QStringList{QStringLiteral("Song_1."), QStringLiteral("Song_2.")}));
    }

    // The SVG declares the paper's size in millimetres, A4 wide and two A4
    // pages high, and the score's title.
    void svg()
    {
        WindowServices services;
        QScopedPointer<SorvanelMain> window(windowOfPages(2));
        // Sets the title and leaves the other five texts empty.
        window->document->setTitleTexts(QStringLiteral("Hicaz Peşrev"), {}, {}, {}, {}, {});
        const QString path = services.folder.filePath(QStringLiteral("Song.svg"));
        window->exportSvg(path);
        QVERIFY(reporter->messages.isEmpty());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QDomDocument svg;
        QString error;
        QVERIFY2(svg.setContent(&file, &error), qPrintable(error));
        const QDomElement root = svg.documentElement();
        QCOMPARE(root.tagName(), QStringLiteral("svg"));
        const QStringList box = root.attribute(QStringLiteral("viewBox")).split(QLatin1Char(' '));
        QCOMPARE(box.size(), 4);
        // Two pages of 1291.95 units one above the other are 2583.9 high. Unlike the pixel
        // formats, SVG keeps the fractions.
        const double expected[] = {0, 0, 913.5, 2583.9};
        for (int i = 0; i < 4; ++i)
            QVERIFY2(qAbs(box.at(i).toDouble() - expected[i]) < 0.01, qPrintable(box.join(QLatin1Char(' '))));
        const QString width = root.attribute(QStringLiteral("width"));
        const QString height = root.attribute(QStringLiteral("height"));
        // Checked before the numbers are read, because chopping two characters below assumes that
        // the unit is "mm".
        QVERIFY2(width.endsWith(QLatin1String("mm")) && height.endsWith(QLatin1String("mm")),
                 qPrintable(width + QLatin1Char(' ') + height));
        QVERIFY2(qAbs(width.chopped(2).toDouble() - 210) < 0.15, qPrintable(width));
        // Two A4 sheets of 297 mm each make 594 mm.
        QVERIFY2(qAbs(height.chopped(2).toDouble() - 594) < 0.15, qPrintable(height));
        // This is the document's own title element; the next check looks for the same words at the
        // end of a text element, where they are part of the drawing.
        QCOMPARE(root.firstChildElement(QStringLiteral("title")).text(), QStringLiteral("Hicaz Peşrev"));
        QVERIFY(svg.toString().contains(QStringLiteral("Hicaz Peşrev</text>")));

        // At twice the staff size the same page is an A2 sheet's width.
        window->document->staffScale = 2;
        window->exportSvg(path);
        // The first reading left the file open and at its end. It has to be opened again to read
        // the newly written content from the start.
        file.close();
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(svg.setContent(&file));
        // Twice 210 mm is 420 mm, and the tolerance is doubled along with it.
        QVERIFY2(qAbs(svg.documentElement().attribute(QStringLiteral("width")).chopped(2).toDouble() - 420) <
                     0.3,
                 qPrintable(svg.documentElement().attribute(QStringLiteral("width"))));
        // An independent parser checks that the XML is well formed; with --noout it prints no
        // document. If the program cannot be started, waitForFinished returns false and the test
        // fails.
        QProcess lint;
        lint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path});
        QVERIFY(lint.waitForFinished());
        QCOMPARE(lint.exitCode(), 0);
        keep(path, QStringLiteral("export-two-pages.svg"));
    }

    void failures_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("separate");
        QTest::addColumn<QString>("message");
        // The number of warnings expected for a score of three pages: 1 where the export gives up
        // at the first page that fails, 3 where it tries each page and reports each one.
        QTest::addColumn<int>("boxes");
        QTest::newRow("pdf") << "pdf" << false << "The PDF file could not be saved." << 1;
        QTest::newRow("pdf pages stop at the first")
            << "pdf" << true << "The PDF file could not be saved." << 1;
        QTest::newRow("png") << "png" << false << "The PNG file could not be saved." << 1;
        QTest::newRow("png pages go on") << "png" << true << "The PNG file could not be saved." << 3;
        QTest::newRow("jpeg pages go on") << "jpg" << true << "The JPEG file could not be saved." << 3;
        QTest::newRow("bmp pages stop at the first")
            << "bmp" << true << "The BMP file could not be saved." << 1;
        QTest::newRow("svg") << "svg" << false << "The SVG file could not be saved." << 1;
    }

    // An export that cannot be written says so for its format, and no
    // file stays behind.
    void failures()
    {
        QFETCH(QString, format);
        QFETCH(bool, separate);
        QFETCH(QString, message);
        QFETCH(int, boxes);
        WindowServices services;
        QScopedPointer<SorvanelMain> window(windowOfPages(3));
        // The folder "missing" is not created, so no file can be opened at this path.
        const QString path = services.folder.filePath(QStringLiteral("missing/Song.") + format);
        if (format == QLatin1String("pdf"))
            window->exportPdf(path, separate);
        else if (format == QLatin1String("png"))
            window->exportPng(path, separate);
        else if (format == QLatin1String("jpg"))
            window->exportJpeg(path, separate);
        else if (format == QLatin1String("bmp"))
            window->exportBmp(path, separate);
        else
            window->exportSvg(path);
        QCOMPARE(reporter->messages.size(), boxes);
        const MessageReporter::Message &box = reporter->messages.first();
        QCOMPARE(box.text, message);
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(box.informativeText,
                 QStringLiteral(
                     "Make sure the disk you are saving to has free space, and that you have the necessary "
                     "permissions to save to the folder you have selected.\n\nIf you are overwriting a "
                     "file, make sure it is not read-only or in use by another application."));
        // The flag must be cleared on the way out of a failed export as well, or the window would
        // go on drawing the page as if for paper.
        QVERIFY(!window->document->printing);
    }

    void printing_data()
    {
        QTest::addColumn<bool>("range");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        // How many pages should come out; 0 stands for a range that is refused.
        QTest::addColumn<int>("pages");
        QTest::newRow("all pages") << false << 0 << 0 << 3;
        QTest::newRow("pages 2 to 3") << true << 2 << 3 << 2;
        // Pages 2 and 3 exist, but the range as a whole is rejected and not cut down to them.
        QTest::newRow("beyond the score") << true << 2 << 5 << 0;
    }

    // Printing to a PDF printer: the range prints exactly its pages; a
    // range beyond the score prints nothing and says why.
    void printing()
    {
        QFETCH(bool, range);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, pages);
        WindowServices services;
        QScopedPointer<SorvanelMain> window(windowOfPages(3));
        const QString path = services.folder.filePath(QStringLiteral("printed.pdf"));
        // Takes the user's place in the print dialog. It runs during the trigger below, so the
        // locals captured by reference are still alive.
        reporter->dialogHandlers.enqueue([&](QDialog *shown) {
            auto *dialog = qobject_cast<QPrintDialog *>(shown);
            if (!dialog)
                return int(QDialog::Rejected);
            QPrinter *printer = dialog->printer();
            // Output to a PDF file needs no real printer, and pdfinfo can count its pages
            // afterwards.
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(path);
            // Without this the printer keeps its default range, which is the whole document.
            if (range) {
                printer->setPrintRange(QPrinter::PageRange);
                printer->setFromTo(from, to);
            }
            return int(QDialog::Accepted);
        });
        window->form->actionPrint->trigger();
        QCOMPARE(reporter->dialogs, QStringList{QStringLiteral("QPrintDialog")});
        if (pages == 0) {
            // The range must be refused before printing begins, as even an empty print job could
            // leave a file.
            QVERIFY(!QFile::exists(path));
            QCOMPARE(reporter->texts(),
                     QStringList{QStringLiteral(
                         "You have entered an invalid page number or page range for printing. | ")});
        } else {
            QVERIFY(reporter->messages.isEmpty());
            QCOMPARE(pdfInfo(path).value(QStringLiteral("Pages")), QString::number(pages));
        }
        QVERIFY(!window->document->printing);
    }

    void placeholdersStayOnScreen_data()
    {
        // The name "printer" is not a file format: that row prints through the print dialog, and
        // its output is a PDF as well.
        QTest::addColumn<QString>("format");
        QTest::newRow("pdf") << "pdf";
        QTest::newRow("svg") << "svg";
        QTest::newRow("png") << "png";
        QTest::newRow("printer") << "printer";
    }

    // The empty title fields show "[Title]", "Composer:" and "Lyricist:"
    // on screen; no export and no printer puts them on paper, while a
    // field the user filled in is printed.
    void placeholdersStayOnScreen()
    {
        QFETCH(QString, format);
        WindowServices services;
        QScopedPointer<SorvanelMain> window(windowOfPages(1));
        NObjects::NPaper *paper = window->document;
        // Only the third text, the composer, is given. The fields left empty fall back to their
        // placeholders, as the two checks below confirm.
        paper->setTitleTexts({}, {}, QStringLiteral("Dede Efendi"), {}, {}, {});
        QCOMPARE(paper->titleItem->toPlainText(), QStringLiteral("[Title]"));
        QCOMPARE(paper->lyricistItem->toPlainText(), QStringLiteral("Lyricist:"));
        // "Composer:" is listed too, so for the composer the name alone may reach the paper,
        // without the label.
        const QStringList placeholders{QStringLiteral("[Title]"), QStringLiteral("Lyricist:"),
                                       QStringLiteral("Composer:")};

        // For the printer row the name ends in ".printer". The content is a PDF all the same, and
        // pdftotext does not go by the suffix.
        const QString path = services.folder.filePath(QStringLiteral("Page.") + format);
        QString printed;
        if (format == QLatin1String("pdf")) {
            window->exportPdf(path, false);
            printed = pdfText(path);
        } else if (format == QLatin1String("printer")) {
            reporter->dialogHandlers.enqueue([&](QDialog *shown) {
                QPrinter *printer = qobject_cast<QPrintDialog *>(shown)->printer();
                printer->setOutputFormat(QPrinter::PdfFormat);
                printer->setOutputFileName(path);
                return int(QDialog::Accepted);
            });
            window->form->actionPrint->trigger();
            printed = pdfText(path);
        } else if (format == QLatin1String("svg")) {
            window->exportSvg(path);
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QDomDocument svg;
            QVERIFY(svg.setContent(&file));
            const QDomNodeList texts = svg.elementsByTagName(QStringLiteral("text"));
            // Joins the text elements line by line, so that the SVG can be searched in the same
            // way as the text taken from a PDF.
            for (int i = 0; i < texts.size(); ++i)
                printed += texts.at(i).toElement().text() + QLatin1Char('\n');
        } else {
            // A picture holds no text to search, so this row looks for drawn pixels inside the
            // boxes of the title fields instead.
            window->exportPng(path, false);
            const QImage page(path);
            QVERIFY(!inkUnder(page, paper->titleItem, paper));
            QVERIFY(!inkUnder(page, paper->lyricistItem, paper));
            // The composer's box must contain something. This also shows that the boxes are mapped
            // to the right place, without which the two checks above would prove little.
            QVERIFY(inkUnder(page, paper->composerItem, paper));
            keep(path, QStringLiteral("export-placeholders.png"));
        }
        QVERIFY(reporter->messages.isEmpty());
        // The PNG row leaves the collected text empty and has made its checks already.
        if (format != QLatin1String("png")) {
            QVERIFY2(printed.contains(QStringLiteral("Dede Efendi")), qPrintable(printed));
            for (const QString &placeholder : placeholders)
                QVERIFY2(!printed.contains(placeholder), qPrintable(printed));
        }

        // Back on screen the placeholders are drawn again.
        QVERIFY(!paper->printing);
        // Cut to whole pixels at one pixel per scene unit, so inkUnder can use the same
        // coordinates as for the exported picture.
        QImage screen(int(paper->pageWidth), int(paper->pageHeight), QImage::Format_ARGB32_Premultiplied);
        screen.fill(Qt::transparent);
        {
            // The inner block ends the painter before the image is read.
            QPainter painter(&screen);
            // The source rectangle is mapped from the paper to the scene, so the page's corner
            // lands at pixel 0, 0 wherever the paper lies in the scene.
            window->scene.render(&painter, QRectF(screen.rect()),
                                 paper->mapRectToScene(QRectF(screen.rect())));
        }
        // The same box that was blank in the exported picture must show the placeholder now, so
        // the fields were hidden for the export and not emptied.
        QVERIFY(inkUnder(screen, paper->titleItem, paper));
        QVERIFY(inkUnder(screen, paper->lyricistItem, paper));
    }
};

// As the class is defined in a .cpp, its moc code is included after it; without that the test
// slots and the class's meta-object would be missing at link time.
KUVO_TEST_MAIN(TestSorvanelMainExports)
#include "tst_sorvanelmainexports.moc"
