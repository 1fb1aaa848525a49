#include "common/testmain.h"
#include "score/pitch.h"
#include "score/scoreenums.h"

using namespace NObjects;

// The one table of written pitches on staves: letter, octave and clef give
// a staff level, and the level under that clef gives the pitch back.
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
};

KUVO_TEST_MAIN(TestPitch)
#include "tst_pitch.moc"
