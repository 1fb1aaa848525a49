/*
 * Draws 200 random crescents and holds SlurCurve to two independent references. Each outline from
 * NSlur::outline is given to a SlurCurve and also to CurveStrip::extent, which measures the whole
 * outline; over 40 strips per crescent both must agree on whether the strip is met and how far the
 * shape reaches there. The same curve then gets a pen, and its bounding rectangle must hold what a
 * plain path item paints with that path and pen.
 */
#include "common/testmain.h"

#include <QPainterPath>
#include <QPen>
#include <QRandomGenerator>

#include "score/items/curvestrip.h"
#include "score/items/nslur.h"
#include "score/items/slurcurve.h"

using namespace NObjects;

class TestSlurCurve : public QObject
{
    Q_OBJECT
private slots:
    // How far a crescent reaches over a strip, measured on the curve that
    // may reach furthest, is what its whole outline covers there; and its
    // bounds hold all that its pen paints.
    void reachesAsItsWholeOutline()
    {
        // The fixed seed gives the same shapes on each run, so the shape and strip numbers in a
        // failure message lead back to the same outline. An added or removed draw shifts all the
        // later ones.
        QRandomGenerator random(11);
        for (int shape = 0; shape < 200; ++shape) {
            const qreal width = 20 + random.bounded(700.0);
            const qreal side = shape % 2 ? 1 : -1;
            const qreal arm = 5 + random.bounded(40.0);
            const QPointF start(0, random.bounded(20.0));
            const QPointF end(width, random.bounded(20.0));
            // Arms of either side, some reaching behind their ends.
            const QPointF c1 = start + QPointF(arm * (random.bounded(2.0) - 0.4), side * arm);
            // The factor runs from -0.4 up to 1.6: with an arm of 20, this control point lies
            // between 8 right of the end and 32 left of it.
            const QPointF c2 = end + QPointF(-arm * (random.bounded(2.0) - 0.4), side * arm);
            const QPainterPath outline = NSlur::outline(start, c1, c2, end, 1.75f);
            SlurCurve curve(nullptr);
            curve.setOutline(outline);
            for (int strip = 0; strip < 40; ++strip) {
                const qreal left = -30 + random.bounded(width + 60);
                const qreal right = left + 0.5 + random.bounded(30.0);
                qreal top = 0;
                qreal bottom = 0;
                const bool met = CurveStrip::extent(outline, left, right, &top, &bottom);
                qreal down = 0;
                qreal up = 0;
                QCOMPARE(curve.reachOver(left, right, true, &down), met);
                QCOMPARE(curve.reachOver(left, right, false, &up), met);
                if (!met)
                    continue;
                // The tolerance is absolute because the relative comparison of QCOMPARE on doubles
                // becomes too strict near zero.
                QVERIFY2(qAbs(down - bottom) < 1e-9 && qAbs(up - top) < 1e-9,
                         qPrintable(QStringLiteral("shape %1 strip %2: %3 %4 against %5 %6")
                                        .arg(shape)
                                        .arg(strip)
                                        .arg(up)
                                        .arg(down)
                                        .arg(top)
                                        .arg(bottom)));
            }
            QPen pen(Qt::black);
            pen.setWidthF(1.0);
            pen.setJoinStyle(Qt::RoundJoin);
            curve.setPen(pen);
            QGraphicsPathItem stroked(outline);
            stroked.setPen(pen);
            // The pen's round joins reach the bounds at the crescent's ends.
            const QRectF held = curve.boundingRect().adjusted(-1e-9, -1e-9, 1e-9, 1e-9);
            // The shape of a QGraphicsPathItem includes the stroke of its pen, so this rectangle
            // covers the painted width, not the bare path.
            const QRectF painted = stroked.shape().boundingRect();
            QVERIFY2(held.contains(painted), qPrintable(QStringLiteral("shape %1").arg(shape)));
        }
    }
};

KUVO_TEST_MAIN(TestSlurCurve)
#include "tst_slurcurve.moc"
