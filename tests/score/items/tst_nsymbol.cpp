/*
 * Pins where placeAt() puts a score symbol and how a type number leads to its word, glyph file and
 * drawn glyph. The placement tests build a symbol on a fresh score, place it and read the position
 * back in parent coordinates. The vertical rows run with both alignment flags off, while the
 * horizontal checks vary the width offered, so each axis is tested by itself.
 */
#include "common/testmain.h"

#include "score/items/nsymbol.h"
#include "score/npaper.h"
#include "score/scorefixture.h"

using namespace NObjects;

// Staff of five lines whose bottom line is level 0, top position 18: the
// lines lie at y 40 to 72, the band one step outside runs from 36 to 76.
class TestNSymbol : public QObject
{
    Q_OBJECT

private slots:
    void placement_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<float>("y");
        QTest::addColumn<bool>("above");
        QTest::addColumn<float>("edge"); // the upper edge below, the lower edge above
        // Staff lines are 8 apart, so the spaces centre on 44, 52 and 60. Inside the staff a
        // staccato's near edge lands 1 short of a space's middle: from 56, on a line, the next
        // space down centres on 60 and gives 59, while from 52 it gives 51.
        QTest::newRow("staccato below on a line") << 0 << 56.0f << false << 59.0f;
        QTest::newRow("staccato below in a space") << 0 << 52.0f << false << 51.0f;
        QTest::newRow("staccato above on a line") << 0 << 48.0f << true << 45.0f;
        QTest::newRow("staccato above in a space") << 0 << 44.0f << true << 45.0f;
        QTest::newRow("staccato outside the staff") << 0 << 80.0f << false << 80.0f;
        // These types leave the band on their own side, 50 going to 36 above or 76 below; a y
        // already at or past that edge is kept.
        QTest::newRow("fermata above in the staff") << 2 << 50.0f << true << 36.0f;
        QTest::newRow("accent below in the staff") << 4 << 50.0f << false << 76.0f;
        QTest::newRow("segno above the staff") << 21 << 10.0f << true << 10.0f;
        QTest::newRow("trill below the staff") << 6 << 80.0f << false << 80.0f;
        QTest::newRow("band edge is outside") << 5 << 76.0f << false << 76.0f;
    }

    void placement()
    {
        QFETCH(int, type);
        QFETCH(float, y);
        QFETCH(bool, above);
        QFETCH(float, edge);
        QScopedPointer<NPaper> paper(ScoreFixture::newScore());
        NSymbol symbol(paper.data(), nullptr, type, 0);
        QVERIFY(!symbol.boundingRect().isEmpty());
        symbol.placeAt(0, 7, y, 18, 0, 5, above, false, false);
        const QRectF r = symbol.mapRectToParent(symbol.boundingRect());
        // The item's y is its upper edge, so a symbol above needs its height added, taken in the
        // parent's units like y itself.
        QCOMPARE(float(above ? symbol.y() + r.height() : symbol.y()), edge);
        QCOMPARE(symbol.x(), 7.0);
    }

    void horizontalAlignment()
    {
        QScopedPointer<NPaper> paper(ScoreFixture::newScore());
        NSymbol symbol(paper.data(), nullptr, SymbolFermata, 0);
        const float w = float(symbol.boundingRect().width());
        symbol.placeAt(w, 3, 0, 18, 0, 5, false, true, false);
        QCOMPARE(float(symbol.x()), 3.0f);
        // With 10 to spare, centring adds half, 3 + 5 = 8, and the last flag adds it all, 3 + 10 =
        // 13.
        symbol.placeAt(w + 10, 3, 0, 18, 0, 5, false, true, false);
        QCOMPARE(float(symbol.x()), 8.0f);
        symbol.placeAt(w + 10, 3, 0, 18, 0, 5, false, false, true);
        QCOMPARE(float(symbol.x()), 13.0f);
    }

    void everyTypeHasItsGlyph()
    {
        QScopedPointer<NPaper> paper(ScoreFixture::newScore());
        for (int type = 0; type < NSymbol::typeCount; ++type) {
            NSymbol symbol(paper.data(), nullptr, type, 0);
            QVERIFY2(symbol.glyph && !symbol.boundingRect().isEmpty(), qPrintable(NSymbol::word(type)));
            QCOMPARE(symbol.data(1).toInt(), 14);
        }
        QCOMPARE(NSymbol::word(3), QStringLiteral("inverted-fermata"));
        QCOMPARE(NSymbol::glyphPath(14), QStringLiteral(":/articulations/svg/inverted-staccatissimo.svg"));
        // The word has one s where the file name for the same type has two, so neither string can
        // be derived from the other.
        QCOMPARE(NSymbol::word(14), QStringLiteral("inverted-staccatisimo"));
    }

    void unknownTypeHasNoGlyphAndStaysPut()
    {
        QScopedPointer<NPaper> paper(ScoreFixture::newScore());
        NSymbol symbol(paper.data(), nullptr, 32, 0);
        QVERIFY(!symbol.glyph);
        QCOMPARE(symbol.boundingRect(), QRectF(0, 0, 0, 0));
        // Zero width still centres, 0 + 10 / 2 = 5, but y stays 40 although that lies inside the
        // band.
        symbol.placeAt(10, 0, 40, 18, 0, 5, true, true, false);
        QCOMPARE(symbol.pos(), QPointF(5, 40));
    }
};

KUVO_TEST_MAIN(TestNSymbol)
#include "tst_nsymbol.moc"
