/*
 * Writes music with simulated mouse clicks and checks the resulting score model. An editor fixture
 * selects tools and clicks at places worked out from the current bars and columns, so each click
 * depends on the layout left by the earlier ones. One test checks how eighths group into beams
 * under several time signatures. The other writes a whole two-staff score, then undoes and redoes
 * every step and compares text dumps of the model at both ends.
 */
#include "common/modeldump.h"
#include "common/testartefacts.h"
#include "common/testmain.h"
#include "score/items/slotfixture.h"
#include "score/mousefixture.h"

#include <QImage>
#include <QPainter>

#include "score/commands/ncmdchangekeysignature.h"
#include "score/items/nbeam.h"
#include "score/items/nnote.h"
#include "score/items/ntempo.h"
#include "score/sharedconstants.h"

using namespace NObjects;

namespace {

// Appends a chord at the end of a bar with the current tool: a click just
// left of the bar's right end.
void append(MouseFixture::Editor &editor, NBar *bar, int level)
{
    editor.click(editor.at(bar, bar->width - 10, level));
}

// The beams of a voice, as runs of chord indices.
QList<QList<int>> beamRuns(const NBar *bar)
{
    const QList<NBarSlot *> &voice = bar->voices.at(0);
    QList<QList<int>> runs;
    const NBeam *current = nullptr;
    for (int i = 0; i < voice.size(); ++i) {
        const NBeam *beam = voice.at(i)->beam;
        // A beam with fewer than two chords counts as no beam. Clearing the current beam here also
        // closes the run, so chords on either side of a gap never share one.
        if (!beam || beam->slotList.size() < 2) {
            current = nullptr;
            continue;
        }
        // A run opens when the beam differs from that of the chord before. The current beam starts
        // as null, so a run exists before the first index is added to it.
        if (beam != current)
            runs.append(QList<int>());
        current = beam;
        runs.last().append(i);
    }
    return runs;
}

// Draws the upper 60 percent of the page at twice its size, for a picture to look at.
QImage render(NPaper *paper)
{
    const QRectF page = paper->mapRectToScene(paper->boundingRect());
    const QRectF top(page.x(), page.y(), page.width(), page.height() * 0.6);
    QImage image((top.size() * 2).toSize(), QImage::Format_ARGB32);
    // A new image holds undefined pixels, so the white has to come before any drawing.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The empty target rectangle means the whole image.
    paper->scene()->render(&painter, QRectF(), top);
    return image;
}

} // namespace

class TestMouseEntry : public QObject
{
    Q_OBJECT
private slots:
    // Eighths entered one by one beam by beat: in pairs in 4/4, by the
    // groups of the time signature where it lists them.
    void eighthsBeamThemselves_data()
    {
        // Groups are fractions of a whole note: 0.25 holds two eighths, 0.375 three and 0.5 four.
        // An empty list leaves the grouping to the beat. The count is the number of eighths
        // clicked in, and the runs are the chord indices under each beam.
        QTest::addColumn<QString>("beats");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QList<float>>("groups");
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<QList<int>>>("runs");
        QTest::newRow("4/4") << "4"
                             << "4" << QList<float>() << 8
                             << QList<QList<int>>{{0, 1}, {2, 3}, {4, 5}, {6, 7}};
        // The groups add up to 0.875, a full bar of 7/8, so the last beam takes the three eighths
        // 4 to 6.
        QTest::newRow("7/8 in 2+2+3")
            << "7"
            << "8" << QList<float>{0.25f, 0.25f, 0.375f} << 7 << QList<QList<int>>{{0, 1}, {2, 3}, {4, 5, 6}};
        // Numbers a user may enter in the time-signature dialog.
        QTest::newRow("a group of nothing is passed over")
            << "4"
            << "4" << QList<float>{0.0f, 0.5f, 0.5f} << 8 << QList<QList<int>>{{0, 1, 2, 3}, {4, 5, 6, 7}};
        // A beat value of 0 gives no beat to group by, so the chords must still go in while no
        // beam and no beam step appears.
        QTest::newRow("a beat value of nothing beams nothing")
            << "4"
            << "0" << QList<float>() << 4 << QList<QList<int>>();
    }
    void eighthsBeamThemselves()
    {
        QFETCH(QString, beats);
        QFETCH(QString, value);
        QFETCH(QList<float>, groups);
        QFETCH(int, count);
        QFETCH(QList<QList<int>>, runs);
        MouseFixture::Editor editor(SlotFixture::newScore());
        NLineSlot *column = editor.column(1);
        column->setBaseTimeSig(beats, value);
        column->setBaseTimeSigList(groups);
        // The clicks below aim by the bar's width, so the changed time signature has to be laid
        // out first.
        editor.settle();
        editor.tool(SelectNoteValue, 8);
        NBar *bar = editor.bar(1);
        // The levels run through 2 to 6 and start again, so neighbouring chords differ in pitch.
        for (int i = 0; i < count; ++i)
            append(editor, bar, 2 + i % 5);
        QCOMPARE(bar->voices.at(0).size(), count);
        QCOMPARE(beamRuns(bar), runs);
        // Each later chord of a beat was one note step and one beam step.
        int beamSteps = 0;
        // Beam steps are told from note steps by their text, so a change of that text would make
        // this count zero.
        for (int i = 0; i < editor.paper->undoStack.count(); ++i)
            beamSteps += editor.paper->undoStack.text(i) == QLatin1String("Auto-beam") ? 1 : 0;
        int laterChords = 0;
        // The first chord of a run has nothing to join, so a run of n chords takes n - 1 beam
        // steps. For 7/8 in 2+2+3 that is 1 + 1 + 2 = 4.
        for (const QList<int> &run : qAsConst(runs))
            laterChords += run.size() - 1;
        QCOMPARE(beamSteps, laterChords);
    }

    // A two-staff score of eight bars written with the mouse alone: notes,
    // rests, a makam accidental, a tie, a clef change, a key signature, a
    // repeat with endings and a tempo mark. Undoing every step gives back
    // the new score.
    void writeAScoreWithTheMouse()
    {
        NPaper *paper = SlotFixture::newScore();
        // One group with two staves: in the calls below, bar(b) is the upper staff and bar(b, 1)
        // the lower.
        StaffGroupRecord piano;
        piano.groupLine = GroupLineBrace;
        piano.staves = {StaffRecord(piano), StaffRecord(piano)};
        paper->setStaffList({piano});
        // A makam tuning the key-signature dialog offers: Uşşak's B koma flat.
        TuningRecord ussak = paper->tunings.first();
        // The record began as a copy of the first tuning, so it needs an id of its own to be told
        // apart when bars refer to it.
        ussak.id = QUuid::createUuid();
        ussak.name = QStringLiteral("Uşşak");
        const QUuid bakiyyeFlat(SharedConstants::accidentalBakiyyeFlat);
        ussak.keySignature = {LevelAccidental(4, bakiyyeFlat)};
        paper->tunings.append(ussak);
        MouseFixture::Editor editor(paper);
        // The setup must not be undoable. With the stack cleared here and the dump taken next,
        // undoing everything leads back to exactly this state.
        paper->undoStack.clear();
        const QString newScore = ModelDump::dump(paper);

        // The window answers a key-signature request with the chosen tuning.
        QObject::connect(paper, &NPaper::keySignatureRequested, paper, [&](NBar *, QUuid) {
            // The macro turns one command per bar, 16 for eight columns of two staves, into a
            // single undo step. The clicked bar is ignored: the whole score takes the tuning.
            paper->undoStack.beginMacro(QStringLiteral("Change Key Signature"));
            for (NLineSlot *column : ScoreFixture::allColumns(paper))
                for (NBar *bar : qAsConst(column->bars))
                    paper->undoStack.push(new NCmdChangeKeySignature(paper, bar, ussak.id));
            paper->undoStack.endMacro();
        });

        // Eight bars: erase the twelve after them.
        editor.tool(SelectCategory, CategoryEraser);
        editor.tool(SelectEraser, 10);
        // Column 8 is looked up anew each time, because every erasure moves the next column into
        // that place. Twelve rounds leave columns 0 to 7.
        for (int i = 0; i < 12; ++i) {
            NLineSlot *column = editor.column(8);
            editor.click(column->mapToScene(QPointF(column->width / 2, 30)));
        }
        QCOMPARE(ScoreFixture::allColumns(paper).size(), 8);

        editor.tool(SelectCategory, CategoryTempo);
        editor.click(editor.at(editor.bar(0), 40, 4));
        editor.tool(SelectCategory, CategoryClef);
        editor.tool(SelectClef, ClefBass);
        // A single click on the first bar of the lower staff; the checks below expect the bass
        // clef in all eight of its bars.
        editor.click(editor.at(editor.bar(0, 1), 40, 6));
        editor.tool(SelectCategory, CategoryKeyRhythm);
        // This click raises the key-signature request, so the handler above must already be
        // connected.
        editor.click(editor.at(editor.bar(0), 40, 4));

        // The upper staff.
        editor.tool(SelectCategory, CategoryNote);
        const QList<int> quarters{2, 3, 4, 6};
        for (int level : quarters)
            append(editor, editor.bar(0), level);
        editor.accidental(QUuid(SharedConstants::accidentalKucukMucennepSharp));
        // Clicking on the existing note at level 3 gives it the accidental instead of adding a
        // chord; bar 0 keeps its four.
        editor.click(editor.on(editor.bar(0)->voices.at(0).at(1), 3));
        // Back to no accidental, or the notes that follow would carry it too.
        editor.accidental(QUuid());
        editor.tool(SelectNoteValue, 8);
        for (int level : {4, 5, 6, 5, 4, 3, 2, 3})
            append(editor, editor.bar(1), level);
        editor.tool(SelectNoteValue, 2);
        append(editor, editor.bar(2), 4);
        editor.tool(SelectNoteValue, 4);
        append(editor, editor.bar(2), 6);
        editor.tool(SelectCategory, CategoryRest);
        // The rest takes the quarter value chosen for the note before it, which completes the bar:
        // half, quarter, quarter.
        append(editor, editor.bar(2), 4);
        editor.tool(SelectCategory, CategoryNote);
        for (int level : {5, 4})
            append(editor, editor.bar(3), level);
        editor.tool(SelectNoteValue, 2);
        append(editor, editor.bar(3), 2);
        append(editor, editor.bar(4), 2);
        append(editor, editor.bar(4), 4);
        editor.tool(SelectNoteValue, 4);
        for (int level : {6, 5, 4, 3})
            append(editor, editor.bar(5), level);
        editor.tool(SelectNoteValue, 1);
        append(editor, editor.bar(6), 4);
        // Clicking on the whole note's chord at another level adds a note to it, so the bar keeps
        // one chord with levels 4 and 6.
        editor.click(editor.on(editor.bar(6)->voices.at(0).first(), 6));
        append(editor, editor.bar(7), 2);
        // The tie over the third bar line.
        editor.tool(SelectCategory, CategoryTieSlur);
        // The last chord of bar 3 and the first of bar 4 are both at level 2, which gives the tie
        // a note to lead to.
        editor.click(editor.on(editor.bar(3)->voices.at(0).last(), 2));

        // The lower staff, in halves and wholes.
        editor.tool(SelectCategory, CategoryNote);
        editor.tool(SelectNoteValue, 2);
        // Two halves fill each bar. The first goes through levels 2, 3, 4 and round again, the
        // second stays at 4.
        for (int b = 0; b < 6; ++b) {
            append(editor, editor.bar(b, 1), 2 + b % 3);
            append(editor, editor.bar(b, 1), 4);
        }
        editor.tool(SelectNoteValue, 1);
        append(editor, editor.bar(6, 1), 2);
        append(editor, editor.bar(7, 1), -2);

        // A repeat over the first four bars with two endings.
        editor.tool(SelectCategory, CategoryBar);
        editor.tool(SelectBarTool, 3);
        NLineSlot *fourth = editor.column(3);
        // Six units inside the right edge, to hit the closing bar line; the two endings are
        // clicked in the middle of their columns.
        editor.click(fourth->mapToScene(QPointF(fourth->width - 6, 30)));
        editor.tool(SelectBarTool, 6);
        editor.click(fourth->mapToScene(QPointF(fourth->width / 2, 30)));
        editor.tool(SelectBarTool, 7);
        editor.click(editor.column(4)->mapToScene(QPointF(editor.column(4)->width / 2, 30)));
        editor.paper->reflowAll(true);
        editor.settle();

        // What the score holds now.
        const QList<int> upperCounts{4, 8, 3, 3, 2, 4, 1, 1};
        for (int b = 0; b < 8; ++b) {
            QCOMPARE(editor.bar(b)->voices.at(0).size(), upperCounts.at(b));
            QCOMPARE(editor.bar(b, 1)->voices.at(0).size(), b < 6 ? 2 : 1);
            QCOMPARE(editor.bar(b)->tuningId, ussak.id);
            QCOMPARE(editor.bar(b, 1)->clefType, int(ClefBass));
        }
        QCOMPARE(editor.bar(0)->voices.at(0).at(1)->notes.value(3)->accidental,
                 QUuid(SharedConstants::accidentalKucukMucennepSharp));
        QCOMPARE(beamRuns(editor.bar(1)), (QList<QList<int>>{{0, 1}, {2, 3}, {4, 5}, {6, 7}}));
        // The rest is a chord without notes, so it counts among the three chords of this bar.
        QVERIFY(editor.bar(2)->voices.at(0).at(2)->notes.isEmpty());
        QVERIFY(editor.bar(3)->voices.at(0).last()->notes.value(2)->tied);
        QCOMPARE(editor.bar(6)->voices.at(0).first()->notes.keys(), QList<int>({4, 6}));
        QCOMPARE(editor.column(3)->closingBarLine, BarLineRepeat);
        QCOMPARE(editor.column(3)->endingNumber, 1);
        QCOMPARE(editor.column(4)->endingNumber, 2);
        QVERIFY(editor.column(0)->tempoMark);
        QVERIFY(TestArtefacts::save(render(paper), QStringLiteral("mouse-entry.png")));

        // Taken before undoing, as the state that redoing every step must reach again.
        const QString written = ModelDump::dump(paper);
        while (paper->undoStack.canUndo())
            paper->undoStack.undo();
        editor.settle();
        VERIFY_DUMP(paper, newScore);
        while (paper->undoStack.canRedo())
            paper->undoStack.redo();
        editor.settle();
        VERIFY_DUMP(paper, written);
    }
};

KUVO_TEST_MAIN(TestMouseEntry)
#include "tst_mouseentry.moc"
