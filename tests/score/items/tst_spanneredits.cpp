#include "common/spanneredits.h"
#include "common/spannertruth.h"
#include "common/testmain.h"

#include "score/items/nslur.h"
#include "score/npaper.h"

using namespace NObjects;

// After every edit that moves, adds or takes away a spanner's chords and
// lines, and after its undo and redo, every slur, tuplet and dynamic is what
// a whole rebuild of it makes.
class TestSpannerEdits : public QObject
{
    Q_OBJECT
private slots:
    void editsLeaveWholeRebuilds_data()
    {
        QTest::addColumn<QString>("script");
        // Column 45 lies inside two slurs, a tuplet and a hairpin.
        QTest::newRow("a bar erased inside runs") << "erase 45";
        // Column 25 holds the first chord of a slur, column 47 the last of
        // a slur and a hairpin, column 0 the first of a slur.
        QTest::newRow("a bar erased at a run's start") << "erase 25";
        QTest::newRow("the last bar erased") << "erase 47";
        QTest::newRow("the first bar erased") << "erase 0";
        QTest::newRow("bars erased with their notes") << "erasenotes 45; erasenotes 25; erasenotes 0";
        QTest::newRow("breaks after inserted bars") << "insert 2 3; insert 5 0; break 20; break 33; break 20";
        QTest::newRow("spanner ends erased") << "end 0; start 1; end 3; start 4; chord 100; end 6";
        QTest::newRow("breaks and inserted bars in turn")
            << "break 35; insert 4 5; break 29; break 24; insert 2 2; insert 6 5; insert 8 0; break 39";
        QTest::newRow("bars erased and put back between breaks")
            << "erase 44; break 10; erase 30; undo; insert 3 1; break 10; erasenotes 12";
    }

    void editsLeaveWholeRebuilds()
    {
        QFETCH(QString, script);
        SpannerEdits::Score score;
        NPaper *paper = score.paper;
        QCOMPARE(paper->lines.size(), 8);
        QString wrong = SpannerTruth::differencesFromWholeRebuilds(paper);
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("as opened:\n") + wrong));
        const QVector<SpannerEdits::Step> steps = SpannerEdits::parse(script);
        QVERIFY(!steps.isEmpty());
        QVector<SpannerEdits::Step> done;
        auto check = [&](const QString &after) {
            const QString differences = SpannerTruth::differencesFromWholeRebuilds(paper);
            return differences.isEmpty() ? QString()
                                         : QStringLiteral("after %1:\n%2").arg(after, differences);
        };
        for (const SpannerEdits::Step &step : steps) {
            QVERIFY2(SpannerEdits::apply(paper, step), qPrintable(SpannerEdits::describe(step)));
            wrong = check(SpannerEdits::describe(step));
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        }
        // Every step undone and then done again.
        for (int i = 0; paper->undoStack.canUndo(); ++i) {
            paper->undoStack.undo();
            SpannerEdits::settle();
            wrong = check(QStringLiteral("undo %1").arg(i + 1));
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        }
        for (int i = 0; paper->undoStack.canRedo(); ++i) {
            paper->undoStack.redo();
            SpannerEdits::settle();
            wrong = check(QStringLiteral("redo %1").arg(i + 1));
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        }
    }
};

KUVO_TEST_MAIN(TestSpannerEdits)
#include "tst_spanneredits.moc"
