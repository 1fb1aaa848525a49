/*
 * Checks the arithmetic on TuningRecord: transposing in place, making shifted copies, resizing and
 * renumbering levels, reading fractions and comparing two records. Levels are frequencies stored
 * under level numbers, and a shift multiplies each by 2 to the power of amount over divisions.
 * Several tests start from a freshly built record and rely on its default levels, such as 440 at
 * level 3. The ahenk tests take their cent differences from the table of AhenkList.
 */
#include "common/testmain.h"

#include <QScopedPointer>
#include <QTableWidget>
#include <cmath>

#include "score/npaper.h"
#include "score/scorefixture.h"
#include "tuning/ahenklist.h"
#include "tuning/tuningarithmetic.h"

using namespace NObjects;

namespace {
// Positive when b is the higher one: 440 to 880 gives 1200. Both frequencies must be above zero.
// They are widened before the division so that no further float rounding enters the result.
double centsBetween(float a, float b)
{
    return 1200.0 * std::log2(double(b) / double(a));
}
} // namespace

class TestTuningArithmetic : public QObject
{
    Q_OBJECT

private slots:
    // The factor is 2 to the power of amount over divisions: 53 of 53 gives 2, -1200 of 1200 gives
    // 0.5, and 702 of 1200 gives about 1.50004.
    void transposition_data()
    {
        QTest::addColumn<float>("amount");
        QTest::addColumn<float>("divisions");
        QTest::addColumn<double>("factor");
        QTest::newRow("53 Holdrian commas double") << 53.0f << 53.0f << 2.0;
        QTest::newRow("-1200 cents halve") << -1200.0f << 1200.0f << 0.5;
        QTest::newRow("702 cents") << 702.0f << 1200.0f << std::pow(2.0, 702.0 / 1200.0);
    }
    void transposition()
    {
        QFETCH(float, amount);
        QFETCH(float, divisions);
        QFETCH(double, factor);
        TuningRecord tuning(QStringLiteral("t"));
        // A text stored for a level must come through a transposition unchanged; only the
        // frequencies move.
        tuning.centsTexts.insert(0, QStringLiteral("498"));
        const TuningRecord before = tuning;
        TuningArithmetic::transpose(tuning, amount, divisions);
        QCOMPARE(tuning.levels.keys(), before.levels.keys());
        for (int level : before.levels.keys())
            QVERIFY(std::fabs(tuning.levels.value(level) / before.levels.value(level) - factor) < 1e-6);
        if (divisions == 53.0f)
            QCOMPARE(tuning.levels.value(3), 880.0f);
        QCOMPARE(tuning.centsTexts, before.centsTexts);
    }

    void frequencyFromCentsAndRatio()
    {
        QCOMPARE(TuningArithmetic::transposedFrequency(261.63f, 1200.0f), 523.26f);
        int a = 0;
        int b = 0;
        QVERIFY(TuningArithmetic::parseFraction(QStringLiteral("3/2"), &a, &b));
        QCOMPARE(float(a) / float(b) * 261.63f, 392.445f);
        // Empty pieces between slashes do not count, so this still holds the two numbers 3 and 2.
        // The refused texts below have one piece, three pieces or a piece that is no whole number.
        QVERIFY(TuningArithmetic::parseFraction(QStringLiteral("/3//2/"), &a, &b));
        QVERIFY(!TuningArithmetic::parseFraction(QStringLiteral("3/"), &a, &b));
        QVERIFY(!TuningArithmetic::parseFraction(QStringLiteral("3/2/1"), &a, &b));
        QVERIFY(!TuningArithmetic::parseFraction(QStringLiteral("3/x"), &a, &b));
        QVERIFY(!TuningArithmetic::parseFraction(QStringLiteral("1.5"), &a, &b));
    }

    void duplicates()
    {
        TuningRecord tuning(QStringLiteral("A (Copy)"));
        tuning.octave = 3.0f;
        for (int level = 5; level <= 10; ++level)
            tuning.levels.insert(level, 100.0f * level);
        // With a difference of 0 the label x is ignored and the copy suffix is added to the name,
        // even if the name already ends in it. With any other difference, as below, the label goes
        // in brackets instead.
        const TuningRecord copy =
            TuningArithmetic::duplicate(tuning, QStringLiteral("x"), 0, QStringLiteral(" (Copy)"));
        QCOMPARE(copy.name, QStringLiteral("A (Copy) (Copy)"));
        QVERIFY(copy.id != tuning.id);
        QCOMPARE(copy.levels, tuning.levels);

        // Whatever the octave ratio, 1200 cents double every level, all of them.
        const TuningRecord higher = TuningArithmetic::duplicate(tuning, QStringLiteral("1 Octave Higher"),
                                                                1200, QStringLiteral(" (Copy)"));
        QCOMPARE(higher.name, QStringLiteral("A (Copy) (1 Octave Higher)"));
        for (int level : tuning.levels.keys())
            QCOMPARE(higher.levels.value(level), 2.0f * tuning.levels.value(level));
        QCOMPARE(higher.octave, 3.0f);
    }

    // The ahenk table's first row, on a new tuning.
    void duplicateInHarmony()
    {
        AhenkList table;
        QCOMPARE(table.twAhenkList->item(0, 0)->text(), QStringLiteral("Bolâhenk Nısfiye"));
        // The fifth column holds the difference in cents as text. The result expected below is 440
        // times about 1.50004, a shift of 702 cents.
        const int difference = table.twAhenkList->item(0, 4)->text().toInt();
        const TuningRecord copy = TuningArithmetic::duplicate(TuningRecord(QStringLiteral("New Tuning")),
                                                              table.twAhenkList->item(0, 0)->text(),
                                                              difference, QStringLiteral(" (Copy)"));
        QCOMPARE(copy.name, QStringLiteral("New Tuning (Bolâhenk Nısfiye)"));
        QVERIFY(std::fabs(copy.levels.value(3) - 660.017f) < 0.0005f);
    }

    // Every built-in makam moved to every ahenk and back keeps its perdes.
    void everyMakamToEveryAhenkAndBack()
    {
        QScopedPointer<NPaper> paper(ScoreFixture::newScore());
        bool ok = false;
        QString error;
        const QVector<TuningRecord> makams = paper->readTuningDocument(
            readLibraryFile(QStringLiteral(":/Library/tuning/makamlar.kuvo")), &ok, &error);
        QVERIFY2(ok, qPrintable(error));
        QVERIFY(makams.size() > 10);
        AhenkList table;
        QCOMPARE(table.twAhenkList->rowCount(), 24);
        // Two shifts round each float twice, so the way back is not exact. The largest drift over
        // all makams, rows and levels is kept and checked once, against a hundredth of a cent.
        double worst = 0;
        for (const TuningRecord &makam : makams) {
            for (int row = 0; row < 24; ++row) {
                const int difference = table.twAhenkList->item(row, 4)->text().toInt();
                const TuningRecord there =
                    TuningArithmetic::duplicate(makam, QStringLiteral("x"), difference, QString());
                const TuningRecord back =
                    TuningArithmetic::duplicate(there, QStringLiteral("y"), -difference, QString());
                // The levels must match first: value() gives 0 for a level that is absent, and the
                // cents of that would mean nothing.
                QCOMPARE(back.levels.keys(), makam.levels.keys());
                for (int level : makam.levels.keys())
                    worst = qMax(
                        worst, std::fabs(centsBetween(makam.levels.value(level), back.levels.value(level))));
            }
        }
        QVERIFY2(worst < 0.01, qPrintable(QString::number(worst)));
    }

    void levelCountAndFirstLevel()
    {
        TuningRecord tuning(QStringLiteral("t"));
        tuning.centsTexts.insert(4, QStringLiteral("1200"));
        tuning.fractionTexts.insert(3, QStringLiteral("5/3"));
        // The first level stays at -2 and the upper end moves: five levels end at 2, seven end at
        // 4 again. The levels that come back hold 440, and the text of level 4 outlasts the cut.
        TuningArithmetic::setLevelCount(tuning, 5);
        QCOMPARE(tuning.levels.keys(), (QList<int>{-2, -1, 0, 1, 2}));
        TuningArithmetic::setLevelCount(tuning, 7);
        QCOMPARE(tuning.levels.value(3), 440.0f);
        QCOMPARE(tuning.levels.value(4), 440.0f);
        QCOMPARE(tuning.centsTexts.value(4), QStringLiteral("1200"));

        const auto keyMap = tuning.keyMap;
        // Moving the first level from -2 to 0 shifts every level number by 2, and the texts go
        // along: 4 becomes 6 and 3 becomes 5. The key map is left alone.
        TuningArithmetic::setFirstLevel(tuning, 0);
        QCOMPARE(tuning.levels.keys(), (QList<int>{0, 1, 2, 3, 4, 5, 6}));
        QCOMPARE(tuning.levels.value(0), 260.741f);
        QCOMPARE(tuning.centsTexts.value(6), QStringLiteral("1200"));
        QCOMPARE(tuning.fractionTexts.value(5), QStringLiteral("5/3"));
        QCOMPARE(tuning.keyMap, keyMap);
    }

    void identical()
    {
        const TuningRecord a(QStringLiteral("a"));
        TuningRecord b = a;
        QVERIFY(TuningArithmetic::identical(a, b));
        // The nearest float is a single step above 2, so the comparison has to be exact and not
        // within a tolerance.
        b.octave = 2.0000002f; // what a six-decimal spin box would make of it
        QVERIFY(!TuningArithmetic::identical(a, b));
        b = a;
        // An additional key map entry counts as a difference even though it holds only a default
        // LevelAccidental.
        b.keyMap.insert(0, LevelAccidental());
        QVERIFY(!TuningArithmetic::identical(a, b));
    }
};

KUVO_TEST_MAIN(TestTuningArithmetic)
#include "tst_tuningarithmetic.moc"
