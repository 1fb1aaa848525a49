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
using ScoreFixture::allColumns;
using ScoreFixture::newScore;

namespace {
QVector<StaffGroupRecord> withSecondStaff(const QVector<StaffGroupRecord> &groups)
{
    QVector<StaffGroupRecord> changed = groups;
    changed[0].staves.append(StaffRecord(changed.at(0)));
    return changed;
}

// The layout's staff lookups hand out writable records and so unshare the
// document's vector; staves are compared by content.
QString stavesState(const QVector<StaffGroupRecord> &groups)
{
    QStringList staves;
    for (const StaffGroupRecord &group : groups)
        for (const StaffRecord &staff : group.staves)
            staves << QStringLiteral("%1 %2..%3").arg(staff.id.toString()).arg(staff.min).arg(staff.max);
    return staves.join(QLatin1Char(';'));
}

QString layoutState(const NCmdChangePageLayout::Values &v)
{
    return QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8%9%10%11%12%13 %14 %15 %16%17")
        .arg(double(v.pageWidth))
        .arg(double(v.pageHeight))
        .arg(double(v.leftMargin))
        .arg(double(v.rightMargin))
        .arg(double(v.topMargin))
        .arg(double(v.bottomMargin))
        .arg(double(v.titleHeight))
        .arg(v.titleVisible)
        .arg(v.subtitleVisible)
        .arg(v.composerVisible)
        .arg(v.lyricistVisible)
        .arg(v.maqamVisible)
        .arg(v.usulVisible)
        .arg(double(v.staffScale))
        .arg(v.extraPages)
        .arg(v.barNumbers)
        .arg(v.pageNumbers);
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

        auto *swap = new NCmdSwapStaves(paper.data(), twoStaves);
        QCOMPARE(swap->text(), QStringLiteral("Swap Staves"));
        paper->undoStack.push(swap);
        QCOMPARE(stavesState(paper->staffGroups), stavesState(twoStaves));
        for (NLineSlot *column : allColumns(paper.data()))
            QCOMPARE(column->bars.size(), 2);
        paper->undoStack.undo();
        QCOMPARE(stavesState(paper->staffGroups), stavesState(original));
        QCOMPARE(allColumns(paper.data()).first()->bars.size(), 1);
        QCOMPARE(staves.count(), 2);

        QVector<StaffGroupRecord> taller = original;
        taller[0].staves[0].max = 24;
        auto *resize = new NCmdResizeStaves(paper.data(), taller, original);
        QCOMPARE(resize->text(), QStringLiteral("Resize Staves"));
        paper->undoStack.push(resize);
        QCOMPARE(paper->staffGroups.at(0).staves.at(0).max, 24);
        paper->undoStack.undo();
        QCOMPARE(stavesState(paper->staffGroups), stavesState(original));
        paper->undoStack.redo();
        QCOMPARE(stavesState(paper->staffGroups), stavesState(taller));
    }

    // Undo and redo hand back the very record data, not equal copies.
    void tuningWellRoundTrip()
    {
        QScopedPointer<NPaper> paper(newScore());
        const QVector<TuningRecord> original = paper->tunings;
        QVector<TuningRecord> edited = original;
        edited.append(original.first());
        edited.last().id = QUuid::createUuid();
        QSignalSpy tunings(paper.data(), &NPaper::tuningChanged);

        paper->setTuningWell(edited);
        QCOMPARE(paper->undoStack.count(), 1);
        QCOMPARE(paper->undoStack.text(0), QStringLiteral("Edit Tuning"));
        QVERIFY(paper->tunings.isSharedWith(edited));
        paper->undoStack.undo();
        QVERIFY(paper->tunings.isSharedWith(original));
        paper->undoStack.redo();
        QVERIFY(paper->tunings.isSharedWith(edited));
        QCOMPARE(tunings.count(), 3);
    }

    void accidentalSymbolsRoundTrip()
    {
        QScopedPointer<NPaper> paper(ScoreFixture::newScore(true, true, true));
        const QVector<AccidentalSymbol> original = paper->accidentals;
        const QVector<AccidentalSymbol> fewer = original.mid(0, 2);
        paper->toolAccidental = original.last().id;
        auto *command = new NCmdChangeForeignAccidentalSymbols(paper.data(), fewer);
        QCOMPARE(command->text(), QStringLiteral("Edit Accidental Symbols"));
        paper->undoStack.push(command);
        QVERIFY(paper->accidentals.isSharedWith(fewer));
        QVERIFY(paper->toolAccidental.isNull());
        paper->undoStack.undo();
        QVERIFY(paper->accidentals.isSharedWith(original));
    }

    void pageLayoutRoundTrip()
    {
        QScopedPointer<NPaper> paper(newScore());
        const QString before = layoutState(NCmdChangePageLayout::Values::of(paper.data()));
        paper->changePageLayout(800.5f, 1100.25f, 40, 41, 50, 51, 60, false, true, false, true, true, false,
                                0.75f, 2, false, false);
        QCOMPARE(paper->undoStack.count(), 1);
        QCOMPARE(paper->undoStack.text(0), QStringLiteral("Change Page Layout"));
        const QString after = layoutState(NCmdChangePageLayout::Values::of(paper.data()));
        QCOMPARE(after, QStringLiteral("800.5 1100.25 40 41 50 51 60 010110 0.75 2 00"));
        QCOMPARE(paper->scale(), 0.75);
        QVERIFY(!paper->titleItem->isVisible());
        paper->undoStack.undo();
        QCOMPARE(layoutState(NCmdChangePageLayout::Values::of(paper.data())), before);
        QCOMPARE(paper->scale(), 1.0);
        QVERIFY(paper->titleItem->isVisible());
        paper->undoStack.redo();
        QCOMPARE(layoutState(NCmdChangePageLayout::Values::of(paper.data())), after);
    }

    void metaDataRoundTrip()
    {
        QScopedPointer<NPaper> paper(newScore());
        paper->setMetaData(QStringLiteral("a"), QStringLiteral("d"), QStringLiteral("k"));
        paper->changeMetaData(QStringLiteral("Itri"), QStringLiteral("Neva kâr"),
                              QStringLiteral("kâr, neva"));
        QCOMPARE(paper->undoStack.text(0), QStringLiteral("Change Score Information"));
        QCOMPARE(QStringList({paper->author, paper->description, paper->keywords}),
                 QStringList({"Itri", "Neva kâr", "kâr, neva"}));
        paper->undoStack.undo();
        QCOMPARE(QStringList({paper->author, paper->description, paper->keywords}),
                 QStringList({"a", "d", "k"}));
    }

    // The flow takes effect where it is read: no signal, no layout.
    void scoreFlowOnlyStoresTheValue()
    {
        QScopedPointer<NPaper> paper(newScore());
        paper->reflowAll(true);
        const int before = paper->flow;
        QSignalSpy layout(paper.data(), &NPaper::layoutChanged);
        paper->setScoreFlow(1 - before);
        QCOMPARE(paper->undoStack.text(0), QStringLiteral("Change Score Flow"));
        QCOMPARE(paper->flow, 1 - before);
        QVERIFY(!paper->repositionPending);
        for (NLine *line : qAsConst(paper->lines))
            QVERIFY(!line->layoutPending);
        paper->undoStack.undo();
        QCOMPARE(paper->flow, before);
        QCOMPARE(layout.count(), 0);
    }
};

KUVO_TEST_MAIN(TestScoreWideCommands)
#include "tst_scorewidecommands.moc"
