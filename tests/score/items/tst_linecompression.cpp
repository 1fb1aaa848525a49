#include "common/testmain.h"

#include "score/items/linecompression.h"

using NObjects::LineCompression;

Q_DECLARE_METATYPE(QVector<LineCompression::Position>)

// The arithmetic of fitting a too wide line: where the positions start,
// where the last one ends, and whether they fit at all.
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
        QTest::addColumn<float>("end");
        QTest::addColumn<bool>("fits");
        // natural, minimum, ink minimum, duration
        QTest::newRow("fits as it is") << QVector<P>{{30, 10, 10, 0.25f}, {20, 10, 10, 0.25f}} << 60.0f
                                       << QVector<float>{0, 30} << 50.0f << true;
        // Each gives up 40 per whole note: 10 of the quarter, 20 of the half.
        QTest::newRow("the same loss per duration")
            << QVector<P>{{50, 10, 10, 0.25f}, {60, 10, 10, 0.5f}, {40, 10, 10, 0.25f}} << 110.0f
            << QVector<float>{0, 40, 80} << 110.0f << true;
        // The first stops at its floor (12 with the gap), the others share
        // the rest.
        QTest::newRow("a position at its floor")
            << QVector<P>{{14, 10, 10, 0.25f}, {60, 10, 10, 0.25f}, {60, 10, 10, 0.25f}} << 72.0f
            << QVector<float>{0, 12, 42} << 72.0f << true;
        QTest::newRow("floors that just fit")
            << QVector<P>{{20, 10, 10, 0.25f}, {30, 20, 20, 0.25f}, {20, 10, 10, 0.25f}} << 46.0f
            << QVector<float>{0, 12, 34} << 46.0f << true;
        // Floors of 12, 22 and 12 in 39; the chords leave 4, 6 and 4 free:
        // each floor gives up the same share of it (a half).
        QTest::newRow("the chords' free room")
            << QVector<P>{{20, 10, 6, 0.25f}, {30, 20, 14, 0.25f}, {20, 10, 6, 0.25f}} << 39.0f
            << QVector<float>{0, 10, 29} << 39.0f << true;
        // Ink floors of 8, 16 and 8 in 30: they stand apart and end past
        // the room.
        QTest::newRow("ink floors wider than the room")
            << QVector<P>{{20, 10, 6, 0.25f}, {30, 20, 14, 0.25f}, {20, 10, 6, 0.25f}} << 30.0f
            << QVector<float>{0, 8, 24} << 32.0f << false;
        // Floors of 12, 22 and 12 in 40, with nothing free: they keep
        // their room side by side and end past the room.
        QTest::newRow("floors wider than the room, nothing free")
            << QVector<P>{{20, 10, 10, 0.25f}, {30, 20, 20, 0.25f}, {20, 10, 10, 0.25f}} << 40.0f
            << QVector<float>{0, 12, 34} << 46.0f << false;
        // What does not move (no duration) keeps its natural width.
        QTest::newRow("a position without duration") << QVector<P>{{25, 25, 25, 0}, {30, 10, 10, 0.25f}}
                                                     << 40.0f << QVector<float>{0, 25} << 40.0f << true;
        QTest::newRow("no room at all") << QVector<P>{{20, 10, 10, 0.25f}, {20, 10, 10, 0.25f}} << -5.0f
                                        << QVector<float>{0, 12} << 24.0f << false;
    }

    void fit()
    {
        QFETCH(QVector<LineCompression::Position>, positions);
        QFETCH(float, room);
        QFETCH(QVector<float>, starts);
        QFETCH(float, end);
        QFETCH(bool, fits);
        const LineCompression::Fit fit = LineCompression::fit(positions, room);
        QCOMPARE(fit.starts.size(), starts.size());
        for (int p = 0; p < starts.size(); ++p)
            QVERIFY2(qAbs(fit.starts.at(p) - starts.at(p)) < 0.001f,
                     qPrintable(QStringLiteral("position %1 at %2").arg(p).arg(fit.starts.at(p))));
        QVERIFY2(qAbs(fit.end - end) < 0.001f, qPrintable(QStringLiteral("ends at %1").arg(fit.end)));
        QCOMPARE(fit.fits, fits);
    }
};

KUVO_TEST_MAIN(TestLineCompression)
#include "tst_linecompression.moc"
