// Page exports (PDF, PNG, JPEG, BMP, SVG) and printing. Every writer draws
// the items of each page of the window's scene while the document is in its printing
// mode, and writes through a save file, so a failed export never leaves a
// broken file under the chosen name nor damages a file it would replace.
#include "mainwindow/sorvanelmain.h"

#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <functional>

#include "kit/messagereporter.h"
#include "mainwindow/sorvanelmainform.h"
#include "mainwindow/svgpagewriter.h"
#include "score/items/nsyllable.h"
#include "score/npaper.h"
#include "score/sharedconstants.h"

using NObjects::NPaper;

namespace {

// Scene units per millimetre of paper at staff scale 1.
constexpr float unitsPerMillimetre = 4.35f;

// The name of page `page` (counted from 1) of a one-file-per-page export:
// Song.final.png gives Song_1.final.png.
QString pageFileName(const QString &chosen, int page)
{
    const QFileInfo file(chosen);
    return file.absolutePath() + QLatin1Char('/') + file.baseName() + QLatin1Char('_') +
           QString::number(page) + QLatin1Char('.') + file.completeSuffix();
}

// Writes the file through `write` into a save file, which replaces the
// target only when everything was written and the writer reported no error.
bool writeSafely(const QString &fileName, const std::function<bool(QIODevice *)> &write)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!write(&file) || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// A whole-pixel rectangle of a device, as x, y, width and height counted
// from its first to its last pixel.
QRectF wholePixels(const QRect &rect)
{
    return QRectF(rect.x(), rect.y(), rect.right() - rect.left() + 1, rect.bottom() - rect.top() + 1);
}

// The title the score was given; a placeholder is no title.
QString scoreTitle(const NPaper *document)
{
    return document->titleItem && document->titleItem->edited ? document->titleItem->toPlainText()
                                                              : QString();
}

} // namespace

// ---- the common steps ---------------------------------------------------------

QString SorvanelMain::exportStartPath() const
{
    QString name = QFileInfo(windowFilePath()).baseName();
    if (name.isEmpty())
        name = importedName.isEmpty() ? tr("Untitled") : importedName;
    return workingFolder() + QLatin1Char('/') + name;
}

void SorvanelMain::showExportFailure(const QString &text, const QString &title)
{
    MessageReporter::Message message;
    message.icon = QMessageBox::Warning;
    message.title = title;
    message.text = text;
    message.informativeText = FileTypes::saveFailureHint();
    MessageReporter::current()->ask(this, message);
}

bool SorvanelMain::askExportPagesSeparately(bool defaultSeparate)
{
    if (document->pageCount < 2)
        return false;
    MessageReporter::Message question;
    question.icon = QMessageBox::Question;
    question.title = tr("Export");
    question.text = tr("Do you want to export each page as a separate file?");
    question.informativeText =
        tr("If you choose to export a separate file for each page, page numbers will be "
           "added to file names. Otherwise, the entire score will be exported to a single "
           "file.");
    question.buttons = QMessageBox::Yes | QMessageBox::No;
    question.defaultButton = defaultSeparate ? QMessageBox::Yes : QMessageBox::No;
    question.buttonTexts = {{QMessageBox::Yes, tr("Export Pages Separately")},
                            {QMessageBox::No, tr("Export to Single File")}};
    return MessageReporter::current()->ask(this, question) == QMessageBox::Yes;
}

// Page `page` (from 0) lies below the pages before it, from the origin.
QRectF SorvanelMain::pageArea(int page) const
{
    const float top = float(page) * document->pageHeight;
    return QRectF(0, top, document->pageWidth, document->pageHeight);
}

// The items of pages `first` to `last`, found together: each search of the
// scene walks all of its items.
QVector<QList<QGraphicsItem *>> SorvanelMain::itemsOfPages(int first, int last)
{
    QVector<QRectF> areas;
    for (int page = first; page <= last; ++page)
        areas << pageArea(page);
    return scene.itemsOfAreas(areas);
}

void SorvanelMain::renderPage(QPainter &painter, const QRectF &target, int page,
                              const QList<QGraphicsItem *> &items)
{
    scene.renderItems(&painter, target, pageArea(page), items);
}

// ---- PDF -------------------------------------------------------------------------

void SorvanelMain::exportPdf(const QString &fileName, bool separate)
{
    const float scale = document->staffScale;
    const QPageSize paper(QSizeF(document->pageWidth * scale / unitsPerMillimetre,
                                 document->pageHeight * scale / unitsPerMillimetre),
                          QPageSize::Millimeter);
    const QString title = scoreTitle(document);
    // Writes pages `first` to `last` (from 0) into one file.
    auto writePages = [&](const QString &name, int first, int last) {
        return writeSafely(name, [&](QIODevice *device) {
            QPdfWriter pdf(device);
            pdf.setResolution(300);
            pdf.setPageLayout(QPageLayout(paper, QPageLayout::Portrait, QMarginsF()));
            pdf.setTitle(title);
            pdf.setCreator(SharedConstants::productName + QLatin1Char(' ') + SharedConstants::version);
            QPainter painter(&pdf);
            if (!painter.isActive())
                return false;
            const QRectF target = wholePixels(pdf.pageLayout().fullRectPixels(pdf.resolution()));
            document->setPrinting(true);
            const QVector<QList<QGraphicsItem *>> shown = itemsOfPages(first, last);
            for (int page = first; page <= last; ++page) {
                if (page > first)
                    pdf.newPage();
                renderPage(painter, target, page, shown.at(page - first));
            }
            document->setPrinting(false);
            return painter.end();
        });
    };

    if (!separate) {
        if (!writePages(fileName, 0, document->pageCount - 1))
            showExportFailure(tr("The PDF file could not be saved."));
        return;
    }
    for (int page = 0; page < document->pageCount; ++page) {
        if (!writePages(pageFileName(fileName, page + 1), page, page)) {
            showExportFailure(tr("The PDF file could not be saved."));
            return;
        }
    }
}

// ---- PNG, JPEG and BMP ------------------------------------------------------------

void SorvanelMain::exportRaster(const QString &fileName, bool separate, RasterKind kind)
{
    static const char *const formats[] = {"PNG", "JPEG", "BMP"};
    const char *format = formats[kind];
    const QString failure = kind == PngImage    ? tr("The PNG file could not be saved.")
                            : kind == JpegImage ? tr("The JPEG file could not be saved.")
                                                : tr("The BMP file could not be saved.");
    const int width = int(document->pageWidth);

    // One picture of the given height, drawn by `draw`, into one file.
    auto writePicture = [&](const QString &name, int height, const std::function<void(QPainter &)> &draw) {
        QImage picture(width, height,
                       kind == PngImage ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        if (picture.isNull())
            return false; // too large to hold
        picture.fill(kind == PngImage ? Qt::transparent : Qt::white);
        {
            QPainter painter(&picture);
            painter.setRenderHint(QPainter::Antialiasing, true);
            draw(painter);
        }
        return writeSafely(name, [&](QIODevice *device) { return picture.save(device, format, 100); });
    };

    document->setPrinting(true);
    if (!separate) {
        const float height = float(document->pageCount) * document->pageHeight;
        const QRectF all(0, 0, document->pageWidth, height);
        if (!writePicture(fileName, int(height),
                          [&](QPainter &painter) { scene.renderArea(&painter, all, all); }))
            showExportFailure(failure);
    } else {
        const QRectF target(0, 0, document->pageWidth, document->pageHeight);
        const QVector<QList<QGraphicsItem *>> shown = itemsOfPages(0, document->pageCount - 1);
        for (int page = 0; page < document->pageCount; ++page) {
            if (writePicture(pageFileName(fileName, page + 1), int(document->pageHeight),
                             [&](QPainter &painter) { renderPage(painter, target, page, shown.at(page)); }))
                continue;
            showExportFailure(failure);
            if (kind == BmpImage)
                break;
        }
    }
    document->setPrinting(false);
}

void SorvanelMain::exportPng(const QString &fileName, bool separate)
{
    exportRaster(fileName, separate, PngImage);
}

void SorvanelMain::exportJpeg(const QString &fileName, bool separate)
{
    exportRaster(fileName, separate, JpegImage);
}

void SorvanelMain::exportBmp(const QString &fileName, bool separate)
{
    exportRaster(fileName, separate, BmpImage);
}

// ---- SVG --------------------------------------------------------------------------

void SorvanelMain::exportSvg(const QString &fileName)
{
    const float height = float(document->pageCount) * document->pageHeight;
    const QRectF all(0, 0, document->pageWidth, height);
    // The writer declares its size as pixels over dots per inch: at 254
    // dots per inch, ten pixels make a millimetre of the paper.
    const float pixelsPerUnit = 10 * document->staffScale / unitsPerMillimetre;
    const bool written = writeSafely(fileName, [&](QIODevice *device) {
        SvgPageWriter svg;
        svg.setOutputDevice(device);
        svg.setResolution(254);
        svg.setSize(QSize(qRound(document->pageWidth * pixelsPerUnit), qRound(height * pixelsPerUnit)));
        svg.setViewBox(all);
        svg.setTitle(scoreTitle(document));
        svg.setDescription(QString());
        QPainter painter(&svg);
        if (!painter.isActive())
            return false;
        document->setPrinting(true);
        scene.renderArea(&painter, all, all);
        document->setPrinting(false);
        return painter.end();
    });
    if (!written)
        showExportFailure(tr("The SVG file could not be saved."));
}

// ---- the commands -----------------------------------------------------------------

QString SorvanelMain::askExportName(FileWriter::Format format)
{
    return MessageReporter::current()->saveFileName(this, FileTypes::saveCaption(format), exportStartPath(),
                                                    FileTypes::saveFilter(format));
}

// The single-format commands: the dialog, the separate-pages question
// (when the writer's row asks it) and the writer; the chosen folder is kept
// whatever the writer made of it.
void SorvanelMain::runExportCommand(FileWriter::Format format,
                                    const std::function<void(const QString &, bool)> &write)
{
    using Pages = FileWriter::PagesQuestion;
    const QString chosen = askExportName(format);
    if (chosen.isEmpty())
        return;
    const Pages asks = FileTypes::writer(format).pagesQuestion;
    write(chosen, asks != Pages::None && askExportPagesSeparately(asks == Pages::DefaultSeparate));
    storeWorkingFolder(chosen);
}

void SorvanelMain::exportPages(FileWriter::Format format, const QString &fileName, bool separate)
{
    using Format = FileWriter::Format;
    switch (format) {
    case Format::Pdf:
        exportPdf(fileName, separate);
        break;
    case Format::Png:
        exportPng(fileName, separate);
        break;
    case Format::Jpeg:
        exportJpeg(fileName, separate);
        break;
    case Format::Bmp:
        exportBmp(fileName, separate);
        break;
    case Format::Svg:
        exportSvg(fileName); // every page in one picture
        break;
    default:
        break; // only the page formats have pages
    }
}

void SorvanelMain::runPageExportCommand(FileWriter::Format format)
{
    runExportCommand(
        format, [this, format](const QString &name, bool separate) { exportPages(format, name, separate); });
}

void SorvanelMain::on_actionExportPDF_triggered()
{
    runPageExportCommand(FileWriter::Format::Pdf);
}

void SorvanelMain::on_actionExportPNG_triggered()
{
    runPageExportCommand(FileWriter::Format::Png);
}

void SorvanelMain::on_actionExportJPEG_triggered()
{
    runPageExportCommand(FileWriter::Format::Jpeg);
}

void SorvanelMain::on_actionExportBMP_triggered()
{
    runPageExportCommand(FileWriter::Format::Bmp);
}

void SorvanelMain::on_actionExportSVG_triggered()
{
    runPageExportCommand(FileWriter::Format::Svg);
}

// All five formats in one dialog: the selected filter, not the typed
// suffix, chooses the format. The folder is not stored back.
void SorvanelMain::on_actionExportImage_triggered()
{
    using Format = FileWriter::Format;
    QString selected = FileTypes::pageFormatEntry(Format::Pdf);
    const QString chosen = MessageReporter::current()->saveFileName(
        this, tr("Export Image"), exportStartPath(), FileTypes::pageFormatsFilter(), &selected);
    const FileWriter *page = FileTypes::pageFormat(selected);
    if (chosen.isEmpty() || !page)
        return;
    // Here every format that asks offers separate files first.
    const bool asks = page->pagesQuestion != FileWriter::PagesQuestion::None;
    exportPages(page->format, chosen, asks && askExportPagesSeparately(true));
}

// ---- printing ---------------------------------------------------------------------

void SorvanelMain::on_actionPrint_triggered()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setWindowTitle(tr("Print Score"));
    if (MessageReporter::current()->runDialog(&dialog) != QDialog::Accepted)
        return;

    // The range is checked before anything reaches the printer: a range
    // the score does not hold, or one that runs backwards, prints nothing.
    int from = 1;
    int to = document->pageCount;
    if (printer.printRange() == QPrinter::PageRange) {
        from = printer.fromPage();
        to = printer.toPage();
        if (from > document->pageCount || to > document->pageCount || from < 1 || to < from) {
            MessageReporter::Message message;
            message.icon = QMessageBox::NoIcon;
            message.text = tr("You have entered an invalid page number or page range for printing.");
            MessageReporter::current()->ask(this, message);
            return;
        }
    }
    printer.setFullPage(true);
    QPainter painter(&printer);
    if (!painter.isActive()) {
        showMessage(tr("The score could not be printed."), QString(), QString(), true);
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRectF target = wholePixels(printer.pageLayout().paintRectPixels(printer.resolution()));
    document->setPrinting(true);
    const QVector<QList<QGraphicsItem *>> shown = itemsOfPages(from - 1, to - 1);
    for (int page = from; page <= to; ++page) {
        if (page > from)
            printer.newPage();
        renderPage(painter, target, page - 1, shown.at(page - from));
    }
    document->setPrinting(false);
    painter.end();
}
