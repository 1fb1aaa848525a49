/*
 * Checks that an ItemMapping between two items gives the very bits QTransform gives when one
 * item's transform is composed with the inverse of the other's. A data row holds a pair of
 * transforms, and one test body takes the pair through points, the way back and a rectangle. Only
 * the way back may differ by rounding, and only where a transform does more than shift.
 */
#include "common/testmain.h"

#include <QLineF>
#include <QTransform>
#include <cstring>

#include "score/items/itemmapping.h"

namespace {

// Bit for bit: the mapping stands for Qt's composition, and a slur's shape
// depends on comparisons of what it gives.
bool same(qreal a, qreal b)
{
    // Tells -0.0 from 0.0, which == would take as equal, so a lost sign of zero fails the test.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

class TestItemMapping : public QObject
{
    Q_OBJECT

private slots:
    // Maps points and rects exactly as composing the one item's transform
    // with the inverse of the other's does.
    void mapsAsComposedTransforms_data()
    {
        QTest::addColumn<QTransform>("from");
        QTest::addColumn<QTransform>("into");
        const QTransform shift = QTransform::fromTranslate(103.27, -41.9);
        const QTransform other = QTransform::fromTranslate(17.3, 250.1);
        QTest::newRow("two shifts") << shift << other;
        QTest::newRow("shift into none") << shift << QTransform();
        QTest::newRow("none into shift") << QTransform() << other;
        QTest::newRow("none into none") << QTransform() << QTransform();
        QTest::newRow("shifts that cancel") << shift << shift;
        // 0.1 + 0.2 lies about 5.6e-17 above 0.3, so the shifts differ although QTransform's fuzzy
        // type test counts what is left as no shift.
        QTest::newRow("shifts within rounding of each other")
            << QTransform::fromTranslate(0.1 + 0.2, 5) << QTransform::fromTranslate(0.3, 5);
        QTest::newRow("scaled") << QTransform::fromScale(2, 3).translate(4, 5) << other;
        QTest::newRow("into rotated") << shift << QTransform().rotate(30).translate(1, 2);
    }
    void mapsAsComposedTransforms()
    {
        QFETCH(QTransform, from);
        QFETCH(QTransform, into);
        // QTransform multiplies in the order of application: a point goes through from first, then
        // through the inverse of into.
        const QTransform composed = from * into.inverted();
        const ItemMapping mapping(from, into);
        for (const QPointF &point :
             {QPointF(0, 0), QPointF(-0.0, 0.7), QPointF(12.625, -3.1), QPointF(1e6, 1e-7)}) {
            const QPointF mapped = mapping.map(point);
            const QPointF expected = composed.map(point);
            QVERIFY2(same(mapped.x(), expected.x()) && same(mapped.y(), expected.y()),
                     qPrintable(QStringLiteral("%1,%2 against %3,%4")
                                    .arg(mapped.x(), 0, 'g', 17)
                                    .arg(mapped.y(), 0, 'g', 17)
                                    .arg(expected.x(), 0, 'g', 17)
                                    .arg(expected.y(), 0, 'g', 17)));
        }
        // And back, as composing the other way; a mapping more than a shift
        // only to rounding.
        const QTransform composedBack = into * from.inverted();
        const ItemMapping back = mapping.inverted();
        // TxNone and TxTranslate are the lowest types, so this holds when neither side scales or
        // rotates. Otherwise the allowed distance grows with the point: about 1e-4 for (-7.3,
        // 1e5).
        const bool shifts = from.type() <= QTransform::TxTranslate && into.type() <= QTransform::TxTranslate;
        for (const QPointF &point : {QPointF(0, 0), QPointF(12.625, -3.1), QPointF(-7.3, 1e5)}) {
            const QPointF mapped = back.map(point);
            const QPointF expected = composedBack.map(point);
            if (shifts)
                QVERIFY(same(mapped.x(), expected.x()) && same(mapped.y(), expected.y()));
            else
                QVERIFY(QLineF(mapped, expected).length() < 1e-9 * (1 + QLineF(QPointF(), point).length()));
        }
        // Under a rotation mapRect gives the upright box around the turned rectangle, so the size
        // changes as well as the corner and both are compared.
        const QRectF rect(3.3, -7.1, 10.4, 2.2);
        const QRectF mapped = mapping.mapRect(rect);
        const QRectF expected = composed.mapRect(rect);
        QVERIFY(same(mapped.x(), expected.x()) && same(mapped.y(), expected.y()));
        QVERIFY(same(mapped.width(), expected.width()) && same(mapped.height(), expected.height()));
    }
};

KUVO_TEST_MAIN(TestItemMapping)
#include "tst_itemmapping.moc"
