/*
 * Checks how a clef picks its glyph, scale, line and pitch offset from its type number, and how
 * the glyph's position follows the clef line and the staff geometry. Clefs are built alone with
 * null pointers where the staff does not matter, and taken from a bar of a new score where it
 * does. Changing the type never moves the clef line, so the tests set type and line as two
 * separate steps.
 */
#include "common/testmain.h"
#include "score/scorefixture.h"

#include <QGraphicsSvgItem>
#include <QSvgRenderer>

#include "score/items/nbar.h"
#include "score/items/nclef.h"

using namespace NObjects;
using ScoreFixture::allColumns;
using ScoreFixture::newScore;

class TestNClef : public QObject
{
    Q_OBJECT
private slots:
    void glyphTable_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("path");
        QTest::addColumn<float>("scale");
        QTest::addColumn<float>("offset");
        QTest::addColumn<int>("defaultLine");
        QTest::addColumn<int>("pitchOffsetOnDefault");
        QTest::newRow("treble") << 0 << ":/clefs/svg/cleftreble.svg" << 0.09f << 37.0f << 2 << -2;
        QTest::newRow("bass") << 1 << ":/clefs/svg/clefbass.svg" << 1.2f << 7.5f << 6 << 10;
        QTest::newRow("alto") << 2 << ":/clefs/svg/clefalto.svg" << 0.085f << 16.0f << 4 << 4;
        QTest::newRow("neutral") << 3 << ":/clefs/svg/clefneutral.svg" << 0.18f << 8.0f << 4 << -2;
    }
    void glyphTable()
    {
        QFETCH(int, type);
        QFETCH(QString, path);
        QFETCH(float, scale);
        QFETCH(float, offset);
        QFETCH(int, defaultLine);
        QFETCH(int, pitchOffsetOnDefault);
        const NClef::Glyph glyph = NClef::glyphFor(type);
        QCOMPARE(glyph.path, path);
        QCOMPARE(glyph.scale, scale);
        QCOMPARE(glyph.offset, offset);
        QCOMPARE(NClef::defaultLine(type), defaultLine);
        // The offset depends on type and line together, so the table's value holds only on the
        // type's default line.
        QCOMPARE(NClef::pitchOffsetFor(type, defaultLine), pitchOffsetOnDefault);

        NClef clef(type, nullptr, nullptr, nullptr);
        QCOMPARE(clef.line, defaultLine);
        QCOMPARE(clef.data(1).toInt(), 3);
        QVERIFY(clef.glyph);
        QCOMPARE(clef.glyph->transform().m11(), qreal(scale));
        QCOMPARE(float(clef.glyph->y()), (18 - defaultLine) * 4 - offset);
        QVERIFY(clef.glyph->renderer()->isValid());
        // The width is that of the scaled glyph as its parent sees it, plus 3 units.
        QCOMPARE(clef.width, float(clef.glyph->mapRectToParent(clef.glyph->boundingRect()).width()) + 3);

        // Made hidden, it has no glyph item but the same box until shown.
        NClef hidden((type + 1) % 4, nullptr, nullptr, nullptr, false);
        // The hidden clef was built with the next type round, 3 wrapping to 0, so setType has a
        // real change to make.
        hidden.setType(type);
        hidden.setLine(clef.line); // a type alone keeps the line
        QVERIFY(!hidden.glyph);
        QCOMPARE(hidden.boundingRect(), clef.boundingRect());
        QCOMPARE(hidden.width, clef.width);
        QCOMPARE(hidden.height, clef.height);
        // Both clefs move before the hidden one is shown, which proves that a glyph made late
        // takes the current line and not the one set at construction.
        hidden.setLine(0);
        clef.setLine(0);
        hidden.show();
        QVERIFY(hidden.glyph);
        QCOMPARE(hidden.glyph->pos(), clef.glyph->pos());
        QCOMPARE(hidden.boundingRect(), clef.boundingRect());
    }

    void pitchOffsets()
    {
        QCOMPARE(NClef::pitchOffsetFor(0, 4), 0); // middle C on the middle line
        QCOMPARE(NClef::defaultLine(9), 2);
    }

    void followsTheStaff()
    {
        QScopedPointer<NPaper> paper(newScore());
        NBar *bar = allColumns(paper.data()).first()->bars.first();
        NClef *clef = bar->clef;
        const qreal y = clef->glyph->y();
        bar->setClefType(1, false);
        QCOMPARE(clef->line, 2); // the type alone keeps the line
        QCOMPARE(clef->glyph->y(), qreal((18 - 2) * 4 - 7.5));
        clef->setLine(NClef::defaultLine(1));
        QCOMPARE(clef->glyph->y(), qreal((18 - 6) * 4 - 7.5));
        bar->setClefType(0, false);
        clef->setLine(2);
        bar->setStaffGeometry(20, -10, 5, -1);
        QCOMPARE(clef->glyph->y(), y + 8);
    }

    void missingTypeDrawsNothing()
    {
        // Type 7 is outside the types 0 to 3, so the clef has no glyph item and an empty box. Code
        // that uses glyph has to allow for null.
        NClef clef(7, nullptr, nullptr, nullptr);
        QVERIFY(!clef.glyph);
        QCOMPARE(clef.boundingRect(), QRectF());
    }
};

KUVO_TEST_MAIN(TestNClef)
#include "tst_nclef.moc"
