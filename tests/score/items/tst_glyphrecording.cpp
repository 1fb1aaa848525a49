#include "common/testmain.h"

#include <QBuffer>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QSvgGenerator>
#include <QSvgRenderer>

#include "score/items/glyphrecording.h"
#include "score/items/glyphsvgitem.h"
#include "score/qcolorsvgrenderer.h"

using namespace NObjects;

namespace {

// The item painted on a vector page, as an export paints it: scaled apart
// in x and y and moved by a fraction of a unit, so that rounding anywhere
// would show, and whole on the page (a large glyph, such as a clef, made
// smaller); then that page drawn back at a large size.
QImage painted(QGraphicsSvgItem *item, bool selected = false)
{
    QBuffer page;
    page.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&page);
    svg.setSize(QSize(120, 160));
    svg.setViewBox(QRectF(0, 0, 120, 160));
    {
        QPainter painter(&svg);
        painter.translate(3.3, 2.7);
        const QRectF box = item->boundingRect();
        const qreal fit = qMin(1.0, qMin(110 / (1.7 * box.width()), 150 / (1.3 * box.height())));
        painter.scale(1.7 * fit, 1.3 * fit);
        QStyleOptionGraphicsItem option;
        option.exposedRect = item->boundingRect();
        if (selected)
            option.state |= QStyle::State_Selected;
        item->paint(&painter, &option, nullptr);
    }
    QImage image(360, 480, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QSvgRenderer(page.data()).render(&painter);
    return image;
}

// The same through the plain SVG item, which walks the renderer's tree.
QImage paintedBySvgItem(QSvgRenderer *renderer, bool selected = false)
{
    QGraphicsSvgItem item;
    item.setSharedRenderer(renderer);
    return painted(&item, selected);
}

QByteArray resource(const char *path)
{
    QFile file(QString::fromLatin1(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestGlyphRecording : public QObject
{
    Q_OBJECT

private slots:
    void sameAsTheRenderer_data()
    {
        QTest::addColumn<QByteArray>("svg");
        QTest::addColumn<bool>("recorded");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("head") << resource(":/notes/svg/quarternote.svg") << true << QColor(Qt::black);
        QTest::newRow("flag in a voice colour")
            << resource(":/notes/svg/tail.svg") << true << QColor(200, 30, 40);
        QTest::newRow("clef") << resource(":/clefs/svg/cleftreble.svg") << true << QColor(Qt::black);
        // Strokes, a group's transform and opacity, and text are paths too.
        QTest::newRow("stroked paths")
            << QByteArray(
                   "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"30\" height=\"40\" "
                   "viewBox=\"0 0 15 20\"><g transform=\"rotate(10)\" opacity=\"0.5\"><path "
                   "d=\"M2 3h6v4h-6z\" stroke=\"#0000ff\" stroke-width=\"1.5\"/><path d=\"M5 12c0-5 8-5 "
                   "8 0\" fill=\"none\" stroke=\"#000\"/></g></svg>")
            << true << QColor(Qt::black);
        QTest::newRow("text") << QByteArray(
                                     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\">"
                                     "<text x=\"2\" y=\"15\" font-size=\"12\">ab</text></svg>")
                              << true << QColor(Qt::black);
        // Shapes a vector engine writes as its own are left to the renderer.
        QTest::newRow("polyline") << QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" "
                                                "height=\"20\"><polyline points=\"1,1 30,15 5,18\" "
                                                "stroke=\"#000\"/></svg>")
                                  << false << QColor(Qt::black);
        QTest::newRow("rect and circle")
            << QByteArray(
                   "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"30\" height=\"40\"><rect x=\"2\" "
                   "y=\"3\" width=\"6\" height=\"4\"/><circle cx=\"9\" cy=\"12\" r=\"4\"/></svg>")
            << false << QColor(Qt::black);
    }

    // The recorded picture draws on a vector page what the renderer draws
    // there, and a glyph it cannot record is drawn by the renderer.
    void sameAsTheRenderer()
    {
        QFETCH(QByteArray, svg);
        QFETCH(bool, recorded);
        QFETCH(QColor, colour);
        QVERIFY(!svg.isEmpty());
        QcolorSvgRenderer renderer(svg, colour);
        QVERIFY(renderer.isValid());
        QCOMPARE(GlyphRecording::of(&renderer) != nullptr, recorded);
        GlyphSvgItem item;
        item.setSharedRenderer(&renderer);
        const QImage image = painted(&item);
        QCOMPARE(image, paintedBySvgItem(&renderer));
        // Something was drawn at all.
        QImage blank(image.size(), image.format());
        blank.fill(Qt::transparent);
        QVERIFY(image != blank);
        // Selected, the item also draws the selection frame.
        QCOMPARE(painted(&item, true), paintedBySvgItem(&renderer, true));
    }

    // A renderer that loads another picture is recorded anew; one that goes
    // away takes its picture with it.
    void followsTheRenderer()
    {
        const QByteArray small("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
                               "<path d=\"M0 0h5v5h-5z\"/></svg>");
        const QByteArray large("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"30\">"
                               "<path d=\"M0 0h15v25h-15z\"/></svg>");
        QScopedPointer<QSvgRenderer> renderer(new QSvgRenderer(small));
        QCOMPARE(GlyphRecording::of(renderer.data())->bounds(), QRectF(0, 0, 10, 10));
        renderer->load(large);
        QCOMPARE(GlyphRecording::of(renderer.data())->bounds(), QRectF(0, 0, 20, 30));
        GlyphSvgItem item;
        item.setSharedRenderer(renderer.data());
        QCOMPARE(painted(&item), paintedBySvgItem(renderer.data()));
        renderer.reset();
        // A new renderer, at the old one's address or not, is its own.
        QSvgRenderer again(small);
        QCOMPARE(GlyphRecording::of(&again)->bounds(), QRectF(0, 0, 10, 10));
    }
};

KUVO_TEST_MAIN(TestGlyphRecording)
#include "tst_glyphrecording.moc"
