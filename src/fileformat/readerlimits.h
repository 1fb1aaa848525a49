#pragma once

#include <QCoreApplication>
#include <QString>
#include <algorithm>

// The one table of sizes beyond which every reader of outside bytes refuses
// a file. No real score comes near them; beyond them a few hostile bytes
// could keep a reader busy for minutes or take gigabytes. A refusal names
// the limit, so the user knows what the file asked for.
//
// What a file may make the program build is held within one budget of
// memory and one of work. Every count below is derived from the budget and
// from what one unit of it costs, measured on the Release build (8 cores,
// 24 GB, while other builds ran) by opening files of that unit alone,
// of its most expensive shape, through the score window and its layout:
//   bar (one staff's bar; clef, time signature and tuning changing at
//        every bar)                                   600 us, 20 KB
//   chord (stem, flag, rest or first note)             200 us,  8 KB
//   note (with an accidental and a tie)                170 us,  7 KB
//   mark (lyric syllable, articulation, dynamic, slur, tuplet, beam,
//        floating text, tempo, key-signature accidental) 170 us, 4 KB
//   text character (laid out on one line or wrapped)     2 us, 64 bytes
//   MusicXML note beyond its measure (read, converted, built, beamed and
//        laid out through the window's events; a 32nd with three beams and
//        an accidental, or one of thousands in a measure)   200 us, 10 KB
// A count reaches its limit where its units alone would use nine tenths of
// a budget; a file of several kinds of units may use each limit's share, and
// all shares together once (`checkScore`). The largest real piece (6,272
// chords with two notes, a lyric and a mark each, in 3,136 bars) takes
// three quarters of the work budget by these costs, and opens in 3.6 s.
namespace ReaderBudget {

// What any one file may make the program build: one of 24 GB of this
// machine, and work of a few seconds.
constexpr qint64 memory = 1024LL * 1024 * 1024;
constexpr qint64 workUs = 10 * 1000 * 1000;

struct Cost
{
    qint64 bytes;
    qint64 microseconds;
};

// The count at which units of `cost` alone take nine tenths of a budget
// (the rest is for the score around them, so that each count meets its own
// limit before the budgets together), rounded down to two significant
// digits so that a refusal names a plain number.
constexpr qint64 limitOf(Cost cost)
{
    const qint64 units = std::min(memory / cost.bytes, workUs / cost.microseconds) * 9 / 10;
    qint64 scale = 1;
    while (units / scale >= 100)
        scale *= 10;
    return units / scale * scale;
}

} // namespace ReaderBudget

class ReaderLimits
{
    Q_DECLARE_TR_FUNCTIONS(ReaderLimits)

public:
    static constexpr qint64 memoryBudget = ReaderBudget::memory;
    static constexpr qint64 workBudgetUs = ReaderBudget::workUs;
    using Cost = ReaderBudget::Cost;
    static constexpr Cost barCost{20 * 1024, 600};
    static constexpr Cost chordCost{8 * 1024, 200};
    static constexpr Cost noteCost{7 * 1024, 170};
    static constexpr Cost markCost{4 * 1024, 170};
    static constexpr Cost textCharacterCost{64, 2};
    static constexpr Cost musicXmlNoteCost{10 * 1024, 200};

    // The shape of any XML text, entities expanded.
    static constexpr int maxAttributesPerElement = 1000;
    static constexpr int maxElementDepth = 200;
    static constexpr qint64 maxElements = 5000000;
    // What a score may hold: a count at its limit is refused.
    static constexpr int staffLimit = 1000;
    static constexpr qint64 barLimit = ReaderBudget::limitOf(barCost); // bars of all staves together
    static constexpr qint64 chordLimit = ReaderBudget::limitOf(chordCost);
    static constexpr qint64 noteLimit = ReaderBudget::limitOf(noteCost);
    static constexpr qint64 markLimit = ReaderBudget::limitOf(markCost);
    static constexpr qint64 textCharacterLimit = ReaderBudget::limitOf(textCharacterCost);
    static constexpr qint64 musicXmlNoteLimit = ReaderBudget::limitOf(musicXmlNoteCost);
    // One text laid out on the page: a title, syllable, word or name. The
    // layout of one unbroken word grows with the square of its length.
    // Descriptions and keywords are never laid out and are not held to it.
    static constexpr int textLengthLimit = 10000;
    // A score keeps its tunings and accidental symbols in lists that every
    // dialog and the accidental strip show whole, one entry or button each.
    static constexpr int tuningLimit = 1000;
    static constexpr int accidentalLimit = 1000;
    // The accidentals of one key signature, each drawn wherever it shows.
    static constexpr int keySignatureLimit = 32;
    // A MusicXML time signature, read and written alike: its beats in all
    // and its beat value (1024th notes at the finest).
    static constexpr int maxMeasureBeats = 1000;
    static constexpr int maxBeatType = 1024;
    // What a tuning may hold, in a score file and in any scale read into
    // one: levels within the reach of a staff, an octave ratio that cannot
    // overflow the levels it folds, and frequencies a score file keeps.
    static constexpr int maxTuningLevel = 256;
    static constexpr float maxOctaveRatio = 16.0f;
    static constexpr float minLevelFrequency = 0.001f;
    static constexpr float maxLevelFrequency = 1e6f;
    // The characters of a document, entities expanded. The readers pass a
    // text three times (its shape, its counts, its reading), some 250 ns a
    // character in all, and hold it with what it inflated from: a score
    // text of 64 MB took 13 s and 480 MB to refuse, one of 16 MB takes 3 s
    // and 120 MB. The largest score within the counts above is some 8 MB.
    static constexpr qint64 maxDocumentCharacters = 16 * 1024 * 1024;
    // What a compressed MusicXML file may unpack to, and a MusicXML file
    // may be.
    static constexpr qint64 maxUnpackedBytes = maxDocumentCharacters;
    // What a compressed score, tuning or accidental file may inflate to.
    static constexpr qint64 maxContainerTextBytes = maxDocumentCharacters;
    // A plain-text or older-edition score: each line is one note or record.
    static constexpr qint64 maxPlainTextBytes = 8 * 1024 * 1024;
    // A score file read for its descriptive data alone (the archive's index).
    static constexpr qint64 maxScoreFileBytes = 64 * 1024 * 1024;
    // A Scala scale: a few hundred lines at most are read into a tuning;
    // each byte of a file costs some forty while its lines are split.
    static constexpr qint64 maxScaleFileBytes = 1024 * 1024;
    // A value of the archive's index as its window and the usul library
    // read it; far above the sizes the table declares.
    static constexpr int archiveValueLimit = 64 * 1024;
    // What the archive's window holds of the index: rows, and characters
    // in all (each kept twice, by the model and by its sorting).
    static constexpr int archiveRowLimit = 200000;
    static constexpr qint64 archiveCharacterLimit = memoryBudget / 16;
    // An element's name, and the names of a MusicXML document's element
    // paths (each element's name with those it is nested in) together: the
    // reader keeps a key of every path it meets. A real document has some
    // few hundred paths of a few dozen characters, each kept as three keys.
    static constexpr int maxElementNameLength = 256;
    static constexpr qint64 maxElementPathCharacters = 4 * 1024 * 1024;

    // What a score file asks the program to build, counted before any of it is.
    struct ScoreCounts
    {
        qint64 staves = 0;
        qint64 barGroups = 0;
        qint64 chords = 0;
        qint64 notes = 0;
        qint64 marks = 0;
        qint64 textCharacters = 0;
        qint64 tunings = 0;
        qint64 accidentals = 0;
        qint64 bars() const { return std::max<qint64>(staves, 1) * barGroups; }
    };
    // The refusal's message, or an empty text when the counts and all their
    // costs together are within the budgets.
    static QString checkScore(const ScoreCounts &counts);

    // The messages of a refusal.
    static QString tooManyAttributes();
    static QString tooDeep();
    static QString tooManyElements();
    static QString tooManyCharacters();
    static QString tooManyStaves();
    static QString tooManyBars();
    static QString tooManyChords();
    static QString tooManyNotes();
    static QString tooManyMusicXmlNotes();
    static QString tooManyMarks();
    static QString tooManyTextCharacters();
    static QString textTooLong();
    static QString tooManyTunings();
    static QString tooManyAccidentals();
    static QString keySignatureTooLong();
    static QString tooLarge();
    static QString unpacksTooLarge();
    static QString fileTooLarge();
    static QString elementNameTooLong();
    static QString tooManyPathCharacters();

    // One linear pass over an XML text, before an XML reader sees it: the
    // reader's own time grows with the square of an element's attributes.
    // The refusal's message, or an empty text when the shape is within the
    // limits. Comments, CDATA sections and declarations are passed over; a
    // reference to an internal entity counts what it expands to.
    static QString checkXmlShape(const QString &text);
};
