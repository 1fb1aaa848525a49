#include "common/testmain.h"

#include <QDir>
#include <QFile>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QImage>
#include <QProcess>

#include "common/collisions.h"
#include "common/recordingreporter.h"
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

// A window on one of the MusicXML pieces of the page tests, as the user
// opens it.
SorvanelMain *windowOfPiece(const QString &file)
{
    return new SorvanelMain(
        nullptr, QStringLiteral(KUVO_TEST_DATA "/musicxml-pages/") + file + QStringLiteral(".musicxml"),
        QString(), QString(), QString());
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
    // PDF as poppler draws it while its chords fit side by side: no ink to
    // the right of the right margin. One that needs more runs past it.
    void wideBarsStayWithinTheMargins_data()
    {
        QTest::addColumn<QStringList>("bars");
        QTest::addColumn<bool>("fits");
        QTest::newRow("28/4") << QStringList{QStringLiteral("4/4 4:4"),
                                             QStringLiteral("28/4 16:8 8:12 4:14 2:3")}
                              << true;
        QTest::newRow("32/2 of 32nd notes") << QStringList{QStringLiteral("32/2 32:512")} << false;
    }

    void wideBarsStayWithinTheMargins()
    {
        QFETCH(QStringList, bars);
        QFETCH(bool, fits);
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
        if (!fits) {
            QVERIFY2(inkEnd(page) > margin + 1,
                     qPrintable(QStringLiteral("ink up to x %1").arg(inkEnd(page))));
            return;
        }
        QVERIFY2(
            inkEnd(page) <= margin + 1,
            qPrintable(QStringLiteral("ink up to x %1, the margin at %2").arg(inkEnd(page)).arg(margin)));
        // The bar line closing the wide bar is drawn there.
        QVERIFY(inkEnd(page) >= margin - 2);
    }

    // Long usul cycles with lyrics and makam accidentals, words split with
    // hyphens and the makam line above the first system, opened as a user
    // opens them and exported page by page through the window; the pages
    // are kept for a person to look at. No head, accidental or syllable is
    // drawn over another: a cycle whose chords need more than the line
    // runs past it, and only then does the paper-size warning come. Words
    // the file places above the staff stand above everything of the bars
    // under them.
    void longCyclesAndWordsAbove_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<QStringList>("lyrics"); // of the first bar, when given
        QTest::newRow("120/4 zencir with lyrics") << "zencir" << false << QStringList();
        QTest::newRow("32/2 hafif of sixteenths") << "hafif" << false << QStringList();
        QTest::newRow("24/4 nim sakil, a syllable on every note") << "nimsakil" << false << QStringList();
        QTest::newRow("a sarki with hyphenated words")
            << "sarki" << true
            << QStringList{QStringLiteral("Mâ-"), QStringLiteral("tem-"), QStringLiteral("ze-"),
                           QStringLiteral("de-"), QStringLiteral("yim")};
        QTest::newRow("a sehnaz sarki, its opening words up to the composer")
            << "sehnaz-words" << true
            << QStringList{QStringLiteral("Gön-"), QStringLiteral("lüm"), QStringLiteral("ey-"),
                           QStringLiteral("le-"),  QStringLiteral("ye"),  QStringLiteral("düş"),
                           QStringLiteral("tü-"),  QStringLiteral("ğü")};
    }

    void longCyclesAndWordsAbove()
    {
        QFETCH(QString, file);
        QFETCH(bool, fits);
        QFETCH(QStringList, lyrics);
        WindowServices services;
        RecordingReporter *reporter = RecordingReporter::instance();
        reporter->clear();
        reporter->answers.enqueue(QMessageBox::Cancel); // "Ignore", when asked
        QScopedPointer<SorvanelMain> window(windowOfPiece(file));
        NPaper *paper = window->document;
        QVERIFY(paper);
        QCoreApplication::processEvents();

        const QString png = services.folder.filePath(file + QStringLiteral(".png"));
        window->exportPng(png, true);
        for (int page = 1;; ++page) {
            const QString exported = services.folder.filePath(file + QStringLiteral("_%1.png").arg(page));
            if (!QFile::exists(exported)) {
                QVERIFY(page > 1);
                break;
            }
            const QString kept =
                TestArtefacts::path(QStringLiteral("engraving-%1-%2.png").arg(file).arg(page));
            QFile::remove(kept);
            QVERIFY(QFile::copy(exported, kept));
        }

        const QStringList findings = Collisions::inScore(paper);
        QVERIFY2(findings.isEmpty(), qPrintable(Collisions::summary(findings)));

        bool sticksOut = false;
        for (NLine *line : qAsConst(paper->lines))
            for (NLineSlot *column : qAsConst(line->lineSlots))
                sticksOut |= column->x() + column->width > line->width + 0.5;
        QCOMPARE(sticksOut, !fits);
        // The document tells the window of a column that sticks out, and the
        // window offers a larger paper, once.
        const QStringList expected =
            sticksOut
                ? QStringList{QStringLiteral("The current paper size is not large enough for this score. | "
                                             "Portions of the score may be displayed incorrectly. To fix "
                                             "this, use a larger paper size or smaller margins.")}
                : QStringList();
        QCOMPARE(reporter->texts(), expected);
        QCOMPARE(window->layoutWarningShown, sticksOut);

        // The makam, form, usul and poet words, all placed above the staff,
        // stand there in a row on the highest of what the bars under them
        // hold, one after another, clear of the titles.
        QHash<QGraphicsItem *, QList<NSyllable *>> rows;
        for (NSyllable *text : qAsConst(paper->freeTexts))
            if (text->parentItem() != paper)
                rows[text->parentItem()] << text;
        QVERIFY(!rows.isEmpty());
        for (auto row = rows.cbegin(); row != rows.cend(); ++row) {
            NBar *anchor = qgraphicsitem_cast<NBar *>(row.key());
            if (auto *slot = qgraphicsitem_cast<NBarSlot *>(row.key()))
                anchor = slot->bar();
            QVERIFY(anchor && anchor->lineSlot());
            const qreal bottom = row->first()->sceneBoundingRect().bottom();
            qreal highest = bottom;
            for (const NSyllable *text : *row) {
                const QRectF box = text->sceneBoundingRect();
                QVERIFY(qAbs(box.bottom() - bottom) < 0.01);
                for (const NSyllable *title : {paper->titleItem, paper->composerItem})
                    QVERIFY2(!Collisions::inksWithin(text, title, 2), qPrintable(text->toPlainText()));
                for (const NSyllable *other : *row)
                    QVERIFY(other == text || !box.intersects(other->sceneBoundingRect()));
                for (const NLineSlot *column : anchor->lineSlot()->line()->lineSlots) {
                    const NBar *bar = column->bars.first();
                    const QRectF span = bar->sceneBoundingRect();
                    if (span.right() <= box.left() || span.left() >= box.right())
                        continue;
                    const qreal top = bar->mapToScene(QPointF(0, bar->contentTopOverStaff(true))).y();
                    QVERIFY2(bottom <= top + 0.01,
                             qPrintable(QStringLiteral("\"%1\" down to %2, a bar's content from %3")
                                            .arg(text->toPlainText())
                                            .arg(bottom)
                                            .arg(top)));
                    highest = qMin(highest, top);
                }
            }
            QVERIFY2(bottom > highest - 0.01,
                     qPrintable(row->first()->toPlainText() + QStringLiteral(" floats")));
        }

        if (!lyrics.isEmpty()) {
            QStringList first;
            for (const NBarSlot *chord :
                 paper->lines.first()->lineSlots.first()->bars.first()->voices.first())
                for (const NSyllable *syllable : chord->syllables)
                    first << syllable->toPlainText();
            QCOMPARE(first, lyrics);
        }
    }

    // The title block and the lyrics of a squeezed cycle, opened as a user
    // opens them and exported through the window (the first page kept for
    // a person to look at): no title, tempo mark or text above the first
    // system comes within a staff space of a title or touches another, and
    // no syllable comes within a space of its neighbour. A first line moves
    // down only under printed titles.
    void headerTextsAndSyllablesStandApart_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("movesDown");
        QTest::addColumn<bool>("sticksOut");
        QTest::newRow("a lyricist over a tempo mark") << "huzzam-credits" << true << false;
        QTest::newRow("makam words reaching the composer") << "huseyni-words" << true << false;
        QTest::newRow("opening words up to the composer") << "sehnaz-words" << true << false;
        // Its sixteenths, beamed by the window, reach within a staff space
        // of a title.
        QTest::newRow("a syllable on every sixteenth of a squeezed cycle") << "neva-squeezed" << true << true;
        QTest::newRow("titles over a low first line") << "hicaz" << false << false;
    }

    void headerTextsAndSyllablesStandApart()
    {
        QFETCH(QString, file);
        QFETCH(bool, movesDown);
        QFETCH(bool, sticksOut);
        WindowServices services;
        RecordingReporter *reporter = RecordingReporter::instance();
        reporter->clear();
        reporter->answers.enqueue(QMessageBox::Cancel); // "Ignore", when asked
        QScopedPointer<SorvanelMain> window(windowOfPiece(file));
        NPaper *paper = window->document;
        QVERIFY(paper);
        QCoreApplication::processEvents();

        window->exportPng(services.folder.filePath(file + QStringLiteral(".png")), true);
        const QString kept = TestArtefacts::path(QStringLiteral("header-%1.png").arg(file));
        QFile::remove(kept);
        QVERIFY(QFile::copy(services.folder.filePath(file + QStringLiteral("_1.png")), kept));

        const QStringList findings =
            Collisions::inScore(paper) + Collisions::headerTextsTooClose(paper, NPaper::titleLineGap);
        QVERIFY2(findings.isEmpty(), qPrintable(findings.join(QLatin1Char('\n'))));
        const qreal top = paper->lines.first()->y();
        QVERIFY2((top > paper->topMargin + paper->titleHeight + 0.01) == movesDown,
                 qPrintable(QStringLiteral("the first line at %1").arg(top)));
        // A cycle whose syllables need more than its line, squeezed as far
        // as they keep a space apart, takes the width it needs past the
        // margin, and the window offers a larger paper; every other line
        // keeps within its width.
        bool past = false;
        for (const NLine *line : qAsConst(paper->lines)) {
            const NLineSlot *last = line->lineSlots.last();
            past |= last->x() + last->width > line->width + 0.5;
        }
        QCOMPARE(past, sticksOut);
        QCOMPARE(window->layoutWarningShown, sticksOut);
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
        QScopedPointer<SorvanelMain> window(windowOfPiece(file));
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
