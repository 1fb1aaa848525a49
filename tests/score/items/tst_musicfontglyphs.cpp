#include "common/testmain.h"

#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStyleOptionGraphicsItem>
#include <QTemporaryDir>

#include "common/testartefacts.h"
#include "score/items/glyphsvgitem.h"
#include "score/qcolorsvgrenderer.h"

using namespace NObjects;

namespace {

QByteArray resource(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A PDF page of the item at its size on an exported page (a scene unit is
// 1/4.35 mm), painted as an export paints it: scaled apart in x and y and
// moved by a fraction of a point, so that rounding would show.
bool writePage(QGraphicsSvgItem *item, qreal itemScale, const QString &path)
{
    QPdfWriter pdf(path);
    pdf.setResolution(72);
    pdf.setPageSize(QPageSize(QSizeF(60, 80), QPageSize::Point));
    pdf.setPageMargins(QMarginsF());
    QPainter painter(&pdf);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(3.3, 2.7);
    painter.scale(1.7, 1.3);
    const qreal pointsPerUnit = 72 / 25.4 / 4.35 * itemScale;
    painter.scale(pointsPerUnit, pointsPerUnit);
    const QRectF box = item->boundingRect();
    QStyleOptionGraphicsItem option;
    option.exposedRect = box;
    item->paint(&painter, &option, nullptr);
    return painter.end();
}

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The page drawn back by poppler.
QImage drawnBack(const QString &pdf)
{
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("600"), QStringLiteral("-png"),
                                     QStringLiteral("-singlefile"), pdf, pdf});
    return QImage(pdf + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// The colour of the darkest pixel: the inside of the glyph.
QColor darkest(const QImage &image)
{
    QRgb found = qRgb(255, 255, 255);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < qGray(found))
                found = image.pixel(x, y);
    return QColor(found);
}

bool inked(const QImage &image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 128;
}

// The inked (darker than half) pixels of one picture with no pixel of the
// same kind within one pixel in the other.
int inkApart(const QImage &one, const QImage &other)
{
    int apart = 0;
    for (int y = 1; y + 1 < one.height(); ++y) {
        for (int x = 1; x + 1 < one.width(); ++x) {
            const bool ink = inked(one, x, y);
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx)
                    near = inked(other, x + dx, y + dy) == ink;
            apart += !near;
        }
    }
    return apart;
}

int inkedPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += inked(image, x, y);
    return count;
}

} // namespace

class TestMusicFontGlyphs : public QObject
{
    Q_OBJECT

private slots:
    void pdfPageDrawsTheFontGlyph_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<qreal>("itemScale");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("font");
        // One row per way the glyph table fits a glyph to its SVG, at the
        // scale the score draws it.
        QTest::newRow("head, narrowed")
            << ":/notes/svg/quarternote.svg" << 0.08 << QColor(Qt::black) << "Bravura";
        QTest::newRow("clef at the font's size")
            << ":/clefs/svg/cleftreble.svg" << 0.09 << QColor(Qt::black) << "Bravura";
        QTest::newRow("rest fitted to its box")
            << ":/rests/svg/rest8.svg" << 0.17 << QColor(Qt::black) << "Bravura";
        QTest::newRow("time digit") << ":/time/svg/time7.svg" << 0.45 << QColor(Qt::black) << "Bravura";
        QTest::newRow("accidental in a voice colour")
            << ":/accidentals/svg/bakiyye_b.svg" << 0.08 << QColor(200, 30, 40) << "Bravura";
        // Hooks cut out of the flag are glyphs of a font of their own.
        QTest::newRow("lower hook") << ":/notes/svg/tail.svg" << 0.09 << QColor(Qt::black) << "KuvoHooks";
        QTest::newRow("upper hook") << ":/notes/svg/tailshort.svg" << 0.09 << QColor(Qt::black)
                                    << "KuvoHooks";
        // Words and drawn icons are no glyph of the music font.
        QTest::newRow("words") << ":/symbols/svg/fine.svg" << 0.475 << QColor(Qt::black) << "";
        QTest::newRow("icon") << ":/signs/svg/linebreak-arrow.svg" << 1.0 << QColor(Qt::black) << "";
    }

    // On a PDF page a glyph of a built-in font is text in that font,
    // embedded, and poppler draws it back as the paths of its SVG are drawn.
    void pdfPageDrawsTheFontGlyph()
    {
        QFETCH(QString, file);
        QFETCH(qreal, itemScale);
        QFETCH(QColor, colour);
        QFETCH(QString, font);
        QTemporaryDir folder;
        const QByteArray svg = resource(file);
        QVERIFY(!svg.isEmpty());
        QcolorSvgRenderer renderer(svg, colour);
        GlyphSvgItem glyph;
        glyph.setSharedRenderer(&renderer);
        QGraphicsSvgItem plain;
        plain.setSharedRenderer(&renderer);
        const QString asGlyph = folder.filePath(QStringLiteral("glyph.pdf"));
        const QString asPaths = folder.filePath(QStringLiteral("paths.pdf"));
        QVERIFY(writePage(&glyph, itemScale, asGlyph));
        QVERIFY(writePage(&plain, itemScale, asPaths));

        // pdffonts lists the fonts a PDF holds, embedded or not.
        const QString fonts = run(QStringLiteral("pdffonts"), {asGlyph});
        QCOMPARE(fonts.count(QStringLiteral("CID TrueType")), font.isEmpty() ? 0 : 1);
        const QRegularExpression embedded(font + QStringLiteral("\\s+CID TrueType\\s+Identity-H\\s+yes"));
        QVERIFY2(font.isEmpty() || fonts.contains(embedded), qPrintable(fonts));
        const QImage drawn = drawnBack(asGlyph), reference = drawnBack(asPaths);
        const QString name = QFileInfo(file).baseName();
        TestArtefacts::save(drawn, QStringLiteral("fontglyph-%1-as-text.png").arg(name));
        TestArtefacts::save(reference, QStringLiteral("fontglyph-%1-as-paths.png").arg(name));
        QCOMPARE(drawn.size(), reference.size());
        QVERIFY(inkedPixels(reference) > 1000);
        // The outlines may part by a fraction of a pixel (the embedded font
        // is written in whole font units), no more.
        QCOMPARE(inkApart(drawn, reference), 0);
        QCOMPARE(inkApart(reference, drawn), 0);
        // The colour is the glyph's.
        const QColor inside = darkest(drawn);
        QVERIFY2(qAbs(inside.red() - colour.red()) + qAbs(inside.green() - colour.green()) +
                         qAbs(inside.blue() - colour.blue()) <=
                     6,
                 qPrintable(inside.name()));
    }
};

KUVO_TEST_MAIN(TestMusicFontGlyphs)
#include "tst_musicfontglyphs.moc"
