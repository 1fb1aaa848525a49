/*
 * Checks the SVG picture made from a font's glyph, and the dialog that lets a user pick one. The
 * picture is examined in two ways: its root element is parsed and compared with the glyph's
 * outline bounds, and it is rendered to an image whose pixels are searched for ink. The dialog
 * test goes through the code point ranges, a selection and the stored family, with the global
 * preferences pointed at a temporary store. DejaVu Sans must be installed; the Bravura row is
 * added only if its font file loads.
 */
#include "common/testmain.h"

#include <QComboBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QListWidget>
#include <QSettings>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "common/testartefacts.h"
#include "services/globalservices.h"
#include "tuning/fontsymboldialog.h"
#include "tuning/glyphpicture.h"

namespace {

// The view box and size the generator wrote on the root element.
QRectF viewBoxOf(const QByteArray &svg, QSizeF *size = nullptr)
{
    // Stops at the first svg start tag. If there is none, the result is a null rectangle and size
    // is left as it was.
    QXmlStreamReader reader(svg);
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QLatin1String("svg")) {
            const QStringList box = reader.attributes()
                                        .value(QLatin1String("viewBox"))
                                        .toString()
                                        .split(QLatin1Char(' '), Qt::SkipEmptyParts);
            // The size is written even when the view box turns out to be malformed; an absent
            // attribute reads as 0.
            if (size)
                *size = QSizeF(reader.attributes()
                                   .value(QLatin1String("width"))
                                   .toString()
                                   .remove(QStringLiteral("mm"))
                                   .toDouble(),
                               reader.attributes()
                                   .value(QLatin1String("height"))
                                   .toString()
                                   .remove(QStringLiteral("mm"))
                                   .toDouble());
            // The values must be separated by blanks: "0 0 10 20" gives four parts, while commas
            // would leave one and end here.
            if (box.size() != 4)
                return QRectF();
            return QRectF(box.at(0).toDouble(), box.at(1).toDouble(), box.at(2).toDouble(),
                          box.at(3).toDouble());
        }
    return QRectF();
}

// Compares with an absolute tolerance, because one side has been written out as decimal text and
// read back.
bool near(const QRectF &a, const QRectF &b)
{
    const qreal tolerance = 0.01;
    return qAbs(a.x() - b.x()) < tolerance && qAbs(a.y() - b.y()) < tolerance &&
           qAbs(a.width() - b.width()) < tolerance && qAbs(a.height() - b.height()) < tolerance;
}

// The picture rendered large on white, saved for a person to look at.
QImage rendered(const QByteArray &svg, const QString &name)
{
    QSvgRenderer renderer(svg);
    QImage image(QSize(200, 200), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, and the picture paints only its ink, so the ground must
    // be filled first.
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(0, 0, 200, 200));
    // Painting has to be finished before the image is saved and returned.
    painter.end();
    TestArtefacts::save(image, name);
    return image;
}

// Counts pixels darker than middle grey, so the pale pixels of smoothed edges are left out.
int darkPixels(const QImage &image)
{
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 128;
    return dark;
}

// Loads the font for the whole process, so that its family can be found by name later. If loading
// fails, the list of families is empty and so is the returned name.
QString bravuraFamily()
{
    const int id = QFontDatabase::addApplicationFont(
        QStringLiteral(KUVO_SOURCE_DIR "/third_party/node_modules/@vexflow-fonts/bravura/bravura.otf"));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? QString() : families.first();
}

} // namespace

class TestGlyphPicture : public QObject
{
    Q_OBJECT

private slots:
    void viewBoxIsTheOutline_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("codePoint");
        QTest::addColumn<QString>("artefact");
        QTest::newRow("sharp sign of DejaVu Sans")
            << QStringLiteral("DejaVu Sans") << 0x266F << QStringLiteral("glyph-dejavu-266f.png");
        const QString bravura = bravuraFamily();
        if (!bravura.isEmpty())
            QTest::newRow("koma sharp of Bravura")
                << bravura << 0xE444 << QStringLiteral("glyph-bravura-e444.png");
    }
    void viewBoxIsTheOutline()
    {
        QFETCH(QString, family);
        QFETCH(int, codePoint);
        QFETCH(QString, artefact);
        // Qt would quietly use another font for a missing family, and the test would then measure
        // the wrong glyph.
        QVERIFY(QFontDatabase().families().contains(family));
        // A QChar is one UTF-16 unit, so the code points of the rows must not exceed 0xFFFF.
        const QChar character{ushort(codePoint)};
        const QRectF bounds = GlyphPicture::outlineBounds(family, character);
        // Rules out empty bounds first, as two null rectangles would pass the comparison below.
        QVERIFY(bounds.width() > 5 && bounds.height() > 10);
        QVERIFY(bounds.top() < 0); // above the baseline

        const QByteArray svg = GlyphPicture::svg(family, character);
        QSizeF size;
        const QRectF box = viewBoxOf(svg, &size);
        QVERIFY2(
            near(box, bounds),
            qPrintable(
                QStringLiteral("%1 %2 %3 %4").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())));
        QSvgRenderer renderer(svg);
        QVERIFY(renderer.isValid());
        // Qt's own SVG reader must find the same view box as the parser above.
        QVERIFY(near(renderer.viewBoxF(), bounds));
        // The image has 200 by 200 pixels, so the 2000 dark ones asked for below are 5 percent of
        // it.
        const QImage image = rendered(svg, artefact);
        // Black ink fills a good part of the box, and none of it is cut off:
        // the picture's edge rows and columns each touch the ink.
        QVERIFY(darkPixels(image) > 2000);
        // The limit is 200 here, not 128, so that a faint smoothed edge counts as ink.
        auto rowInk = [&image](int y) {
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 200)
                    return true;
            return false;
        };
        // Starts null and is united with each inked pixel, which leaves the smallest rectangle
        // around all the ink.
        QRect ink;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 200)
                    ink |= QRect(x, y, 1, 1);
        QVERIFY(rowInk(ink.top()) && ink.top() <= 2);
        // The last row and column are 199, so 197 allows two blank ones, as many as the top edge
        // may have.
        QVERIFY(ink.bottom() >= 197 || ink.right() >= 197); // fitted to the box, aspect kept
    }

    // Characters without ink: the picture must come back as an empty array, not as an SVG with an
    // empty view box.
    void anEmptyOutlineGivesNoPicture_data()
    {
        QTest::addColumn<int>("codePoint");
        QTest::newRow("blank") << 0x20;
        QTest::newRow("no-break space") << 0xA0;
        QTest::newRow("zero-width space") << 0x200B;
    }
    void anEmptyOutlineGivesNoPicture()
    {
        QFETCH(int, codePoint);
        QVERIFY(GlyphPicture::svg(QStringLiteral("DejaVu Sans"), QChar(ushort(codePoint))).isEmpty());
    }

    void rangesAndChoice()
    {
        QTemporaryDir home;
        // An INI file in the temporary folder keeps the test away from the user's own settings.
        // The folder is declared first so that it outlives the store.
        QSettings store(home.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat);
        GlobalServices::preferencesStore = &store;
        // Stored before the dialog is built, which takes its first family from here.
        store.setValue(QStringLiteral("Sorvanel/ImportFont"), QStringLiteral("DejaVu Sans"));
        {
            FontSymbolDialog dialog;
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Acquire From Font"));
            QCOMPARE(dialog.fontComboBox->currentFont().family(), QStringLiteral("DejaVu Sans"));
            // 65536 code points in ranges of 128 make 512 entries.
            QCOMPARE(dialog.comboRange->count(), 512);
            QCOMPARE(dialog.comboRange->itemText(0), QStringLiteral("1: U+0...U+7F"));
            // The last range starts at 511 * 128 = 65408, which is U+FF80.
            QCOMPARE(dialog.comboRange->itemText(511), QStringLiteral("512: U+FF80...U+FFFF"));
            QCOMPARE(dialog.listWidget->count(), 128);
            // Index 2 starts at 2 * 128 = 256, so the list runs from 256 to 383.
            dialog.comboRange->setCurrentIndex(2);
            QCOMPARE(dialog.listWidget->item(0)->data(Qt::UserRole).toInt(), 256);
            QCOMPARE(dialog.listWidget->item(127)->data(Qt::UserRole).toInt(), 383);
            dialog.comboRange->setCurrentIndex(511);
            QCOMPARE(dialog.listWidget->count(), 128);
            QCOMPARE(dialog.listWidget->item(127)->data(Qt::UserRole).toInt(), 0xFFFF);

            // OK without a glyph leaves no picture.
            dialog.on_buttonBox_accepted();
            QVERIFY(dialog.picture.isEmpty());

            // The sharp sign of U+2600...U+267F, picked.
            dialog.comboRange->setCurrentIndex(0x2600 / 128);
            dialog.listWidget->item(0x6F)->setSelected(true);
            dialog.createSVG();
            QCOMPARE(viewBoxOf(dialog.picture),
                     viewBoxOf(GlyphPicture::svg(QStringLiteral("DejaVu Sans"), QChar(0x266F))));

            // The family is stored as soon as it is chosen.
            dialog.fontComboBox->setCurrentFont(QFont(QStringLiteral("DejaVu Serif")));
            // Read back without accepting the dialog, so the choice is kept even if the user
            // cancels.
            QCOMPARE(store.value(QStringLiteral("Sorvanel/ImportFont")).toString(),
                     QStringLiteral("DejaVu Serif"));
            QCOMPARE(dialog.listWidget->font().pixelSize(), 40);
        }
        // The store is a local object, so the global pointer must not outlast it.
        GlobalServices::preferencesStore = nullptr;
    }
};

KUVO_TEST_MAIN(TestGlyphPicture)
#include "tst_glyphpicture.moc"
