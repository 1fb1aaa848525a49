/*
 * Exercises the undoable commands that change a whole score rather than one item: staff lists,
 * tunings, accidental symbols, page layout, metadata and score flow. Each test dumps its own paper
 * as text, makes an edit through the undo stack, checks the fields it touched and hands the
 * earlier dump to undoRedoMismatch, where an empty answer means the round trip matched. That
 * helper leaves the edit applied, so a test that wants the old state back calls undo once more.
 * Signal counts are running totals over all these steps.
 */
#include "common/modeldump.h"
#include "common/testmain.h"
#include "score/scorefixture.h"

#include "score/commands/ncmdchangeforeignaccidentalsymbols.h"
#include "score/commands/ncmdchangemetadata.h"
#include "score/commands/ncmdchangepagelayout.h"
#include "score/commands/ncmdresizestaves.h"
#include "score/commands/ncmdswapstaves.h"
#include "score/commands/ncmdswaptuningwell.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/items/nsyllable.h"

using namespace NObjects;
using ModelDump::undoRedoMismatch;
using ScoreFixture::allColumns;
using ScoreFixture::newScore;

namespace {
// Needs at least one group, since it changes group 0. The vector is implicitly shared, so writing
// to the copy detaches it and the caller's list keeps its own staves.
QVector<StaffGroupRecord> withSecondStaff(const QVector<StaffGroupRecord> &groups)
{
    QVector<StaffGroupRecord> changed = groups;
    changed[0].staves.append(StaffRecord(changed.at(0)));
    return changed;
}

} // namespace

class TestScoreWideCommands : public QObject
{
    Q_OBJECT
private slots:
    void staffListsRoundTrip()
    {
        QScopedPointer<NPaper> paper(newScore());
        const QVector<StaffGroupRecord> original = paper->staffGroups;
        const QVector<StaffGroupRecord> twoStaves = withSecondStaff(original);
        QSignalSpy staves(paper.data(), &NPaper::stavesChanged);
        const QString oneStaff = ModelDump::dump(paper.data());

        auto *swap = new NCmdSwapStaves(paper.data(), twoStaves);
        QCOMPARE(swap->text(), QStringLiteral("Swap Staves"));
        // push() takes ownership of the command and runs its redo() at once, so the second staff
        // is in place on the next line.
        paper->undoStack.push(swap);
        QCOMPARE(paper->staffGroups.at(0).staves.size(), 2);
        for (NLineSlot *column : allColumns(paper.data()))
            QCOMPARE(column->bars.size(), 2);
        QString mismatch = undoRedoMismatch(paper.data(), oneStaff);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        // Three emissions: the push, then the undo and the redo inside undoRedoMismatch.
        QCOMPARE(staves.count(), 3);
        // Back to one staff, so the dump taken at the start also serves as the before state of the
        // resize.
        paper->undoStack.undo();

        QVector<StaffGroupRecord> taller = original;
        taller[0].staves[0].max = 24;
        auto *resize = new NCmdResizeStaves(paper.data(), taller, original);
        QCOMPARE(resize->text(), QStringLiteral("Resize Staves"));
        paper->undoStack.push(resize);
        QCOMPARE(paper->staffGroups.at(0).staves.at(0).max, 24);
        mismatch = undoRedoMismatch(paper.data(), oneStaff);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    // Undo and redo hand back the very record data, not equal copies.
    void tuningWellRoundTrip()
    {
        QScopedPointer<NPaper> paper(newScore());
        const QVector<TuningRecord> original = paper->tunings;
        QVector<TuningRecord> edited = original;
        edited.append(original.first());
        // The copy needs a fresh id, or two tunings in the well would carry the same one.
        edited.last().id = QUuid::createUuid();
        QSignalSpy tunings(paper.data(), &NPaper::tuningChanged);
        const QString before = ModelDump::dump(paper.data());

        paper->setTuningWell(edited);
        QCOMPARE(paper->undoStack.count(), 1);
        QCOMPARE(paper->undoStack.text(0), QStringLiteral("Edit Tuning"));
        QVERIFY(paper->tunings.isSharedWith(edited));
        const QString mismatch = undoRedoMismatch(paper.data(), before);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        QVERIFY(paper->tunings.isSharedWith(edited));
        paper->undoStack.undo();
        QVERIFY(paper->tunings.isSharedWith(original));
        // One emission each for the edit, the helper's undo and redo, and the last undo.
        QCOMPARE(tunings.count(), 4);
    }

    void accidentalSymbolsRoundTrip()
    {
        QScopedPointer<NPaper> paper(ScoreFixture::newScore(true, true, true));
        const QVector<AccidentalSymbol> original = paper->accidentals;
        const QVector<AccidentalSymbol> fewer = original.mid(0, 2);
        // The tool holds the last symbol, which mid(0, 2) drops as long as the score has more than
        // two. The command must then clear the tool, or it would name a symbol no longer in the
        // list.
        paper->toolAccidental = original.last().id;
        const QString before = ModelDump::dump(paper.data());
        auto *command = new NCmdChangeForeignAccidentalSymbols(paper.data(), fewer);
        QCOMPARE(command->text(), QStringLiteral("Edit Accidental Symbols"));
        paper->undoStack.push(command);
        QVERIFY(paper->accidentals.isSharedWith(fewer));
        QVERIFY(paper->toolAccidental.isNull());
        const QString mismatch = undoRedoMismatch(paper.data(), before);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        paper->undoStack.undo();
        QVERIFY(paper->accidentals.isSharedWith(original));
    }

    void pageLayoutRoundTrip()
    {
        QScopedPointer<NPaper> paper(newScore());
        const QString before = ModelDump::dump(paper.data());
        // The four margins all differ, so swapped arguments would show in the dump, and 800.5,
        // 1100.25 and 0.75 are exact in binary, so they print and compare without rounding.
        paper->changePageLayout(800.5f, 1100.25f, 40, 41, 50, 51, 60, false, true, false, true, true, false,
                                0.75f, 2, false, false);
        QCOMPARE(paper->undoStack.count(), 1);
        QCOMPARE(paper->undoStack.text(0), QStringLiteral("Change Page Layout"));
        const QStringList after = ModelDump::dump(paper.data()).split(QLatin1Char('\n'));
        QCOMPARE(after.at(0),
                 QStringLiteral("page width 800.5 height 1100.25 margins 40 41 50 51 title-height 60 "
                                "staff-scale 0.75 extra-pages 2"));
        QVERIFY(after.at(1).startsWith(QStringLiteral("numbers bars no pages no ")));
        for (int title = 0; title < 6; ++title)
            QVERIFY(after.at(2 + title).contains(
                QStringLiteral(" visible ") +
                QLatin1String(title == 1 || title == 3 || title == 4 ? "yes" : "no")));
        QCOMPARE(paper->scale(), 0.75);
        QVERIFY(!paper->titleItem->isVisible());
        const QString mismatch = undoRedoMismatch(paper.data(), before);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        paper->undoStack.undo();
        QCOMPARE(paper->scale(), 1.0);
        QVERIFY(paper->titleItem->isVisible());
    }

    void metaDataRoundTrip()
    {
        QScopedPointer<NPaper> paper(newScore());
        paper->setMetaData(QStringLiteral("a"), QStringLiteral("d"), QStringLiteral("k"));
        const QString before = ModelDump::dump(paper.data());
        paper->changeMetaData(QStringLiteral("Itri"), QStringLiteral("Neva kâr"),
                              QStringLiteral("kâr, neva"));
        // Entry 0 is this change, so the setMetaData call above put nothing on the stack.
        QCOMPARE(paper->undoStack.text(0), QStringLiteral("Change Score Information"));
        QCOMPARE(QStringList({paper->author, paper->description, paper->keywords}),
                 QStringList({"Itri", "Neva kâr", "kâr, neva"}));
        const QString mismatch = undoRedoMismatch(paper.data(), before);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    // The flow takes effect where it is read: no signal, no layout.
    void scoreFlowOnlyStoresTheValue()
    {
        QScopedPointer<NPaper> paper(newScore());
        // Work left pending from building the score has to be done first, or the checks below that
        // nothing is pending could fail for reasons other than the flow.
        paper->reflowAll(true);
        const int flowBefore = paper->flow;
        const QString before = ModelDump::dump(paper.data());
        QSignalSpy layout(paper.data(), &NPaper::layoutChanged);
        paper->setScoreFlow(1 - flowBefore);
        QCOMPARE(paper->undoStack.text(0), QStringLiteral("Change Score Flow"));
        QCOMPARE(paper->flow, 1 - flowBefore);
        QVERIFY(!paper->repositionPending);
        for (NLine *line : qAsConst(paper->lines))
            QVERIFY(!line->layoutPending);
        const QString mismatch = undoRedoMismatch(paper.data(), before);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        // Counted after the round trip, so undo and redo are held to the same silence as the edit.
        QCOMPARE(layout.count(), 0);
    }
};

KUVO_TEST_MAIN(TestScoreWideCommands)
#include "tst_scorewidecommands.moc"
