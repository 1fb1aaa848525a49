#include "common/testmain.h"

#include <QPainterPath>
#include <QRandomGenerator>

#include "score/items/chordrects.h"
#include "score/items/curveband.h"
#include "score/items/curvestrip.h"
#include "score/items/nslur.h"

using namespace NObjects;

namespace {

struct Crescent
{
    QPointF start;
    QPointF c1;
    QPointF c2;
    QPointF end;
};

// The band around a slur's crescent as a slur shapes it: its inner curve, then
// its outer one back to the start.
CurveBand bandOf(const Crescent &c, float thickness)
{
    const QPainterPath outline = NSlur::outline(c.start, c.c1, c.c2, c.end, thickness);
    CurveBand band;
    band.addCubic(outline.elementAt(0), outline.elementAt(1), outline.elementAt(2), outline.elementAt(3));
    band.addCubic(outline.elementAt(3), outline.elementAt(4), outline.elementAt(5), outline.elementAt(6));
    return band;
}

} // namespace

class TestCurveBand : public QObject
{
    Q_OBJECT
private slots:
    // A rect the band passes over is one the outline neither meets nor
    // reaches into over its width, and rects well away are passed over.
    void passesOverOnlyWhatTheCurveLeavesClear_data()
    {
        QTest::addColumn<QPointF>("start");
        QTest::addColumn<QPointF>("c1");
        QTest::addColumn<QPointF>("c2");
        QTest::addColumn<QPointF>("end");
        QTest::newRow("a long slur below")
            << QPointF(0, 0) << QPointF(11, 24) << QPointF(689, 24) << QPointF(700, 0);
        QTest::newRow("a short slur above")
            << QPointF(0, 0) << QPointF(4, -9) << QPointF(26, -9) << QPointF(30, 0);
        QTest::newRow("a steep one") << QPointF(0, 0) << QPointF(10, -60) << QPointF(40, -90)
                                     << QPointF(60, -120);
        QTest::newRow("its arm behind its start")
            << QPointF(0, 0) << QPointF(-30, -50) << QPointF(90, -20) << QPointF(100, 10);
    }

    void passesOverOnlyWhatTheCurveLeavesClear()
    {
        QFETCH(QPointF, start);
        QFETCH(QPointF, c1);
        QFETCH(QPointF, c2);
        QFETCH(QPointF, end);
        const Crescent crescent{start, c1, c2, end};
        const QPainterPath outline = NSlur::outline(start, c1, c2, end, 1.75f);
        const CurveBand band = bandOf(crescent, 1.75f);
        const QRectF bounds = outline.boundingRect();
        QRandomGenerator random(7);
        int passed = 0;
        for (int i = 0; i < 8000; ++i) {
            // Chord-sized rects around and over the curve, and half of them
            // hugging it: just above or below a point of the outline.
            const qreal gap = random.bounded(0.5);
            const QRectF rect = i % 2 == 0 ? ChordRects::around(random, bounds)
                                           : ChordRects::hugging(random, outline, i % 4 == 1, gap);
            if (band.mayReach(rect))
                continue;
            ++passed;
            QVERIFY2(!outline.intersects(rect), qPrintable(QStringLiteral("meets rect %1").arg(i)));
            qreal top = 0;
            qreal bottom = 0;
            if (CurveStrip::extent(outline, rect.left(), rect.right(), &top, &bottom))
                QVERIFY2(qMin(bottom, rect.bottom()) - qMax(top, rect.top()) <= 0,
                         qPrintable(QStringLiteral("reaches into rect %1").arg(i)));
        }
        QVERIFY2(passed > 2000, qPrintable(QString::number(passed)));
        // A rect touching the curve's end from beside it is asked of the curve.
        QVERIFY(
            band.mayReach(QRectF(QPointF(start.x() - 5, start.y() - 10), QPointF(start.x() + 5, start.y()))));
    }
};

KUVO_TEST_MAIN(TestCurveBand)
#include "tst_curveband.moc"
