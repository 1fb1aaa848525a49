/*
 * Checks the table of tab-separated rows that NPaper::exportSymbTr gives, and the helper functions
 * that turn sizes and accidentals into its codes. The tests build a small score, by ScoreGenerator
 * or from MusicXML text, export it, and read the rows back by column name through row(). Row 0 is
 * the header, so the first event of the score is row 1. The flag handed to the export starts out
 * false and shows afterwards whether the score held something the format cannot carry. The last
 * two tests call the helpers directly, without a score.
 */
#include <QGraphicsScene>
#include <QtTest>
#include <iterator>

#include "common/scoregenerator.h"
#include "common/testmain.h"
#include "interchange/symbtrnames.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/items/nsyllable.h"
#include "score/items/ntempo.h"
#include "score/npaper.h"
#include "score/sharedconstants.h"

using namespace NObjects;

// SymbTr rows as the corpus tools read them: named columns, whole comma
// counts, true note values, and the end of every note in bars.
class TestSymbTrExport : public QObject
{
    Q_OBJECT

    // A score of empty treble bars (level 0 is E4) of one staff.
    static NPaper *score(int bars, int staves = 1)
    {
        // One line of music is enough for the bar counts used here, one or two. The tests keep the
        // returned paper in a QScopedPointer, which deletes it at the end of each data row.
        ScoreGenerator::Options options;
        options.bars = bars;
        options.staves = staves;
        options.empty = true;
        return ScoreGenerator::generate(options);
    }

    static NBar *bar(NPaper *paper, int column, int staff = 0)
    {
        // Looks in the first line of the paper only, so `column` has to be a bar of that line.
        // `staff` counts from 0 at the first staff.
        return paper->lines.first()->lineSlots.at(column)->bars.at(staff);
    }

    // The fields of row `row` (1 is the first event) by column name.
    static QMap<QString, QString> row(const QStringList &rows, int row)
    {
        // Fields are found by the header's names, so the tests do not depend on the order of the
        // columns; only the header test fixes that order.
        const QStringList names = rows.first().split(QLatin1Char('\t'));
        const QStringList fields = rows.at(row).split(QLatin1Char('\t'));
        QMap<QString, QString> map;
        // Stops at the shorter list. A row with too few fields leaves the last names out of the
        // map, and value() then gives an empty string, so the comparison fails instead of reading
        // past the end.
        for (int i = 0; i < names.size() && i < fields.size(); ++i)
            map.insert(names.at(i), fields.at(i));
        return map;
    }

private slots:
    void headerNamesTheCorpusColumns()
    {
        QScopedPointer<NPaper> paper(score(1));
        bool incompatible = false;
        // Empty bars give no rows of their own, not even rests, so the header stands alone and the
        // score still counts as compatible.
        const QStringList rows = paper->exportSymbTr(&incompatible);
        QCOMPARE(rows,
                 QStringList{QStringLiteral(
                     "Sira\tKod\tNota53\tNotaAE\tKoma53\tKomaAE\tPay\tPayda\tMs\tLNS\tBas\tSoz1\tOffset")});
        QVERIFY(!incompatible);
    }

    void notesAndCommas_data()
    {
        using namespace SharedConstants;
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("accidental");
        QTest::addColumn<QString>("nota53");
        QTest::addColumn<QString>("notaAE");
        QTest::addColumn<QString>("koma53");
        // Levels go up by one staff step from E4, so 3 is A4 and -2 is C4. Koma53 counts 53 commas
        // to the octave, 9 to a whole tone and 4 from B to C: A4 is 305, B4 is 314 and C5 is 318.
        QTest::newRow("A4") << 3 << QString() << "La4"
                            << "A4"
                            << "305";
        QTest::newRow("G4") << 2 << QString() << "Sol4"
                            << "G4"
                            << "296";
        QTest::newRow("C5") << 5 << QString() << "Do5"
                            << "C5"
                            << "318";
        // The two name columns differ here. Nota53 and Koma53 keep the three commas (305 + 3 =
        // 308), while NotaAE writes the sharp as #4.
        QTest::newRow("A4 3-comma sharp") << 3 << accidentalComma3Sharp << "La4#3"
                                          << "A4#4"
                                          << "308";
        QTest::newRow("G4 buyuk mucennep flat") << 2 << accidentalBuyukMucennepFlat << "Sol4b8"
                                                << "F4"
                                                << "288";
        // C4 lies an octave under C5, at 318 - 53 = 265, and eight commas less give 257. The
        // NotaAE name crosses the octave border, so its octave number has to drop to 3 along with
        // the letter.
        QTest::newRow("C4 buyuk mucennep flat") << -2 << accidentalBuyukMucennepFlat << "Do4b8"
                                                << "B3"
                                                << "257";
        QTest::newRow("B4 fazla flat") << 4 << accidentalFazlaFlat << "Si4b1"
                                       << "B4b1"
                                       << "313";
    }

    void notesAndCommas()
    {
        QFETCH(int, level);
        QFETCH(QString, accidental);
        QFETCH(QString, nota53);
        QFETCH(QString, notaAE);
        QFETCH(QString, koma53);
        QScopedPointer<NPaper> paper(score(1));
        // Voice 0, a quarter (4), one note at `level`; the accidental is passed by its id.
        ScoreGenerator::addChord(bar(paper.data(), 0), 0, 4, {level}, QUuid(accidental));
        bool incompatible = false;
        const QStringList rows = paper->exportSymbTr(&incompatible);
        // The header and one note. Checked before row() asks for row 1, which has to exist.
        QCOMPARE(rows.size(), 2);
        const auto fields = row(rows, 1);
        QCOMPARE(fields.value(QStringLiteral("Nota53")), nota53);
        QCOMPARE(fields.value(QStringLiteral("NotaAE")), notaAE);
        QCOMPARE(fields.value(QStringLiteral("Koma53")), koma53);
        // No number is expected for KomaAE, only that it is an integer: toInt clears `whole` for
        // an empty field or for one with a fraction.
        bool whole = false;
        fields.value(QStringLiteral("KomaAE")).toInt(&whole);
        QVERIFY(whole);
        QCOMPARE(fields.value(QStringLiteral("Bas")), QStringLiteral("96"));
        QVERIFY(!incompatible);
    }

    // Rests, grace notes, dots, tuplet-free values, tempo, lyrics and the
    // end of each note in bars, in a bar of 9/8.
    // An additive meter counts its groups together: its offsets are those
    // of the plain meter of the same beats.
    void rhythmTempoAndOffsets_data()
    {
        QTest::addColumn<QString>("beats");
        // Both rows run the same body with the same expected offsets, since 2+2+2+3 eighths make
        // the nine eighths of the plain meter.
        QTest::newRow("9/8") << QStringLiteral("9");
        QTest::newRow("2+2+2+3/8") << QStringLiteral("2+2+2+3");
    }

    void rhythmTempoAndOffsets()
    {
        QFETCH(QString, beats);
        QScopedPointer<NPaper> paper(score(2));
        NLineSlot *first = paper->lines.first()->lineSlots.first();
        // Set on the first bar only. The second bar keeps its 4/4, which the last row below relies
        // on.
        first->setBaseTimeSig(beats, QStringLiteral("8"));
        // 120 quarters (4) a minute, so a quarter lasts 60000 / 120 = 500 ms.
        first->setTempoMark(new NTempo(paper.data(), first, QStringLiteral("120"), 4, 0));
        NBar *nine = bar(paper.data(), 0);
        // The order of these calls is the order of the exported rows: quarter, rest, grace note,
        // double-dotted quarter, then the whole note of the second bar.
        NBarSlot *quarter = ScoreGenerator::addChord(nine, 0, 4, {3});
        auto *syllable = new NSyllable(paper.data(), quarter, 0, 0, false, true);
        syllable->setPlainText(QStringLiteral("Dost"));
        quarter->attachSyllable(syllable, -1);
        // An empty list of levels makes a rest.
        ScoreGenerator::addChord(nine, 0, 4, {})->setDotCount(1);
        NBarSlot *grace = ScoreGenerator::addChord(nine, 0, 8, {4});
        grace->setGrace(true);
        // Two dots make 1/4 + 1/8 + 1/16 = 7/16. The first bar is then filled to 2 + 3 + 3.5 = 8.5
        // of its 9 eighths and is left short on purpose for the offset of the next bar.
        ScoreGenerator::addChord(nine, 0, 4, {2})->setDotCount(2);
        ScoreGenerator::addChord(bar(paper.data(), 1), 0, 1, {3});

        bool incompatible = false;
        const QStringList rows = paper->exportSymbTr(&incompatible);
        // The header and five events. The grace note has a row of its own although it takes no
        // time.
        QCOMPARE(rows.size(), 6);
        auto r = row(rows, 1);
        QCOMPARE(r.value(QStringLiteral("Kod")), QStringLiteral("9"));
        QCOMPARE(r.value(QStringLiteral("Pay")) + QLatin1Char('/') + r.value(QStringLiteral("Payda")),
                 QStringLiteral("1/4"));
        QCOMPARE(r.value(QStringLiteral("Ms")), QStringLiteral("500"));
        QCOMPARE(r.value(QStringLiteral("Soz1")), QStringLiteral("Dost"));
        // The offset is where the note ends, not where it starts: two of nine eighths, 2 / 9,
        // written with twelve decimals.
        QCOMPARE(r.value(QStringLiteral("Offset")), QStringLiteral("0.222222222222"));
        r = row(rows, 2); // a dotted quarter rest
        QCOMPARE(r.value(QStringLiteral("Nota53")), QStringLiteral("Es"));
        QCOMPARE(r.value(QStringLiteral("NotaAE")), QStringLiteral("Es"));
        QCOMPARE(r.value(QStringLiteral("Koma53")), QStringLiteral("-1"));
        QCOMPARE(r.value(QStringLiteral("KomaAE")), QStringLiteral("-1"));
        QCOMPARE(r.value(QStringLiteral("Pay")) + QLatin1Char('/') + r.value(QStringLiteral("Payda")),
                 QStringLiteral("3/8"));
        // Three eighths at 250 ms each.
        QCOMPARE(r.value(QStringLiteral("Ms")), QStringLiteral("750"));
        r = row(rows, 3); // the grace note takes no time
        QCOMPARE(r.value(QStringLiteral("Kod")), QStringLiteral("8"));
        QCOMPARE(r.value(QStringLiteral("Pay")), QStringLiteral("0"));
        QCOMPARE(r.value(QStringLiteral("Payda")), QStringLiteral("0"));
        QCOMPARE(r.value(QStringLiteral("Ms")), QStringLiteral("0"));
        // Still the end of the rest before it, (2 + 3) / 9, because the grace note adds nothing.
        QCOMPARE(r.value(QStringLiteral("Offset")), QStringLiteral("0.555555555556"));
        r = row(rows, 4); // a double-dotted quarter
        QCOMPARE(r.value(QStringLiteral("Pay")) + QLatin1Char('/') + r.value(QStringLiteral("Payda")),
                 QStringLiteral("7/16"));
        // (2 + 3 + 3.5) / 9. The grace note is left out of the sum.
        QCOMPARE(r.value(QStringLiteral("Offset")), QStringLiteral("0.944444444444"));
        r = row(rows, 5); // the second bar: 4/4, a whole note, tempo still 120
        QCOMPARE(r.value(QStringLiteral("Sira")), QStringLiteral("5"));
        QCOMPARE(r.value(QStringLiteral("Ms")), QStringLiteral("2000"));
        // The second bar counts from 1 although the first was filled to 0.944 only; adding up the
        // notes alone would give 1.944. A whole note fills the 4/4 bar, so it ends at 2.
        QCOMPARE(r.value(QStringLiteral("Offset")), QStringLiteral("2"));
        QVERIFY(!incompatible);
    }

    void withoutTempoMarkAQuarterLastsASecond()
    {
        QScopedPointer<NPaper> paper(score(1));
        ScoreGenerator::addChord(bar(paper.data(), 0), 0, 4, {3});
        // Without a mark the export takes 60 quarters a minute. The flag is optional, and a caller
        // that does not need it passes a null pointer.
        QCOMPARE(row(paper->exportSymbTr(nullptr), 1).value(QStringLiteral("Ms")), QStringLiteral("1000"));
    }

    // What SymbTr cannot hold is written as far as it goes and flagged.
    void incompatibleScoresAreFlagged_data()
    {
        QTest::addColumn<int>("staves");
        QTest::addColumn<int>("voice");
        QTest::addColumn<int>("notes");
        QTest::addColumn<QString>("accidental");
        // Each row departs in one way from a plain score of one staff, one voice and one note, so
        // a failure names the feature that went unnoticed. The second staff holds no notes and
        // still has to raise the flag.
        QTest::newRow("two staves") << 2 << 0 << 1 << QString();
        QTest::newRow("second voice") << 1 << 1 << 1 << QString();
        QTest::newRow("chord") << 1 << 0 << 2 << QString();
        QTest::newRow("quarter tone") << 1 << 0 << 1 << SharedConstants::accidentalQuarterSharp;
        QTest::newRow("unknown accidental")
            << 1 << 0 << 1 << QStringLiteral("{00000000-0000-0000-0000-00000000abcd}");
    }

    void incompatibleScoresAreFlagged()
    {
        QFETCH(int, staves);
        QFETCH(int, voice);
        QFETCH(int, notes);
        QFETCH(QString, accidental);
        QScopedPointer<NPaper> paper(score(1, staves));
        // Level 3 alone is a single A4; levels 1 and 3 together are a chord of F4 and A4. Voice 1
        // is the second voice, as voices count from 0.
        ScoreGenerator::addChord(bar(paper.data(), 0), voice, 4,
                                 notes == 1 ? QList<int>{3} : QList<int>{1, 3}, QUuid(accidental));
        // Starts false, so only the export can make the check below pass. The rows it returns are
        // not looked at here.
        bool incompatible = false;
        paper->exportSymbTr(&incompatible);
        QVERIFY(incompatible);
    }

    // A makam piece as the MusicXML import makes it: every AEU glyph, at its
    // own count and at the counts a key gives it, named with its code and
    // counted in commas as the corpus writes it, with nothing flagged.
    void importedMakamNotesKeepTheirCodes()
    {
        struct Expected
        {
            const char *pitch; // step, octave, alter (empty: none), glyph
            const char *nota53;
            const char *notaAE;
            int koma53;
        };
        // The same glyph can stand for different counts. Where no alter is given, a glyph that
        // matches the key takes the key's count: sharp on F is #3. Otherwise a whole alter that
        // fits the glyph decides, as quarter-sharp with 2 gives #2, or the glyph's own count
        // holds, as sharp on G gives #4 and slash-flat on B gives b4.
        const Expected notes[] = {
            {"B 4 - quarter-flat", "Si4b2", "B4b1", 312},
            {"E 5 - slash-flat", "Mi5b3", "E5b4", 333},
            {"F 5 - sharp", "Fa5#3", "F5#4", 343},
            {"A 4 -0.5 quarter-flat", "La4b1", "A4b1", 304},
            {"C 5 0.5 quarter-sharp", "Do5#1", "C5", 319},
            {"G 4 1 sharp", "Sol4#4", "G4#4", 300},
            {"D 5 -1 flat", "Re5b5", "D5b5", 322},
            {"G 4 - double-slash-flat", "Sol4b8", "F4", 288},
            {"C 5 - slash-quarter-sharp", "Do5#5", "C5#5", 323},
            {"F 4 - slash-sharp", "Fa4#8", "F4#8", 295},
            {"E 4 -2 flat-flat", "Mi4b9", "E4b9", 274},
            {"D 4 2 double-sharp", "Re4#9", "D4#9", 283},
            {"B 4 - slash-flat", "Si4b4", "B4b4", 310},
            {"A 4 2 quarter-sharp", "La4#2", "A4", 307},
            {"B 4 -2 quarter-flat", "Si4b2", "B4b1", 312},
        };
        QString measure;
        for (const Expected &note : notes) {
            // A "-" keeps the place of a missing alter, so the split gives the same four parts for
            // every note.
            const QStringList parts = QString::fromLatin1(note.pitch).split(QLatin1Char(' '));
            // The placeholders follow the order of the MusicXML elements, with the alter before
            // the octave, so the parts are handed over as 0, 2, 1, 3.
            measure += QStringLiteral(
                           "<note><pitch><step>%1</step>%2<octave>%3</octave></pitch><duration>1</duration>"
                           "<type>eighth</type><accidental>%4</accidental></note>")
                           .arg(parts.at(0),
                                parts.at(2) == QLatin1String("-")
                                    ? QString()
                                    : QStringLiteral("<alter>%1</alter>").arg(parts.at(2)),
                                parts.at(1), parts.at(3));
        }
        // With two divisions to a quarter, a duration of 1 is an eighth, and the fifteen notes
        // fill the 15/8 bar. The key lowers B by 2 commas and E by 3 and raises F by 3; the
        // expected codes above depend on these counts.
        const QString text =
            QStringLiteral(
                "<score-partwise><part-list><score-part id=\"P1\"/></part-list><part id=\"P1\">"
                "<measure number=\"1\"><attributes><divisions>2</divisions><key>"
                "<key-step>B</key-step><key-alter>-2</key-alter><key-accidental>quarter-flat</key-accidental>"
                "<key-step>E</key-step><key-alter>-3</key-alter><key-accidental>slash-flat</key-accidental>"
                "<key-step>F</key-step><key-alter>+3</key-alter><key-accidental>sharp</key-accidental>"
                "</key><time><beats>15</beats><beat-type>8</beat-type></time></attributes>%1"
                "</measure></part></score-partwise>")
                .arg(measure);
        QGraphicsScene scene;
        auto *paper = new NPaper(nullptr, 96, false, false, false, false, false, false, false, text,
                                 NPaper::InputMusicXml, 0, QString(), QString(), QStringLiteral("import"),
                                 QStringLiteral("xml"));
        // The scene takes ownership of the paper and deletes it with itself, so no QScopedPointer
        // holds it here.
        scene.addItem(paper);
        bool incompatible = false;
        const QStringList rows = paper->exportSymbTr(&incompatible);
        // Checked before the loop, which reads one row for each note. The one more is the header.
        QCOMPARE(rows.size(), int(std::size(notes)) + 1);
        for (int i = 0; i < int(std::size(notes)); ++i) {
            const auto fields = row(rows, i + 1);
            const QString what = QString::fromLatin1(notes[i].pitch);
            // The note's description is added to both sides so that a failed comparison says which
            // note it was.
            QCOMPARE(fields.value(QStringLiteral("Nota53")) + QLatin1Char(' ') + what,
                     QString::fromLatin1(notes[i].nota53) + QLatin1Char(' ') + what);
            QCOMPARE(fields.value(QStringLiteral("NotaAE")) + QLatin1Char(' ') + what,
                     QString::fromLatin1(notes[i].notaAE) + QLatin1Char(' ') + what);
            QCOMPARE(fields.value(QStringLiteral("Koma53")) + QLatin1Char(' ') + what,
                     QString::number(notes[i].koma53) + QLatin1Char(' ') + what);
            QCOMPARE(fields.value(QStringLiteral("Pay")) + QLatin1Char('/') +
                         fields.value(QStringLiteral("Payda")),
                     QStringLiteral("1/8"));
            // The MusicXML gives no tempo, so a quarter lasts a second and an eighth half of it.
            QCOMPARE(fields.value(QStringLiteral("Ms")), QStringLiteral("500"));
        }
        QVERIFY(!incompatible);
    }

    // Sizes within a hundredth of a cent of a named one take its code.
    void codesOfSizes_data()
    {
        QTest::addColumn<double>("cents");
        QTest::addColumn<QString>("code");
        // A comma is 1200 / 53 = 22.6415 cents, so two are 45.283 and three 67.9245. Values stored
        // as float with fewer digits, such as 45.28f, have to give the same code.
        QTest::newRow("two commas made") << -45.283 << "b2";
        QTest::newRow("two commas") << double(-45.28f) << "b2";
        QTest::newRow("three commas made") << 67.9245 << "#3";
        // Four exact commas would be 90.566 cents, much further off than a hundredth, so 90.2 has
        // to be known as a size of its own.
        QTest::newRow("bakiyye") << double(90.2f) << "#4";
        QTest::newRow("natural") << 0.004 << "";
        // Six commas are a whole count, 6 x 22.6415 = 135.849, but have no code. The next row
        // misses two commas by 0.012 cents, just over the tolerance.
        QTest::newRow("six commas") << -135.849 << "??";
        QTest::newRow("just beyond") << -45.295 << "??";
        QTest::newRow("quarter tone") << 50.0 << "??";
    }

    void codesOfSizes()
    {
        QFETCH(double, cents);
        QFETCH(QString, code);
        QCOMPARE(symbTrCodeForCents(cents), code);
        QCOMPARE(symbTrCentsKnown(cents), code != QLatin1String("??"));
    }

    void normalisation_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("expected");
        // Steps count from C as 0, so E is 2, A is 5 and B is 6. The result depends on the step as
        // well as the code: #1 vanishes on A but stays on E. An unknown code passes through
        // unchanged.
        QTest::newRow("A #3") << 5 << "#3"
                              << "A4#4";
        QTest::newRow("A #1") << 5 << "#1"
                              << "A4";
        QTest::newRow("E #1 stays") << 2 << "#1"
                                    << "E4#1";
        QTest::newRow("B b2") << 6 << "b2"
                              << "B4b1";
        QTest::newRow("C b8") << 0 << "b8"
                              << "B3";
        QTest::newRow("unknown") << 1 << "??"
                                 << "D4??";
    }

    void normalisation()
    {
        QFETCH(int, step);
        QFETCH(QString, code);
        QFETCH(QString, expected);
        // A variable, not a constant, because the call changes step, octave and code in place. For
        // C b8 all three change: 0, 4 and b8 become B, 3 and no accidental.
        int octave = 4;
        symbTrNormalizeAccidental(step, octave, code);
        QCOMPARE(symbTrLetterName(step) + QString::number(octave) + code, expected);
    }
};

// The .moc include after this line is needed because the Q_OBJECT class is defined in a .cpp file.
KUVO_TEST_MAIN(TestSymbTrExport)
#include "tst_symbtrexport.moc"
