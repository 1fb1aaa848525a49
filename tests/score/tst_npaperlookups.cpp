/*
 * Checks the score document's lookups and small calculations: frequency from a staff level, search
 * by identifier, order of columns and slots, the spread of a key signature, progress steps,
 * durations and font sizes. Tests that need a document build their own, change its public fields
 * or items directly and compare what a lookup then returns. The two progress tests also replace
 * the installed message reporter and put the recording one back once the dialog has been made. A
 * slot whose name ends in _data supplies the rows for the slot named without that ending.
 */
#include "common/testmain.h"
#include "score/scorefixture.h"

#include "score/commondenominator.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nclef.h"
#include "score/items/nsyllable.h"

#include <QProgressBar>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

#include "common/recordingreporter.h"

using namespace NObjects;
using ScoreFixture::allColumns;
using ScoreFixture::newScore;

namespace {

// Answers boxes as the tests' reporter does but shows progress dialogs.
class ProgressShowingReporter : public RecordingReporter
{
public:
    bool showsProgress() const override { return true; }
};

// Counts the paints a widget receives.
class PaintCounter : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Repaints asked for but not yet delivered are not counted; only a paint event that
        // reaches the widget is.
        if (event->type() == QEvent::Paint)
            ++paints;
        // False lets the event go on to the watched widget; true would swallow the very paint
        // being counted.
        return false;
    }
};

} // namespace

class TestNPaperLookups : public QObject
{
    Q_OBJECT
private slots:
    void frequencyOfLevels_data()
    {
        QTest::addColumn<int>("clefType");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("instrument");
        QTest::addColumn<float>("hz");
        // Seven levels make an octave: level 7 doubles 329.63 to 659.26, level 14 doubles it again
        // to 1318.52, and level -3 goes three steps down to 246.94.
        QTest::newRow("treble bottom line") << 0 << 0 << 7 << 329.63f;
        QTest::newRow("an octave up") << 0 << 7 << 7 << 659.26f;
        QTest::newRow("below the tuning") << 0 << -3 << 7 << 246.94f;
        QTest::newRow("two octaves folded") << 0 << 14 << 7 << 1318.52f;
        QTest::newRow("bass clef folds down") << 1 << 0 << 7 << 98.0f;
        // Instruments 2 and 3 sound at half of what instrument 7 gives for the same level: 329.63
        // / 2 = 164.815 at level 0, and 659.26 / 2 = 329.63 at level 7.
        QTest::newRow("ud an octave lower") << 0 << 0 << 2 << 164.815f;
        QTest::newRow("tanbur an octave lower") << 0 << 7 << 3 << 329.63f;
    }
    void frequencyOfLevels()
    {
        QFETCH(int, clefType);
        QFETCH(int, level);
        QFETCH(int, instrument);
        QFETCH(float, hz);
        QScopedPointer<NPaper> paper(newScore());
        NBar *bar = allColumns(paper.data()).first()->bars.first();
        // The clef belongs to the bar, so it has to be set before the lookup: level 0 means 329.63
        // under clef type 0 but 98.0 under type 1.
        bar->setClefType(clefType, false);
        bar->setClefLine(0, true, false);
        // The expected values are rounded, so an exact comparison would fail; 0.01 is still far
        // smaller than the distance between two neighbouring levels.
        QVERIFY(qAbs(paper->noteFrequency(bar, level, instrument) - hz) < 0.01f);
    }

    void tuningWithoutLevelsHasNoFrequency()
    {
        TuningRecord empty;
        // With no levels there is no octave to fold the level into, so the result has to be 0
        // instead of an access to an empty list.
        empty.levels.clear();
        QCOMPARE(TuningRecord::frequency(empty, 3, -2, 0), 0.0f);
    }

    void duplicateIdentifiers()
    {
        QScopedPointer<NPaper> paper(newScore());
        TuningRecord second(QStringLiteral("second"));
        // Two tunings now share one identifier, at index 0 and index 1. The two lookups settle
        // this differently: tuningIndex reports the last match, 1, while tuningName gives the name
        // of the first.
        second.id = paper->tunings.first().id;
        paper->tunings.append(second);
        QCOMPARE(paper->tuningIndex(second.id), 1);
        QCOMPARE(paper->tuningName(second.id), QStringLiteral("C Major / A Minor"));
        QCOMPARE(paper->tuningIndex(QUuid::createUuid()), -1);
        QVERIFY(paper->tuningName(QUuid::createUuid()).isEmpty());

        AccidentalSymbol copy = paper->accidentals.at(1);
        // The copy goes to the end of the list, yet the lookup still answers 1, so for accidentals
        // the first match wins, unlike tuningIndex.
        paper->accidentals.append(copy);
        QCOMPARE(paper->accidentalIndex(copy.id), 1);
        QCOMPARE(paper->accidentalIndex(QUuid()), -1);

        const StaffGroupRecord &group = paper->staffGroups.first();
        // Addresses are compared, not contents: the lookup must return the record inside the
        // document, so that a caller can change it in place.
        QCOMPARE(paper->findStaff(group.staves.first().id), &paper->staffGroups[0].staves[0]);
        QCOMPARE(paper->findStaffGroup(group.id), &paper->staffGroups[0]);
        QCOMPARE(paper->staffGroupIndex(group.id), 0);
        QCOMPARE(paper->staffIndexInGroup(0, group.staves.first().id), 0);
        QVERIFY(!paper->findStaff(QUuid::createUuid()));
        // An unknown staff gives -1 from the index lookup and null from the pointer lookup, so
        // callers have to test for each in its own way.
        QCOMPARE(paper->staffIndexInGroup(0, QUuid::createUuid()), -1);
    }

    void placeLineSlotCreatesLines()
    {
        QScopedPointer<NPaper> paper(newScore());
        ScoreFixture::arrangeColumns(paper.data(), {10, 10});
        QCOMPARE(paper->lines.size(), 2);
        NLineSlot *column = paper->lines.first()->lineSlots.first();
        // The column leaves its old line first, otherwise two lines would list it at once.
        paper->lines.first()->giveUpSlot(column);
        paper->placeLineSlot(5, column, -1);
        QCOMPARE(paper->lines.size(), 6);
        QCOMPARE(paper->lines.at(5)->lineSlots, QList<NLineSlot *>{column});
        // The link back from the column must follow the move as well as the line's own list.
        QCOMPARE(column->line(), paper->lines.at(5));
    }

    void columnOrderSkipsEmptyLines()
    {
        QScopedPointer<NPaper> paper(newScore());
        ScoreFixture::arrangeColumns(paper.data(), {2, 0, 0, 3});
        NLineSlot *last = paper->lines.first()->lineSlots.last();
        NLineSlot *next = paper->lines.at(3)->lineSlots.first();
        QCOMPARE(paper->nextLineSlot(last), next);
        QCOMPARE(paper->previousLineSlot(next), last);
        QVERIFY(!paper->previousLineSlot(paper->lines.first()->lineSlots.first()));
        QVERIFY(!paper->nextLineSlot(allColumns(paper.data()).last()));
        // Null is accepted and gives null, just like stepping past the last column.
        QVERIFY(!paper->nextLineSlot(nullptr));
    }

    void slotOrder()
    {
        QScopedPointer<NPaper> paper(newScore());
        const QList<NLineSlot *> columns = allColumns(paper.data());
        NBar *first = columns.at(0)->bars.first();
        NBar *second = columns.at(1)->bars.first();
        auto *a = new NBarSlot(0, 0, paper.data(), nullptr);
        auto *b = new NBarSlot(0, 0, paper.data(), nullptr);
        auto *c = new NBarSlot(0, 0, paper.data(), nullptr);
        // The voice now runs a, b in the first bar and c in the second, so the step from b to c
        // crosses a bar line.
        first->addSlot(a, -1, 0);
        first->addSlot(b, -1, 0);
        second->addSlot(c, -1, 0);
        QCOMPARE(paper->earlierSlot(b, a), a);
        QCOMPARE(paper->earlierSlot(a, b), a);
        QCOMPARE(paper->earlierSlot(c, a), a);
        // The arguments are not treated alike: a missing second slot leaves the first as the
        // answer, but a missing first slot gives null even when the second exists.
        QCOMPARE(paper->earlierSlot(a, nullptr), a);
        QVERIFY(!paper->earlierSlot(nullptr, a));
        QCOMPARE(paper->nextSlotInVoice(a), b);
        QCOMPARE(paper->nextSlotInVoice(b), c);
        QVERIFY(!paper->nextSlotInVoice(c));
        QCOMPARE(paper->previousSlotInVoice(c), b);
        QVERIFY(!paper->previousSlotInVoice(a));

        // The voice must forget c before c is deleted, or the bar would keep a dangling pointer
        // that linkedSlot or the document's destructor could follow.
        second->voices[0].clear();
        c->setParentItem(nullptr);
        delete c;
        QCOMPARE(paper->linkedSlot(second), second);
        // On one staff the bar's repeat is also its column's own.
        second->setRepeats(1);
        QCOMPARE(paper->linkedSlot(second), second);
    }

    void keySignatureSpreadsOverTheStaff()
    {
        QScopedPointer<NPaper> paper(newScore());
        const QUuid sharp = paper->accidentals.at(1).id;
        paper->tunings[0].keySignature = {LevelAccidental(1, sharp)};
        NBar *bar = allColumns(paper.data()).first()->bars.first();
        QList<LevelAccidental> levels;
        paper->keySignatureLevels(paper->tunings.first().id, bar, levels);
        // Treble clef: offset 0; seven levels; staff range -10 to 18.
        const QList<int> expected = {1, 8, 15, 1, -6};
        QCOMPARE(levels.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            QCOMPARE(levels.at(i).level, expected.at(i));
            QCOMPARE(levels.at(i).accidental, sharp);
        }
        // The list is cleared here because an unknown tuning must add nothing, which old entries
        // would hide.
        levels.clear();
        paper->keySignatureLevels(QUuid::createUuid(), bar, levels);
        QVERIFY(levels.isEmpty());

        // Notes beyond the staff's range widen it; an empty rest does not.
        auto *high = new NBarSlot(0, 0, paper.data(), nullptr);
        bar->addSlot(high, -1, 0);
        high->addNote(24, QUuid());
        auto *low = new NBarSlot(0, 1, paper.data(), nullptr);
        bar->addSlot(low, -1, 1);
        low->addNote(-14, QUuid());
        auto *rest = new NBarSlot(0, 2, paper.data(), nullptr);
        bar->addSlot(rest, -1, 2);
        // The slots are updated before the lookup so that their level ranges take in the notes
        // just added.
        high->updateSlot(UpdateImmediate);
        low->updateSlot(UpdateImmediate);
        // This wide range is set by hand on a slot without notes. If it counted, the upward run
        // would go on to 29 and 36 and the downward one to -20, -27 and -34.
        rest->minLevel = -40;
        rest->maxLevel = 40;
        levels.clear();
        paper->keySignatureLevels(paper->tunings.first().id, bar, levels);
        // The range now ends at 24 and -14, so 22 and -13 come in, while 29 and -20 stay out.
        const QList<int> widened = {1, 8, 15, 22, 1, -6, -13};
        QCOMPARE(levels.size(), widened.size());
        for (int i = 0; i < widened.size(); ++i)
            QCOMPARE(levels.at(i).level, widened.at(i));
    }

    void smallOperations()
    {
        QScopedPointer<NPaper> plain(newScore());
        QScopedPointer<NPaper> coloured(newScore(false, false, false, 1));
        // Without voice colours voice 2 is black. The coloured document gives each tested voice
        // its own colour, and still has one for voice 9.
        QCOMPARE(plain->voiceColor(2), QColor(0, 0, 0));
        QCOMPARE(coloured->voiceColor(0), QColor(77, 86, 86));
        QCOMPARE(coloured->voiceColor(3), QColor(0, 0, 190));
        QCOMPARE(coloured->voiceColor(9), QColor(150, 50, 150));

        for (const QPair<int, int> &row : QList<QPair<int, int>>{{1, 8}, {2, 9}, {3, 10}, {4, 11}, {0, 13}}) {
            plain->setPreferenceMode(row.first);
            QCOMPARE(plain->metronomeInstrument, row.second);
        }
        QSignalSpy visibility(plain.data(), &NPaper::itemVisibilityChanged);
        plain->setItemVisibility(false);
        // The second call changes nothing yet must signal again; setPrinting, by contrast, signals
        // only on a real change.
        plain->setItemVisibility(false);
        QCOMPARE(visibility.count(), 2);

        QCOMPARE(ratioTimes22(1, 2), 11.0f);
        // A zero divisor gives 0 instead of dividing.
        QCOMPARE(ratioTimes22(1, 0), 0.0f);
        plain->stepProgress(5, 0); // no total: nothing to divide by
        QCOMPARE(plain->progressStep, 0);
        plain->stepProgress(1, 4);
        // The step is a whole percentage: 1 of 4 is 25.
        QCOMPARE(plain->progressStep, 25);

        QVERIFY(textOrEmpty(plain->titleItem).isEmpty());
        plain->setTitleTexts(QStringLiteral("Hicaz Peşrev"), {}, {}, {}, {}, {});
        QCOMPARE(textOrEmpty(plain->titleItem), QStringLiteral("Hicaz Peşrev"));
    }

    // A reading's steps move the shown dialog's bar at once without running
    // the events the reading posted; the last step closes the dialog.
    void progressStepsLeaveEventsWaiting()
    {
        ProgressShowingReporter showing;
        MessageReporter::install(&showing);
        QScopedPointer<NPaper> paper(newScore());
        // The installed reporter decides whether a dialog is shown, so the showing one has to be
        // in place before this call.
        paper->showProgress(false, NPaper::InputScoreXml);
        // Put back before the first check: a failing QVERIFY returns from the test at once and
        // would leave a pointer to the local reporter installed.
        MessageReporter::install(RecordingReporter::instance());
        QVERIFY(paper->progressDialog && paper->progressDialog->isVisible());
        bool ran = false;
        // A zero timer fires as soon as events are processed, so the flag tells whether a step ran
        // the event loop.
        QTimer::singleShot(0, [&ran]() { ran = true; });
        for (int done = 0; done < 40; ++done)
            paper->stepProgress(done, 40);
        // The last step was 39 of 40, that is 97.5 percent, cut to 97.
        QCOMPARE(paper->progressDialog->value(), 97);
        QVERIFY(!ran);
        paper->stepProgress(40, 40);
        QVERIFY(!paper->progressDialog->isVisible());
        QVERIFY(ran); // the dialog's own last step runs them
        paper->closeProgress();
    }

    // A reading's quick steps do not repaint the bar at every percent: it
    // moves at once after a pause since its last paint, and always to the
    // last percent the reading reaches, while the dialog stays on screen.
    void progressPaintsArePaced()
    {
        ProgressShowingReporter showing;
        MessageReporter::install(&showing);
        QScopedPointer<NPaper> paper(newScore());
        paper->showProgress(false, NPaper::InputMusicXml);
        MessageReporter::install(RecordingReporter::instance());
        auto *bar = paper->progressDialog->findChild<QProgressBar *>();
        QVERIFY(bar);
        PaintCounter counter;
        bar->installEventFilter(&counter);
        const int total = 400;
        int done = 0;
        for (; done < 200; ++done)
            paper->stepProgress(done, total);
        // The last step was 199 of 400, or 49.75 percent, cut to 49. The document's own counter
        // keeps up even where the bar is not repainted.
        QCOMPARE(paper->progressStep, 49);
        QVERIFY2(counter.paints <= 2, qPrintable(QString::number(counter.paints)));
        const int paintsBefore = counter.paints;
        // The pause is long enough for the next step to count as coming after a rest, so that
        // single step must paint at once and show 200 of 400 as 50.
        QThread::msleep(150);
        paper->stepProgress(done++, total);
        QCOMPARE(counter.paints, paintsBefore + 1);
        QCOMPARE(bar->value(), 50);
        // Stops at 399 of 400, which is 99, because a step of 400 would be the last one and close
        // the dialog.
        while (done < total)
            paper->stepProgress(done++, total);
        QCOMPARE(bar->value(), 99);
        // One of the four allowed paints was used by the step after the pause, which leaves three
        // for the remaining 199 steps.
        QVERIFY(counter.paints <= paintsBefore + 4);
        QVERIFY(paper->progressDialog->isVisible());
        paper->closeProgress();
    }

    void normalizeDurationCases_data()
    {
        QTest::addColumn<int>("divisor");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("exact");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("dots");
        // Exact rows divide value by divisor and round: 8 / 4 = 2, and 5999 / 2000 = 2.9995
        // becomes 3.
        QTest::newRow("exact whole") << 4 << 8 << true << 2 << 0;
        QTest::newRow("exact a hair below") << 2000 << 5999 << true << 3 << 0;
        // The other rows read divisor over value as a fraction of a whole note: 2/8 is a quarter,
        // 3/8 and 6/16 are a dotted quarter, 7/16 is a double dotted one. 5/9 fits no such form,
        // so the value 9 comes back without dots.
        QTest::newRow("half") << 2 << 8 << false << 4 << 0;
        QTest::newRow("dotted by 3") << 3 << 8 << false << 4 << 1;
        QTest::newRow("quarter") << 4 << 8 << false << 2 << 0;
        QTest::newRow("dotted by 6") << 6 << 16 << false << 4 << 1;
        QTest::newRow("double dotted") << 7 << 16 << false << 4 << 2;
        QTest::newRow("other") << 5 << 9 << false << 9 << 0;
    }
    void normalizeDurationCases()
    {
        QFETCH(int, divisor);
        QFETCH(int, value);
        QFETCH(bool, exact);
        QFETCH(int, result);
        QFETCH(int, dots);
        int d = 0;
        QCOMPARE(normalizeDuration(&divisor, &value, &d, exact), result);
        QCOMPARE(d, dots);
    }

    void missingLibrariesContributeNothing()
    {
        // A missing library file reads as empty, so a caller can parse the result without a
        // separate check.
        QVERIFY(readLibraryFile(QStringLiteral(":/Library/tuning/nothing.kuvo")).isEmpty());
        NPaper paper(nullptr, 96, false, false, false, false, true, true, true, QString(),
                     NPaper::InputScoreXml, 0, QString(), QString(), QString(), QString());
        // The built-in libraries are there: the default tuning and their 66.
        QCOMPARE(paper.tunings.size(), 67);
        QCOMPARE(paper.tunings.first().sortKey, makeCommonDenominator(paper.tunings.first().name, 1));
    }

    void fontsScaleWithTheDocumentResolution()
    {
        NPaper paper(nullptr, 120, false, false, false, false, false, false, false, QString(),
                     NPaper::InputScoreXml, 0, QString(), QString(), QString(), QString());
        QFont font;
        font.setPointSizeF(10);
        // At a resolution of 120 a size shrinks by 96/120: 10 points become 8, and the way back
        // restores 10.
        QCOMPARE(paper.fontFromDocument(font).pointSizeF(), 8.0);
        QCOMPARE(paper.fontToDocument(paper.fontFromDocument(font)).pointSizeF(), 10.0);
        QFont pixels;
        pixels.setPixelSize(20);
        // A font sized in pixels has no point size to convert, so it passes through unchanged.
        QCOMPARE(paper.fontFromDocument(pixels).pixelSize(), 20);
    }
};

// The class is declared in a source file, so the moc output has to be included below; without it
// the Q_OBJECT code would be missing at link time.
KUVO_TEST_MAIN(TestNPaperLookups)
#include "tst_npaperlookups.moc"
