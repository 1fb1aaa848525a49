/*
 * Writes scores and small painter drawings as SVG and checks that they come out as other renderers
 * show them. In the page test one window is written twice, through QSvgGenerator and through its
 * own export, and the two files are compared by byte size, texts and pixels. In the drawing test
 * one function paints both a raster image and the writer. Both tests end in difference(), fed by
 * drawnByQt() and drawnByRsvg(), which needs pictures of one size and 32 bits a pixel. The
 * programs xmllint and rsvg-convert must be there to run, or the tests fail.
 */
#include "common/testmain.h"

#include <QBuffer>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QProcess>
#include <QSvgGenerator>
#include <QSvgRenderer>
#include <QTransform>
#include <QVector>
#include <cmath>
#include <functional>

#include "common/generatedwindow.h"
#include "common/testartefacts.h"
#include "common/windowservices.h"
#include "mainwindow/sorvanelmain.h"
#include "mainwindow/svgpagewriter.h"
#include "score/npaper.h"

using NObjects::NPaper;
using Drawing = std::function<void(QPainter &)>;
// Lets a std::function travel through a test table: addColumn and QFETCH store values by their
// metatype.
Q_DECLARE_METATYPE(Drawing)

namespace {

// Paints `draw` into an SVG file through `svg` (a QSvgGenerator or our
// writer), set up as the window's export sets it up.
template <class Device>
bool writeSvg(Device &svg, const QString &path, const QSize &size, int resolution, const QRectF &box,
              const Drawing &draw)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The device, size and box are set before the painter begins, because the SVG header is made
    // from them and QSvgGenerator refuses to change them while it is being painted on.
    svg.setOutputDevice(&file);
    svg.setResolution(resolution);
    svg.setSize(size);
    svg.setViewBox(box);
    svg.setTitle(QStringLiteral("Hicaz Peşrev"));
    QPainter painter(&svg);
    if (!painter.isActive())
        return false;
    draw(painter);
    // The end is called by hand for its result, which the painter's destructor would drop. The
    // file, declared before the painter, outlives it and is flushed and closed on return, so
    // callers can read it at once.
    return painter.end();
}

// The pages of a window as the SVG export drew them through QSvgGenerator.
bool writePages(QSvgGenerator &svg, SorvanelMain *window, const QString &path)
{
    NPaper *paper = window->document;
    // All pages lie in one column in the scene, so a single box of pageCount page heights takes in
    // the whole score.
    const QRectF all(0, 0, paper->pageWidth, paper->pageCount * paper->pageHeight);
    // The resolution of 254 dots an inch passed below is ten pixels a millimetre, as an inch is
    // 25.4 mm. The factor grows with the staff scale: at 4.35 a unit of the page is 10 pixels, at
    // 8.7 it is 20.
    const qreal pixelsPerUnit = 10 * paper->staffScale / 4.35;
    const QSize size(qRound(all.width() * pixelsPerUnit), qRound(all.height() * pixelsPerUnit));
    return writeSvg(svg, path, size, 254, all, [&](QPainter &painter) {
        // Printing mode is on only while the scene is drawn, and is turned off again so that the
        // window's own export, run next on the same document, starts from the usual state.
        paper->setPrinting(true);
        window->scene.renderArea(&painter, all, all);
        paper->setPrinting(false);
    });
}

// An SVG file drawn by Qt's renderer, `scale` pixels to a unit of its box, on white.
QImage drawnByQt(const QString &path, const QRectF &box, qreal scale)
{
    QImage image((box.size() * scale).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QSvgRenderer renderer(path);
    QPainter painter(&image);
    // With no target given, the renderer stretches the drawing over the whole image, so a box of
    // 200 by 200 at a scale of 2 fills 400 by 400 pixels, matching drawnByRsvg().
    renderer.render(&painter);
    return image;
}

// The same drawn by librsvg.
QImage drawnByRsvg(const QString &path, const QRectF &box, qreal scale)
{
    const QSize size = (box.size() * scale).toSize();
    const QString png = path + QStringLiteral(".png");
    QProcess rsvg;
    rsvg.start(QStringLiteral("rsvg-convert"),
               {QStringLiteral("-w"), QString::number(size.width()), QStringLiteral("-h"),
                QString::number(size.height()), QStringLiteral("-b"), QStringLiteral("white"),
                QStringLiteral("-o"), png, path});
    // A program that cannot start, runs over two minutes or reports an error gives a null image.
    // difference() counts that as wholly different, so a missing rsvg-convert fails a test instead
    // of passing it.
    if (!rsvg.waitForFinished(120000) || rsvg.exitCode() != 0)
        return QImage();
    return QImage(png).convertToFormat(QImage::Format_RGB32);
}

// Tells drawing from paper by brightness, leaving out the faintest smoothed edges. The bound still
// takes in light colours: pure yellow has a grey value of 215 and counts as ink, white has 255 and
// does not.
bool inked(QRgb pixel)
{
    return qGray(pixel) < 224;
}

// How far two pictures of the same size differ: the pixels that differ
// plainly, over the pixels inked in either; `ink` counts the latter.
double difference(const QImage &a, const QImage &b, int *ink = nullptr)
{
    // Nothing can be compared here, so the answer is the worst one. `ink` is left untouched, and a
    // caller that starts it at 0 then fails its check for enough ink as well.
    if (a.size() != b.size() || a.isNull())
        return 1;
    qint64 differing = 0;
    qint64 inkedPixels = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *lineA = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *lineB = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            // Paper that is blank in both pictures is left out, or the wide margins of a page
            // would thin out any real difference.
            if (!inked(lineA[x]) && !inked(lineB[x]))
                continue;
            ++inkedPixels;
            const int most =
                qMax(qAbs(qRed(lineA[x]) - qRed(lineB[x])), qMax(qAbs(qGreen(lineA[x]) - qGreen(lineB[x])),
                                                                 qAbs(qBlue(lineA[x]) - qBlue(lineB[x]))));
            // The channel that differs most decides, so a change of hue at equal brightness counts
            // too. Renderers smooth edges differently, and a step of up to 96 out of 255 is let
            // pass: black against a grey of 90 is the same, against 100 it differs.
            if (most > 96)
                ++differing;
        }
    }
    if (ink)
        *ink = int(inkedPixels);
    // Two blank pictures give 0, a perfect match, which is why the tests also ask for a least
    // amount of ink.
    return inkedPixels ? double(differing) / double(inkedPixels) : 0;
}

// True if xmllint can parse the file as XML. It says nothing about whether the content is valid
// SVG.
bool lint(const QString &path)
{
    QProcess xmllint;
    xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path});
    return xmllint.waitForFinished(60000) && xmllint.exitStatus() == QProcess::NormalExit &&
           xmllint.exitCode() == 0;
}

// Each text element of an SVG file: its text and font as a line, and its
// place on the page.
struct Texts
{
    QStringList lines;
    QVector<QPointF> places;
};

// Collects the texts in document order, with index i of both lists belonging to the same element.
// A file that cannot be opened or parsed gives empty lists. Position and size are worked out on
// the page, so two writers may split them differently between attributes and groups and still
// compare equal.
Texts texts(const QString &path)
{
    QFile file(path);
    QDomDocument svg;
    Texts found;
    if (!file.open(QIODevice::ReadOnly) || !svg.setContent(&file))
        return found;
    const QDomNodeList elements = svg.elementsByTagName(QStringLiteral("text"));
    for (int i = 0; i < elements.size(); ++i) {
        const QDomElement text = elements.at(i).toElement();
        QTransform place;
        // Goes from the text outwards, multiplying each group's matrix on the right so that the
        // innermost applies first. With a scale of 2 inside a shift by 10, an x of 5 becomes 10
        // and then 20. Only the six-number matrix form is read; other transforms are passed over.
        for (QDomNode up = text.parentNode(); up.isElement(); up = up.parentNode()) {
            const QString matrix = up.toElement().attribute(QStringLiteral("transform"));
            if (matrix.startsWith(QLatin1String("matrix("))) {
                const QStringList m = matrix.mid(7).chopped(1).split(QLatin1Char(','));
                if (m.size() == 6)
                    place *= QTransform(m[0].toDouble(), m[1].toDouble(), m[2].toDouble(), m[3].toDouble(),
                                        m[4].toDouble(), m[5].toDouble());
            }
        }
        found.places << place.map(QPointF(text.attribute(QStringLiteral("x")).toDouble(),
                                          text.attribute(QStringLiteral("y")).toDouble()));
        // The root of the determinant is the mean scale of the groups: a font size of 10 under a
        // scale of 2 has a determinant of 4 and is listed as 20.00.
        const qreal size =
            text.attribute(QStringLiteral("font-size")).toDouble() * std::sqrt(std::abs(place.determinant()));
        found.lines << QStringLiteral("%1 in %2 %3 %4 %5 %6")
                           .arg(text.text(), text.attribute(QStringLiteral("font-family")))
                           .arg(size, 0, 'f', 2)
                           .arg(text.attribute(QStringLiteral("font-weight")),
                                text.attribute(QStringLiteral("font-style")),
                                text.attribute(QStringLiteral("fill")));
    }
    return found;
}

// A device whose every write fails, as a full disk does.
class FullDisk : public QIODevice
{
protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64) override { return -1; }
};

} // namespace

// The SVG page writer, and the window's SVG export through it, draw what
// QSvgGenerator draws, and what Qt's own raster engine draws, as Qt's
// renderer and librsvg read them.
class TestSvgPageWriter : public QObject
{
    Q_OBJECT

private slots:
    void pagesAsQSvgGeneratorDrawsThem_data()
    {
        QTest::addColumn<QString>("file");
        for (const char *name : {"hicaz", "ussak", "huzzam", "segah", "saba", "kurdilihicazkar", "western"})
            QTest::newRow(name)
                << QStringLiteral(KUVO_TEST_DATA "/musicxml-pages/%1.musicxml").arg(QLatin1String(name));
        // These two rows name files outside the folder of the loop above, so their paths are
        // spelled out.
        QTest::newRow("voltas, lyrics and slurs")
            << QStringLiteral(KUVO_TEST_DATA "/musicxml-makam/features.xml");
        QTest::newRow("hairpins and a volta") << QStringLiteral(KUVO_TEST_DATA "/musicxml/directions.xml");
        // Titles, lyrics, beams, slurs and hairpins on two staves.
        QTest::newRow("generated") << QString();
    }

    void pagesAsQSvgGeneratorDrawsThem()
    {
        // An empty file name stands for the generated score. The services are made before the
        // window and so are destroyed after it.
        QFETCH(QString, file);
        WindowServices services;
        QScopedPointer<SorvanelMain> window(
            file.isEmpty()
                ? GeneratedWindow::open(services.folder.filePath(QStringLiteral("generated.kuvo")), 12, true)
                : new SorvanelMain(nullptr, file, QString(), QString(), QString()));
        QVERIFY(window);
        // Lets events queued while the window opened run before the page count and size are read.
        QCoreApplication::processEvents();
        NPaper *paper = window->document;
        const QRectF all(0, 0, paper->pageWidth, paper->pageCount * paper->pageHeight);

        const QString before = services.folder.filePath(QStringLiteral("qt.svg"));
        const QString after = services.folder.filePath(QStringLiteral("ours.svg"));
        QSvgGenerator generator;
        QVERIFY(writePages(generator, window.data(), before));
        window->exportSvg(after);
        QVERIFY(QFileInfo::exists(after));
        QVERIFY(lint(after));
        // The export has to be strictly smaller than QSvgGenerator's file, not just equal to it in
        // looks.
        QVERIFY2(QFileInfo(after).size() < QFileInfo(before).size(),
                 qPrintable(QStringLiteral("%1 bytes against %2")
                                .arg(QFileInfo(after).size())
                                .arg(QFileInfo(before).size())));

        // The same texts, in the same fonts, where QSvgGenerator puts them.
        const Texts written = texts(after);
        const Texts expected = texts(before);
        // Equal lists also mean equal lengths, so the loop below can index both lists of places by
        // the same i. The order of the texts has to match too.
        QCOMPARE(written.lines, expected.lines);
        for (int i = 0; i < written.places.size(); ++i)
            QVERIFY2(QLineF(written.places.at(i), expected.places.at(i)).length() < 0.01,
                     qPrintable(written.lines.at(i)));

        const QImage qtBefore = drawnByQt(before, all, 2);
        const QImage qtAfter = drawnByQt(after, all, 2);
        int ink = 0;
        const double byQt = difference(qtBefore, qtAfter, &ink);
        // Guards the comparison below, which blank pages would pass with 0.
        QVERIFY2(ink > 10000, qPrintable(QString::number(ink)));
        // Fewer than two inked pixels in a thousand may differ. The bound is tight because one
        // renderer draws both files, so its own smoothing cancels out.
        QVERIFY2(byQt < 0.002, qPrintable(QString::number(byQt)));
        const QImage rsvgBefore = drawnByRsvg(before, all, 2);
        const QImage rsvgAfter = drawnByRsvg(after, all, 2);
        // Checked apart so that a failed rendering is not taken for a difference in the drawing.
        QVERIFY(!rsvgAfter.isNull());
        const double byRsvg = difference(rsvgBefore, rsvgAfter);
        QVERIFY2(byRsvg < 0.002, qPrintable(QString::number(byRsvg)));
        // Makes a file name of the row's name: "voltas, lyrics and slurs" is saved as
        // svg-page-voltas-lyrics-and-slurs.png.
        QString tag =
            QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
        TestArtefacts::save(rsvgAfter, QStringLiteral("svg-page-%1.png").arg(tag.remove(QLatin1Char(','))));
    }

    void drawingsAsTheRasterEngineDrawsThem_data()
    {
        QTest::addColumn<Drawing>("draw");
        // Rows with `clips` set are judged by librsvg alone.
        QTest::addColumn<bool>("clips");
        QTest::newRow("paths, odd-even and winding") << Drawing([](QPainter &p) {
            p.setPen(QPen(Qt::darkBlue, 2));
            p.setBrush(Qt::red);
            // The star crosses itself, so its middle stays hollow under the odd-even rule and is
            // filled under the winding rule. The curve after it is left open: its fill closes it,
            // its outline does not. The shift puts the second star beside the first.
            for (Qt::FillRule rule : {Qt::OddEvenFill, Qt::WindingFill}) {
                QPainterPath star;
                star.setFillRule(rule);
                star.moveTo(50, 10);
                star.lineTo(80, 90);
                star.lineTo(10, 40);
                star.lineTo(90, 40);
                star.lineTo(20, 90);
                star.closeSubpath();
                star.moveTo(20, 110);
                star.cubicTo(40, 100, 60, 160, 90, 120);
                p.drawPath(star);
                p.translate(100, 0);
            }
        }) << false;
        QTest::newRow("lines, polylines and polygons") << Drawing([](QPainter &p) {
            p.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawLine(QPointF(10, 10), QPointF(180, 20));
            p.setPen(QPen(Qt::darkGreen, 4, Qt::DashLine, Qt::FlatCap, Qt::MiterJoin));
            const QPointF zigzag[] = {{10, 40}, {50, 80}, {90, 40}, {130, 80}, {170, 40}};
            p.drawPolyline(zigzag, 5);
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(QColor(0, 0, 255, 128));
            const QPointF triangle[] = {{20, 100}, {180, 110}, {90, 180}};
            p.drawPolygon(triangle, 3, Qt::WindingFill);
            // A point has no length, so all that shows is its square cap, a mark 6 units wide.
            p.setPen(QPen(Qt::black, 6, Qt::SolidLine, Qt::SquareCap));
            p.drawPoint(QPointF(190, 190));
        }) << false;
        QTest::newRow("rectangles and ellipses") << Drawing([](QPainter &p) {
            p.setPen(QPen(Qt::black, 2));
            p.setBrush(Qt::yellow);
            p.drawRect(QRectF(10, 10, 80, 50));
            p.drawRect(QRectF(100, 10, 0, 50)); // a line
            p.drawEllipse(QRectF(20, 80, 150, 90));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 0, 0, 100));
            p.drawEllipse(QPointF(150, 50), 40, 30);
        }) << false;
        QTest::newRow("transforms") << Drawing([](QPainter &p) {
            p.setBrush(Qt::black);
            p.setPen(Qt::NoPen);
            p.save();
            p.translate(100, 100);
            p.rotate(30);
            p.drawRect(QRectF(-60, -10, 120, 20));
            p.restore();
            p.save();
            p.translate(20, 150);
            // The uneven scale stretches the pen as well: the upright sides come out 8 wide and
            // the level ones 3, so scaling the corners alone would not match.
            p.scale(4, 1.5);
            p.setPen(QPen(Qt::blue, 2));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(0, 0, 30, 20));
            p.restore();
        }) << false;
        QTest::newRow("opacity") << Drawing([](QPainter &p) {
            // Half of the 8 wide outline lies over the fill, where the two translucent colours
            // blend. The second rectangle shows that full opacity comes back.
            p.setPen(QPen(Qt::black, 8));
            p.setBrush(Qt::blue);
            p.setOpacity(0.4);
            p.drawRect(QRectF(20, 20, 100, 100));
            p.setOpacity(1);
            p.drawRect(QRectF(100, 100, 80, 80));
        }) << false;
        QTest::newRow("clips") << Drawing([](QPainter &p) {
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::black);
            p.save();
            // The right edge at 90.5 is a whole pixel, 181, at the test's scale of 2.
            p.setClipRect(QRectF(10, 10, 80.5, 60));
            p.drawEllipse(QRectF(0, 0, 150, 150));
            p.restore();
            p.save();
            p.translate(100, 100);
            QPainterPath round;
            round.addEllipse(QRectF(0, 0, 90, 90));
            p.setClipPath(round);
            // Cuts the circle already set as clip down to its left 60 units. The rectangle drawn
            // next is larger than both, so the clips alone shape what is seen.
            p.setClipRect(QRect(0, 0, 60, 90), Qt::IntersectClip);
            p.drawRect(QRectF(-10, -10, 200, 200));
            p.restore();
            // Nothing clips once restored.
            p.drawRect(QRectF(150, 10, 40, 40));
        }) << true;
        QTest::newRow("images, pixmaps and gradients") << Drawing([](QPainter &p) {
            // Squares of 20 pixels drawn at their size: readers smooth
            // only their edges.
            QImage checks(80, 80, QImage::Format_ARGB32);
            for (int y = 0; y < 80; ++y)
                for (int x = 0; x < 80; ++x)
                    checks.setPixel(x, y, (x / 20 + y / 20) % 2 ? qRgb(200, 0, 0) : qRgb(0, 0, 200));
            p.drawImage(QRectF(10, 10, 80, 80), checks);
            p.drawPixmap(QRectF(110, 10, 40, 80), QPixmap::fromImage(checks), QRectF(0, 0, 40, 80));
            QLinearGradient fade(QPointF(10, 120), QPointF(190, 120));
            fade.setColorAt(0, Qt::black);
            fade.setColorAt(1, Qt::green);
            p.setPen(Qt::NoPen);
            p.setBrush(fade);
            p.drawRect(QRectF(10, 110, 180, 70));
        }) << false;
    }

    void drawingsAsTheRasterEngineDrawsThem()
    {
        QFETCH(Drawing, draw);
        QFETCH(bool, clips);
        WindowServices services;
        const QRectF box(0, 0, 200, 200);
        QImage reference(400, 400, QImage::Format_RGB32);
        reference.fill(Qt::white);
        {
            QPainter painter(&reference);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.scale(2, 2);
            draw(painter);
        }
        const QString path = services.folder.filePath(QStringLiteral("drawing.svg"));
        SvgPageWriter writer;
        QVERIFY(writeSvg(writer, path, QSize(200, 200), 96, box, [&](QPainter &painter) {
            painter.setRenderHint(QPainter::Antialiasing);
            draw(painter);
        }));
        QVERIFY(lint(path));
        int ink = 0;
        const double byQt = difference(reference, drawnByQt(path, box, 2), &ink);
        QVERIFY2(ink > 1000, qPrintable(QString::number(ink)));
        // Qt's renderer knows no clips.
        if (!clips)
            QVERIFY2(byQt < 0.01, qPrintable(QString::number(byQt)));
        const QImage rsvg = drawnByRsvg(path, box, 2);
        const double byRsvg = difference(reference, rsvg);
        QVERIFY2(byRsvg < 0.01, qPrintable(QString::number(byRsvg)));
    }

    // A write that fails is reported by the painter's end, and nothing is
    // begun without somewhere to write to.
    void reportsFailedWrites()
    {
        SvgPageWriter unset;
        QPainter none;
        QVERIFY(!none.begin(&unset));

        FullDisk disk;
        // An unopened device would turn writes away by itself, before writeData() is asked.
        QVERIFY(disk.open(QIODevice::WriteOnly));
        SvgPageWriter writer;
        writer.setOutputDevice(&disk);
        writer.setSize(QSize(100, 100));
        QPainter painter(&writer);
        // Beginning still succeeds on the failing device, so end() is the one place where the
        // caller learns of the loss.
        QVERIFY(painter.isActive());
        painter.drawRect(QRectF(10, 10, 20, 20));
        QVERIFY(!painter.end());
    }
};

KUVO_TEST_MAIN(TestSvgPageWriter)
#include "tst_svgpagewriter.moc"
