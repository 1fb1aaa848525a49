/*
 * Renders the program's SVG glyphs off screen and compares the painted pixels with tables of
 * expected sizes in scene units. The tests share measure(), which returns a glyph's nominal box
 * and the bounds of its ink, and compareRect(), which checks a rectangle edge by edge. Separate
 * tests cover loading and allowed markup, music glyphs placed by an origin, flags and rests, note
 * heads, and digits and words. The last one draws a sheet of glyphs on staves and saves it as an
 * image, so its layout is judged by eye and not by the test.
 */
#include "common/namedresources.h"
#include "common/testmain.h"

#include <QDomDocument>
#include <QFile>
#include <QGraphicsScene>
#include <QPainter>
#include <QSvgRenderer>
#include <QtMath>

#include "common/testartefacts.h"
#include "score/ntimesig.h"

// The glyph SVGs built into the program: every resource the program names
// loads, and each glyph has the size and anchor an engraver expects at the
// scale the program draws it (a staff space is 8 scene units).
class TestGlyphResources : public QObject
{
    Q_OBJECT

    struct Measure
    {
        QSizeF box; // the item's box at the scale, scene units
        QRectF ink; // the painted part, relative to the box's top-left
    };

    // Renders at 8 pixels per scene unit with room around the box, so that
    // ink outside the box shows as such.
    static Measure measure(const QString &file, double sx, double sy)
    {
        QSvgRenderer renderer(file);
        // defaultSize() is in whole units of the file, so the box can be larger than the artwork
        // by a fraction of a unit times the scale.
        const QSizeF box(renderer.defaultSize().width() * sx, renderer.defaultSize().height() * sy);
        // The margin is 12 scene units on each side, or 96 pixels. Ink further out than that would
        // be cut off by the image and not measured.
        const double ppu = 8, margin = 12;
        QImage image(qCeil((box.width() + 2 * margin) * ppu), qCeil((box.height() + 2 * margin) * ppu),
                     QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialised memory. Without the fill, stray alpha values would
        // count as ink in the scan below.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter, QRectF(margin * ppu, margin * ppu, box.width() * ppu, box.height() * ppu));
        painter.end();
        // The bounds start inverted, so the first painted pixel sets all four. If right is still
        // -1 after the scan, nothing was painted.
        int left = image.width(), top = image.height(), right = -1, bottom = -1;
        for (int y = 0; y < image.height(); ++y) {
            const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                // The threshold of 100 out of 255 drops the faint antialiased fringe. An edge is
                // then found to about one pixel, 0.125 scene units, well inside the 0.5 tolerance
                // of most checks. Right and bottom are stored one past the pixel, so differences
                // give the full width and height.
                if (qAlpha(line[x]) > 100) {
                    left = qMin(left, x);
                    right = qMax(right, x + 1);
                    top = qMin(top, y);
                    bottom = qMax(bottom, y + 1);
                }
            }
        }
        // A blank glyph gets a null rectangle, which everyNamedSvgLoads catches with isEmpty().
        if (right < 0)
            return {box, QRectF()};
        // Takes pixels back to scene units relative to the box: ink starting at pixel 96 gives 96
        // / 8 - 12 = 0, and ink to the left of the box or above it gives a negative coordinate.
        return {box,
                QRectF(left / ppu - margin, top / ppu - margin, (right - left) / ppu, (bottom - top) / ppu)};
    }

    static QStringList namedSvgResources() { return NamedResources::withSuffix(QStringLiteral(".svg")); }

    // Compares the four edges, not the width and height, so a glyph of the right size in the wrong
    // place fails too. A failed QVERIFY2 marks the test as failed but returns from this helper
    // alone, and the caller carries on with its next line.
    static void compareRect(const QRectF &got, const QRectF &want, double tolerance)
    {
        const QString text = QStringLiteral("got (%1, %2, %3 x %4), want (%5, %6, %7 x %8)")
                                 .arg(got.x())
                                 .arg(got.y())
                                 .arg(got.width())
                                 .arg(got.height())
                                 .arg(want.x())
                                 .arg(want.y())
                                 .arg(want.width())
                                 .arg(want.height());
        QVERIFY2(qAbs(got.left() - want.left()) <= tolerance && qAbs(got.top() - want.top()) <= tolerance &&
                     qAbs(got.right() - want.right()) <= tolerance &&
                     qAbs(got.bottom() - want.bottom()) <= tolerance,
                 qPrintable(text));
    }

    static void row(const char *file, double scale, QSizeF box, double originBelowTop, QRectF inkFromOrigin)
    {
        // The values must be streamed in the order of the addColumn() calls in
        // musicGlyphsHaveTheirEngravedSize_data, with the same types. The file name doubles as the
        // row's name in the test output.
        QTest::newRow(file) << QString::fromLatin1(file) << scale << box << originBelowTop << inkFromOrigin;
    }

private slots:
    void everyNamedSvgLoads_data()
    {
        QTest::addColumn<QString>("file");
        const QStringList files = namedSvgResources();
        // Without a lower bound, a name search that found little or nothing would leave few rows
        // or none, and the test would pass without checking the glyphs.
        QVERIFY(files.size() >= 90);
        for (const QString &file : files)
            QTest::newRow(qPrintable(file)) << file;
    }

    void everyNamedSvgLoads()
    {
        QFETCH(QString, file);
        QFile f(file);
        // Opening the file before parsing separates a resource that is absent from one that is
        // present but broken.
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(file + QStringLiteral(" is missing")));
        const QByteArray bytes = f.readAll();

        QSvgRenderer renderer(bytes);
        QVERIFY(renderer.isValid());
        QVERIFY(!renderer.defaultSize().isEmpty());
        // A file can parse and have a size and still paint nothing, so it is also rendered once at
        // scale 1.
        QVERIFY(!measure(file, 1, 1).ink.isEmpty());

        // Only filled shapes that recolouring reaches: no text, no styles.
        QDomDocument document;
        // With namespace processing off, tagName() is the name as written. An element with a
        // prefix, such as "svg:path", therefore fails the check on names below.
        QVERIFY(document.setContent(bytes, false));
        int shapes = 0;
        // Walks the tree breadth first: each element is taken from the front and its children go
        // to the back, so nesting depth does not matter and each element is checked once.
        QList<QDomElement> pending{document.documentElement()};
        while (!pending.isEmpty()) {
            const QDomElement e = pending.takeFirst();
            for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
                pending << c;
            // A list of what is allowed, so anything else fails, including a "g" group. A shape
            // therefore cannot take its fill or a transform from a group around it.
            QVERIFY2(e.tagName() == QLatin1String("svg") || e.tagName() == QLatin1String("path") ||
                         e.tagName() == QLatin1String("circle") || e.tagName() == QLatin1String("rect"),
                     qPrintable(e.tagName()));
            QVERIFY(!e.hasAttribute(QStringLiteral("style")));
            // The "svg" element is the container. It needs no fill and does not count as a shape,
            // so a file with nothing else in it fails the final check.
            if (e.tagName() != QLatin1String("svg")) {
                QVERIFY(e.hasAttribute(QStringLiteral("fill")));
                ++shapes;
            }
        }
        QVERIFY(shapes > 0);
    }

    void fontLicenceShipsWithTheProgram()
    {
        QFile licence(QStringLiteral(":/licences/Bravura-OFL.txt"));
        QVERIFY(licence.open(QIODevice::ReadOnly));
        QVERIFY(licence.readAll().contains("SIL Open Font License"));
    }

    // Music glyphs at the font's own size: a staff space is 8 scene units. The
    // ink boxes are the font's (in staff spaces, times 8) around the glyph's
    // origin, which lies `originBelowTop` below the item's top: minus the
    // accidental's y offset, the clef's offset, or the ink's own top.
    void musicGlyphsHaveTheirEngravedSize_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QSizeF>("box");
        QTest::addColumn<double>("originBelowTop");
        QTest::addColumn<QRectF>("inkFromOrigin");
        row(":/accidentals/svg/natural.svg", 0.08, QSizeF(5.38, 21.63), 10.91,
            QRectF(0, -10.91, 5.38, 21.63)); // the ink reaches above 10.5
        // Here the item has blank space above the ink: the origin is 11.00 below the top and the
        // ink starts 10.30 above the origin, which leaves 0.70. The ink then ends at 0.70 + 21.09
        // = 21.79, the bottom of the box to within rounding.
        row(":/accidentals/svg/fazla_d.svg", 0.08, QSizeF(7.33, 21.78), 11.00,
            QRectF(0, -10.30, 7.33, 21.09));
        row(":/accidentals/svg/fazla_b.svg", 0.08, QSizeF(7.23, 20.60), 15.00,
            QRectF(0, -14.05, 7.23, 19.65));
        row(":/accidentals/svg/bakiyye_d.svg", 0.08, QSizeF(7.97, 22.34), 11.20,
            QRectF(0, -11.20, 7.97, 22.34)); // the ink reaches above 11
        row(":/accidentals/svg/bakiyye_b.svg", 0.08, QSizeF(9.18, 20.60), 15.00,
            QRectF(0, -14.05, 9.18, 19.65));
        row(":/accidentals/svg/kmuc_d.svg", 0.08, QSizeF(10.88, 21.32), 10.50,
            QRectF(0, -10.27, 10.88, 21.09));
        row(":/accidentals/svg/kmuc_b.svg", 0.08, QSizeF(7.23, 20.60), 15.00, QRectF(0, -14.05, 7.23, 19.65));
        // The scale differs from the 0.08 of the other accidentals. The sheet below repeats this
        // exception, so the two must be changed together.
        row(":/accidentals/svg/bmuc_d.svg", 0.085, QSizeF(10.91, 22.70), 11.50,
            QRectF(0, -11.14, 10.91, 22.34));
        row(":/accidentals/svg/bmuc_b.svg", 0.08, QSizeF(9.15, 20.57), 15.00, QRectF(0, -14.02, 9.15, 19.58));
        row(":/accidentals/svg/quarter3_d.svg", 0.08, QSizeF(10.05, 22.91), 11.81,
            QRectF(0, -11.81, 10.05, 22.91)); // the ink reaches above 11
        row(":/accidentals/svg/quarter3_b.svg", 0.08, QSizeF(14.88, 20.60), 15.00,
            QRectF(0, -14.05, 14.88, 19.65));
        row(":/accidentals/svg/tanini_d.svg", 0.08, QSizeF(7.90, 8.06), 4.06,
            QRectF(0, -4.06, 7.90, 8.06)); // the ink reaches above 3.5
        row(":/accidentals/svg/tanini_b.svg", 0.08, QSizeF(13.15, 20.60), 15.00,
            QRectF(0, -13.98, 13.15, 19.58));
        row(":/accidentals/svg/sharp1.svg", 0.08, QSizeF(12.64, 28.14), 17.00,
            QRectF(0, -16.61, 12.64, 27.74));
        row(":/accidentals/svg/sharp2.svg", 0.08, QSizeF(15.20, 28.14), 17.00,
            QRectF(0, -16.54, 15.20, 27.68));
        row(":/accidentals/svg/sharp3.svg", 0.08, QSizeF(14.62, 28.14), 17.00,
            QRectF(0, -16.35, 14.62, 27.49));
        row(":/accidentals/svg/sharp5.svg", 0.08, QSizeF(14.62, 29.14), 18.00,
            QRectF(0, -16.32, 14.62, 27.46));
        row(":/accidentals/svg/flat1.svg", 0.08, QSizeF(8.61, 22.60), 17.00, QRectF(0, -15.81, 8.61, 21.41));
        row(":/accidentals/svg/flat2.svg", 0.08, QSizeF(10.94, 22.60), 17.00,
            QRectF(0, -15.55, 10.94, 21.15));
        row(":/accidentals/svg/flat3.svg", 0.08, QSizeF(10.21, 22.60), 17.00,
            QRectF(0, -15.30, 10.21, 20.90));
        row(":/accidentals/svg/flat4.svg", 0.08, QSizeF(10.94, 22.60), 17.00,
            QRectF(0, -15.74, 10.94, 21.34));
        row(":/clefs/svg/cleftreble.svg", 0.09, QSizeF(21.47, 58.06), 37.00, QRectF(0, -35.14, 21.47, 56.19));
        row(":/clefs/svg/clefbass.svg", 1.2, QSizeF(22.05, 28.70), 8.38,
            QRectF(0, -8.38, 22.05, 28.70)); // the ink reaches above 7.5
        row(":/clefs/svg/clefalto.svg", 0.085, QSizeF(22.37, 32.38), 16.19,
            QRectF(0, -16.19, 22.37, 32.38)); // the ink reaches above 16
        row(":/clefs/svg/clefneutral.svg", 0.18, QSizeF(12.22, 16.00), 8.00, QRectF(0, -8.00, 12.22, 16.00));
        row(":/articulations/svg/staccato.svg", 0.2, QSizeF(2.69, 2.69), 2.69, QRectF(0, -2.69, 2.69, 2.69));
        row(":/articulations/svg/fermata.svg", 0.3, QSizeF(19.26, 10.62), 10.53,
            QRectF(0, -10.53, 19.26, 10.62));
        row(":/articulations/svg/accent.svg", 0.125, QSizeF(10.85, 7.81), 7.84,
            QRectF(0, -7.84, 10.85, 7.81));
        row(":/articulations/svg/trill.svg", 0.35, QSizeF(16.67, 12.80), 12.48,
            QRectF(0, -12.48, 16.67, 12.80));
        row(":/articulations/svg/mordent.svg", 0.17, QSizeF(23.30, 12.54), 10.21,
            QRectF(0, -10.21, 23.30, 12.54));
        // The letter's descender lies below the origin: of the 13.31 units of height, 8.77 are
        // above it and 4.54 below.
        row(":/dynamics/svg/p.svg", 0.6, QSizeF(14.56, 13.31), 8.77, QRectF(0, -8.77, 14.56, 13.31));
        row(":/dynamics/svg/f.svg", 0.625, QSizeF(16.16, 19.07), 14.21, QRectF(0, -14.21, 16.16, 19.07));
        row(":/dynamics/svg/sfz.svg", 0.625, QSizeF(23.46, 19.07), 14.21, QRectF(0, -14.21, 23.46, 19.07));
        row(":/time/svg/time-commontime.svg", 0.45, QSizeF(13.41, 16.00), 8.03,
            QRectF(0, -8.03, 13.41, 16.00));
        row(":/articulations/svg/plus.svg", 0.325, QSizeF(8.70, 8.70), 8.70, QRectF(0, -8.70, 8.70, 8.70));
        // An origin at the very top means that the whole glyph hangs below it. The size is that of
        // the upright fermata, and the inverted marcato and staccatissimo follow the same pattern.
        row(":/articulations/svg/inverted_fermata.svg", 0.3, QSizeF(19.26, 10.62), 0,
            QRectF(0, 0, 19.26, 10.62));
        row(":/articulations/svg/tenuto.svg", 0.15, QSizeF(10.85, 1.54), 1.54, QRectF(0, -1.54, 10.85, 1.54));
        row(":/articulations/svg/inverted-mordent.svg", 0.17, QSizeF(23.20, 7.84), 7.84,
            QRectF(0, -7.84, 23.20, 7.84));
        row(":/articulations/svg/turn.svg", 0.17, QSizeF(14.72, 6.98), 6.98, QRectF(0, -6.98, 14.72, 6.98));
        row(":/articulations/svg/inverted-turn.svg", 0.17, QSizeF(14.72, 6.98), 6.98,
            QRectF(0, -6.98, 14.72, 6.98));
        row(":/articulations/svg/marcato.svg", 0.2, QSizeF(7.55, 8.13), 8.10, QRectF(0, -8.10, 7.55, 8.13));
        row(":/articulations/svg/inverted-marcato.svg", 0.2, QSizeF(7.55, 8.13), 0, QRectF(0, 0, 7.55, 8.13));
        row(":/articulations/svg/staccatissimo.svg", 0.16, QSizeF(3.17, 9.44), 9.38,
            QRectF(0, -9.38, 3.17, 9.44));
        row(":/articulations/svg/inverted-staccatissimo.svg", 0.16, QSizeF(3.17, 9.44), 0,
            QRectF(0, 0, 3.17, 9.44));
        // Arrows at three quarters of the font's size: an articulation, not a line arrow.
        row(":/articulations/svg/up-arrow.svg", 0.35, QSizeF(5.47, 12.65), 12.65,
            QRectF(0, -12.65, 5.47, 12.65));
        row(":/articulations/svg/down-arrow.svg", 0.35, QSizeF(5.47, 12.65), 12.65,
            QRectF(0, -12.65, 5.47, 12.65));
        // Breath marks: centred, or at the left or right of a space wider by one staff space.
        row(":/articulations/svg/comma-centered.svg", 0.45, QSizeF(4.83, 7.97), 8.03,
            QRectF(0, -8.03, 4.83, 7.97));
        row(":/articulations/svg/comma-left.svg", 0.45, QSizeF(12.83, 7.97), 8.03,
            QRectF(0, -8.03, 4.83, 7.97));
        row(":/articulations/svg/comma-right.svg", 0.45, QSizeF(12.83, 7.97), 8.03,
            QRectF(8, -8.03, 4.83, 7.97));
        // Coda and segno smaller than the font's, which stand higher than the staff.
        row(":/symbols/svg/coda.svg", 0.6, QSizeF(21.48, 23.65), 20.12, QRectF(0, -20.12, 21.48, 23.65));
        row(":/symbols/svg/segno.svg", 0.475, QSizeF(13.98, 20.12), 19.43, QRectF(0, -19.43, 13.98, 20.12));
        row(":/dynamics/svg/mp.svg", 0.6, QSizeF(27.04, 13.31), 8.77, QRectF(0, -8.77, 27.04, 13.31));
        row(":/dynamics/svg/pp.svg", 0.6, QSizeF(25.92, 13.31), 8.77, QRectF(0, -8.77, 25.92, 13.31));
        row(":/dynamics/svg/ppp.svg", 0.6, QSizeF(37.28, 13.31), 8.77, QRectF(0, -8.77, 37.28, 13.31));
        row(":/dynamics/svg/mf.svg", 0.625, QSizeF(26.82, 19.07), 13.79, QRectF(0, -13.79, 26.82, 19.07));
        row(":/dynamics/svg/ff.svg", 0.625, QSizeF(23.84, 19.07), 14.21, QRectF(0, -14.21, 23.84, 19.07));
        row(":/dynamics/svg/fff.svg", 0.625, QSizeF(31.52, 19.07), 14.21, QRectF(0, -14.21, 31.52, 19.07));
        row(":/dynamics/svg/sfp.svg", 0.625, QSizeF(27.04, 19.07), 14.21, QRectF(0, -14.21, 27.04, 19.07));
        row(":/time/svg/time-cuttime.svg", 0.45, QSizeF(13.38, 23.04), 11.55,
            QRectF(0, -11.55, 13.38, 23.04));
        // Drawn at bracket width / 30: its thick part is the bracket's 4 units.
        row(":/bracket/svg/bracket-corner.svg", 4.0 / 30, QSizeF(15.01, 9.44), 9.44,
            QRectF(0, -9.44, 15.01, 9.44));
    }

    void musicGlyphsHaveTheirEngravedSize()
    {
        QFETCH(QString, file);
        QFETCH(double, scale);
        QFETCH(QSizeF, box);
        QFETCH(double, originBelowTop);
        QFETCH(QRectF, inkFromOrigin);
        const Measure m = measure(file, scale, scale);
        // Qt sizes an SVG item in whole units of the file: up to one of them more.
        QVERIFY2(m.box.width() >= box.width() - 0.5 && m.box.width() <= box.width() + 0.5 + scale,
                 qPrintable(QString::number(m.box.width())));
        // The range is wider upwards because the file's size is rounded up to whole units. For the
        // bass clef, at scale 1.2, the height of 28.70 may measure from 28.20 to 30.40.
        QVERIFY2(m.box.height() >= box.height() - 0.5 && m.box.height() <= box.height() + 0.5 + scale,
                 qPrintable(QString::number(m.box.height())));
        // Moves the ink from coordinates measured at the box's top to ones measured at the glyph's
        // origin. For the treble clef, ink starting 1.86 below the top becomes 1.86 - 37.00 =
        // -35.14.
        compareRect(m.ink.translated(0, -originBelowTop), inkFromOrigin, 0.5);
    }

    // Flags and rests have fixed artwork boxes that the chord layout relies on.
    void flagsAndRestsFillTheirBoxes_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QSizeF>("box");
        QTest::addColumn<double>("inkHeight");
        QTest::newRow("tail") << ":/notes/svg/tail.svg" << 0.09 << QSizeF(8.19, 25.02) << 25.02;
        // Has the same box as the full tail but ink just 18 units high, which leaves about 7 units
        // empty at the bottom. It can therefore replace the full tail at the same position.
        QTest::newRow("tailshort") << ":/notes/svg/tailshort.svg" << 0.09 << QSizeF(8.19, 25.02) << 18.0;
        QTest::newRow("rest4") << ":/rests/svg/rest4.svg" << 0.17 << QSizeF(8.72, 23.49) << 23.49;
        QTest::newRow("rest8") << ":/rests/svg/rest8.svg" << 0.18 << QSizeF(8.03, 14.81) << 14.81;
    }

    void flagsAndRestsFillTheirBoxes()
    {
        QFETCH(QString, file);
        QFETCH(double, scale);
        QFETCH(QSizeF, box);
        QFETCH(double, inkHeight);
        const Measure m = measure(file, scale, scale);
        // No allowance for the file's whole units is added here: at scales of 0.09 to 0.18 one
        // such unit is far below the tolerance.
        compareRect(QRectF(QPointF(), m.box), QRectF(QPointF(), box), 0.5);
        compareRect(m.ink, QRectF(0, 0, box.width(), inkHeight), 0.5);
    }

    // Note heads are scaled to 8 units high and widened by 15 %; the result is
    // the engraved head, 1.18 spaces wide (a whole note 1.69).
    void noteHeadsHaveTheirWidthAfterWidening_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<double>("width");
        // 1.18 staff spaces times 8 units is 9.44. As this is the width after widening, the
        // artwork at a height of 8 is 9.44 / 1.15, or about 8.2 units wide.
        QTest::newRow("quarter") << ":/notes/svg/quarternote.svg" << 9.44;
        QTest::newRow("half") << ":/notes/svg/halfnote.svg" << 9.44;
        QTest::newRow("whole") << ":/notes/svg/wholenote.svg" << 13.5;
    }

    void noteHeadsHaveTheirWidthAfterWidening()
    {
        QFETCH(QString, file);
        QFETCH(double, width);
        QSvgRenderer renderer(file);
        // The scale comes from the file's own height, so a head is 8 units high whatever units it
        // was drawn in. The 15 % goes to the horizontal scale alone.
        const double s = 8.0 / renderer.defaultSize().height();
        const Measure m = measure(file, s * 1.15, s);
        compareRect(m.ink, QRectF(0, 0, width, 8), 0.5);
    }

    // Digits stack two to a staff: each is two spaces high with its ink
    // centred; the words and the placeholder fill their boxes.
    void digitsAndWordsFitTheirBoxes_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("digit");
        for (int d = 0; d < 10; ++d)
            QTest::newRow(qPrintable(QString::number(d)))
                << QStringLiteral(":/time/svg/time%1.svg").arg(d) << 0.45 << true;
        // The plus sign goes through the digit checks as well, so it needs a box 16 units high and
        // ink at least 14 high.
        QTest::newRow("+") << ":/time/svg/timeplus.svg" << 0.45 << true;
        const char *words[] = {"fine",    "son",        "ds",         "ds-al-coda", "dc-al-coda",
                               "al-coda", "ds-al-fine", "dc-al-fine", "kodaya",     "senyoya"};
        for (const char *w : words)
            QTest::newRow(w) << QStringLiteral(":/symbols/svg/%1.svg").arg(QLatin1String(w)) << 0.475
                             << false;
        QTest::newRow("unknown") << ":/symbols/svg/unknown.svg" << 0.6 << false;
        QTest::newRow("cresc") << ":/dynamics/svg/cresc.svg" << 0.55 << false;
        QTest::newRow("dim") << ":/dynamics/svg/dim.svg" << 0.55 << false;
    }

    void digitsAndWordsFitTheirBoxes()
    {
        QFETCH(QString, file);
        QFETCH(double, scale);
        QFETCH(bool, digit);
        const Measure m = measure(file, scale, scale);
        const QRectF box(QPointF(), m.box);
        if (digit) {
            // Two staff spaces are 16 units. Two digits of that height, one above the other, fill
            // the staff's 32 exactly.
            QVERIFY(qAbs(m.box.height() - 16) <= 0.5);
            QVERIFY(qAbs(m.ink.center().y() - m.box.height() / 2) <= 0.5);
            QVERIFY(m.ink.height() >= 14 && m.ink.height() <= 16.5);
            // The ink may pass the box by 0.2, a little more than one pixel of the measurement
            // (0.125), so that antialiasing at the edge does not fail a digit that fits.
            QVERIFY(box.adjusted(-0.2, -0.2, 0.2, 0.2).contains(m.ink));
        } else {
            // The box can exceed the ink by up to one file unit, so the scale is added to the
            // tolerance: 1.1 units for "unknown" at 0.6.
            compareRect(m.ink, box, 0.5 + scale);
            // Words stand about one to two staff spaces high.
            QVERIFY2(m.ink.height() >= 6 && m.ink.height() <= 20,
                     qPrintable(QString::number(m.ink.height())));
        }
    }

    // A sheet for a person to look at: every glyph placed on staves the way
    // the program places it.
    void sheetOfAllGlyphs()
    {
        const double ppu = 3; // pixels per scene unit
        const double staffGap = 110;
        QImage image(int(900 * ppu), int(7 * staffGap * ppu), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        // From here on all coordinates are scene units. The sheet is 900 by 770 of them, or 2700
        // by 2310 pixels.
        p.scale(ppu, ppu);

        auto staff = [&](int index) {
            const double top = 40 + index * staffGap;
            p.setPen(QPen(Qt::black, 0.8));
            for (int k = 0; k < 5; ++k)
                p.drawLine(QPointF(10, top + k * 8), QPointF(890, top + k * 8));
            return top;
        };
        // y of a staff level's centre; level 0 is the bottom line.
        auto levelY = [](double top, int level) { return top + (8 - level) * 4; };
        // Places the top left corner of a glyph at (x, y). A vertical scale of 0 stands for the
        // same scale both ways. The drawn size is returned so that callers can move x on by the
        // real width.
        auto draw = [&](const QString &file, double x, double y, double sx, double sy = 0) {
            QSvgRenderer renderer(file);
            const QSizeF size(renderer.defaultSize().width() * sx,
                              renderer.defaultSize().height() * (sy ? sy : sx));
            renderer.render(&p, QRectF(QPointF(x, y), size));
            return size;
        };
        // The head is 8 units high, so starting it 4 above the level's y centres it on that line
        // or space. The result is the widened width.
        auto head = [&](const QString &file, double x, double top, int level) {
            QSvgRenderer renderer(file);
            const double s = 8.0 / renderer.defaultSize().height();
            return draw(file, x, levelY(top, level) - 4, s * 1.15, s).width();
        };

        // Clefs, time signatures, notes with flags and rests.
        double top = staff(0);
        double x = 14;
        // Each list holds the scale, the distance from the item's top to its reference line, and
        // the level of that line. The treble clef's line is level 2, at y = 40 + 24 = 64, so the
        // item starts at 64 - 37 = 27.
        const QList<QPair<QString, QList<double>>> clefs = {{"cleftreble", {0.09, 37, 2}},
                                                            {"clefbass", {1.2, 7.5, 6}},
                                                            {"clefalto", {0.085, 16, 4}},
                                                            {"clefneutral", {0.18, 8, 4}}};
        for (const auto &c : clefs)
            x += draw(":/clefs/svg/" + c.first + ".svg", x, levelY(top, int(c.second[2])) - c.second[1],
                      c.second[0])
                     .width() +
                 10;
        // Time signatures as the time-signature item lays them out.
        QGraphicsScene scene(QRectF(0, 0, image.width() / ppu, image.height() / ppu));
        const QList<QPair<QString, QString>> signatures = {
            {"3", "4"}, {"12", "8"}, {"3+2+2", "8"}, {"0", "4"}, {"0", "2"}};
        for (const auto &sig : signatures) {
            // addItem() hands ownership to the scene, which deletes the items when it goes out of
            // scope.
            auto *item = new NObjects::NTimeSig(nullptr);
            scene.addItem(item);
            // The text is set before boundingRect() is read, because both the centring and the
            // step to the next item must use the finished item's size.
            item->setSignature(sig.first, sig.second);
            // The cut-time symbol is taller than the staff: centred on it.
            item->setPos(x, top + 16 - item->boundingRect().height() / 2);
            x += item->boundingRect().width() + 8;
        }
        scene.render(&p, scene.sceneRect(), scene.sceneRect());
        x += 6;
        p.setPen(QPen(Qt::black, 1.1));
        for (int k = 1; k <= 3; ++k) { // eighth, 16th and 32nd notes, stem up from level 1
            const double w = head(":/notes/svg/quarternote.svg", x, top, 1);
            // Half the 1.1 pen width is taken off, so the stem's right edge is flush with that of
            // the head.
            const double stemX = x + w - 0.55;
            // A stem is 28 units long, three and a half spaces. Each flag after the second adds 6:
            // from level 1 at y = 68, the stems of the first two notes end at 40 and the third at
            // 34.
            const double endY = levelY(top, 1) - 28 - (k > 2 ? (k - 2) * 6 : 0);
            p.drawLine(QPointF(stemX, levelY(top, 1) - 1), QPointF(stemX, endY));
            // Flags stack downwards from the stem's end, 6 units apart. The lowest one is the full
            // tail and those above it are the short form, whose shorter ink leaves room for the
            // next.
            for (int i = 0; i < k; ++i)
                draw(i == k - 1 ? ":/notes/svg/tail.svg" : ":/notes/svg/tailshort.svg", stemX,
                     endY - 1 + i * 6, 0.09);
            // A fixed step, because the flags reach out to the right of the stem and the head's
            // width alone would not clear them.
            x += 30;
        }
        x += head(":/notes/svg/halfnote.svg", x, top, 4) + 8;
        x += head(":/notes/svg/wholenote.svg", x, top, 4) + 10;
        // Level 7 is at y = 44, so the rest's 23.49 units end near 67.5, about centred on the
        // middle line at 56.
        x += draw(":/rests/svg/rest4.svg", x, levelY(top, 7), 0.17).width() + 10;
        // Piece 1 is the upper one, at level 5 and 2.5 units to the right. Piece 0 is two levels,
        // or 8 units, lower and at x itself, so the pair follows the slant of the rest.
        for (int piece = 1; piece >= 0; --piece) // a 16th rest: two pieces
            draw(":/rests/svg/rest8.svg", x + piece * 2.5, levelY(top, 5 - 2 * (1 - piece)) + 1.5, 0.18);
        x += 20;

        // Every accidental before a note in a space and one on a line.
        const QStringList accidentals = {
            "natural", "fazla_d", "fazla_b",    "bakiyye_d",  "bakiyye_b", "kmuc_d",   "kmuc_b",
            "bmuc_d",  "bmuc_b",  "quarter3_d", "quarter3_b", "tanini_d",  "tanini_b", "sharp1",
            "sharp2",  "sharp3",  "sharp5",     "flat1",      "flat2",     "flat3",    "flat4"};
        // Read with the same index as the names above, so both lists need the same length and
        // order. Each value is added to the y of the note's level to give the item's top.
        const QList<double> yOffsets = {-10.5, -11, -15, -11, -15, -10.5, -15, -11.5, -15, -11, -15,
                                        -3.5,  -15, -17, -17, -17, -18,   -17, -17,   -17, -17};
        top = staff(1);
        x = 14;
        for (int i = 0; i < accidentals.size(); ++i) {
            // Even indices put the note on the middle line (level 4), odd ones in the space below
            // it (level 3).
            const int level = i % 2 ? 3 : 4;
            const double scale = accidentals[i] == "bmuc_d" ? 0.085 : 0.08;
            x += draw(":/accidentals/svg/" + accidentals[i] + ".svg", x, levelY(top, level) + yOffsets[i],
                      scale)
                     .width() +
                 1.5;
            x += head(":/notes/svg/quarternote.svg", x, top, level) + 12;
        }

        // Articulations above the staff, navigation signs below.
        const QList<QPair<QString, double>> articulations = {{"staccato", 0.2},
                                                             {"plus", 0.325},
                                                             {"fermata", 0.3},
                                                             {"inverted_fermata", 0.3},
                                                             {"accent", 0.125},
                                                             {"tenuto", 0.15},
                                                             {"trill", 0.35},
                                                             {"mordent", 0.17},
                                                             {"inverted-mordent", 0.17},
                                                             {"turn", 0.17},
                                                             {"inverted-turn", 0.17},
                                                             {"marcato", 0.2},
                                                             {"inverted-marcato", 0.2},
                                                             {"staccatissimo", 0.16},
                                                             {"inverted-staccatissimo", 0.16},
                                                             {"up-arrow", 0.35},
                                                             {"down-arrow", 0.35},
                                                             {"comma-centered", 0.45},
                                                             {"comma-left", 0.45},
                                                             {"comma-right", 0.45}};
        top = staff(2);
        x = 14;
        for (const auto &a : articulations) {
            const double w = head(":/notes/svg/quarternote.svg", x, top, 5);
            QSvgRenderer renderer(":/articulations/svg/" + a.first + ".svg");
            // The size is needed before drawing, because both the centring and the height above
            // the staff depend on it.
            const QSizeF size = QSizeF(renderer.defaultSize()) * a.second;
            // Centres the sign over the head and rests its bottom 4 units above the top line. A
            // sign wider than the head starts to the left of x: a mordent of 23.3 over a head of
            // 9.44 starts about 7 units earlier, which the gap of 12 absorbs.
            draw(":/articulations/svg/" + a.first + ".svg", x + (w - size.width()) / 2,
                 top - 4 - size.height(), a.second);
            x += qMax(w, size.width()) + 12;
        }
        top = staff(3);
        x = 14;
        const QStringList navigation = {"coda",       "segno",      "fine",       "son",
                                        "ds",         "ds-al-coda", "dc-al-coda", "al-coda",
                                        "ds-al-fine", "dc-al-fine", "kodaya",     "senyoya"};
        for (const QString &n : navigation) {
            // The coda and the other signs use the scales that the size tests above check them at.
            const double s = n == "coda" ? 0.6 : 0.475;
            x += draw(":/symbols/svg/" + n + ".svg", x, top + 36, s).width() + 10;
        }
        x += draw(":/symbols/svg/unknown.svg", x, levelY(top, 3) - 8, 0.6).width() + 10;

        // Dynamics below the staff.
        top = staff(4);
        x = 14;
        const QList<QPair<QString, double>> dynamics = {
            {"cresc", 0.55}, {"dim", 0.55}, {"mp", 0.6},   {"p", 0.6},     {"pp", 0.6},    {"ppp", 0.6},
            {"mf", 0.625},   {"f", 0.625},  {"ff", 0.625}, {"fff", 0.625}, {"sfz", 0.625}, {"sfp", 0.625}};
        // The top of each mark is 8 units, one staff space, below the bottom line at top + 32.
        for (const auto &d : dynamics)
            x += draw(":/dynamics/svg/" + d.first + ".svg", x, top + 40, d.second).width() + 12;

        // Brace and bracket for a group of two staves, and the small signs.
        top = staff(5);
        // The second staff starts 40 units below the top of the first and is 32 high, so this is
        // the y of its bottom line. It is drawn by hand below because the staff helper spaces
        // staves 110 apart.
        const double bottom = top + 32 + 40;
        p.setPen(QPen(Qt::black, 0.8));
        for (int k = 0; k < 5; ++k)
            p.drawLine(QPointF(40, top + 40 + k * 8), QPointF(890, top + 40 + k * 8));
        {
            QSvgRenderer brace(QStringLiteral(":/bracket/svg/curly-bracket.svg"));
            // The brace is stretched to this rectangle, 15 wide and as high as the group, without
            // keeping the file's proportions.
            brace.render(&p, QRectF(14, top, 15, bottom - top));
            // The bar runs 3 units past the staves at each end. The corners meet it 2 units past
            // them, so they overlap it by 1 unit and no gap shows.
            p.fillRect(QRectF(32, top - 3, 4, bottom - top + 6), Qt::black);
            QSvgRenderer corner(QStringLiteral(":/bracket/svg/bracket-corner.svg"));
            const QSizeF c = QSizeF(corner.defaultSize()) * (4.0 / 30);
            corner.render(&p, QRectF(32, top - 2 - c.height(), c.width(), c.height()));
            p.save();
            // The lower corner is the upper one mirrored. The origin moves to its lowest edge
            // first and y is flipped afterwards, so the edge that joins the bar lands at bottom +
            // 2. Restoring the painter keeps the flip from affecting the signs drawn later.
            p.translate(32, bottom + 2 + c.height());
            p.scale(1, -1);
            corner.render(&p, QRectF(0, 0, c.width(), c.height()));
            p.restore();
        }
        x = 60;
        QSvgRenderer handle(QStringLiteral(":/signs/svg/resizer-handle.svg"));
        // Scales the handle to 20 units high and keeps its proportions by applying the same factor
        // to the width.
        const double hs = 20.0 / handle.defaultSize().height();
        handle.render(&p, QRectF(x, top - 30, handle.defaultSize().width() * hs, 20));
        x += 20;
        x += draw(":/signs/svg/linebreak-arrow.svg", x, top - 30, 1).width() + 10;
        x += draw(":/orderSign/svg/sort-ascending.svg", x, top - 30, 1).width() + 4;
        draw(":/orderSign/svg/sort-descending.svg", x, top - 30, 1);
        // Painting must be finished before the image is saved. The save is the one result this
        // test checks.
        p.end();
        QVERIFY(TestArtefacts::save(image, QStringLiteral("glyph-sheet.png")));
    }
};

KUVO_TEST_MAIN(TestGlyphResources)
#include "tst_glyphresources.moc"
