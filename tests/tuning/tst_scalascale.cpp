/*
 * Reads Scala scale texts with ScalaScale::read() and checks the tuning record that results. The
 * base note is level -2 at 261.63, and the pitches follow from level -1 upwards, so the n-th pitch
 * is level n - 2. Frequencies are compared as cents above the base, with a tolerance of 0.001
 * because levels are stored as float. The tests range from one worked example through malformed
 * lines to the archive files, whose values are computed a second time here.
 */
#include "common/testmain.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <cmath>

#include "tuning/scalascale.h"

namespace {
TuningRecord readText(const char *text, bool *errors, const QString &name = QStringLiteral("s.scl"))
{
    return ScalaScale::read(QByteArray(text), name, errors);
}

// The distance from the base note: a ratio of 3/2 gives 1200 * log2(1.5) = 701.955.
double centsOf(const TuningRecord &tuning, int level)
{
    return 1200.0 * std::log2(double(tuning.levels.value(level)) / double(tuning.levels.value(-2)));
}

// The cents of a Scala pitch word, worked out here in double precision.
double expectedCents(const QString &word)
{
    // A point marks a value in cents; without one the word is a ratio, and a whole number such as
    // 2 stands for 2/1.
    if (word.contains(QLatin1Char('.')))
        return word.toDouble();
    const QStringList parts = word.split(QLatin1Char('/'));
    return 1200.0 * std::log2(parts.first().toDouble() / (parts.size() > 1 ? parts.last().toDouble() : 1.0));
}
} // namespace

class TestScalaScale : public QObject
{
    Q_OBJECT

private slots:
    void workedValues()
    {
        // Starts as true, so the check below also shows that read() clears the flag.
        bool errors = true;
        // The text mixes a leading comment, blanks around the description and count, and a word
        // after a value. None of these may raise an error.
        const TuningRecord t = readText("! worked.scl\nWorked  \n 3\n!\n 3/2\n 7.5 cents\n2\n", &errors,
                                        QStringLiteral("/x/Scale.old.scl"));
        QVERIFY(!errors);
        // The name is the file name without its folder and up to its first dot.
        QCOMPARE(t.name, QStringLiteral("Scale"));
        QCOMPARE(t.description, QStringLiteral("Worked"));
        QCOMPARE(t.levels.keys(), (QList<int>{-2, -1, 0, 1}));
        QCOMPARE(t.levels.value(-2), 261.63f);
        // 261.63 * 3/2 is 392.445; the last digits come from float precision.
        QCOMPARE(QString::number(t.levels.value(-1), 'f', 6), QStringLiteral("392.445007"));
        // 261.63 * 2^(7.5 / 1200) = 262.7659.
        QCOMPARE(QString::number(t.levels.value(0), 'f', 6), QStringLiteral("262.765900"));
        QCOMPARE(t.levels.value(1), 2 * 261.63f);
        QCOMPARE(t.fractionTexts.value(-1), QStringLiteral("3/2"));
        QCOMPARE(t.centsTexts.value(0), QStringLiteral("7.5"));
        QCOMPARE(t.fractionTexts.value(1), QStringLiteral("2"));
        // The base note is not written in the file, so it has no text of either kind.
        QVERIFY(!t.fractionTexts.contains(-2) && !t.centsTexts.contains(-2));
        QCOMPARE(t.octave, 2.0f);
        // Fewer than seven pitches keep a new tuning's key map.
        QCOMPARE(t.keyMap, TuningRecord().keyMap);
    }

    void twelveTone()
    {
        QByteArray text = "! 12tet.scl\r\n12-TET\r\n12\r\n!\r\n";
        // Writes 100.0 to 1100.0; the octave follows as a ratio, so both notations occur in one
        // file.
        for (int i = 1; i <= 11; ++i)
            text += QByteArray::number(i * 100) + ".0\r\n";
        text += "2/1\r\n";
        bool errors = true;
        const TuningRecord t = ScalaScale::read(text, QStringLiteral("12tet.scl"), &errors);
        QVERIFY(!errors);
        // Twelve pitches and the base note.
        QCOMPARE(t.levels.size(), 13);
        QCOMPARE(t.description, QStringLiteral("12-TET"));
        QCOMPARE(t.centsTexts.value(-1), QStringLiteral("100.0"));
        for (int i = 1; i <= 12; ++i)
            QVERIFY(std::fabs(centsOf(t, i - 2) - 100.0 * i) < 0.001);
    }

    void lines_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("errors");
        QTest::addColumn<QString>("cents"); // of the levels above -2, blank-separated
        QTest::addColumn<float>("octave");

        // An error does not stop the reading: the bad line is reported and the pitches after it
        // are still taken.
        QTest::newRow("blank line after the count")
            << QByteArray("d\n2\n\n3/2\n2/1\n") << true << "701.955 1200" << 2.0f;
        // The exclamation mark must be the very first character; after a blank the line is taken
        // for a pitch and fails.
        QTest::newRow("comment not in the first column")
            << QByteArray("d\n2\n !x\n3/2\n2/1\n") << true << "701.955 1200" << 2.0f;
        // 3/7/2 is read as 3/2. The count says 1, yet both pitches are kept, so the count does not
        // limit them.
        QTest::newRow("a/b/c takes a and c")
            << QByteArray("d\n1\n3/7/2\n2/1\n") << false << "701.955 1200" << 2.0f;
        // The refused pitch leaves no gap: the octave moves down to level -1.
        QTest::newRow("zero denominator") << QByteArray("d\n1\n3/0\n2/1\n") << true << "1200" << 2.0f;
        QTest::newRow("a word that is no number") << QByteArray("d\n1\nabc\n2/1\n") << true << "1200" << 2.0f;
        QTest::newRow("tabs separate")
            << QByteArray("d\n2\n\t5/4\t! third\n\t2/1\n") << false << "386.314 1200" << 2.0f;
        QTest::newRow("negative cents") << QByteArray("d\n2\n-50.0\n2/1\n") << false << "-50 1200" << 2.0f;
        QTest::newRow("description and count only") << QByteArray("d\n0\n") << false << "" << 2.0f;
        QTest::newRow("comments only") << QByteArray("!a\n!b\n") << false << "" << 2.0f;
        QTest::newRow("empty") << QByteArray() << false << "" << 2.0f;
        // 3/2 closes the scale and becomes the octave ratio of 1.5, so only 9/8 is left as a
        // level.
        QTest::newRow("a last pitch below the octave is the period")
            << QByteArray("d\n2\n9/8\n3/2\n") << false << "203.91" << 1.5f;
        QTest::newRow("a period of 3/1 is the octave ratio")
            << QByteArray("d\n3\n27/25\n9/5\n3/1\n") << false << "133.238 1017.596" << 3.0f;
        // Unlike the two rows above, a last pitch of exactly one octave stays in the levels.
        QTest::newRow("an octave in cents stays a level")
            << QByteArray("d\n1\n1200.000\n") << false << "1200" << 2.0f;
        QTest::newRow("a zero ratio is refused") << QByteArray("d\n2\n0/1\n2/1\n") << true << "1200" << 2.0f;
        QTest::newRow("CR line ends") << QByteArray("d\r2\r9/8\r2/1\r") << false << "203.91 1200" << 2.0f;
    }
    void lines()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, errors);
        QFETCH(QString, cents);
        QFETCH(float, octave);
        // Set to the opposite of what is expected, so a flag that read() never writes fails the
        // test.
        bool hadErrors = !errors;
        const TuningRecord t = ScalaScale::read(text, QStringLiteral("s.scl"), &hadErrors);
        QCOMPARE(hadErrors, errors);
        QCOMPARE(t.octave, octave);
        const QStringList expected = cents.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QCOMPARE(t.levels.size(), expected.size() + 1);
        // The first expected value belongs to level -1, hence i - 1.
        for (int i = 0; i < expected.size(); ++i)
            QVERIFY2(std::fabs(centsOf(t, i - 1) - expected.at(i).toDouble()) < 0.001,
                     qPrintable(QString::number(centsOf(t, i - 1))));
    }

    // Files of the Scala archive (see tests/data/tuning/scala/SOURCE.md).
    void archiveFiles_data()
    {
        QTest::addColumn<QString>("path");
        const QDir folder(QStringLiteral(KUVO_TEST_DATA "/tuning/scala"));
        const QStringList files = folder.entryList({QStringLiteral("*.scl")}, QDir::Files, QDir::Name);
        // A missing folder would give an empty list and a test without rows, so a minimum is
        // demanded.
        QVERIFY(files.size() >= 5);
        for (const QString &file : files)
            QTest::newRow(qPrintable(file)) << folder.filePath(file);
    }
    void archiveFiles()
    {
        QFETCH(QString, path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        bool errors = true;
        const TuningRecord t = ScalaScale::read(bytes, path, &errors);
        QVERIFY(!errors);
        // The pitch lines, worked out apart from the reader.
        QStringList words;
        int counted = 0;
        for (const QString &line : QString::fromLatin1(bytes).split(QLatin1Char('\n'))) {
            // Blank lines are skipped only after the description and the count, because an empty
            // description is still a line of its own.
            if (line.startsWith(QLatin1Char('!')) || (line.isEmpty() && counted > 1))
                continue;
            // The first two lines that count are the description and the number of notes; from the
            // third on, the first word is a pitch.
            if (counted++ >= 2)
                words << line.trimmed().split(QRegularExpression(QStringLiteral("\\s+"))).first();
        }
        QCOMPARE(t.levels.size(), words.size() + 1);
        // Expects two comment lines before the description, so a file added to the folder must
        // have that layout.
        QCOMPARE(t.description, QString::fromLatin1(bytes).split(QLatin1Char('\n')).at(2));
        for (int i = 0; i < words.size(); ++i) {
            const double got = centsOf(t, i - 1);
            QVERIFY2(std::fabs(got - expectedCents(words.at(i))) < 0.001,
                     qPrintable(words.at(i) + QLatin1Char(' ') + QString::number(got, 'f', 6)));
        }
    }
};

KUVO_TEST_MAIN(TestScalaScale)
#include "tst_scalascale.moc"
