/*
 * Checks what the score sends out when a chord is auditioned: the frequency, the percussion stroke
 * and the accidental in force. Each test builds a small score, sets up chords or a key signature,
 * attaches a Listener and then calls auditionNote, since notes emitted before that would go
 * unrecorded. Expected pitches of melodic notes come from the score's own noteFrequency times a
 * cents ratio, so none is written down as a number.
 */
#include "common/testmain.h"
#include "score/items/slotfixture.h"

#include <cmath>

#include "common/scoregenerator.h"
#include "score/items/nclef.h"
#include "score/items/nnote.h"

using namespace NObjects;

namespace {

// Holds copies of the values, because the note is deleted as soon as it has been read. The
// Listener fills it by position, so the field order must match the braces there.
struct Heard
{
    float frequency;
    bool percussion;
    int stroke;
    quint32 end;
    int instrument;
    bool override;
};

// Takes the notes over as the window would, keeping what it needs.
struct Listener
{
    // The lambda keeps a pointer to this Listener and nothing disconnects it, so the Listener must
    // live until the last audition is over.
    explicit Listener(NPaper *paper)
    {
        QObject::connect(paper, &NPaper::notePlayed, paper,
                         [this](NSampler::NSNote *note, NSampler::InstrumentType instrument, bool override) {
                             heard.append({note->frequency, note->percussion, note->stroke, note->end,
                                           int(instrument), override});
                             // The receiver of the signal owns the note, so a second receiver that
                             // also deletes it would free it twice.
                             delete note;
                         });
    }
    QList<Heard> heard;
};

// A custom accidental of the given cents, added to the score.
QUuid accidentalOf(NPaper *paper, float cents)
{
    AccidentalSymbol symbol;
    symbol.kind = 1;
    symbol.value = cents;
    paper->accidentals.append(symbol);
    return symbol.id;
}

bool near(float a, float b)
{
    // The tolerance is one percent of b, so b must be positive; with zero even equal values fail.
    // It still tells the cases apart: 50 cents up change a frequency by about 2.9 percent, 100
    // cents down by about 5.6 percent.
    return std::fabs(a - b) < 0.01f * b;
}

} // namespace

class TestNoteAudition : public QObject
{
    Q_OBJECT
private slots:
    void drumsStrikeTheLevel()
    {
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        paper->staffGroups[0].staves[0].timbre = NSampler::Bendir;
        NBarSlot *slot = SlotFixture::chord(SlotFixture::bar(paper.data()), 0, 4, {3});
        Listener listener(paper.data());
        // On a percussion staff the level picks the stroke, not a pitch: level 3 arrives as stroke
        // 3 at a fixed frequency of 100. The last argument comes back as the override flag.
        paper->auditionNote(slot, 3, true);
        QCOMPARE(listener.heard.size(), 1);
        const Heard &note = listener.heard.first();
        QVERIFY(note.percussion);
        QCOMPARE(note.stroke, 3);
        QCOMPARE(note.frequency, 100.0f);
        QCOMPARE(note.end, 1000u);
        QCOMPARE(note.instrument, int(NSampler::Bendir));
        QVERIFY(note.override);
    }

    // The accidental in force: the note's own, else one written earlier in
    // the bar at that level (in any voice), else the key signature's at
    // that level in any octave.
    void accidentalInForce_data()
    {
        // Where the accidental comes from: 0 nowhere, 1 the note, 2 an earlier
        // chord of voice 1, 3 of voice 2, 4 the key, 5 the key an octave down,
        // 6 the bar before, 7 the note, but the score lacks it.
        QTest::addColumn<int>("source");
        QTest::addColumn<bool>("raised");
        QTest::newRow("plain") << 0 << false;
        QTest::newRow("its own") << 1 << true;
        QTest::newRow("earlier in its voice") << 2 << true;
        QTest::newRow("earlier in another voice") << 3 << true;
        QTest::newRow("key signature") << 4 << true;
        QTest::newRow("key signature an octave up") << 5 << true;
        QTest::newRow("the bar before") << 6 << false;
        QTest::newRow("an accidental the score does not have") << 7 << false;
    }
    void accidentalInForce()
    {
        QFETCH(int, source);
        QFETCH(bool, raised);
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        const QUuid up = accidentalOf(paper.data(), 50);
        NBar *bar = SlotFixture::bar(paper.data(), 1);
        NBar *before = SlotFixture::bar(paper.data(), 0);
        const int level = 4;
        const int tuning = paper->tuningIndex(bar->tuningId);
        QVERIFY(tuning >= 0);
        // Converts the staff level to the level a key signature entry uses, which depends on the
        // clef. With level 4, a pitch offset of -2 would give 4 - 2 + 2 = 4.
        const int clefShift = level - 2 - before->clef->pitchOffset();
        switch (source) {
        case 2:
            ScoreGenerator::addChord(bar, 0, 4, {level}, up);
            break;
        case 3:
            ScoreGenerator::addChord(bar, 1, 8, {level}, up);
            break;
        case 4:
            paper->tunings[tuning].keySignature = {LevelAccidental(clefShift, up)};
            break;
        case 5:
            paper->tunings[tuning].keySignature = {LevelAccidental(clefShift - 7, up)};
            break;
        case 6:
            // An accidental ends with its bar, so this one must leave the note plain.
            ScoreGenerator::addChord(before, 0, 4, {level}, up);
            break;
        default:
            break;
        }
        if (source == 2 || source == 3)
            ScoreGenerator::addChord(bar, 0, 4, {}); // so that the chord heard starts later in voice 1
        // A null id means the chord has no accidental of its own, which leaves the choice to
        // earlier chords or the key.
        const QUuid own = source == 1 ? up : (source == 7 ? QUuid::createUuid() : QUuid());
        NBarSlot *slot = ScoreGenerator::addChord(bar, 0, 4, {level}, own);
        Listener listener(paper.data());
        paper->auditionNote(slot, level, false);
        QCOMPARE(listener.heard.size(), 1);
        const float plain = paper->noteFrequency(bar, level, 7);
        QVERIFY(plain > 0);
        // An octave is 1200 cents, so 50 cents multiply the frequency by about 1.029: 440 would
        // become about 452.9.
        const float expected = raised ? plain * float(std::pow(2.0, 50.0 / 1200.0)) : plain;
        QVERIFY2(near(listener.heard.first().frequency, expected),
                 qPrintable(QStringLiteral("%1 vs %2").arg(listener.heard.first().frequency).arg(expected)));
        QVERIFY(!listener.heard.first().percussion);
        QVERIFY(!listener.heard.first().override);
    }

    // The key signature counts the tuning's levels; under any clef it
    // alters the note the staff shows on that step, and no other.
    void keySignatureUnderEveryClef_data()
    {
        QTest::addColumn<int>("clef");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("flat");
        QTest::newRow("treble B4") << int(ClefTreble) << 4 << true;
        QTest::newRow("treble D4") << int(ClefTreble) << -1 << false;
        QTest::newRow("bass B2") << int(ClefBass) << 2 << true;
        QTest::newRow("bass B3") << int(ClefBass) << 9 << true;
        QTest::newRow("bass D3 on the key's own level") << int(ClefBass) << 4 << false;
        QTest::newRow("alto B4") << int(ClefAlto) << 10 << true;
        QTest::newRow("alto C4 on the key's own level") << int(ClefAlto) << 4 << false;
    }
    void keySignatureUnderEveryClef()
    {
        QFETCH(int, clef);
        QFETCH(int, level);
        QFETCH(bool, flat);
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        const QUuid down = accidentalOf(paper.data(), -100);
        NBar *bar = SlotFixture::bar(paper.data(), 1);
        bar->setClefType(clef, true);
        bar->setClefLine(0, true, true);
        const int tuning = paper->tuningIndex(bar->tuningId);
        QVERIFY(tuning >= 0);
        // The entry also covers its note in other octaves: under the bass clef, levels 2 and 9 are
        // seven apart and both altered. Level 4 there has the entry's number but shows a D, so it
        // must stay plain; comparing raw staff levels would wrongly flatten it.
        paper->tunings[tuning].keySignature = {LevelAccidental(4, down)}; // B
        NBarSlot *slot = ScoreGenerator::addChord(bar, 0, 4, {level});
        Listener listener(paper.data());
        paper->auditionNote(slot, level, false);
        QCOMPARE(listener.heard.size(), 1);
        const float plain = paper->noteFrequency(bar, level, 7);
        const float expected = flat ? plain * float(std::pow(2.0, -100.0 / 1200.0)) : plain;
        QVERIFY2(near(listener.heard.first().frequency, expected),
                 qPrintable(QStringLiteral("%1 vs %2").arg(listener.heard.first().frequency).arg(expected)));
    }

    // A bar whose tuning is not in the score sounds nothing.
    void unknownTuningIsSilent()
    {
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        NBar *bar = SlotFixture::bar(paper.data());
        NBarSlot *slot = SlotFixture::chord(bar, 0, 4, {4});
        // Replaced after the chord is made, so the bar names a tuning the score does not hold. No
        // note may be emitted then, not even one of frequency zero.
        bar->tuningId = QUuid::createUuid();
        Listener listener(paper.data());
        paper->auditionNote(slot, 4, false);
        QVERIFY(listener.heard.isEmpty());
    }
};

KUVO_TEST_MAIN(TestNoteAudition)
#include "tst_noteaudition.moc"
