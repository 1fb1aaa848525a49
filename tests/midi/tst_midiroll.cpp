/*
 * Checks the MIDI roll by calling it directly: raw message bytes and mouse events go in, and the
 * tests read back the note map, the undo stack, the sampler's click events and the clipboard.
 * Times are in ticks, 48000 to a quarter note and 192000 to a 4/4 bar, and the expected numbers
 * follow from that. A test that needs a roll builds its own RollFixture, so notes and undo steps
 * do not pass from one test to the next. The message list of RecordingReporter::instance() is
 * shared, so tests that count messages clear it first.
 */
#include "common/testmain.h"

#include "midi/midicmdmodifynote.h"
#include "midi/midikeyname.h"
#include "midi/midirollfixture.h"
#include "score/sharedconstants.h"

using MidiObjects::MidiNote;
using MidiObjects::MidiNoteSumm;
using MidiObjects::MidiRoll;

namespace {

// Builds the three raw bytes of a channel message: status, key, value. The casts keep the bit
// pattern of numbers above 127, so 0x90 and 0xFF arrive as those bytes even where char is signed.
QByteArray message(int status, int key, int value)
{
    QByteArray bytes;
    bytes.append(char(status)).append(char(key)).append(char(value));
    return bytes;
}

// The map is keyed by start tick, so the list comes out in order of time. The pointers are the
// roll's own notes, not copies.
QList<MidiNote *> notesOf(const MidiRoll &roll)
{
    return roll.notes.values();
}

} // namespace

// Qt Test pairs a slot with its _data function by name and runs it once per row, so each row below
// gets a new fixture.
class TestMidiRoll : public QObject
{
    Q_OBJECT
private slots:
    // A key played for one second at 60 beats per minute in 4/4 is one
    // quarter note, recorded in one step that one undo removes; a note-on of
    // velocity 0 ends a note as a note-off does.
    void recordOneSecond_data()
    {
        QTest::addColumn<int>("offStatus");
        QTest::newRow("note-off") << 0x80;
        QTest::newRow("note-on of velocity 0") << 0x90;
    }
    void recordOneSecond()
    {
        QFETCH(int, offStatus);
        RollFixture f;
        f.roll->startRecording(0);
        QVERIFY(f.roll->recording);
        // The first argument is the time in seconds since the message before, not an absolute
        // time. Key 60 goes down here and up two messages later, 0.5 + 0.5 = 1 s, which at 60
        // beats per minute is 48000 ticks.
        f.roll->receiveMidiMessage(12.5, message(0x90, 60, 100));
        f.roll->receiveMidiMessage(0.5, message(0x91, 64, 90)); // another channel counts as well
        f.roll->receiveMidiMessage(0.5, message(offStatus, 60, 0));
        // Key 64 was started with status 0x91 and ends here with 0x80, so notes are matched by key
        // alone. If the channel took part in the match, this note would stay open and the count of
        // two below would fail.
        f.roll->receiveMidiMessage(0.25, message(0x80, 64, 0));
        f.roll->stopRecording();
        const QList<MidiNote *> notes = notesOf(*f.roll);
        QCOMPARE(notes.size(), 2);
        MidiNote *first = f.roll->notes.first();
        QCOMPARE(int(first->key), 60);
        // One tick of tolerance leaves room for rounding when the sum of seconds is turned into
        // ticks.
        QVERIFY(qAbs(first->length - 48000) <= 1);
        // Had the first stamp been counted, the note would start at 12.5 * 48000 = 600000 ticks.
        // The bound of 96000 allows two seconds for the test itself to get from the start of
        // recording to the first message.
        QVERIFY(first->start < 48000 * 2); // by the wall clock, not the 12.5 s stamp
        QCOMPARE(f.roll->undoStack.count(), 1);
        QCOMPARE(f.roll->undoStack.text(0), QStringLiteral("Record"));
        f.roll->undoStack.undo();
        QVERIFY(f.roll->notes.isEmpty());
        QVERIFY(!f.sampler.currentOwner() || f.sampler.currentOwner() == f.roll);
    }

    // Short presses, held keys at the stop and all-notes-off; malformed
    // messages index nothing.
    void recordingEdges()
    {
        RollFixture f;
        f.roll->startRecording(0);
        f.roll->receiveMidiMessage(0, message(0x90, 60, 100));
        f.roll->receiveMidiMessage(0.00001, message(0x80, 60, 0)); // 0 ticks: stays pending
        f.roll->receiveMidiMessage(0.5, message(0x80, 60, 0));
        f.roll->receiveMidiMessage(0, message(0x90, 61, 100));
        f.roll->receiveMidiMessage(0, message(0x90, 62, 100));
        // Controller 123 is all-notes-off in the MIDI standard. Keys 61 and 62 are both down since
        // the same moment, so this one message closes both, 0.25 s or 12000 ticks long.
        f.roll->receiveMidiMessage(0.25, message(0xB0, 123, 0));
        // Data bytes in MIDI stop at 127. Taken as an index, 0xFF would fall outside the
        // pendingStarts table of KeyCount entries, and the shorter messages after it have no key
        // byte to read at all.
        f.roll->receiveMidiMessage(0, message(0x90, 0xFF, 100)); // not MIDI
        f.roll->receiveMidiMessage(0, QByteArray(1, char(0x90)));
        f.roll->receiveMidiMessage(0, QByteArray());
        f.roll->receiveMidiMessage(0, message(0x90, 70, 100)); // still held at the stop
        f.roll->stopRecording();
        // The three notes are 60, 61 and 62. Key 70 went down with no time passing before the stop
        // and adds none.
        QCOMPARE(f.roll->notes.size(), 3);
        // The second note-off comes 0.50001 s after the note-on, which is 24000.48 ticks and is
        // kept as 24000.
        QCOMPARE(f.roll->notes.first()->length, qint64(24000));
        // Keys 61 and 62 share one start tick, so the map holds two notes under its last key, and
        // values() on that key returns the chord.
        const QList<MidiNote *> chord = f.roll->notes.values(f.roll->notes.lastKey());
        QCOMPARE(chord.size(), 2);
        QCOMPARE(chord.at(0)->length, qint64(12000));
        QCOMPARE(chord.at(1)->length, qint64(12000));
        // A value of -1 means that no note is waiting for its end. A start left over from this
        // take could be closed by a note-off in the next one and give a note of the wrong length.
        for (int k = 0; k < MidiRoll::KeyCount; ++k)
            QCOMPARE(f.roll->pendingStarts[k], qint64(-1));
    }

    // A key outside the key map borrows the lowest mapped key of its pitch
    // class, seven levels to the octave.
    void levelForKey()
    {
        RollFixture f;
        TuningRecord tuning;
        tuning.keyMap.clear();
        const QUuid accidental = QUuid::createUuid();
        tuning.keyMap.insert(char(72), LevelAccidental(5, accidental));
        f.roll->setTuning(tuning);
        // Key 48 is two octaves under the only mapped key, 72, so its level is 5 - 2 * 7 = -9. The
        // accidental is taken over unchanged.
        QCOMPARE(f.roll->levelForKey(48), LevelAccidental(-9, accidental));
        QCOMPARE(f.roll->levelForKey(72), LevelAccidental(5, accidental));
        // No key of this pitch class is mapped, so there is nothing to borrow from, and the answer
        // is level 0 with a null id for no accidental.
        QCOMPARE(f.roll->levelForKey(49), LevelAccidental(0, QUuid()));
        // With 24 and 72 both mapped to this pitch class, the lower one decides: 48 is two octaves
        // above 24, so the level is 1 + 14 = 15 and no longer -9.
        tuning.keyMap.insert(char(24), LevelAccidental(1, QUuid()));
        f.roll->setTuning(tuning);
        QCOMPARE(f.roll->levelForKey(48), LevelAccidental(15, QUuid()));
        QCOMPARE(f.roll->levelForKey(127).level, 0);
    }

    void quantizeRounding_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("triplets");
        QTest::addColumn<qint64>("start");
        QTest::addColumn<qint64>("rounded");
        // The grid of a value is 192000 / value, so 16 gives steps of 12000 and 6000 is the
        // midpoint. One tick less goes down to 0.
        QTest::newRow("below half") << 16 << false << qint64(5999) << qint64(0);
        QTest::newRow("half up") << 16 << false << qint64(6000) << qint64(12000);
        QTest::newRow("18000") << 16 << false << qint64(18000) << qint64(24000);
        QTest::newRow("half away from zero") << 16 << false << qint64(-6000) << qint64(-12000);
        // With triplets on, a second grid of two thirds the step, 8000 for value 16, competes with
        // the plain one. 15000 is 3000 from the plain line at 12000 but 1000 from the triplet line
        // at 16000, so the triplet wins.
        QTest::newRow("triplet nearer") << 16 << true << qint64(15000) << qint64(16000);
        QTest::newRow("triplet 18000") << 16 << true << qint64(18000) << qint64(16000);
        // 14000 lies 2000 from both 12000 and 16000; on equal distance the plain grid is
        // preferred.
        QTest::newRow("tie to plain") << 16 << true << qint64(14000) << qint64(12000);
        QTest::newRow("value 12 plain only") << 12 << true << qint64(15000) << qint64(16000);
        // Value 12 already has a triplet step of 16000, and no further grid is laid over it. A
        // second grid at two thirds of that would have a line near 10667, closer to 9000 than
        // 16000 is, and this row would catch it.
        QTest::newRow("value 12 plain 9000") << 12 << true << qint64(9000) << qint64(16000);
        QTest::newRow("quarter") << 4 << false << qint64(30000) << qint64(48000);
    }
    void quantizeRounding()
    {
        QFETCH(int, value);
        QFETCH(bool, triplets);
        QFETCH(qint64, start);
        QFETCH(qint64, rounded);
        RollFixture f;
        f.roll->allowTriplets = true;
        qint64 s = 0, l = 0;
        // The length is 0, so start and end round to the same line and the quantized length has to
        // be 0 too. The triplets argument is the setting under test; the roll's own flag is on in
        // every row.
        f.roll->quantizeNote(start, 0, s, l, value, triplets);
        QCOMPARE(s, rounded);
        QCOMPARE(l, qint64(0));
    }

    // Start and end round apart; the interactive command quantizes the
    // selection in one step and never leaves a note without length.
    void quantizeCommand()
    {
        RollFixture f;
        qint64 s = 0, l = 0;
        // The end is 5000 + 12000 = 17000, which rounds to 12000, while the start rounds to 0. The
        // new length is the difference of the two rounded points.
        f.roll->quantizeNote(5000, 12000, s, l, 16, false);
        QCOMPARE(s, qint64(0));
        QCOMPARE(l, qint64(12000));
        // Both ends of this note, 100 and 300, round to 0. Plain rounding would give it length 0,
        // which the command has to prevent.
        MidiNote *shortNote = f.add(100, 200, 60);
        MidiNote *other = f.add(5000, 12000, 62);
        MidiNote *untouched = f.add(50000, 1000, 64);
        f.roll->addToSelection(shortNote);
        f.roll->addToSelection(other);
        f.roll->quantizeSelection(false);
        QCOMPARE(f.roll->undoStack.text(f.roll->undoStack.count() - 1), QStringLiteral("Quantize"));
        QCOMPARE(shortNote->start, qint64(0));
        QVERIFY(shortNote->length > 0);
        QCOMPARE(other->start, qint64(0));
        QCOMPARE(other->length, qint64(12000));
        // 50000 would round to 48000, so the unchanged start shows that notes outside the
        // selection are left alone.
        QCOMPARE(untouched->start, qint64(50000));
        f.roll->undoStack.undo();
        QCOMPARE(other->start, qint64(5000));
        QCOMPARE(shortNote->length, qint64(200));

        RecordingReporter::instance()->messages.clear();
        // Value 0 means no grid. The command then reports a message and pushes nothing, so undo
        // does not gain an empty step.
        f.roll->setQuantizeValue(0);
        const int steps = f.roll->undoStack.count();
        f.roll->quantizeSelection(false);
        QCOMPARE(f.roll->undoStack.count(), steps);
        QCOMPARE(RecordingReporter::instance()->messages.size(), 1);
        QCOMPARE(RecordingReporter::instance()->messages.first().text,
                 QStringLiteral("No quantization value has been selected."));
    }

    // One bar of clicks at 60 beats per minute in 4/4, the next bar handed
    // over in the second half of the one before, and after a report that
    // came too late the clicks go on with the next bar.
    void metronome()
    {
        RollFixture f;
        f.roll->setMetronomeInstrument(0);
        QCOMPARE(f.roll->metronomeInstrument, int(NSampler::Sawtooth));
        f.roll->startRecording(0);
        // The lambda returns the event list by value, so each call reads what the sampler holds at
        // that moment.
        const auto clicks = [&f] { return f.sampler.tracks().value(0).events; };
        QCOMPARE(clicks().size(), 4);
        // Clicks are given in milliseconds and start 1 ms before their beat, except the first,
        // which cannot start before 0. Beats at 1000, 2000 and 3000 therefore give 999, 1999 and
        // 2999.
        const quint32 starts[] = {0, 999, 1999, 2999};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(clicks().at(i).start, starts[i]);
            QCOMPARE(clicks().at(i).end, starts[i] + 50);
            QCOMPARE(clicks().at(i).frequency, i == 0 ? 800.0f : 1600.0f / 3.0f);
        }
        // The first bar lasts 4000 ms, so its second half begins at 2000. A report at 1999 must
        // not schedule yet, the one at 2000 must, and the one at 2500 must not schedule the same
        // bar twice.
        f.roll->receivePositionChange(1999);
        QCOMPARE(clicks().size(), 4);
        f.roll->receivePositionChange(2000);
        QCOMPARE(clicks().size(), 8);
        QCOMPARE(clicks().at(4).start, quint32(3999));
        QCOMPARE(clicks().at(7).start, quint32(6999));
        f.roll->receivePositionChange(2500);
        QCOMPARE(clicks().size(), 8);
        // No report during the third bar's window: that bar stays silent,
        // the fourth is scheduled in its own window.
        f.roll->receivePositionChange(8500);
        QCOMPARE(clicks().size(), 8);
        f.roll->receivePositionChange(10000);
        QCOMPARE(clicks().size(), 12);
        QCOMPARE(clicks().at(8).start, quint32(11999));
        f.roll->stopRecording();

        f.roll->setMetronomeInstrument(2);
        QCOMPARE(f.roll->metronomeInstrument, int(NSampler::Darbuka));
        f.sampler.clearTracks();
        f.sampler.addTrack(NSampler::Darbuka, {});
        f.roll->setTimeSignature(6, 8);
        f.roll->setTempo(120);
        // Called without a recording, on a track set up by hand above. In 6/8 at tempo 120 the
        // tempo counts eighths, 500 ms each, so the sixth click falls at 2500 - 1 = 2499.
        f.roll->tickMetronome(0);
        QCOMPARE(clicks().size(), 6);
        QVERIFY(clicks().at(0).percussion);
        QCOMPARE(clicks().at(0).stroke, 2);
        QCOMPARE(clicks().at(1).stroke, 0);
        QCOMPARE(clicks().at(5).start, quint32(2499));
    }

    // The walks through a take: note values, ties, rests, the accidental
    // written again after a bar line, and empty entries at the end.
    void copyToNotation_data()
    {
        // In the notation strings a number is the note value, @ precedes the level, ~ is a tie, a
        // dot lengthens by half, r is a rest and | ends a bar.
        QTest::addColumn<int>("key");
        QTest::addColumn<qint64>("length");
        QTest::addColumn<QString>("notation");
        QTest::newRow("quarter") << 60 << qint64(48000) << QStringLiteral("4@-2 2.r | ");
        // 60000 ticks are 48000 + 12000, a quarter tied to a sixteenth. The 132000 left in the bar
        // become a half rest and a dotted eighth rest, 96000 + 36000.
        QTest::newRow("quarter tied to sixteenth")
            << 60 << qint64(60000) << QStringLiteral("4@-2~ 16@-2 2r 8.r | ");
        // 240000 ticks fill one bar and a quarter of the next, so the note is split at the bar
        // line and tied.
        QTest::newRow("over the bar line")
            << 61 << qint64(240000) << QStringLiteral("1@-2sharp~ | 4@-2sharp 2.r | ");
    }
    void copyToNotation()
    {
        QFETCH(int, key);
        QFETCH(qint64, length);
        QFETCH(QString, notation);
        RollFixture f;
        f.add(0, length, key);
        // Nothing is selected, and the copy then takes the whole roll. It fills two forms at once:
        // notation, in which the note may be split, and the MIDI note with its exact length.
        f.roll->copySelection();
        QVERIFY(f.clipboard.hasContent());
        QMap<QUuid, QString> names;
        names.insert(QUuid(SharedConstants::accidentalSemitoneSharp), QStringLiteral("sharp"));
        QCOMPARE(describeNotation(f.clipboard.clipBundle(), names), notation);
        QCOMPARE(f.clipboard.midiNotes().size(), 1);
        QCOMPARE(f.clipboard.midiNotes().first().length, length);
        QVERIFY(f.clipboard.clipBundle().autobeam);
        QVERIFY(f.clipboard.clipBundle().clefRelativeLevels);
    }

    // Key signature, naturals, triplets and the grand staff.
    void copyDetails()
    {
        RollFixture f;
        const QUuid flat = QUuid::createUuid();
        TuningRecord tuning;
        tuning.keySignature = {LevelAccidental(3, flat)};
        // Key 69 has no accidental of its own but shares level 3 with the flat in the signature,
        // so it needs a natural. The flat on key 62 is not in the signature and must be written
        // out.
        tuning.keyMap.insert(char(62), LevelAccidental(-1, flat)); // a makam's own accidental
        f.roll->setTuning(tuning);
        f.add(0, 48000, 69);      // level 3 under the flat: natural
        f.add(48000, 48000, 69);  // nothing more in the bar
        f.add(96000, 48000, 62);  // the makam's accidental
        f.add(192000, 48000, 81); // level 10, an octave up: natural again
        f.roll->copySelection();
        QMap<QUuid, QString> names;
        names.insert(flat, QStringLiteral("flat"));
        names.insert(QUuid(SharedConstants::accidentalNatural), QStringLiteral("nat"));
        QCOMPARE(describeNotation(f.clipboard.clipBundle(), names),
                 QStringLiteral("4@3nat 4@3 4@-1flat 4r | 4@10nat 2.r | "));

        // Three quarter triplets form one whole triplet, over two beats.
        RollFixture g;
        g.roll->allowTriplets = true;
        // Three notes of 32000 ticks span 96000, two quarters. Each is written as a quarter, since
        // 48000 * 2 / 3 = 32000, and the tuplet record names the first and the last slot by id.
        for (int i = 0; i < 3; ++i)
            g.add(32000 * i, 32000, 60);
        g.roll->copySelection();
        const NObjects::NClipboardBundle bundle = g.clipboard.clipBundle();
        QCOMPARE(describeNotation(bundle), QStringLiteral("4@-2 4@-2 4@-2 2r | "));
        QCOMPARE(bundle.tuplets.size(), 1);
        const auto &records = bundle.slotList.first().first().first();
        QCOMPARE(bundle.tuplets.first().startId, records.at(0).id);
        QCOMPARE(bundle.tuplets.first().endId, records.at(2).id);

        // Grand staff: each staff keeps its own notes, rests of equal value.
        RollFixture h;
        h.roll->copyToGrandStaff = true;
        // Keys 65 and 53 are an octave apart, levels 1 and -6, and start together. On one staff
        // they would form a chord; here each goes to its own staff, with / between the staves in
        // the string.
        h.add(0, 48000, 65);
        h.add(0, 48000, 53);
        h.roll->copySelection();
        QCOMPARE(describeNotation(h.clipboard.clipBundle()), QStringLiteral("4@1 2.r / 4@-6 2.r |  / "));
        QVERIFY(h.clipboard.clipBundle().voicesToStaves);
    }

    // Whatever the take, the copy writes power-of-two values only, and every
    // bar adds up to its length (triplets counted at two thirds).
    void copyFillsBars()
    {
        RollFixture f;
        f.roll->setQuantizeValue(64);
        f.roll->allowTriplets = true;
        quint32 seed = 7;
        // A linear congruential generator with a fixed seed, so the number sequence is the same on
        // every run. Unsigned arithmetic wraps without undefined behaviour, and the shift drops
        // the low bits, which repeat after short periods.
        const auto next = [&seed](int range) {
            seed = seed * 1103515245u + 12345u;
            return int((seed >> 8) % quint32(range));
        };
        qint64 at = 0;
        for (int i = 0; i < 60; ++i) {
            // Starts move on by less than 30000 ticks while lengths reach 90999, so notes overlap
            // and cross bar lines, and the copy has to cope with both.
            at += next(30000);
            f.add(at, 1000 + next(90000), 48 + next(30));
        }
        f.roll->copySelection();
        const NObjects::NClipboardBundle bundle = f.clipboard.clipBundle();
        QVERIFY(bundle.slotList.size() > 3);
        // A tuplet is stored only as a start id and an end id. The walk marks the slots from one
        // to the other; testing the start before the insert and the end after it includes both
        // ends.
        QSet<qint64> inTuplets;
        for (const auto &tuplet : bundle.tuplets) {
            bool inside = false;
            for (const auto &bar : bundle.slotList)
                for (const auto &slot : bar.first().first()) {
                    if (slot.id == tuplet.startId)
                        inside = true;
                    if (inside)
                        inTuplets.insert(slot.id);
                    if (slot.id == tuplet.endId)
                        inside = false;
                }
        }
        // The last entry of the list is left out, because a copy can end with an empty one that
        // adds up to nothing.
        for (int b = 0; b + 1 < bundle.slotList.size(); ++b) {
            double sum = 0;
            for (const auto &slot : bundle.slotList.at(b).first().first()) {
                const int v = slot.slotValue;
                // A power of two has a single bit set, so v & (v - 1) is 0: 16 & 15 gives 0, but
                // 12 & 11 gives 8. The check for v > 0 comes first because 0 would pass the bit
                // test and then be divided by.
                QVERIFY2(v > 0 && (v & (v - 1)) == 0, qPrintable(QString::number(v)));
                double ticks = 192000.0 / v * (slot.dotCount ? 1.5 : 1.0);
                if (inTuplets.contains(slot.id))
                    ticks *= 2.0 / 3.0;
                sum += ticks;
            }
            // A dotted quarter counts 72000 ticks and a triplet quarter 32000. The tolerance of
            // half a tick absorbs the rounding of the thirds in floating point.
            QVERIFY2(
                qAbs(sum - 192000.0) < 0.5,
                qPrintable(QStringLiteral("bar %1: %2 in %3").arg(b).arg(sum).arg(describeNotation(bundle))));
        }
    }

    // A copy that yields no notation keeps the notation clipboard and says so.
    void copyOfNothing()
    {
        RollFixture f;
        NObjects::NClipboardBundle before;
        // A bundle with three entries serves as a marker: a later size of 3 shows that the
        // clipboard was not overwritten.
        before.autobeam = false;
        before.slotList.resize(3);
        f.clipboard.setClipBundle(before);
        f.roll->copySelection(); // no notes: nothing at all
        QCOMPARE(f.clipboard.clipBundle().slotList.size(), 3);
        RecordingReporter::instance()->messages.clear();
        f.add(0, 500, 60); // quantizes to length 0
        f.roll->copySelection();
        QCOMPARE(f.clipboard.clipBundle().slotList.size(), 3);
        QCOMPARE(RecordingReporter::instance()->messages.size(), 1);
        // The raw note is copied even though the notation came out empty.
        QCOMPARE(f.clipboard.midiNotes().size(), 1);
    }

    // Double click, rubber band, delete and paste through synthetic events.
    void gestures()
    {
        RollFixture f;
        // Rows are 12 pixels high with key 127 at the top, so y 300 is row 25 and key 127 - 25 =
        // 102. The start goes to the grid line at or before the pointer, and the length is one
        // grid step.
        f.mouse(QEvent::GraphicsSceneMouseDoubleClick, f.roll, QPointF(103, 300));
        QCOMPARE(f.roll->notes.size(), 1);
        MidiNote *added = f.roll->notes.first();
        QCOMPARE(int(added->key), 102);
        QCOMPARE(added->start, qint64(60000));
        QCOMPARE(added->length, qint64(12000));
        QCOMPARE(f.roll->undoStack.count(), 1);
        QCOMPARE(f.roll->undoStack.text(0), QStringLiteral("Add Note"));
        // Beyond the rows the key stays in range.
        f.mouse(QEvent::GraphicsSceneMouseDoubleClick, f.roll, QPointF(10, -0.5));
        QCOMPARE(int(f.roll->notes.first()->key), 127);
        // Takes back the note at the top edge, so that only the first added note is left beside
        // the three placed next.
        f.roll->undoStack.undo();

        MidiNote *a = f.add(0, 48000, 60);
        MidiNote *b = f.add(96000, 48000, 62);
        MidiNote *c = f.add(300000, 48000, 40);
        f.roll->addToSelection(c);
        // A band over a and b adds them; a flat band does nothing.
        f.mouse(QEvent::GraphicsSceneMousePress, f.roll, QPointF(-0.5, 12 * 64 - 30));
        f.mouse(QEvent::GraphicsSceneMouseMove, f.roll, QPointF(200, 12 * 68 + 5));
        f.mouse(QEvent::GraphicsSceneMouseRelease, f.roll, QPointF(200, 12 * 68 + 5));
        QCOMPARE(f.roll->selectedNotes.size(), 3);
        QCOMPARE(f.roll->selectedNotes.first(), c);
        QVERIFY(a->selected && b->selected);
        f.mouse(QEvent::GraphicsSceneMousePress, f.roll, QPointF(0, 500));
        f.mouse(QEvent::GraphicsSceneMouseMove, f.roll, QPointF(400, 500));
        f.mouse(QEvent::GraphicsSceneMouseRelease, f.roll, QPointF(400, 500));
        QCOMPARE(f.roll->selectedNotes.size(), 3);
        QVERIFY(!f.roll->rubberBand->isVisible());

        // A click puts the cursor on the grid at or before it.
        f.mouse(QEvent::GraphicsSceneMousePress, f.roll, QPointF(30.5, 5));
        f.mouse(QEvent::GraphicsSceneMouseRelease, f.roll, QPointF(30.5, 5));
        QVERIFY(f.roll->selectedNotes.isEmpty());
        QCOMPARE(f.roll->cursorPosition, qint64(12000));

        f.roll->addToSelection(a);
        f.roll->addToSelection(b);
        f.roll->copySelection();
        f.roll->removeSelection(false);
        QCOMPARE(f.roll->notes.size(), 2);
        QCOMPARE(f.roll->undoStack.text(f.roll->undoStack.index() - 1), QStringLiteral("Delete"));
        // Pasting puts the earliest copied note at the cursor and keeps the distances: a goes from
        // 0 to 96000 and b from 96000 to 192000.
        f.roll->setCursorPosition(96000);
        f.roll->paste();
        QCOMPARE(f.roll->notes.size(), 4);
        QCOMPARE(f.roll->notes.values(96000).size(), 1);
        QCOMPARE(int(f.roll->notes.value(96000)->key), 60);
        QCOMPARE(int(f.roll->notes.value(192000)->key), 62);
        f.roll->undoStack.undo();
        f.roll->undoStack.undo();
        QCOMPARE(f.roll->notes.size(), 4);
        // The first undo takes back the paste, the second the deletion. Finding the pointer a
        // again shows that the deleted object itself returns, not a copy of it.
        QVERIFY(f.roll->notes.values().contains(a));
    }

    // Dragging keeps every note inside the roll: keys 0 to 127, starts at 0
    // or later, lengths above 0; one command per note at the release.
    void dragLimits()
    {
        RollFixture f;
        // Value 0 turns the grid off, so the positions below come from the limits alone and not
        // from snapping.
        f.roll->setQuantizeValue(0);
        MidiNote *top = f.add(12000, 48000, 126);
        MidiNote *low = f.add(24000, 48000, 100);
        f.roll->addToSelection(top);
        f.roll->addToSelection(low);
        const QPointF middle = top->mapToScene(QPointF(40, 6));
        f.mouse(QEvent::GraphicsSceneMousePress, top, middle);
        // 60 pixels up are five rows, but the top note has room for one key only, so both notes
        // rise by one. In time the earlier note can go back 12000 ticks, so both move by that much
        // and keep their distance.
        f.mouse(QEvent::GraphicsSceneMouseMove, top, middle + QPointF(-500, -60));
        QCOMPARE(int(top->key), 127);
        QCOMPARE(int(low->key), 101);
        QCOMPARE(top->start, qint64(0));
        QCOMPARE(low->start, qint64(12000));
        f.mouse(QEvent::GraphicsSceneMouseRelease, top, middle + QPointF(-500, -60));
        QCOMPARE(f.roll->undoStack.text(f.roll->undoStack.count() - 1), QStringLiteral("Move Notes"));
        f.roll->undoStack.undo();
        QCOMPARE(int(top->key), 126);
        QCOMPARE(low->start, qint64(24000));

        // One pixel inside the right end, the drag resizes instead of moving. The point is worked
        // out after the undo, because the note has moved back since the first press.
        const QPointF rightEdge = top->mapToScene(QPointF(top->noteWidth - 1, 6));
        f.mouse(QEvent::GraphicsSceneMousePress, top, rightEdge);
        f.mouse(QEvent::GraphicsSceneMouseMove, top, rightEdge + QPointF(-400, 0));
        f.mouse(QEvent::GraphicsSceneMouseRelease, top, rightEdge + QPointF(-400, 0));
        QVERIFY(top->length > 0);
        QVERIFY(low->length > 0);
        QCOMPARE(f.roll->undoStack.text(f.roll->undoStack.count() - 1), QStringLiteral("Resize Notes"));
    }

    void keyNames()
    {
        // The octave is key / 12 - 1: 60 / 12 - 1 = 4, and key 0 gives -1.
        QCOMPARE(MidiObjects::midiKeyName(60), QStringLiteral("C4"));
        QCOMPARE(MidiObjects::midiKeyName(69), QStringLiteral("A4"));
        QCOMPARE(MidiObjects::midiKeyName(0), QStringLiteral("C-1"));
    }
};

KUVO_TEST_MAIN(TestMidiRoll)
#include "tst_midiroll.moc"
