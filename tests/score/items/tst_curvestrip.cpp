/*
 * Checks the top and bottom that CurveStrip::extent() finds for an outline between two x
 * positions. Each row names a shape and a strip, and the expected extent comes from clipping the
 * outline with a rectangle through QPainterPath and taking the bounds of what is left.
 */
#include "common/testmain.h"

#include <QPainterPath>

#include "score/items/curvestrip.h"
#include "score/items/nslur.h"

using namespace NObjects;

namespace {

// Rows carry the shape as an int and the test casts it back, so the enum needs no metatype.
enum Shape { Slur, Hooked, Box };

QPainterPath outlineOf(Shape shape)
{
    // A slur's crescent over 200 units, its arms pointing up.
    if (shape == Slur)
        return NSlur::outline(QPointF(0, 0), QPointF(20, -40), QPointF(180, -40), QPointF(200, 0), 1.75f);
    // One whose first arm reaches back behind its start, so that x turns on
    // the curve.
    if (shape == Hooked)
        return NSlur::outline(QPointF(0, 0), QPointF(-30, -50), QPointF(90, -20), QPointF(100, 10), 1.75f);
    // Spans x from 10 to 40 and y from 5 to 25, so a strip from 20 to 60 runs past its right edge
    // and must still give 5 and 25.
    QPainterPath box;
    box.addRect(QRectF(10, 5, 30, 20));
    return box;
}

} // namespace

class TestCurveStrip : public QObject
{
    Q_OBJECT
private slots:
    void extentIsThatOfTheClippedOutline_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<qreal>("left");
        QTest::addColumn<qreal>("right");
        QTest::newRow("the middle") << int(Slur) << 90.0 << 110.0;
        QTest::newRow("over the start") << int(Slur) << -10.0 << 6.0;
        QTest::newRow("over the end") << int(Slur) << 195.0 << 230.0;
        QTest::newRow("the whole") << int(Slur) << -50.0 << 250.0;
        QTest::newRow("near the top") << int(Slur) << 40.0 << 41.0;
        QTest::newRow("beside it") << int(Slur) << 210.0 << 220.0;
        QTest::newRow("no width") << int(Slur) << 100.0 << 100.0;
        QTest::newRow("where x turns") << int(Hooked) << -12.0 << 3.0;
        QTest::newRow("after the turn") << int(Hooked) << 20.0 << 60.0;
        QTest::newRow("straight edges") << int(Box) << 20.0 << 60.0;
    }

    void extentIsThatOfTheClippedOutline()
    {
        QFETCH(int, shape);
        const QPainterPath outline = outlineOf(Shape(shape));
        QFETCH(qreal, left);
        QFETCH(qreal, right);
        const QRectF bounds = outline.boundingRect();
        QPainterPath strip;
        // As high as the outline's bounds, so that the strip cuts in x only.
        strip.addRect(QRectF(QPointF(left, bounds.top()), QPointF(right, bounds.bottom())));
        const QPainterPath clipped = outline.intersected(strip);
        qreal top = 0;
        qreal bottom = 0;
        const bool met = CurveStrip::extent(outline, left, right, &top, &bottom);
        // A strip that misses the outline must be reported as such, and then there is no extent to
        // compare.
        QCOMPARE(met, !clipped.isEmpty());
        if (!met)
            return;
        // The two results are computed in different ways, so they are compared within a thousandth
        // of a unit instead of exactly.
        QVERIFY2(qAbs(top - clipped.boundingRect().top()) < 1e-3,
                 qPrintable(QStringLiteral("%1 against %2").arg(top).arg(clipped.boundingRect().top())));
        QVERIFY2(
            qAbs(bottom - clipped.boundingRect().bottom()) < 1e-3,
            qPrintable(QStringLiteral("%1 against %2").arg(bottom).arg(clipped.boundingRect().bottom())));
    }
};

KUVO_TEST_MAIN(TestCurveStrip)
#include "tst_curvestrip.moc"
