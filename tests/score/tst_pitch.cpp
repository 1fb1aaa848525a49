#include "common/testmain.h"
#include "score/pitch.h"
#include "score/samplertypes.h"
#include "score/scoreenums.h"
#include "score/tuningrecord.h"

#include <cmath>

using namespace NObjects;

// The pitch vocabulary as tables of worked values: written pitches on
// staves and in tunings, the 53-comma grid and its accidentals, MIDI keys,
// and the frequency a tuning gives a staff level.
class TestPitch : public QObject
{
    Q_OBJECT

private slots:
    void levels_data()
    {
        QTest::addColumn<QChar>("letter");
        QTest::addColumn<int>("octave");
        QTest::addColumn<int>("clef");
        QTest::addColumn<int>("line"); // -1: the clef's own line
        QTest::addColumn<int>("level");
        const auto row = [](const char *name, char letter, int octave, int clef, int line, int level) {
            QTest::newRow(name) << QChar(QLatin1Char(letter)) << octave << clef << line << level;
        };
        row("treble bottom line E4", 'E', 4, ClefTreble, -1, 0);
        row("treble middle C", 'C', 4, ClefTreble, -1, -2);
        row("treble top line F5", 'F', 5, ClefTreble, -1, 8);
        row("treble high A6", 'A', 6, ClefTreble, -1, 17);
        row("treble on the bottom line: G4 there", 'G', 4, ClefTreble, 0, 0);
        row("bass bottom line G2", 'G', 2, ClefBass, -1, 0);
        row("bass top line A3", 'A', 3, ClefBass, -1, 8);
        row("bass middle C", 'C', 4, ClefBass, -1, 10);
        row("bass on the middle line", 'G', 2, ClefBass, 4, -2);
        row("alto bottom line F3", 'F', 3, ClefAlto, -1, 0);
        row("alto middle C on the middle line", 'C', 4, ClefAlto, -1, 4);
        row("tenor: alto clef on the fourth line", 'C', 4, ClefAlto, 6, 6);
        row("neutral reads as treble", 'E', 4, ClefNeutral, -1, 0);
        row("below octave 0", 'B', -1, ClefTreble, -1, -31);
        row("octave 0 C", 'C', 0, ClefBass, -1, -18);
    }

    void levels()
    {
        QFETCH(QChar, letter);
        QFETCH(int, octave);
        QFETCH(int, clef);
        QFETCH(int, line);
        QFETCH(int, level);
        if (line < 0)
            line = Pitch::defaultLine(clef);
        const Pitch pitch{Pitch::stepOfLetter(letter), octave};
        QVERIFY(pitch.step >= 0);
        QCOMPARE(pitch.level(clef, line), level);
        const Pitch back = Pitch::fromLevel(level, clef, line);
        QCOMPARE(back.letter(), letter);
        QCOMPARE(back.octave, octave);
        // E4 always sits two levels above the clef's offset.
        QCOMPARE((Pitch{2, 4}.level(clef, line)), Pitch::clefOffset(clef, line) + 2);
    }

    void letters()
    {
        QCOMPARE(Pitch::stepOfLetter(QLatin1Char('c')), 0);
        QCOMPARE(Pitch::stepOfLetter(QLatin1Char('B')), 6);
        QCOMPARE(Pitch::stepOfLetter(QLatin1Char('H')), -1);
        QCOMPARE(Pitch::stepOfLetter(QChar(0x00C7)), -1); // Ç
        QCOMPARE((Pitch{7, 4}.letter()), QChar());
    }

    // Staff levels and the tuning's levels: E4 is tuning level 0 under
    // every clef, and a seven-step tuning holds C4 on level -2.
    void tuningLevels_data()
    {
        QTest::addColumn<int>("staffLevel");
        QTest::addColumn<int>("clef");
        QTest::addColumn<int>("tuningLevel");
        QTest::addColumn<QChar>("letter");
        QTest::newRow("treble bottom line E4") << 0 << int(ClefTreble) << 0 << QChar(QLatin1Char('E'));
        QTest::newRow("treble middle C") << -2 << int(ClefTreble) << -2 << QChar(QLatin1Char('C'));
        QTest::newRow("treble middle line B4") << 4 << int(ClefTreble) << 4 << QChar(QLatin1Char('B'));
        QTest::newRow("bass bottom line G2") << 0 << int(ClefBass) << -12 << QChar(QLatin1Char('G'));
        QTest::newRow("bass middle line D3") << 4 << int(ClefBass) << -8 << QChar(QLatin1Char('D'));
        QTest::newRow("alto middle C") << 4 << int(ClefAlto) << -2 << QChar(QLatin1Char('C'));
        QTest::newRow("neutral as treble") << 0 << int(ClefNeutral) << 0 << QChar(QLatin1Char('E'));
    }

    void tuningLevels()
    {
        QFETCH(int, staffLevel);
        QFETCH(int, clef);
        QFETCH(int, tuningLevel);
        QFETCH(QChar, letter);
        const int offset = Pitch::clefOffset(clef);
        QCOMPARE(Pitch::tuningLevel(staffLevel, offset), tuningLevel);
        QCOMPARE(Pitch::staffLevelOfTuningLevel(tuningLevel, offset), staffLevel);
        QCOMPARE((Pitch{Pitch::stepOfTuningLevel(tuningLevel), 4}.letter()), letter);
        QCOMPARE(Pitch::atStaffLevel(staffLevel, offset), Pitch::fromLevel(staffLevel, clef));
    }

    // The 53-comma grid: the naturals, A4 = 440 Hz, and the AEU accidentals
    // at the cents the built-in set gives them, each a whole number of commas.
    void commaGrid_data()
    {
        QTest::addColumn<QChar>("letter");
        QTest::addColumn<int>("octave");
        QTest::addColumn<int>("commas"); // off the natural
        QTest::addColumn<int>("aboveC4");
        QTest::addColumn<double>("frequency");
        const auto row = [](const char *name, char letter, int octave, int commas, int above, double hz) {
            QTest::newRow(name) << QChar(QLatin1Char(letter)) << octave << commas << above << hz;
        };
        row("C4", 'C', 4, 0, 0, 260.7716);
        row("D4", 'D', 4, 0, 9, 293.3449);
        row("E4", 'E', 4, 0, 18, 329.9870);
        row("F4", 'F', 4, 0, 22, 347.7091);
        row("G4", 'G', 4, 0, 31, 391.1419);
        row("A4", 'A', 4, 0, 40, 440.0);
        row("B4", 'B', 4, 0, 49, 494.9610);
        row("C5", 'C', 5, 0, 53, 521.5431);
        row("Segâh of SymbTr: B4 two commas flat", 'B', 4, -2, 47, 482.1824);
        row("A3", 'A', 3, 0, -13, 220.0);
    }

    void commaGrid()
    {
        QFETCH(QChar, letter);
        QFETCH(int, octave);
        QFETCH(int, commas);
        QFETCH(int, aboveC4);
        QFETCH(double, frequency);
        const int step = Pitch::stepOfLetter(letter);
        QCOMPARE(Pitch::naturalCommas(step) + 53 * (octave - 4) + commas, aboveC4);
        QVERIFY2(std::fabs(Pitch::gridFrequency(step, octave, commas) - frequency) < 0.001,
                 qPrintable(QString::number(Pitch::gridFrequency(step, octave, commas), 'f', 4)));
        QCOMPARE(Pitch::commasOfCents(Pitch::centsOfRatio(Pitch::gridFrequency(step, octave, commas) /
                                                          Pitch::gridFrequency(0, 4, 0))),
                 aboveC4);
    }

    void accidentalCommas_data()
    {
        QTest::addColumn<float>("cents");
        QTest::addColumn<int>("commas");
        QTest::newRow("Fazla") << 23.5f << 1;
        QTest::newRow("Bakıyye") << 90.2f << 4;
        QTest::newRow("Küçük Mücennep") << 113.7f << 5;
        QTest::newRow("Büyük Mücennep") << 180.4f << 8;
        QTest::newRow("Tanini") << 203.9f << 9;
        QTest::newRow("Bakıyye flat") << -90.2f << -4;
        QTest::newRow("2-comma flat") << -45.28f << -2;
        QTest::newRow("quarter tone") << 50.0f << 2;
        QTest::newRow("semitone") << 100.0f << 4;
        QTest::newRow("natural") << 0.0f << 0;
    }

    void accidentalCommas()
    {
        QFETCH(float, cents);
        QFETCH(int, commas);
        QCOMPARE(Pitch::commasOfCents(cents), commas);
        // The AEU sizes lie within a cent of their counts; the comma set on them.
        if (std::fabs(cents) != 50.0f && std::fabs(cents) != 100.0f)
            QVERIFY(std::fabs(Pitch::centsOfCommas(commas) - cents) < 1.0);
        QCOMPARE(Pitch::ratioOfCents(Pitch::centsOfCommas(commas)), Pitch::ratioOfCommas(commas));
    }

    // MIDI keys in equal temperament at A4 = 440 Hz, their names and colours.
    // A step count wraps into its octave in either direction, as the key
    // signatures and the SymbTr names take it.
    void stepsWrap_data()
    {
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("step");
        QTest::newRow("C") << 0 << 0;
        QTest::newRow("B") << 6 << 6;
        QTest::newRow("an octave up") << 7 << 0;
        QTest::newRow("two octaves up, B") << 20 << 6;
        QTest::newRow("one below C") << -1 << 6;
        QTest::newRow("an octave down") << -7 << 0;
        QTest::newRow("beyond an octave down") << -9 << 5;
    }
    void stepsWrap()
    {
        QFETCH(int, steps);
        QFETCH(int, step);
        QCOMPARE(Pitch::wrapStep(steps), step);
        // The same as the pitch a staff level of that many steps shows.
        QCOMPARE(Pitch::atStaffLevel(steps, 0).step, step);
    }

    // A western key signature's sharps and flats, in the order it writes them.
    void keySignatureOrder()
    {
        QString sharps;
        QString flats;
        for (int i = 0; i < Pitch::stepsPerOctave; ++i) {
            sharps += QLatin1Char("CDEFGAB"[Pitch::stepOfSharp(i)]);
            flats += QLatin1Char("CDEFGAB"[Pitch::stepOfFlat(i)]);
        }
        QCOMPARE(sharps, QStringLiteral("FCGDAEB"));
        QCOMPARE(flats, QStringLiteral("BEADGCF"));
    }

    void midiKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<float>("frequency");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("black");
        QTest::newRow("A4") << 69 << 440.0f << "A4" << false;
        QTest::newRow("middle C") << 60 << 261.6256f << "C4" << false;
        QTest::newRow("C#4") << 61 << 277.1826f << "C#4" << true;
        QTest::newRow("A3") << 57 << 220.0f << "A3" << false;
        QTest::newRow("Bb4") << 70 << 466.1638f << "A#4" << true;
        QTest::newRow("lowest") << 0 << 8.175799f << "C-1" << false;
        QTest::newRow("highest") << 127 << 12543.85f << "G9" << false;
        // Below the keyboard the classes and octaves still fold downwards.
        QTest::newRow("below the lowest") << -1 << 7.716926f << "B-2" << false;
        QTest::newRow("an octave below") << -11 << 4.330979f << "C#-2" << true;
    }

    void midiKeys()
    {
        QFETCH(int, key);
        QFETCH(float, frequency);
        QFETCH(QString, name);
        QFETCH(bool, black);
        QVERIFY2(std::fabs(Pitch::frequencyOfMidiKey(key) / frequency - 1.0f) < 1e-6f,
                 qPrintable(QString::number(double(Pitch::frequencyOfMidiKey(key)), 'f', 4)));
        QVERIFY(std::fabs(Pitch::midiKeyOfFrequency(double(Pitch::frequencyOfMidiKey(key))) - key) < 1e-4);
        QCOMPARE(Pitch::midiKeyName(key), name);
        QCOMPARE(Pitch::isBlackKey(key), black);
        // A quarter tone up is half a key.
        QVERIFY(std::fabs(Pitch::midiKeyOfFrequency(double(frequency) * Pitch::ratioOfCents(50)) - key -
                          0.5) < 1e-4);
    }

    // The frequency of a staff level in a tuning, as playback and audition
    // hear it: the level through the clef into the tuning, octaves folded
    // by the tuning's ratio, and the instruments that sound an octave below
    // their notation.
    void tuningFrequencies_data()
    {
        QTest::addColumn<int>("staffLevel");
        QTest::addColumn<int>("clef");
        QTest::addColumn<int>("instrument");
        QTest::addColumn<double>("frequency");
        QTest::newRow("A4 on a treble staff") << 3 << int(ClefTreble) << int(NSampler::Piano) << 440.0;
        QTest::newRow("A4 on a bass staff") << 15 << int(ClefBass) << int(NSampler::Piano) << 440.0;
        QTest::newRow("A5, an octave above the levels")
            << 10 << int(ClefTreble) << int(NSampler::Kanun) << 880.0;
        QTest::newRow("A2, two below") << 1 << int(ClefBass) << int(NSampler::Keman) << 110.0;
        QTest::newRow("A4 on the ud sounds A3") << 3 << int(ClefTreble) << int(NSampler::Ud) << 220.0;
        QTest::newRow("tanbur") << 3 << int(ClefTreble) << int(NSampler::Tanbur) << 220.0;
        QTest::newRow("bağlama") << 3 << int(ClefTreble) << int(NSampler::Baglama) << 220.0;
        QTest::newRow("ney") << 3 << int(ClefTreble) << int(NSampler::Ney) << 440.0;
        QTest::newRow("C4 of the 3-limit scale") << -2 << int(ClefTreble) << int(NSampler::Piano) << 260.741;
    }

    void tuningFrequencies()
    {
        QFETCH(int, staffLevel);
        QFETCH(int, clef);
        QFETCH(int, instrument);
        QFETCH(double, frequency);
        const TuningRecord tuning;
        const float heard = TuningRecord::frequency(tuning, staffLevel, Pitch::clefOffset(clef), instrument);
        QVERIFY2(std::fabs(heard - frequency) < 0.001 * frequency,
                 qPrintable(QString::number(double(heard))));
    }
};

KUVO_TEST_MAIN(TestPitch)
#include "tst_pitch.moc"
