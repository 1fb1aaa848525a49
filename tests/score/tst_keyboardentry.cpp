/*
 * Drives note entry from the computer keyboard and checks the score it leaves behind. Most tests
 * fill a bar directly, put the cue on the bar or on one of its chords, send keys through the
 * fixture, and then compare text forms of the voice, the cue, the beams and the undo stack. The
 * cue decides where a key acts, so it is set after the chords exist and before the first key. The
 * other tests cover the selected tool, clefs, accidentals, a cue in another voice and a cue in an
 * erased bar.
 */
#include "common/testmain.h"
#include "score/editingfixture.h"

#include <QKeySequence>
#include <QSignalSpy>

#include "common/scoregenerator.h"
#include "score/commands/commandfixture.h"
#include "score/commands/ncmderaselineslot.h"
#include "score/commands/ncmdmodifybarslot.h"
#include "score/items/nbeam.h"
#include "score/items/nclef.h"

using namespace NObjects;
using EditingFixture::EditingScore;
using EditingFixture::voiceText;

namespace {

// Writes the cue as "none", "barN" or "barN:i", with columns and chords both counted from zero.
// The cue on the third chord of the second column gives "bar1:2". A cue whose column has left the
// score would give -1 as its bar number, because indexOf finds nothing.
QString cueText(EditingScore &score)
{
    QGraphicsItem *cue = score.paper->cueItem;
    const QList<NLineSlot *> columns = ScoreFixture::allColumns(score.paper);
    if (!cue)
        return QStringLiteral("none");
    if (itemKind(cue) == KindBar) {
        auto *bar = static_cast<NBar *>(cue);
        return QStringLiteral("bar%1").arg(columns.indexOf(bar->lineSlot()));
    }
    // What is not a bar is cast to a chord without a further check, so the cue must be one of
    // these two kinds.
    auto *slot = static_cast<NBarSlot *>(cue);
    NBar *bar = slot->bar();
    return QStringLiteral("bar%1:%2")
        .arg(columns.indexOf(bar->lineSlot()))
        .arg(bar->voices.at(slot->voice).indexOf(slot));
}

// For each chord of the voice, the index of the first chord of its beam, or "-".
QString beamText(const NBar *bar, int voice = 0)
{
    const QList<NBarSlot *> list = bar->voices.at(voice);
    QStringList marks;
    // "- 1 1 1" reads: chord 0 has no beam, and chords 1 to 3 share a beam that starts at chord 1.
    // A beam starting in another bar or voice would show as -1, since its first chord is not in
    // this list.
    for (NBarSlot *slot : list)
        marks << (slot->beam && !slot->beam->slotList.isEmpty()
                      ? QString::number(list.indexOf(slot->beam->slotList.first()))
                      : QStringLiteral("-"));
    return marks.join(QLatin1Char(' '));
}

// Sends key names separated by spaces, such as "E Shift+G", one after another. The result of each
// key is not looked at, so keys the score refuses pass silently and only their lack of effect can
// be tested.
void pressAll(EditingScore &score, const QString &keys)
{
    for (const QString &name : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The parsed value holds key and modifiers in one integer. The mask takes them apart
        // again: "Shift+G" becomes the key G and the Shift modifier.
        const int combined = QKeySequence::fromString(name)[0];
        score.key(combined & ~int(Qt::KeyboardModifierMask),
                  Qt::KeyboardModifiers(combined & int(Qt::KeyboardModifierMask)));
    }
}

// Puts one-note quarter chords straight into the voice: "0|2" makes two chords, at levels 0 and 2.
// They leave no undo step, so the stack later holds the steps of the keys alone. Text that is no
// number turns into level 0, so rests and chords of several notes can't be written this way.
void fill(NBar *bar, const QString &chords, int voice = 0)
{
    for (const QString &chord : chords.split(QLatin1Char('|'), Qt::SkipEmptyParts))
        ScoreGenerator::addChord(bar, voice, 4, {chord.toInt()});
}

} // namespace

class TestKeyboardEntry : public QObject
{
    Q_OBJECT
private slots:
    // In these rows E is level 0 and each letter is one level, so C is -2, B is 4 and an octave is
    // 7 levels. In the expected voice, "|" parts chords, a space parts the notes of a chord, "/8"
    // marks an eighth, "~" a tie and "r" a rest.
    void keyTable_data()
    {
        QTest::addColumn<QString>("before"); // bar 1, voice 1
        QTest::addColumn<int>("cueSlot");    // -1: the bar itself
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("cue");
        // Command texts in the order the keys made them, so a row also shows which keys made no
        // step.
        QTest::addColumn<QStringList>("undo");
        QTest::addColumn<QString>("beams");

        const QStringList none;
        const QStringList note = {QStringLiteral("Add Note")};
        QTest::newRow("letters append at the bar end")
            << "" << -1 << 4 << "E F"
            << "0|1"
            << "bar1" << QStringList{"Add Note", "Add Note"} << "- -";
        // F goes in front of chord 2, and the cue stays on that same chord, whose index thereby
        // grows from 1 to 2.
        QTest::newRow("a letter goes before the cursor chord") << "0|2" << 1 << 4 << "F"
                                                               << "0|1|2"
                                                               << "bar1:2" << note << "- - -";
        // C after B falls to -2 instead of rising to the nearer 5, because the register runs from
        // C at -2 to B at 4.
        QTest::newRow("letters stay in the octave of the register")
            << "" << -1 << 4 << "B C"
            << "4|-2"
            << "bar1" << QStringList{"Add Note", "Add Note"} << "- -";
        // The cue stays on its own chord, level 2, which slides from index 2 to index 1 when its
        // neighbour goes.
        QTest::newRow("backspace erases the chord before the cursor")
            << "0|1|2" << 2 << 4 << "Backspace"
            << "0|2"
            << "bar1:1" << QStringList{"Erase Notes"} << "- -";
        QTest::newRow("backspace at the bar end erases the last chord")
            << "0|1" << -1 << 4 << "Backspace"
            << "0"
            << "bar1" << QStringList{"Erase Notes"} << "-";
        // With nothing before the cue in this bar, the key only moves: no chord is erased, and no
        // step is recorded.
        QTest::newRow("backspace on the first chord moves to the previous bar")
            << "0|1" << 0 << 4 << "Backspace"
            << "0|1"
            << "bar0" << none << "- -";
        QTest::newRow("O and Shift+O add the octaves of the last note")
            << "" << -1 << 4 << "E O Shift+O"
            << "-7 0 7"
            << "bar1" << QStringList{"Add Note", "Change Note", "Change Note"} << "-";
        QTest::newRow("Shift with a letter adds to the chord before the cursor")
            << "" << -1 << 4 << "E Shift+G"
            << "0 2"
            << "bar1" << QStringList{"Add Note", "Change Note"} << "-";
        // Each press adds 7 levels, 0 to 7 to 14, and makes its own undo step; the two are not
        // merged.
        QTest::newRow("Up moves the last note an octave, twice")
            << "" << -1 << 4 << "E Up Up"
            << "14"
            << "bar1" << QStringList{"Add Note", "Octave Up", "Octave Up"} << "-";
        // F lands on 8, which is its usual 1 plus the 7 levels the register moved with the note.
        QTest::newRow("Up moves the register along")
            << "" << -1 << 4 << "E Up F"
            << "7|8"
            << "bar1" << QStringList{"Add Note", "Octave Up", "Add Note"} << "- -";
        // Both notes drop by 7, from 0 and 2 to -7 and -5, and the F that follows is 1 - 7 = -6.
        QTest::newRow("Shift+Down shifts the whole chord and the register")
            << "" << -1 << 4 << "E Shift+G Shift+Down F"
            << "-7 -5|-6"
            << "bar1" << QStringList{"Add Note", "Change Note", "Shift Notes", "Add Note"} << "- -";
        QTest::newRow("T ties and unties the last note")
            << "" << -1 << 4 << "E T"
            << "0~"
            << "bar1" << QStringList{"Add Note", "Tie Notes"} << "-";
        QTest::newRow("Space enters a rest") << "" << -1 << 4 << "Space"
                                             << "r"
                                             << "bar1" << QStringList{"Add Rest"} << "-";
        // The first K joins E to D, giving a beam over chords 1 and 2 and leaving C alone. The
        // second K brings F into that same beam, so it too is marked with 1.
        QTest::newRow("K beams back to the beam of the chord before")
            << "" << -1 << 8 << "C D E K F K"
            << "-2/8|-1/8|0/8|1/8"
            << "bar1"
            << QStringList{"Add Note", "Add Note", "Add Note", "Beam Notes", "Add Note", "Beam Notes"}
            << "- 1 1 1";
        // The new note arrives before the old one leaves: a chord left
        // without notes on the way would leave its beam.
        QTest::newRow("Up on a beamed chord keeps it in its beam")
            << "" << -1 << 8 << "C D K Up"
            << "-2/8|6/8"
            << "bar1" << QStringList{"Add Note", "Add Note", "Beam Notes", "Octave Up"} << "0 0";
        QTest::newRow("Right walks to the bar end, then into the next bar")
            << "0|1" << 1 << 4 << "Right Right"
            << "0|1"
            << "bar2" << none << "- -";
        // The three presses pass chord 1, then chord 0, then leave for the bar before.
        QTest::newRow("Left from the bar end reaches the previous bar")
            << "0|1" << -1 << 4 << "Left Left Left"
            << "0|1"
            << "bar0" << none << "- -";
        QTest::newRow("Return goes to the next bar") << "0" << 0 << 4 << "Return"
                                                     << "0"
                                                     << "bar2" << none << "-";
        QTest::newRow("Escape drops the cursor") << "0" << 0 << 4 << "Escape"
                                                 << "0"
                                                 << "none" << none << "-";
        QTest::newRow("other keys do nothing") << "0" << 0 << 4 << "X 1"
                                               << "0"
                                               << "bar1:0" << none << "-";
    }

    void keyTable()
    {
        QFETCH(QString, before);
        QFETCH(int, cueSlot);
        QFETCH(int, value);
        QFETCH(QString, keys);
        EditingScore score;
        // With automatic beaming on, the rows in eighths could gain beams and undo steps that K
        // did not make.
        score.paper->autobeam = false;
        NBar *bar = score.bar(1);
        fill(bar, before);
        // The cast gives both branches one pointer type; a bar and a chord pointer have none in
        // common by themselves. A negative index puts the cue on the bar, which stands for the
        // place after its last chord.
        score.useCursor(cueSlot < 0 ? static_cast<QGraphicsItem *>(bar) : bar->voices.at(0).at(cueSlot));
        score.paper->toolNoteValue = value;
        // The rest tool's choice does not reach keyboard rests.
        score.paper->toolRestVisible = false;

        pressAll(score, keys);

        QTEST(voiceText(bar), "after");
        QTEST(cueText(score), "cue");
        QTEST(CommandFixture::stackTexts(score.paper->undoStack), "undo");
        QTEST(beamText(bar), "beams");
        for (NBarSlot *slot : bar->voices.at(0))
            QVERIFY(slot->restVisible);
    }

    // A refused key returns false and must leave no undo step. The same key is then accepted once
    // the cursor tool is back, so the refusal is down to the tool.
    void ignoredOutsideTheCursorTool()
    {
        EditingScore score;
        NBar *bar = score.bar(1);
        score.useCursor(bar);
        QVERIFY(!score.key(Qt::Key_E, Qt::AltModifier)); // the palette's "alt+" shortcuts
        ToolSelectData data;
        data.category = CategoryNote;
        score.paper->selectTool(SelectCategory, data);
        // The cue is set by hand after the tool change, so that a missing cue can't be the reason
        // the key is refused.
        score.paper->cueItem = bar;
        QVERIFY(!score.key(Qt::Key_E));
        QCOMPARE(score.paper->undoStack.count(), 0);
        data.category = CategoryCursor;
        score.paper->selectTool(SelectCategory, data);
        QVERIFY(score.key(Qt::Key_E));
        QCOMPARE(voiceText(bar), QStringLiteral("0"));
    }

    // The eight letters fill the bar with eighths, and each quarter beat gets its own beam: chords
    // 0 and 1, 2 and 3, and so on. The last c returns to level -2, as the register does not climb
    // with the scale.
    void eighthsAreBeamedByBeat()
    {
        EditingScore score;
        NBar *bar = score.bar(0);
        score.useCursor(bar);
        score.paper->toolNoteValue = 8;
        score.type(QStringLiteral("cdefgabc"));
        QCOMPARE(voiceText(bar), QStringLiteral("-2/8|-1/8|0/8|1/8|2/8|3/8|4/8|-2/8"));
        QCOMPARE(beamText(bar), QStringLiteral("0 0 2 2 4 4 6 6"));
    }

    // The register counts octaves from the clef's own reference, so a scale
    // typed under the bass clef stays in one octave.
    void bassClefScaleStaysInItsOctave()
    {
        EditingScore score;
        NBar *bar = score.bar(1);
        bar->setClefType(1, true);
        bar->setClefLine(0, true, true);
        score.useCursor(bar);
        score.type(QStringLiteral("cdefgabc"));
        // Under this clef c sits at level 3 instead of -2. The seven letters take levels 3 to 9,
        // and the closing c is back at 3.
        QCOMPARE(voiceText(bar), QStringLiteral("3|4|5|6|7|8|9|3"));
        QCOMPARE(score.paper->entryOctave, 0);
    }

    void undoRestoresAccidentalOfOctaveMove()
    {
        EditingScore score;
        NBar *bar = score.bar(1);
        score.useCursor(bar);
        const QUuid flat = score.paper->accidentals.at(1).id;
        score.paper->toolAccidental = flat;
        score.type(QStringLiteral("e"));
        // The tool's accidental is cleared before the move, so the accidental found at level 7
        // must have come from the note that was moved.
        score.paper->toolAccidental = QUuid();
        pressAll(score, QStringLiteral("Up"));
        NBarSlot *slot = bar->voices.at(0).first();
        QCOMPARE(slot->notes.keys(), QList<int>{7});
        QCOMPARE(slot->notes.value(7)->accidental, flat);
        // One undo takes back the octave move alone: the note returns from level 7 to level 0 in
        // the same chord, with its accidental.
        score.paper->undoStack.undo();
        QCOMPARE(slot->notes.keys(), QList<int>{0});
        QCOMPARE(slot->notes.value(0)->accidental, flat);
    }

    // A cursor on a chord of another voice stands at that chord's time in
    // the working voice; the index never comes from the other voice's list.
    void cursorInAnotherVoiceInsertsByTime_data()
    {
        QTest::addColumn<QString>("voiceOne");
        QTest::addColumn<QString>("voiceTwo");
        QTest::addColumn<int>("cueSlot"); // in voice 2
        QTest::addColumn<QString>("after");
        // The cue's chord starts one quarter into the bar, so b, level 4, goes in after the first
        // quarter of the working voice.
        QTest::newRow("inside") << "0|1|2"
                                << "5|5|5" << 1 << "0|4|1|2";
        // The cue stands two quarters in, but the working voice ends after one, so the new chord
        // is appended at its end.
        QTest::newRow("beyond the working voice") << "0"
                                                  << "5|5|5" << 2 << "0|4";
        QTest::newRow("empty working voice") << ""
                                             << "5|5|5" << 2 << "4";
    }

    void cursorInAnotherVoiceInsertsByTime()
    {
        QFETCH(QString, voiceOne);
        QFETCH(QString, voiceTwo);
        QFETCH(int, cueSlot);
        EditingScore score;
        score.paper->autobeam = false;
        NBar *bar = score.bar(1);
        fill(bar, voiceOne, 0);
        fill(bar, voiceTwo, 1);
        // The cue is a chord of voice 1 while voice 0 is the one being written.
        score.useCursor(bar->voices.at(1).at(cueSlot), 0);
        score.type(QStringLiteral("b"));
        QTEST(voiceText(bar, 0), "after");
        // Plain quarters read the same in the fill text and in the voice text, so the input itself
        // serves as the expected value.
        QCOMPARE(voiceText(bar, 1), voiceTwo);
    }

    // An erased bar leaves the score with its column: the cursor in it is
    // dropped, and typing writes nothing into the parked bar.
    void cursorInAnErasedBarIsDropped()
    {
        EditingScore score;
        NBar *bar = score.bar(2);
        fill(bar, QStringLiteral("0"));
        score.useCursor(bar->voices.at(0).first());
        // Made after the cue was set, so it counts only the change caused by erasing.
        QSignalSpy cue(score.paper, &NPaper::cueChanged);
        // Pushing runs the command at once and hands it to the stack. The bar is still read below,
        // after it has left the score.
        score.paper->undoStack.push(new NCmdEraseLineSlot(score.paper, bar->lineSlot()));
        QVERIFY(!score.paper->cueItem);
        QCOMPARE(cue.count(), 1);
        score.paper->cueItem = bar->voices.at(0).first(); // even a stale cue is refused
        score.type(QStringLiteral("ef"));
        QCOMPARE(voiceText(bar), QStringLiteral("0"));
        // The one step is the erasure; the refused letters added none.
        QCOMPARE(score.paper->undoStack.count(), 1);
    }
};

KUVO_TEST_MAIN(TestKeyboardEntry)
#include "tst_keyboardentry.moc"
