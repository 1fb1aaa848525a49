#include "common/testmain.h"

#include "score/items/linecompression.h"

using NObjects::LineCompression;

Q_DECLARE_METATYPE(QVector<LineCompression::Position>)

// The arithmetic of fitting a too wide line: starts of the positions and
// the scale within them.
class TestLineCompression : public QObject
{
    Q_OBJECT

private slots:
    void fit_data()
    {
        using P = LineCompression::Position;
        QTest::addColumn<QVector<P>>("positions");
        QTest::addColumn<float>("room");
        QTest::addColumn<QVector<float>>("starts");
        QTest::addColumn<float>("scale");
        // natural, minimum, duration, lead
        QTest::newRow("fits as it is")
            << QVector<P>{{30, 10, 0.25f, 0}, {20, 10, 0.25f, 0}} << 60.0f << QVector<float>{0, 30} << 1.0f;
        // Each gives up 40 per whole note: 10 of the quarter, 20 of the half.
        QTest::newRow("the same loss per duration")
            << QVector<P>{{50, 10, 0.25f, 0}, {60, 10, 0.5f, 0}, {40, 10, 0.25f, 0}} << 110.0f
            << QVector<float>{0, 40, 80} << 1.0f;
        // The first stops at its floor (12 with the gap), the others share
        // the rest.
        QTest::newRow("a position at its floor")
            << QVector<P>{{14, 10, 0.25f, 0}, {60, 10, 0.25f, 0}, {60, 10, 0.25f, 0}} << 72.0f
            << QVector<float>{0, 12, 42} << 1.0f;
        // Floors of 12, 22 and 12 in 40: scaled by 0.8 the last one ends
        // on the room's end, and what the first position's chords stand
        // into it (4, scaled) is kept before it.
        QTest::newRow("floors scaled")
            << QVector<P>{{20, 10, 0.25f, 4}, {30, 20, 0.25f, 0}, {20, 10, 0.25f, 0}} << 40.0f
            << QVector<float>{0.8f, 10.4f, 28} << 0.8f;
        QTest::newRow("no room at all")
            << QVector<P>{{20, 10, 0.25f, 0}, {20, 10, 0.25f, 0}} << -5.0f << QVector<float>{0, 0} << 0.0f;
    }

    void fit()
    {
        QFETCH(QVector<LineCompression::Position>, positions);
        QFETCH(float, room);
        QFETCH(QVector<float>, starts);
        QFETCH(float, scale);
        const LineCompression::Fit fit = LineCompression::fit(positions, room);
        QCOMPARE(fit.starts.size(), starts.size());
        for (int p = 0; p < starts.size(); ++p)
            QVERIFY2(qAbs(fit.starts.at(p) - starts.at(p)) < 0.001f,
                     qPrintable(QStringLiteral("position %1 at %2").arg(p).arg(fit.starts.at(p))));
        QCOMPARE(fit.scale, scale);
    }
};

KUVO_TEST_MAIN(TestLineCompression)
#include "tst_linecompression.moc"
