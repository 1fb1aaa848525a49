#include "common/testmain.h"

#include <QLocale>

#include "fileformat/readerlimits.h"

using Counts = ReaderLimits::ScoreCounts;

namespace {

// Every count with a limit of its own, in the order a refusal names them.
enum Unit {
    Staves,
    Bars,
    Chords,
    Notes,
    MusicXmlNotes,
    Marks,
    TextCharacters,
    FloatingTexts,
    Messages,
    SpannedChords,
    Tunings,
    Accidentals,
    UnitCount
};

qint64 limitOf(int unit)
{
    const qint64 limits[] = {
        ReaderLimits::staffLimit,         ReaderLimits::barLimit,          ReaderLimits::chordLimit,
        ReaderLimits::noteLimit,          ReaderLimits::musicXmlNoteLimit, ReaderLimits::markLimit,
        ReaderLimits::textCharacterLimit, ReaderLimits::floatingTextLimit, ReaderLimits::messageLimit,
        ReaderLimits::spannedChordLimit,  ReaderLimits::tuningLimit,       ReaderLimits::accidentalLimit};
    return limits[unit];
}

// The counts with `unit` at `count`; bars are spread over a hundred staves,
// which keeps their columns cheap.
Counts &set(Counts &counts, int unit, qint64 count)
{
    qint64 Counts::*const fields[] = {&Counts::staves,         &Counts::barGroups,     &Counts::chords,
                                      &Counts::notes,          &Counts::musicXmlNotes, &Counts::marks,
                                      &Counts::textCharacters, &Counts::floatingTexts, &Counts::messages,
                                      &Counts::spannedChords,  &Counts::tunings,       &Counts::accidentals};
    counts.*fields[unit] = count;
    if (unit == Bars) {
        counts.staves = 100;
        counts.barGroups = count / 100;
    }
    return counts;
}

QString number(qint64 value)
{
    return QLocale().toString(value);
}

} // namespace

class TestReaderLimits : public QObject
{
    Q_OBJECT

private slots:
    // Each count is refused at its own limit with its own message, passes
    // one under it, and is named first when every later count is at its
    // limit too.
    void firstLimitMetIsNamed_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("staves") << int(Staves) << ReaderLimits::tooManyStaves();
        QTest::newRow("bars") << int(Bars) << ReaderLimits::tooManyBars();
        QTest::newRow("chords") << int(Chords) << ReaderLimits::tooManyChords();
        QTest::newRow("notes") << int(Notes) << ReaderLimits::tooManyNotes();
        QTest::newRow("MusicXML notes") << int(MusicXmlNotes) << ReaderLimits::tooManyMusicXmlNotes();
        QTest::newRow("marks") << int(Marks) << ReaderLimits::tooManyMarks();
        QTest::newRow("text characters") << int(TextCharacters) << ReaderLimits::tooManyTextCharacters();
        QTest::newRow("floating texts") << int(FloatingTexts) << ReaderLimits::tooManyFloatingTexts();
        QTest::newRow("messages") << int(Messages) << ReaderLimits::tooManyMessages();
        QTest::newRow("spanned chords") << int(SpannedChords) << ReaderLimits::tooManySpannedChords();
        QTest::newRow("tunings") << int(Tunings) << ReaderLimits::tooManyTunings();
        QTest::newRow("accidentals") << int(Accidentals) << ReaderLimits::tooManyAccidentals();
    }

    void firstLimitMetIsNamed()
    {
        QFETCH(int, first);
        QFETCH(QString, refusal);
        Counts alone;
        QCOMPARE(ReaderLimits::checkScore(set(alone, first, limitOf(first))), refusal);
        Counts under;
        QCOMPARE(ReaderLimits::checkScore(set(under, first, limitOf(first) - 1)), QString());
        // Every later count at its limit too: the first is named.
        Counts all;
        for (int unit = UnitCount - 1; unit >= first; --unit)
            set(all, unit, limitOf(unit));
        QCOMPARE(ReaderLimits::checkScore(all), refusal);
    }

    // A too-large score names what it builds: a MusicXML note as a chord
    // and a note, texts placed on their own and import messages as marks.
    void tooLargeNamesUnitsAsBuilt()
    {
        Counts counts;
        counts.staves = 2;
        counts.barGroups = 4;
        counts.chords = 10;
        counts.notes = 20;
        counts.musicXmlNotes = 1000;
        counts.marks = 5;
        counts.floatingTexts = 7;
        counts.linkedTexts = 3;
        counts.messages = 2;
        counts.textCharacters = 40;
        const QString refusal = ReaderLimits::tooLarge(counts);
        QVERIFY2(
            refusal.startsWith(QStringLiteral("The score is too large: its %1 bars, %2 chords, %3 notes, "
                                              "%4 marks and %5 text characters need some ")
                                   .arg(number(8), number(1010), number(1020), number(14), number(40))),
            qPrintable(refusal));
    }
};

KUVO_TEST_MAIN(TestReaderLimits)
#include "tst_readerlimits.moc"
