/*
 * Checks how a time signature item turns a number text and a value text into SVG glyphs: where
 * each glyph stands, how large the item's box is and when the glyphs come into being. Expected
 * sizes are measured from the SVG resources themselves, so a redrawn glyph moves both sides of a
 * comparison alike. Visibility is part of the state under test, since a text may be set while the
 * item is hidden and its glyphs made at a later show. Each run builds its own items.
 */
#include "common/testmain.h"

#include <QGraphicsRectItem>
#include <QGraphicsSvgItem>
#include <QPointer>
#include <QSvgRenderer>

#include "score/ntimesig.h"

using NObjects::NTimeSig;

class TestNTimeSig : public QObject
{
    Q_OBJECT

    static QSizeF glyphSize(const QString &file)
    {
        // The factor is the scale the item puts on its glyphs, which layoutOfTheRows checks
        // separately; a renderer's default size is the unscaled one.
        QSvgRenderer renderer(file);
        return QSizeF(renderer.defaultSize()) * 0.45;
    }

    // Positions mix single precision sums with double ones, so an exact comparison could fail on
    // rounding. The tolerance is absolute and holds for each axis on its own.
    static bool near(const QPointF &a, const QPointF &b)
    {
        return qAbs(a.x() - b.x()) < 1e-4 && qAbs(a.y() - b.y()) < 1e-4;
    }

private slots:
    // A plus sign counts as a glyph like a digit: 3+2+2 makes five in the upper row.
    void layoutOfTheRows_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("upperGlyphs");
        QTest::addColumn<int>("lowerGlyphs");
        QTest::newRow("3/4") << "3"
                             << "4" << 1 << 1;
        QTest::newRow("12/8") << "12"
                              << "8" << 2 << 1;
        QTest::newRow("3+2+2/8") << "3+2+2"
                                 << "8" << 5 << 1;
        QTest::newRow("2/16") << "2"
                              << "16" << 1 << 2;
    }

    void layoutOfTheRows()
    {
        QFETCH(QString, number);
        QFETCH(QString, value);
        QFETCH(int, upperGlyphs);
        QFETCH(int, lowerGlyphs);
        NTimeSig sig(nullptr);
        sig.setSignature(number, value);
        const QList<QGraphicsSvgItem *> glyphs = sig.glyphItems();
        QCOMPARE(glyphs.size(), upperGlyphs + lowerGlyphs);

        // Neighbouring glyphs of a row stand two units apart.
        auto rowWidth = [](const QString &text) {
            // There is one gap fewer than there are glyphs: "12" starts from 2 units, "3+2+2" from
            // 8, a single digit from 0.
            float w = 2.0f * float(text.size() - 1); // the item keeps its sizes in single precision
            for (QChar c : text)
                w += glyphSize(c == QLatin1Char('+') ? QStringLiteral(":/time/svg/timeplus.svg")
                                                     : QStringLiteral(":/time/svg/time%1.svg").arg(c))
                         .width();
            return w;
        };
        const float x1 = rowWidth(number), x2 = rowWidth(value);
        // The zero's height stands for the height of a whole row: the lower row starts at h1 and
        // the box ends at twice h1.
        const float h1 = glyphSize(QStringLiteral(":/time/svg/time0.svg")).height();
        // The sign tells which row moves. For 12/8 the upper row is wider, so d is positive, the
        // upper row starts at 0 and the lower one at d; for 2/16 d is negative and the upper row
        // starts at -d.
        const float d = (x1 - x2) / 2;
        // The narrower row is centred under (or over) the wider one.
        QVERIFY(near(glyphs.first()->pos(), QPointF(d < 0 ? -d : 0, 0)));
        QVERIFY(near(glyphs.at(upperGlyphs)->pos(), QPointF(d > 0 ? d : 0, h1)));
        // The glyph at upperGlyphs opens the lower row, so its predecessor in the list is no
        // neighbour of it. The scene rectangle is used for the width because it includes the
        // glyph's scale, which a plain boundingRect would leave out.
        for (int i = 1; i < glyphs.size(); ++i)
            if (i != upperGlyphs)
                QVERIFY(near(glyphs.at(i)->pos(),
                             glyphs.at(i - 1)->pos() +
                                 QPointF(glyphs.at(i - 1)->sceneBoundingRect().width() + 2, 0)));
        QCOMPARE(glyphs.at(1)->scale(), 0.45);
        // The box is 3 units wider than the wider row, a margin that the symbols below get too.
        QVERIFY(near(sig.boundingRect().bottomRight(), QPointF(qMax(x1, x2) + 3.0f, h1 + h1)));
        QCOMPARE(sig.data(1).toInt(), 5);
    }

    // A number of "0" asks for a symbol chosen by the value: 4 gives common time, 2 gives cut
    // time, and 8 has no symbol. A value of "0" hides the signature whatever its number is.
    void symbolsAndHiddenSignatures_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("symbol");
        QTest::newRow("common") << "0"
                                << "4"
                                << ":/time/svg/time-commontime.svg";
        QTest::newRow("cut") << "0"
                             << "2"
                             << ":/time/svg/time-cuttime.svg";
        QTest::newRow("0/8 draws nothing") << "0"
                                           << "8"
                                           << "";
        QTest::newRow("hidden") << "3"
                                << "0"
                                << "";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
    }

    void symbolsAndHiddenSignatures()
    {
        QFETCH(QString, number);
        QFETCH(QString, value);
        QFETCH(QString, symbol);
        NTimeSig sig(nullptr);
        sig.setSignature(number, value);
        // An empty symbol column means that nothing is drawn. The box then shrinks to nothing,
        // without the 3 units of margin.
        if (symbol.isEmpty()) {
            QVERIFY(sig.glyphItems().isEmpty());
            QCOMPARE(sig.boundingRect(), QRectF(0, 0, 0, 0));
            return;
        }
        QCOMPARE(sig.glyphItems().size(), 1);
        QCOMPARE(sig.glyphItems().first()->pos(), QPointF(0, 0));
        const QSizeF size = glyphSize(symbol);
        QVERIFY(near(sig.boundingRect().bottomRight(), QPointF(size.width() + 3, size.height())));
    }

    void sameSignatureKeepsItsGlyphs()
    {
        NTimeSig sig(nullptr);
        sig.setSignature(QStringLiteral("5"), QStringLiteral("8"));
        const QList<QGraphicsSvgItem *> first = sig.glyphItems();
        // Guarded: a glyph made anew may stand at a deleted one's address.
        QList<QPointer<QGraphicsSvgItem>> kept;
        for (QGraphicsSvgItem *glyph : first)
            kept.append(glyph);
        // Setting equal texts again must be a no-op: the guarded pointers show that no glyph was
        // deleted, and the list comparison that none was added or moved within the list.
        sig.setSignature(QStringLiteral("5"), QStringLiteral("8"));
        for (const QPointer<QGraphicsSvgItem> &glyph : qAsConst(kept))
            QVERIFY(glyph);
        QCOMPARE(sig.glyphItems(), first);
        // A single changed digit is enough to replace the glyphs. Counting the child items as well
        // catches old glyphs that left the list but still hang on the item.
        sig.setSignature(QStringLiteral("6"), QStringLiteral("8"));
        QCOMPARE(sig.glyphItems().size(), 2);
        QCOMPARE(sig.childItems().size(), 2); // the old glyphs are gone
    }

    void hiddenMakesItsGlyphsWhenShown_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("byItsParent");
        QTest::newRow("3/4") << "3"
                             << "4" << false;
        QTest::newRow("12/8, shown with its parent") << "12"
                                                     << "8" << true;
        QTest::newRow("2/16") << "2"
                              << "16" << false;
        QTest::newRow("3+2+2/8, shown with its parent") << "3+2+2"
                                                        << "8" << true;
        QTest::newRow("common") << "0"
                                << "4" << false;
    }

    // A hidden signature (most bars' own) has no glyph items yet, but the
    // size its glyphs would give it; shown, by itself or with the item that
    // holds it, it makes them where a signature shown from the start has
    // them.
    void hiddenMakesItsGlyphsWhenShown()
    {
        QFETCH(QString, number);
        QFETCH(QString, value);
        QFETCH(bool, byItsParent);
        // The reference is visible from the start, so it has its glyphs as soon as the signature
        // is set.
        NTimeSig shown(nullptr);
        shown.setSignature(number, value);

        // The holder deletes its child items when it goes out of scope, which is why sig is made
        // with new and never deleted here.
        QGraphicsRectItem holder;
        auto *sig = new NTimeSig(nullptr, &holder);
        (byItsParent ? static_cast<QGraphicsItem *>(&holder) : sig)->hide();
        // The hiding has to come before this call, because a visible item would make its glyphs at
        // once and the checks for empty lists would fail.
        sig->setSignature(number, value);
        QVERIFY(sig->glyphItems().isEmpty());
        QVERIFY(sig->childItems().isEmpty());
        QCOMPARE(sig->boundingRect(), shown.boundingRect());

        (byItsParent ? static_cast<QGraphicsItem *>(&holder) : sig)->show();
        QCOMPARE(sig->glyphItems().size(), shown.glyphItems().size());
        QCOMPARE(sig->childItems().size(), sig->glyphItems().size());
        for (int i = 0; i < sig->glyphItems().size(); ++i) {
            QGraphicsSvgItem *glyph = sig->glyphItems().at(i);
            QGraphicsSvgItem *expected = shown.glyphItems().at(i);
            QCOMPARE(glyph->pos(), expected->pos());
            QCOMPARE(glyph->scale(), expected->scale());
            // Comparing addresses shows that two items drawing the same glyph share one renderer
            // instead of each loading the file.
            QCOMPARE(glyph->renderer(), expected->renderer());
            QVERIFY(glyph->isVisible());
        }
        QCOMPARE(sig->boundingRect(), shown.boundingRect());
        // Hidden again, it keeps what it made.
        const QList<QGraphicsSvgItem *> made = sig->glyphItems();
        sig->hide();
        sig->show();
        QCOMPARE(sig->glyphItems(), made);
    }

    void signatureListIsKept()
    {
        NTimeSig sig(nullptr);
        // Both fractions have exact binary forms, so the lists can be compared without a
        // tolerance.
        const QList<float> groups{0.375f, 0.25f};
        sig.setSignatureList(groups);
        QCOMPARE(sig.signatureList(), groups);
    }

    // The two tests differ only over the plus sign: isBeatNumberText takes it, even standing
    // alone, and isDigitsOnly does not. Both refuse an empty text.
    void textTests_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("digits");
        QTest::addColumn<bool>("beatNumber");
        QTest::newRow("empty") << "" << false << false;
        QTest::newRow("16") << "16" << true << true;
        QTest::newRow("2+2") << "2+2" << false << true;
        QTest::newRow("+") << "+" << false << true;
        QTest::newRow("3a") << "3a" << false << false;
        QTest::newRow("minus") << "-3" << false << false;
        // Digits of other scripts have no glyph file.
        QTest::newRow("arabic-indic 3") << QString(QChar(0x0663)) << false << false;
        QTest::newRow("fullwidth 4") << QString(QChar(0xFF14)) << false << false;
        QTest::newRow("superscript 2") << QString(QChar(0x00B2)) << false << false;
    }

    void textTests()
    {
        QFETCH(QString, text);
        QFETCH(bool, digits);
        QFETCH(bool, beatNumber);
        QCOMPARE(NTimeSig::isDigitsOnly(text), digits);
        QCOMPARE(NTimeSig::isBeatNumberText(text), beatNumber);
    }
};

KUVO_TEST_MAIN(TestNTimeSig)
#include "tst_ntimesig.moc"
