#include "common/testmain.h"

#include <QPainterPath>
#include <QRandomGenerator>

#include "score/items/chordrects.h"
#include "score/items/curvestrip.h"
#include "score/items/nslur.h"
#include "score/items/trialoutline.h"

using namespace NObjects;

class TestTrialOutline : public QObject
{
    Q_OBJECT
private slots:
    // Whether a tried outline meets a chord's rect is Qt's own answer, and
    // whether it reaches into the rect's height is what the whole outline
    // covers over its width, beyond a touch: for rects anywhere around the
    // curve and rects hugging it from either side, touching it, and crossing
    // into it by less and more than a hair, whichever side the chords are on.
    void answersAsTheWholeOutline_data()
    {
        QTest::addColumn<QPointF>("start");
        QTest::addColumn<QPointF>("c1");
        QTest::addColumn<QPointF>("c2");
        QTest::addColumn<QPointF>("end");
        QTest::addColumn<bool>("below");
        QTest::newRow("a long slur below the chords")
            << QPointF(0, 0) << QPointF(11, 24) << QPointF(689, 24) << QPointF(700, 0) << true;
        QTest::newRow("a short slur above them")
            << QPointF(0, 0) << QPointF(4, -9) << QPointF(26, -9) << QPointF(30, 0) << false;
        QTest::newRow("a steep one above")
            << QPointF(0, 0) << QPointF(10, -60) << QPointF(40, -90) << QPointF(60, -120) << false;
        QTest::newRow("its arm behind its start, below")
            << QPointF(0, 0) << QPointF(-30, 50) << QPointF(90, 20) << QPointF(100, -10) << true;
    }

    void answersAsTheWholeOutline()
    {
        QFETCH(QPointF, start);
        QFETCH(QPointF, c1);
        QFETCH(QPointF, c2);
        QFETCH(QPointF, end);
        QFETCH(bool, below);
        constexpr float thickness = 1.75f;
        const QPainterPath outline = NSlur::outline(start, c1, c2, end, thickness);
        const QRectF bounds = outline.boundingRect();
        QRandomGenerator random(5);
        int met = 0;
        for (int i = 0; i < 6000; ++i) {
            // Anywhere, or on the chords' side of a point of the outline,
            // from a little clear of it to a little into it.
            const qreal gap = (random.bounded(2) ? 0.02 : 1.0) * (random.generateDouble() - 0.5);
            const QRectF rect = i % 3 == 0 ? ChordRects::around(random, bounds)
                                           : ChordRects::hugging(random, outline, below, gap);
            TrialOutline trial(start, c1, c2, end, thickness);
            const bool qt = outline.intersects(rect);
            met += qt ? 1 : 0;
            QVERIFY2(trial.meets(rect, below) == qt,
                     qPrintable(QStringLiteral("rect %1: Qt says %2").arg(i).arg(qt)));
            qreal top = 0;
            qreal bottom = 0;
            const bool reaches = CurveStrip::extent(outline, rect.left(), rect.right(), &top, &bottom) &&
                                 qMin(bottom, rect.bottom()) - qMax(top, rect.top()) > TrialOutline::touch;
            TrialOutline measured(start, c1, c2, end, thickness);
            QCOMPARE(measured.reachesInto(rect, below), reaches);
        }
        // Both answers were asked often.
        QVERIFY2(met > 600 && met < 5400, qPrintable(QString::number(met)));
    }
};

KUVO_TEST_MAIN(TestTrialOutline)
#include "tst_trialoutline.moc"
