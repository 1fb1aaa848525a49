/*
 * Imports short STXT texts and compares the resulting score with a compact description of its
 * notes, tuplets and messages. A row's lines pass through stxt(), which puts in the tabs, and then
 * through import(), which queues the answer to the time signature question and reads the text into
 * a new NPaper. ImportDescription turns that paper back into text for the comparison. The
 * RecordingReporter is one shared object that holds answers, questions and messages, so it is
 * cleared before each test and the answer must be queued before the reading starts.
 */
#include "common/testmain.h"

#include <QScopedPointer>

#include "common/turkishinterface.h"
#include "fileformat/importdescription.h"
#include "score/npaper.h"
#include "score/scorefixture.h"

using namespace NObjects;

namespace {

// Lines written with blanks between the fields, as the examples of the
// format are; the file separates them with tabs.
QString stxt(const QStringList &lines)
{
    // Each blank becomes a tab of its own, so "A4  1   2" gets runs of two and three tabs, and a
    // line of three blanks becomes a line of three tabs. A field can therefore not contain a blank
    // in these tests.
    QStringList tabbed;
    for (const QString &line : lines)
        tabbed << QString(line).replace(QLatin1Char(' '), QLatin1Char('\t'));
    return tabbed.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// A document made as the score window makes it for a ".stxt" file, with
// the time signature answered (or the question cancelled: empty).
NPaper *import(const QString &text, const QString &timeSignature)
{
    // The caller owns the paper that is returned; the tests put it in a QScopedPointer.
    RecordingReporter *reporter = RecordingReporter::instance();
    if (!timeSignature.isEmpty()) {
        // Only the slash divides the text, so "2+2+3/8" gives "2+2+3" and "8". A signature that is
        // not empty must contain a slash, or parts.at(1) is out of range.
        const QStringList parts = timeSignature.split(QLatin1Char('/'));
        reporter->timeSignatureAnswers.enqueue({parts.at(0), parts.at(1)});
    }
    return ScoreFixture::readScore(text, NPaper::InputStxt);
}

// The fixed beginning of the report on a text that cannot be read; the test adds the sentence with
// the line number and compares the whole.
const QString parseError = QStringLiteral("The STXT file could not be parsed. | ");

} // namespace

class TestStxtImport : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before each row too. Otherwise messages, unused answers and the count of
    // questions would carry over, and the check for exactly one question would fail from the
    // second row on.
    void init() { RecordingReporter::instance()->clear(); }

    void importsNotes_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("timeSignature");
        // A note is written as its staff position and its value. Position 0 is the bottom line,
        // E4, and each step adds or takes one, so G4 is 2 and C4 is -2. "r" is a rest, "~" a tie
        // to the next note, "." a dot, and "|" a bar line. A "|" at the end means that the last
        // bar is full and an empty one follows.
        QTest::addColumn<QString>("music");

        QTest::newRow("quarter on the bottom line") << QStringList{"E4 1 4"} << "4/4"
                                                    << "0:4";
        QTest::newRow("Bakıyye sharp") << QStringList{"C4#3 1 8"} << "4/4"
                                       << "-2:8[#4]";
        // The digit in the file is not always the digit of the result: sharp 2 becomes #1, flat 6
        // becomes b5 and flat 7 becomes b8. The eight quarters also fill two bars of 4/4.
        QTest::newRow("each code pair, sharps and flats")
            << QStringList{"D4#2 1 4", "D4#5 1 4", "D4#8 1 4", "D4#9 1 4",
                           "D4b1 1 4", "D4b6 1 4", "D4b7 1 4", "D4b9 1 4"}
            << "4/4"
            << "-1:4[#1] -1:4[#5] -1:4[#8] -1:4[#9] | -1:4[b1] -1:4[b5] -1:4[b8] -1:4[b9] | ";
        // An accidental that cannot be read is dropped without a message, and the note itself is
        // kept.
        QTest::newRow("no accidental from a zero, a lone sign or a long name")
            << QStringList{"C4b0 1 4", "C4# 1 4", "C4#3x 1 4", "B3 1 4"} << "4/4"
            << "-2:4 -2:4 -2:4 -3:4 | ";
        // Three eighths fit one dotted value and give a single note. The next row has two
        // quarters, which stay two tied notes and do not become a half.
        QTest::newRow("three eighths are a dotted quarter") << QStringList{"G4 3 8"} << "4/4"
                                                            << "2:4.";
        QTest::newRow("repeated notes are tied") << QStringList{"G4 2 4"} << "4/4"
                                                 << "2:4~ 2:4";
        QTest::newRow("repeated rests are not") << QStringList{"silence 2 4"} << "4/4"
                                                << "r4 r4";
        QTest::newRow("three whole notes") << QStringList{"G4 3 1"} << "4/4"
                                           << "2:1~ | 2:1~ | 2:1 | ";
        QTest::newRow("comments and further fields") << QStringList{";C4 1 4", "A4 1 2 extra words"} << "4/4"
                                                     << "3:2";
        QTest::newRow("several tabs are one separator") << QStringList{"A4  1   2"} << "4/4"
                                                        << "3:2";
        QTest::newRow("3/4: a dotted half, then a quarter") << QStringList{"C5 3 4", "D5 1 4"} << "3/4"
                                                            << "5:2. | 6:4";
        // A note longer than the bar is not split: the whole note stays in the 3/4 bar, and the
        // next note opens a new one.
        QTest::newRow("3/4: a whole note stays in its bar") << QStringList{"C5 1 1", "D5 1 4"} << "3/4"
                                                            << "5:1 | 6:4";
        // The bar holds 2+2+3 = 7 eighths, so the eighth one falls into the second bar.
        QTest::newRow("additive 2+2+3 over 8 fills seven eighths")
            << QStringList{"E4 7 8", "F4 1 8"} << "2+2+3/8"
            << "0:8~ 0:8~ 0:8~ 0:8~ 0:8~ 0:8~ 0:8 | 1:8";
        // With a count of 0 the bar is as long as a whole note, here two halves.
        QTest::newRow("common time fills a whole note") << QStringList{"E4 2 2", "F4 1 4"} << "0/4"
                                                        << "0:2~ 0:2 | 1:4";
        QTest::newRow("cancelled: a whole note a bar, no signature")
            << QStringList{"E4 1 2", "F4 1 2", "G4 1 4"} << ""
            << "0:2 1:2 | 2:4";
        // The carriage return stays at the end of the last field, and "2\r" must still be read as
        // 2.
        QTest::newRow("lines of a Windows file") << QStringList{"E4 1 2\r", "F4 1 2\r"} << "4/4"
                                                 << "0:2 1:2 | ";
        // A third of a whole note is written as a half under a tuplet of
        // its own: three of them fill the bar, and the next note opens one.
        QTest::newRow("thirds fill a bar") << QStringList{"G4 1 3", "A4 1 3", "B4 1 3", "C5 1 4"} << "4/4"
                                           << "2:2 3:2 4:2 | 5:4";
        // 44 forty-fourths make a whole note, though their lengths have no
        // exact binary sum.
        QStringList fortyFourths;
        // Each 1/44 is written as a 32nd, since 1/32 times 8/11 is 1/44. The loop gives the 43
        // tied notes; the last one, added below, has no tie.
        for (int i = 0; i < 43; ++i)
            fortyFourths << QStringLiteral("2:32~");
        QTest::newRow("44 forty-fourths fill a bar") << QStringList{"G4 44 44", "A4 1 4"} << "4/4"
                                                     << fortyFourths.join(QLatin1Char(' ')) + " 2:32 | 3:4";
    }
    void importsNotes()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, timeSignature);
        QFETCH(QString, music);
        QScopedPointer<NPaper> paper(import(stxt(lines), timeSignature));
        QVERIFY(!paper->loadFailed);
        QVERIFY2(RecordingReporter::instance()->messages.isEmpty(),
                 qPrintable(RecordingReporter::instance()->texts().join(QLatin1Char('\n'))));
        // The question is asked once for each import, also when it is cancelled.
        QCOMPARE(RecordingReporter::instance()->timeSignatureQuestions, 1);
        QCOMPARE(ImportDescription::describe(paper.data()), music);
        QCOMPARE(paper->undoStack.count(), 0); // the import cannot be undone
        // A cancelled question leaves "0/0" in the columns, although the bars are still filled up
        // to a whole note.
        const QString expected = timeSignature.isEmpty() ? QStringLiteral("0/0") : timeSignature;
        for (NLineSlot *column : ImportDescription::columnsOf(paper.data()))
            QCOMPARE(column->beatNumber + QLatin1Char('/') + column->beatValue, expected);
    }

    // Chords that values outside the powers of two put under one ratio
    // share a tuplet over each shortest span that makes a whole group,
    // within a bar; chords that start none keep one of their own.
    void chordsOfOneRatioShareTuplets_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("timeSignature");
        // The numbers after "on" count the chords of one bar from 1 and start again after each
        // "|".
        QTest::addColumn<QString>("tuplets");

        // A twelfth is an eighth under 3:2, and three of them make a quarter, which closes the
        // group. The fourth chord gets its own tuplet.
        QTest::newRow("four twelfths: a triplet and one left over") << QStringList{"G4 4 12"} << "4/4"
                                                                    << "3:2 on 1-3, 3:2 on 4";
        QTest::newRow("rests inside the run") << QStringList{"G4 1 12", "silence 1 12", "A4 1 12"} << "4/4"
                                              << "3:2 on 1-3";
        // 1/12 + 1/6 = 1/4, so two chords of different length already make a whole group.
        QTest::newRow("a twelfth and a sixth fill a triplet of eighths")
            << QStringList{"G4 1 12", "A4 1 6", "B4 1 6", "C5 1 12"} << "4/4"
            << "3:2 on 1-2, 3:2 on 3-4";
        QTest::newRow("a third and a twelfth, no group, share one tuplet")
            << QStringList{"G4 1 3", "A4 1 12"} << "4/4"
            << "3:2 on 1-2";
        // From chord 1 the sums are 1/12, 1/6 and 1/3, which jumps over 1/4, so chord 1 stays
        // alone. From chord 2, 1/12 + 1/6 is exactly 1/4.
        QTest::newRow("a span that runs past its group leaves its first chord")
            << QStringList{"G4 1 12", "A4 1 12", "B4 1 6", "C5 1 12"} << "4/4"
            << "3:2 on 1, 3:2 on 2-3, 3:2 on 4";
        // Both stand under 5:4. 3/40 is a dotted sixteenth times 4/5 and 1/20 a sixteenth times
        // 4/5; together they last 1/8, which is five 32nds in the time of four.
        QTest::newRow("a dotted sixteenth and a sixteenth: five 32nds")
            << QStringList{"G4 3 40", "A4 1 20"} << "4/4"
            << "5:4 on 1-2";
        // The 1/20 needs 5:4 and ends the run of twelfths. The two before it last only 1/6 but
        // still share a tuplet, and the three after it make a full one.
        QTest::newRow("another ratio between")
            << QStringList{"G4 1 12", "A4 1 12", "B4 1 20", "C5 1 12", "D5 1 12", "E5 1 12"} << "4/4"
            << "3:2 on 1-2, 5:4 on 3, 3:2 on 4-6";
        QTest::newRow("a plain value between")
            << QStringList{"G4 1 12", "A4 1 12", "B4 1 8", "C5 1 12"} << "4/4"
            << "3:2 on 1-2, 3:2 on 4";
        QTest::newRow("tied quintuplet sixteenths") << QStringList{"G4 5 20"} << "4/4"
                                                    << "5:4 on 1-5";
        // 1/4 + 1/6 + 1/6 passes a bar of 2/4; the next sixth opens a bar.
        QTest::newRow("no tuplet crosses a bar line")
            << QStringList{"G4 1 4", "A4 1 6", "B4 1 6", "C5 1 6"} << "2/4"
            << "3:2 on 2-3 | 3:2 on 1";
        QTest::newRow("each bar its own triplet of halves")
            << QStringList{"G4 1 3", "A4 1 3", "B4 1 3", "C5 1 3", "D5 1 3", "E5 1 3"} << "4/4"
            << "3:2 on 1-3 | 3:2 on 1-3 | ";
    }
    void chordsOfOneRatioShareTuplets()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, timeSignature);
        QFETCH(QString, tuplets);
        QScopedPointer<NPaper> paper(import(stxt(lines), timeSignature));
        QVERIFY(!paper->loadFailed);
        QCOMPARE(ImportDescription::tuplets(paper.data()), tuplets);
    }

    void emptyTextGivesOneEmptyBar()
    {
        // Passed without stxt(), so the text is just two line ends. An empty text is no fault, and
        // the score still gets one column.
        QScopedPointer<NPaper> paper(import(QStringLiteral("\n\n"), QStringLiteral("4/4")));
        QVERIFY(!paper->loadFailed);
        QCOMPARE(ImportDescription::describe(paper.data()), QString());
        QCOMPARE(ImportDescription::columnsOf(paper.data()).size(), 1);
        QVERIFY(RecordingReporter::instance()->messages.isEmpty());
    }

    // A fault reports once, after what could be read was entered, naming
    // the first line that could not be read.
    void reportsWhatCannotBeRead_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("music");
        // Counts from 1 and includes empty lines.
        QTest::addColumn<int>("line");

        QTest::newRow("letter outside A to G: entered on the bottom line")
            << QStringList{"E4 1 4", "H4 1 4", "c4 1 4", "E4 1 4"} << "0:4 0:4 0:4 0:4 | " << 2;
        QTest::newRow("value 0 stops the reading") << QStringList{"E4 1 4", "F4 1 0", "G4 1 4"} << "0:4" << 2;
        QTest::newRow("negative value") << QStringList{"E4 1 4", "F4 1 -4"} << "0:4" << 2;
        QTest::newRow("value that is no number") << QStringList{"E4 1 4", "F4 1 x"} << "0:4" << 2;
        // A line of separators is a fault, whereas an empty line is passed over.
        QTest::newRow("a line of tabs only") << QStringList{"E4 1 4", "   ", "G4 1 4"} << "0:4" << 2;
        QTest::newRow("a multiplier beyond reason") << QStringList{"E4 1 4", "F4 5000 4"} << "0:4" << 2;
        QTest::newRow("a value beyond the shortest note") << QStringList{"E4 1 4", "F4 1 4096"} << "0:4" << 2;
        QTest::newRow("empty lines still count") << QStringList{"E4 1 4", "", "", "F4 1 0"} << "0:4" << 4;
    }
    void reportsWhatCannotBeRead()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, music);
        QFETCH(int, line);
        QScopedPointer<NPaper> paper(import(stxt(lines), QStringLiteral("4/4")));
        // A failed load still returns a paper with the notes read so far, and the list of one text
        // proves that a single report was made.
        QVERIFY(paper->loadFailed);
        QCOMPARE(RecordingReporter::instance()->texts(),
                 QStringList{parseError + QStringLiteral("Line %1 contains invalid data.").arg(line)});
        QCOMPARE(ImportDescription::describe(paper.data()), music);
    }

    // What the import says of a value it wrote under a tuplet reads in the
    // interface's language.
    void valueMessageInTurkish()
    {
        // Must exist before the import, as the message below is expected in Turkish.
        TurkishInterface turkish;
        QVERIFY(turkish.isLoaded());
        // 3/28 is 3/16 times 4/7, a dotted eighth under 7:4, which is what the message says.
        QScopedPointer<NPaper> paper(import(stxt({"G4 3 28"}), QStringLiteral("4/4")));
        // The remark is kept in the paper's snapshot. It does not go to the reporter, which
        // importsNotes() expects to stay empty even for thirds and forty-fourths.
        QCOMPARE(paper->snapshot.messages.size(), 1);
        QCOMPARE(
            paper->snapshot.messages.first().message,
            QStringLiteral("3/28 süresi, bir tam notanın ikinin bir kuvvetine bölümü olmayan bir nota değeri "
                           "gerektiriyor; 7:4 çoklemesi altında 1/8. olarak girildi, süresi korundu."));
    }

    // A multiplier that is no number gives a single note.
    void nonNumericMultiplierCountsAsOne()
    {
        // A multiplier of 0 counts as one too, while a value of 0 stops the import.
        QScopedPointer<NPaper> paper(import(stxt({"E4 x 4", "F4 0 4"}), QStringLiteral("4/4")));
        QVERIFY(!paper->loadFailed);
        QCOMPARE(ImportDescription::describe(paper.data()), QStringLiteral("0:4 1:4"));
    }
};

KUVO_TEST_MAIN(TestStxtImport)
#include "tst_stxtimport.moc"
