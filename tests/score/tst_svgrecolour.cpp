/*
 * Recolours SVG glyphs and checks the result at two levels: the bytes from
 * SvgRecolour::recoloured, parsed back into a DOM tree, and the pixels that QcolorSvgRenderer and
 * QcolorGraphicsSvgItem paint. An empty byte array is the sign that a document was refused, and a
 * renderer built from the same input then has to be invalid. The size and nesting tests therefore
 * pass one input through both. The helper elements() serves the first level and render() the
 * second.
 */
#include "common/testmain.h"

#include <QDomDocument>
#include <QPainter>
#include <QTemporaryDir>

#include "score/qcolorgraphicssvgitem.h"
#include "score/qcolorsvgrenderer.h"
#include "score/svgrecolour.h"

using namespace NObjects;

// Has no fields, so the slots can run in any order. A slot ending in _data fills the table from
// which QtTest runs the slot of the same name once per row.
class TestSvgRecolour : public QObject
{
    Q_OBJECT

    static QList<QDomElement> elements(const QByteArray &svg, const QString &tag)
    {
        QDomDocument document;
        // The false turns namespace processing off: a prefixed name such as svg:image stays one
        // literal tag name, and xlink:href one literal attribute name, so callers look both up
        // exactly as they are written in the file.
        document.setContent(svg, false);
        QList<QDomElement> found;
        const QDomNodeList list = document.elementsByTagName(tag);
        for (int i = 0; i < list.size(); ++i)
            found << list.at(i).toElement();
        return found;
    }

    // Without a target rectangle the renderer scales the picture to the whole 40 by 40 canvas, so
    // callers can pick pixels without knowing the size of the glyph.
    static QImage render(QSvgRenderer &renderer)
    {
        QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialised memory; without the fill, leftover bytes could pass for
        // drawn pixels.
        image.fill(Qt::transparent);
        QPainter p(&image);
        renderer.render(&p);
        return image;
    }

private slots:
    void fillsOfPathCircleAndRectAtAnyDepth()
    {
        // The circle has no fill of its own, only that of its group, so the attribute has to be
        // added there, while the path and the rect have one to replace.
        const QByteArray svg =
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
            "<defs><path id=\"p\" fill=\"#00ff00\" d=\"M0 0L1 1Z\"/></defs>"
            "<g fill=\"#123456\"><g><circle cx=\"5\" cy=\"5\" r=\"2\"/>"
            "<rect x=\"0\" y=\"0\" width=\"1\" height=\"1\" fill=\"blue\" stroke=\"#ff0000\"/></g></g>"
            "<polygon fill=\"#00ff00\" points=\"0,0 1,0 1,1\"/><ellipse fill=\"#00ff00\" cx=\"1\" cy=\"1\" "
            "rx=\"1\" ry=\"1\"/><Path fill=\"#00ff00\" d=\"M0 0L2 2Z\"/></svg>";
        const QByteArray out = SvgRecolour::recoloured(svg, QColor(200, 10, 20));
        for (const QString &tag :
             {QStringLiteral("path"), QStringLiteral("circle"), QStringLiteral("rect")}) {
            const QList<QDomElement> found = elements(out, tag);
            // The size is checked before first(), which needs a list that is not empty. One path
            // also means that the lookup minds case: the capitalised Path is not counted.
            QCOMPARE(found.size(), 1);
            QCOMPARE(found.first().attribute(QStringLiteral("fill")), QStringLiteral("#c80a14"));
        }
        // Other shapes, groups and other-case tags keep their colours; other attributes stay.
        QCOMPARE(elements(out, QStringLiteral("polygon")).first().attribute("fill"),
                 QStringLiteral("#00ff00"));
        QCOMPARE(elements(out, QStringLiteral("ellipse")).first().attribute("fill"),
                 QStringLiteral("#00ff00"));
        QCOMPARE(elements(out, QStringLiteral("Path")).first().attribute("fill"), QStringLiteral("#00ff00"));
        // Elements come in document order, so first() is the outer group, the one that carries the
        // fill.
        QCOMPARE(elements(out, QStringLiteral("g")).first().attribute("fill"), QStringLiteral("#123456"));
        QCOMPARE(elements(out, QStringLiteral("rect")).first().attribute("stroke"),
                 QStringLiteral("#ff0000"));
        QCOMPARE(elements(out, QStringLiteral("path")).first().attribute("id"), QStringLiteral("p"));
    }

    // Score files carry accidental SVGs: a picture may only come from inside the document.
    void picturesFromOutsideAreDropped()
    {
        const QByteArray svg =
            "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\">"
            "<image id=\"file\" xlink:href=\"/etc/passwd\" width=\"1\" height=\"1\"/>"
            "<g><image id=\"web\" href=\"http://example.invalid/a.png\" width=\"1\" height=\"1\"/>"
            "<svg:image xmlns:svg=\"http://www.w3.org/2000/svg\" id=\"prefixed\" "
            "xlink:href=\"file:///x.png\"/></g>"
            "<image id=\"none\" width=\"1\" height=\"1\"/>"
            "<image id=\"inline\" xlink:href=\" data:image/png;base64,iVBORw0KGgo=\" width=\"1\" "
            "height=\"1\"/>"
            "<path d=\"M0 0L1 1Z\"/></svg>";
        const QByteArray out = SvgRecolour::recoloured(svg, Qt::black);
        const QList<QDomElement> images = elements(out, QStringLiteral("image"));
        // Only the inline picture is left: the blank before its "data:" does no harm, while the
        // picture without an address goes like those that point outside.
        QCOMPARE(images.size(), 1);
        QCOMPARE(images.first().attribute(QStringLiteral("id")), QStringLiteral("inline"));
        // The prefixed element needs a lookup of its own, because the list above matches the bare
        // name only.
        QVERIFY(elements(out, QStringLiteral("svg:image")).isEmpty());
        QCOMPARE(elements(out, QStringLiteral("path")).size(), 1);
    }

    // Qt's renderer reads what a style sheet instruction or an address
    // names from the file system, and takes only lower-case "data:" as an
    // inline picture: everything else that points outside goes.
    void referencesOutsideTheDocumentAreDropped()
    {
        QTemporaryDir folder;
        const QString styleSheet = folder.filePath(QStringLiteral("green.css"));
        QFile css(styleSheet);
        QVERIFY(css.open(QIODevice::WriteOnly));
        css.write("path { fill: #00ff00; }");
        // Closing writes the rule to disk before the renderer is built. If it stayed in the
        // buffer, the sheet would be empty and the pixel check at the end would prove nothing.
        css.close();
        const QByteArray svg =
            "<?xml version=\"1.0\"?>\n<?xml-stylesheet type=\"text/css\" href=\"" + styleSheet.toUtf8() +
            "\"?>\n<!DOCTYPE svg [<!ENTITY e SYSTEM \"/etc/hostname\">]>"
            "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
            "width=\"40\" height=\"40\"><?xml-stylesheet href=\"x.css\"?>"
            "<defs><path id=\"p\" d=\"M0 0L40 0L40 40L0 40Z\"/></defs>"
            "<image id=\"capital\" xlink:href=\"Data:image/png;base64,iVBORw0KGgo=\" width=\"1\" "
            "height=\"1\"/>"
            "<image id=\"inline\" xlink:href=\"data:image/png;base64,iVBORw0KGgo=\" width=\"1\" "
            "height=\"1\"/>"
            "<use id=\"outside\" xlink:href=\"other.svg#p\"/><use id=\"inside\" xlink:href=\"#p\"/></svg>";
        const QByteArray out = SvgRecolour::recoloured(svg, QColor(0, 0, 255));
        QVERIFY(!out.isEmpty());
        // Searching the raw bytes covers both instructions, the one before the root element and
        // the one inside it.
        QVERIFY(!out.contains("stylesheet"));
        QVERIFY(!out.contains("ENTITY"));
        const QList<QDomElement> images = elements(out, QStringLiteral("image"));
        QCOMPARE(images.size(), 1);
        QCOMPARE(images.first().attribute(QStringLiteral("id")), QStringLiteral("inline"));
        const QList<QDomElement> uses = elements(out, QStringLiteral("use"));
        QCOMPARE(uses.size(), 2);
        // Unlike a picture, a use element stays in the document and loses only the address that
        // leads outside; a reference to an id in the same document is kept.
        QVERIFY(!uses.at(0).hasAttribute(QStringLiteral("xlink:href")));
        QCOMPARE(uses.at(1).attribute(QStringLiteral("xlink:href")), QStringLiteral("#p"));

        // Drawn, the glyph has the colour asked for, not the style sheet's.
        QcolorSvgRenderer renderer(svg, QColor(0, 0, 255));
        QVERIFY(renderer.isValid());
        // The path covers the whole canvas, so the centre is far from any smoothed edge. QColor
        // ignores the alpha of a pixel, so a blank canvas would read as black and fail as well.
        QCOMPARE(QColor(render(renderer).pixel(20, 20)), QColor(0, 0, 255));
    }

    // The padding sits in an XML comment, so both documents draw the same triangle and differ in
    // length alone. The smaller has a little over 4000 bytes; in the larger the padding by itself
    // equals the maximum, and the markup around it takes it over.
    void documentsLargerThanAGlyphAreNotDrawn()
    {
        const QByteArray glyph = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
                                 "<path d=\"M0 0L9 0L9 9Z\"/><!--";
        const QByteArray end = "--></svg>";
        const QByteArray fits = glyph + QByteArray(4000, 'x') + end;
        const QByteArray huge = glyph + QByteArray(SvgRecolour::maximumGlyphSize, 'x') + end;
        QVERIFY(!SvgRecolour::recoloured(fits, Qt::red).isEmpty());
        QVERIFY(SvgRecolour::recoloured(huge, Qt::red).isEmpty());
        QVERIFY(!QcolorSvgRenderer(huge, Qt::red).isValid());
    }

    void badInputDrawsNothing()
    {
        QVERIFY(SvgRecolour::recoloured("<svg><path></svg>", Qt::red).isEmpty());
        // The explicit QByteArray selects the constructor that takes the SVG itself; a QString, as
        // in the next case, is taken as a file name.
        QcolorSvgRenderer broken(QByteArray("not xml"), Qt::red);
        QVERIFY(!broken.isValid());
        QcolorSvgRenderer missing(QStringLiteral(":/no/such.svg"), Qt::red);
        QVERIFY(!missing.isValid());
        QcolorGraphicsSvgItem item(QStringLiteral(":/no/such.svg"), Qt::red);
        QVERIFY(item.boundingRect().isEmpty());
    }

    // A score file can carry an SVG nested far deeper than any glyph; the
    // document parser and writer would run out of stack on it.
    void deeplyNestedDocumentsDrawNothing_data()
    {
        QTest::addColumn<QByteArray>("svg");
        QTest::addColumn<bool>("drawn");
        // Wraps one path in depth copies of open and close: depth 2 with "<g>" gives two groups
        // around the path. The prolog goes before the root element, where a DOCTYPE has to stand.
        auto nested = [](int depth, const QByteArray &prolog, const QByteArray &open,
                         const QByteArray &close) {
            QByteArray svg = prolog + "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">";
            for (int i = 0; i < depth; ++i)
                svg += open;
            svg += "<path d=\"M0 0L9 0L9 9Z\"/>";
            for (int i = 0; i < depth; ++i)
                svg += close;
            return svg + "</svg>";
        };
        QTest::newRow("groups a glyph may hold") << nested(40, {}, "<g>", "</g>") << true;
        // Only nesting counts: sloppy namespaces stay as acceptable as before.
        QTest::newRow("undeclared prefix") << nested(2, {}, "<g xlink:title=\"t\">", "</g>") << true;
        QTest::newRow("groups beyond any glyph") << nested(100000, {}, "<g>", "</g>") << false;
        // Entities that open groups without closing them nest deeply from a few bytes.
        QByteArray open, close;
        // Each entity holds 500 tags and the row below refers to it 200 times, which makes 100000
        // levels, as deep as the row above, though the text itself shows only 200 references on
        // each side.
        for (int i = 0; i < 500; ++i) {
            open += "<g>";
            close += "</g>";
        }
        const QByteArray entities =
            "<!DOCTYPE svg [<!ENTITY o \"" + open + "\"><!ENTITY c \"" + close + "\">]>";
        QTest::newRow("unbalanced entities") << nested(200, entities, "&o;", "&c;") << false;
    }

    void deeplyNestedDocumentsDrawNothing()
    {
        QFETCH(QByteArray, svg);
        QFETCH(bool, drawn);
        const QByteArray out = SvgRecolour::recoloured(svg, Qt::red);
        QCOMPARE(!out.isEmpty(), drawn);
        QcolorSvgRenderer renderer(svg, Qt::red);
        QCOMPARE(renderer.isValid(), drawn);
        // A refused document has no path to look at, and first() must not be called on an empty
        // list.
        if (drawn)
            QCOMPARE(elements(out, QStringLiteral("path")).first().attribute("fill"),
                     QStringLiteral("#ff0000"));
    }

    void rendererAndItemDrawInTheColour()
    {
        const QColor colour(20, 120, 220);
        QcolorSvgRenderer renderer(QStringLiteral(":/symbols/svg/unknown.svg"), colour);
        QVERIFY(renderer.isValid());
        const QImage image = render(renderer);
        bool sawColour = false;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) == 255) {
                    QCOMPARE(QColor(image.pixel(x, y)), colour);
                    sawColour = true;
                }
        // Without this check a blank image would pass, since the loop would have compared nothing.
        QVERIFY(sawColour);

        QcolorGraphicsSvgItem item(QStringLiteral(":/notes/svg/quarternote.svg"), colour);
        // The same file in an ordinary renderer gives the reference size: recolouring must not
        // change the dimensions of a glyph.
        QSvgRenderer plain(QStringLiteral(":/notes/svg/quarternote.svg"));
        QCOMPARE(item.boundingRect().size(), QSizeF(plain.defaultSize()));
        QImage itemImage(item.boundingRect().size().toSize(), QImage::Format_ARGB32_Premultiplied);
        itemImage.fill(Qt::transparent);
        QPainter p(&itemImage);
        item.renderer()->render(&p);
        p.end();
        const QPoint centre(itemImage.width() / 2, itemImage.height() / 2);
        QCOMPARE(QColor(itemImage.pixel(centre)), colour);
    }
};

KUVO_TEST_MAIN(TestSvgRecolour)
#include "tst_svgrecolour.moc"
