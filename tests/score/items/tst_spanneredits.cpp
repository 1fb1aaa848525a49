#include "common/layouttruth.h"
#include "common/spanneredits.h"
#include "common/spannertruth.h"
#include "common/testmain.h"

#include "score/items/nslur.h"
#include "score/npaper.h"

using namespace NObjects;

// After every edit that moves, adds or takes away a spanner's chords and
// lines, and after its undo and redo, every slur, tuplet and dynamic is what
// a whole rebuild of it makes; and on scores of several staves and voices,
// after every edit of each kind a user makes, the page is what a fresh open
// of the saved score draws and every slur and tuplet stands by its chords.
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

    // A score as the shape's words make it, with the setup's edits made
    // before it is saved, opened from its saved text; the script's edits
    // then, each checked against whole rebuilds, a fresh open and its chords.
    void editsLeaveTheFreshOpensPage_data()
    {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("script");
        // A second voice of half notes, stems down, under eighths.
        QTest::newRow("a slur over a line end, as opened") << "bars 24 staves 2 piano second eighths lyrics"
                                                           << "slur 1/0/0/0 24"
                                                           << "";
        QTest::newRow("a tuplet over three lines loses its first chord")
            << "bars 24 staves 2 quarters second lyrics"
            << "tuplet 2/0/0/0 30"
            << "chord 2/0/0/0";
        // Bars of 32nd to 128th notes.
        QTest::newRow("a bar erased with its notes, then all undone") << "user 22"
                                                                      << ""
                                                                      << "erasenotes 0; undoall";
        QTest::newRow("bars and chords erased, then a beam over two eighths")
            << "bars 24 staves 2 piano second lyrics beamed"
            << ""
            << "erase 5; erase 14; chord 4/0/0/0; chord 10/1/0/1; beam 1/0/0/2 1";
        QTest::newRow("a staff size, an erased spanner start and a page size")
            << "user 3"
            << ""
            << "staff 0 2; start 0; page 3";
        // Each kind of edit, undone and done again.
        QTest::newRow("a slur flipped over rests of two voices under each other's slurs") << "user 30"
                                                                                          << ""
                                                                                          << "flip 221";
        QTest::newRow("chords added inside runs")
            << "user 1"
            << ""
            << "add 1/0/0/1 8; add 3/0/1/0 4; add 2/1/0/1 16; undo 2; redo 2";
        QTest::newRow("spanners created and erased")
            << "user 1"
            << ""
            << "slur 1/0/0/1 20; tuplet 2/1/0/0 12; hairpin 3/0/1/0 1; unslur 0; untuplet 0; unhairpin 0; "
               "undoall; redoall";
        QTest::newRow("beams created and erased")
            << "user 4"
            << ""
            << "beam 2/0/0/0 2; unbeam 5/0/0/0; unbeam 9/1/0/0; undo 3; redo 3";
        QTest::newRow("bars deleted and pasted") << "user 5"
                                                 << ""
                                                 << "delete 2 2; paste 4 2 8; undo 2; redo 2";
        QTest::newRow("time and key signatures") << "user 6"
                                                 << ""
                                                 << "time 3 0; key 5 0 1; time 8 2; undoall";
        QTest::newRow("staff and page sizes") << "user 7"
                                              << ""
                                              << "staff 0 0; staff 1 1; page 3; page 4; undo 4";
        QTest::newRow("grace notes and flipped slurs")
            << "user 8"
            << ""
            << "grace 1/0/0/1; grace 3/0/0/0; flip 0; flip 1; undoall; redoall";
        // Each bar of user 2 fills a line of its own. Both redone before a
        // layout, the second line is laid out while the emptied first one
        // still stands before it, which the document then drops.
        QTest::newRow("the first line's bar erased and a chord added to the next, all undone and redone")
            << "user 2"
            << ""
            << "erase 0; add 2 8; undoall; redoall";
    }

    void editsLeaveTheFreshOpensPage()
    {
        QFETCH(QString, shape);
        QFETCH(QString, setup);
        QFETCH(QString, script);
        SpannerEdits::Score score(SpannerEdits::shape(shape), setup);
        const QString found = LayoutTruth::faultsAlong(score.paper, SpannerEdits::parse(script));
        QVERIFY2(LayoutTruth::reported(found), "the faults above");
    }

    // The same on fixtures of the shapes real files have, opened from their
    // saved text.
    void fixtureEditsLeaveTheFreshOpensPage_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("script");
        // Bar 2's first triplet starts a hairpin, bar 0's a slur; the
        // second triplet of each bar starts with a chord of two notes; a
        // beam of two eighths follows (chords 6 and 7 of the upper voice).
        QTest::newRow("a beamed triplet's first chord loses its note") << "beamed tuplets"
                                                                       << "rest 2/0/0/0; undo; redo";
        QTest::newRow("a middle and a last chord lose their notes")
            << "beamed tuplets"
            << "rest 2/0/0/1; rest 5/0/0/5; undoall; redoall";
        QTest::newRow("a chord of two notes loses them one at a time") << "beamed tuplets"
                                                                       << "rest 3/0/0/3; undo; undo; redo 2";
        QTest::newRow("a beam of two keeps one chord, then none")
            << "beamed tuplets"
            << "rest 1/0/0/6; rest 1/0/0/7; undoall; redoall";
        QTest::newRow("a whole triplet under a slur's start")
            << "beamed tuplets"
            << "rest 0/0/0/0; rest 0/0/0/1; rest 0/0/0/2; undoall; redoall";
        QTest::newRow("the lower staff's triplet and pair") << "beamed tuplets"
                                                            << "rest 6/1/0/0; rest 6/1/0/4; undo 2; redo 2";
        // The tempo mark and heading words of bar 0 take the first line down
        // under the titles, the line's height the same with them or
        // without; once they are gone, bars 3 and 4 of the first staff
        // (then columns 2 and 3), high under the composer, do.
        QTest::newRow("the first bar erased with its notes") << "heading words"
                                                             << "erasenotes 0; undo; redo";
        QTest::newRow("then two bars of one staff deleted")
            << "heading words"
            << "erasenotes 0; deletestaff 2 2 0; undoall; redoall";
        QTest::newRow("then high bars pasted onto the first and a spanner's first chord erased")
            << "heading words"
            << "erasenotes 0; paste 2 2 0; start 0; undoall; redoall";
        // Page 8 is so narrow that each bar takes a line of its own; page 7
        // is 148 x 210 mm with margins of 1 cm, page 6 A4 with them.
        QTest::newRow("a page of a bar a line, then a wider one, undone")
            << "long piece"
            << "page 8; page 7; undo; undo; redoall";
        QTest::newRow("margins of 1 cm, undone") << "long piece"
                                                 << "page 6; undo; redo";
        // Bar 12 starts a line in 6/8, bar 20 one in 3/4.
        QTest::newRow("6/8 up to a line that starts in 6/8") << "time changes"
                                                             << "time 4 2; undo; redo";
        QTest::newRow("3/4 up to a line that starts in 3/4") << "time changes"
                                                             << "time 14 0; undo; redo";
    }

    void fixtureEditsLeaveTheFreshOpensPage()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, script);
        QGraphicsScene scene;
        QScopedPointer<NPaper> paper(SpannerEdits::open(SpannerEdits::fixtureText(fixture), &scene));
        const QString found = LayoutTruth::faultsAlong(paper.data(), SpannerEdits::parse(script));
        QVERIFY2(LayoutTruth::reported(found), "the faults above");
    }
};

KUVO_TEST_MAIN(TestSpannerEdits)
#include "tst_spanneredits.moc"
