#include "common/testmain.h"

#include <QDir>
#include <QFile>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QImage>
#include <QProcess>

#include "common/collisions.h"
#include "common/scoregenerator.h"
#include "common/testartefacts.h"
#include "common/windowservices.h"
#include "fileformat/scorecontainer.h"
#include "mainwindow/sorvanelmain.h"
#include "score/itemkind.h"
#include "score/items/naccidentalcluster.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/items/nnote.h"
#include "score/items/nsyllable.h"
#include "score/npaper.h"
#include "score/pitch.h"
#include "score/qcolorgraphicssvgitem.h"
#include "score/sharedconstants.h"

using namespace NObjects;

namespace {

// The first page of a PDF file drawn by poppler, `dpi` pixels to the inch.
QImage firstPdfPage(const QString &path, int dpi)
{
    QTemporaryDir folder;
    QProcess process;
    process.start(QStringLiteral("pdftoppm"),
                  {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QStringLiteral("1"),
                   QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-png"), path,
                   folder.filePath(QStringLiteral("page"))});
    process.waitForFinished(60000);
    const QStringList names =
        QDir(folder.path()).entryList({QStringLiteral("page-*.png")}, QDir::Files, QDir::Name);
    return names.isEmpty() ? QImage()
                           : QImage(folder.filePath(names.first())).convertToFormat(QImage::Format_RGB32);
}

// The leftmost column of the picture from which on nothing but white is drawn.
int inkEnd(const QImage &page)
{
    for (int x = page.width() - 1; x >= 0; --x)
        for (int y = 0; y < page.height(); ++y)
            if (qGray(page.pixel(x, y)) < 200)
                return x + 1;
    return 0;
}

// A window on a score saved to a file and opened from it, as the user opens it.
SorvanelMain *windowOfScore(NPaper *paper, const QString &path)
{
    const QByteArray bytes = ScoreContainer::pack(paper->toXml(nullptr));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return nullptr;
    file.close();
    return new SorvanelMain(nullptr, path, QString(), QString(), QString());
}

// The visible texts of the first page: titles, directions, tempo marks, lyrics.
QList<QGraphicsItem *> textsOfFirstPage(NPaper *paper)
{
    const QRectF page(0, 0, paper->pageWidth, paper->pageHeight);
    QList<QGraphicsItem *> texts;
    for (QGraphicsItem *item : paper->scene()->items()) {
        auto *text = dynamic_cast<QGraphicsTextItem *>(item);
        auto *simple = dynamic_cast<QGraphicsSimpleTextItem *>(item);
        const QString shown = text ? text->toPlainText() : simple ? simple->text() : QString();
        auto *syllable = qobject_cast<NSyllable *>(text);
        if (item->isVisible() && !shown.trimmed().isEmpty() && item->sceneBoundingRect().intersects(page) &&
            !(syllable && paper->showsPlaceholder(syllable)))
            texts << item;
    }
    return texts;
}

QString describe(const QGraphicsItem *item)
{
    auto *text = dynamic_cast<const QGraphicsTextItem *>(item);
    auto *simple = dynamic_cast<const QGraphicsSimpleTextItem *>(item);
    const QRectF box = item->sceneBoundingRect();
    return QStringLiteral("\"%1\" at %2,%3")
        .arg(text ? text->toPlainText() : simple->text())
        .arg(box.x(), 0, 'f', 1)
        .arg(box.y(), 0, 'f', 1);
}

} // namespace

// Pages the window exports, looked at: wide bars within the margins, and
// the first pages of makam scores opened from MusicXML.
class TestPagePictures : public QObject
{
    Q_OBJECT

private slots:
    // A bar wider than the line is drawn within the page's margins in the
    // PDF as poppler draws it: no ink to the right of the right margin.
    void wideBarsStayWithinTheMargins_data()
    {
        QTest::addColumn<QStringList>("bars");
        QTest::newRow("28/4") << QStringList{QStringLiteral("4/4 4:4"),
                                             QStringLiteral("28/4 16:8 8:12 4:14 2:3")};
        QTest::newRow("32/2 of 32nd notes") << QStringList{QStringLiteral("32/2 32:512")};
    }

    void wideBarsStayWithinTheMargins()
    {
        QFETCH(QStringList, bars);
        WindowServices services;
        QScopedPointer<NPaper> generated(ScoreGenerator::usulBars(bars));
        generated->autobeamAllSlots();
        QScopedPointer<SorvanelMain> window(
            windowOfScore(generated.data(), services.folder.filePath(QStringLiteral("usul.kuvo"))));
        QVERIFY(window);
        NPaper *paper = window->document;
        const QString pdf = services.folder.filePath(QStringLiteral("usul.pdf"));
        window->exportPdf(pdf, false);
        const QImage page = firstPdfPage(pdf, 96);
        QVERIFY(!page.isNull());
        const QString tag =
            QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char('/'), QLatin1Char('-'));
        QVERIFY(TestArtefacts::save(
            page,
            QStringLiteral("pdf-wide-bar-%1.png").arg(tag).replace(QLatin1Char(' '), QLatin1Char('-'))));
        const float perUnit = float(page.width()) / paper->pageWidth;
        const int margin = qCeil((paper->pageWidth - paper->rightMargin) * perUnit);
        QVERIFY2(
            inkEnd(page) <= margin + 1,
            qPrintable(QStringLiteral("ink up to x %1, the margin at %2").arg(inkEnd(page)).arg(margin)));
        // The bar line closing the wide bar is drawn there.
        QVERIFY(inkEnd(page) >= margin - 2);
    }

    // The first page of each makam piece through the window's own PNG
    // export, kept for a person to look at: the title is drawn, every head
    // stands on or near its staff, and no text is drawn over another.
    void makamFirstPages_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("title");
        QTest::newRow("Hicaz") << "hicaz" << QStringLiteral("Hicaz Peşrev");
        QTest::newRow("Ussak") << "ussak" << QStringLiteral("Uşşak Şarkı");
        QTest::newRow("Huzzam") << "huzzam" << QStringLiteral("Hüzzam Saz Semâîsi");
        QTest::newRow("Segah") << "segah" << QStringLiteral("Segâh Şarkı");
        QTest::newRow("Saba") << "saba" << QStringLiteral("Sabâ İlâhi");
        QTest::newRow("Kurdilihicazkar") << "kurdilihicazkar" << QStringLiteral("Kürdilihicazkâr Şarkı");
        QTest::newRow("western") << "western" << QStringLiteral("Minuet in G");
    }

    void makamFirstPages()
    {
        QFETCH(QString, file);
        QFETCH(QString, title);
        WindowServices services;
        QScopedPointer<SorvanelMain> window(new SorvanelMain(
            nullptr, QStringLiteral(KUVO_TEST_DATA "/musicxml-pages/") + file + QStringLiteral(".musicxml"),
            QString(), QString(), QString()));
        NPaper *paper = window->document;
        QVERIFY(paper);
        QCoreApplication::processEvents();
        QCOMPARE(paper->titleItem->toPlainText(), title);

        const QString png = services.folder.filePath(file + QStringLiteral(".png"));
        window->exportPng(png, true);
        const QString first = services.folder.filePath(file + QStringLiteral("_1.png"));
        const QImage page(first);
        QVERIFY(!page.isNull());
        const QString kept = TestArtefacts::path(QStringLiteral("makam-page-%1.png").arg(file));
        QFile::remove(kept);
        QVERIFY(QFile::copy(first, kept));

        // The title is drawn where its item stands.
        const QRect titleBox = paper->titleItem->sceneBoundingRect().toAlignedRect() & page.rect();
        bool titleInk = false;
        for (int y = titleBox.top(); y <= titleBox.bottom() && !titleInk; ++y)
            for (int x = titleBox.left(); x <= titleBox.right() && !titleInk; ++x)
                titleInk = qAlpha(page.pixel(x, y)) > 128;
        QVERIFY(titleInk);

        // Heads within two spaces of their staff (the pieces keep to it).
        for (NLine *line : qAsConst(paper->lines))
            for (NLineSlot *column : qAsConst(line->lineSlots))
                for (NBar *bar : qAsConst(column->bars)) {
                    const qreal top = bar->mapToScene(0, bar->topLineY()).y();
                    const qreal bottom = bar->mapToScene(0, bar->bottomLineY()).y();
                    const qreal space = (bottom - top) / 4;
                    for (const QList<NBarSlot *> &voice : qAsConst(bar->voices))
                        for (NBarSlot *chord : voice)
                            for (NNote *note : qAsConst(chord->notes)) {
                                const qreal y = note->glyph->sceneBoundingRect().center().y();
                                QVERIFY2(y > top - 2 * space && y < bottom + 2 * space,
                                         qPrintable(QStringLiteral("a head at %1, the staff from %2 to %3")
                                                        .arg(y)
                                                        .arg(top)
                                                        .arg(bottom)));
                            }
                }

        const QList<QGraphicsItem *> texts = textsOfFirstPage(paper);
        QVERIFY(texts.size() >= 3);
        QStringList over;
        for (int i = 0; i < texts.size(); ++i)
            for (int j = i + 1; j < texts.size(); ++j) {
                QGraphicsItem *a = texts.at(i);
                QGraphicsItem *b = texts.at(j);
                if (a->isAncestorOf(b) || b->isAncestorOf(a))
                    continue;
                if (a->sceneBoundingRect().intersects(b->sceneBoundingRect()) &&
                    Collisions::inksOverlap(a, b))
                    over << describe(a) + QStringLiteral(" over ") + describe(b);
            }
        QVERIFY2(over.isEmpty(), qPrintable(over.join(QLatin1Char('\n'))));
    }

    // A key signature is engraved in the order the file writes it: Şehnaz's
    // B F C G, though the built-in Şehnaz lists C before F. The window's
    // page export shows it so (kept for a person to look at), and the
    // MusicXML export writes, and its import reads back, the same order.
    void keyInTheFileOrder()
    {
        using namespace SharedConstants;
        WindowServices services;
        QScopedPointer<SorvanelMain> window(
            new SorvanelMain(nullptr, QStringLiteral(KUVO_TEST_DATA "/musicxml-pages/sehnaz.musicxml"),
                             QString(), QString(), QString()));
        NPaper *paper = window->document;
        QVERIFY(paper);
        QCoreApplication::processEvents();
        NBar *bar = paper->lines.first()->lineSlots.first()->bars.first();
        QCOMPARE(paper->tunings.at(paper->tuningIndex(bar->tuningId)).name, QStringLiteral("Şehnaz"));

        // The key's glyphs from left to right: what they are and how high.
        QList<QGraphicsItem *> glyphs;
        for (QGraphicsItem *item : bar->keySignature->childItems())
            if (item->isVisible() && item->data(AccidentalIdKey).isValid())
                glyphs << item;
        std::sort(glyphs.begin(), glyphs.end(),
                  [](QGraphicsItem *a, QGraphicsItem *b) { return a->scenePos().x() < b->scenePos().x(); });
        QStringList ids;
        for (QGraphicsItem *glyph : qAsConst(glyphs))
            ids << glyph->data(AccidentalIdKey).toString();
        QCOMPARE(ids, (QStringList{accidentalBakiyyeFlat, accidentalFazlaSharp, accidentalBakiyyeSharp,
                                   accidentalBakiyyeSharp}));
        // B on the middle line, F on the top line, C in the third space, G above the staff.
        QList<int> places;
        for (const LevelAccidental &entry : bar->keySignature->levelList)
            places << entry.level;
        QCOMPARE(places, (QList<int>{4, 8, 5, 9}));

        const QString png = services.folder.filePath(QStringLiteral("sehnaz.png"));
        window->exportPng(png, true);
        const QString kept = TestArtefacts::path(QStringLiteral("key-order-sehnaz.png"));
        QFile::remove(kept);
        QVERIFY(QFile::copy(services.folder.filePath(QStringLiteral("sehnaz_1.png")), kept));

        const QString xml = services.folder.filePath(QStringLiteral("sehnaz.musicxml"));
        QVERIFY(paper->exportMusicXml(xml, NPaper::InputPreviewXml));
        QScopedPointer<SorvanelMain> again(new SorvanelMain(nullptr, xml, QString(), QString(), QString()));
        for (NPaper *document : {paper, again->document}) {
            QFile file(xml);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(file.readAll());
            const int key = text.indexOf(QStringLiteral("<key>"));
            QString written;
            static const QRegularExpression step(QStringLiteral("<key-step>([A-G])</key-step>"));
            auto it = step.globalMatch(text.mid(key, text.indexOf(QStringLiteral("</key>")) - key));
            while (it.hasNext())
                written += it.next().captured(1);
            QCOMPARE(written, QStringLiteral("BFCG"));
            NBar *first = document->lines.first()->lineSlots.first()->bars.first();
            QString order;
            for (const LevelAccidental &entry :
                 document->tunings.at(document->tuningIndex(first->tuningId)).keySignature)
                order += Pitch{Pitch::stepOfTuningLevel(entry.level), 4}.letter();
            QCOMPARE(order, QStringLiteral("BFCG"));
        }
    }
};

KUVO_TEST_MAIN(TestPagePictures)
#include "tst_pagepictures.moc"
