#pragma once

#include <QCoreApplication>
#include <QString>
#include <algorithm>

#include "score/textlimit.h"

// The one table of sizes beyond which every reader of outside bytes refuses
// a file. No real score comes near them; beyond them a few hostile bytes
// could keep a reader busy for minutes or take gigabytes. A refusal names
// what is too large, its count and the limit.
//
// What a file may make the program build is held within one budget of
// memory and one of work: what a desktop user can give one score. A file is
// charged for what it holds, each unit at its cost measured on the Release
// build (8 cores, 24 GB, while other builds ran) by opening real shapes
// through the score window, its layout and its deferred events, between 100
// and 250 bars: 8 and 40 staves of quarter notes (some 27 KB and 330 us a
// bar of four), 4 staves of sixteenths (7.4 KB and 90 us a chord; beamed,
// 6.8 KB and 150 us), 2 staves of beamed sixteenths with a lyric under each
// (10 KB a chord) and a 30-part orchestral MusicXML file (10 KB and 280 us a
// note). The costs are the largest a unit had among them:
//   bar (one staff's bar, its clef and barlines)            4 KB, 130 us
//   chord (stem, flag, rest or first note)                5.5 KB,  60 us
//   note (head, accidental, tie)                             1 KB,  15 us
//   mark (lyric syllable, articulation, dynamic, slur, tuplet, beam,
//        floating text, tempo, key-signature change)         3 KB, 200 us
//   text character (laid out on one line or wrapped)        64 B,   2 us
//   MusicXML note (read, converted, built as a chord and a note, beamed
//        and laid out)                                      10 KB, 260 us
// and, from the worst shapes a score the program saves may have (one
// staff of quarters, 998 staves, six-note chords with accidentals, key
// changes, texts of combining marks or of scripts the score's fonts lack,
// texts linked to one chord, beamed 32nd triplets, rests of two voices
// under each other's nested slurs; tests/benchmark/worstshapebench.cpp),
// the costs of the units below the limits (a column of bars, a note's own
// accidental, a key signature's accidental at a line start, a linked text,
// a drawn character beyond a Latin letter, what a tuplet holds beyond a
// mark, the chords of a run that holds a rest and their pairs);
// their sum is charged with a margin of 15%. A count alone meets its
// limit where its units would take nine tenths of a budget. Four staves of
// 5,000 bars of beamed sixteenths are so charged 2.7 GB and 51 s; the
// largest real piece (6,272 chords with two notes, a lyric and a mark
// each, in 3,136 bars) 111 MB and 3.8 s.
//
// A file claims the budget by its size: 64 MB and a second at any size, and
// for each thousand characters of its document (of what a MusicXML file has
// read so far) 256 KB and 5 ms more, some ten times what a score the
// program saves takes for them (it writes 310 to 440 characters a chord)
// and two to three times what an orchestral MusicXML file takes. A file of
// compact hostile spelling so claims little, while a real score always has
// its claim.
namespace ReaderBudget {

// What any one file may make the program build.
constexpr qint64 memory = 3072LL * 1024 * 1024;
constexpr qint64 workUs = 60 * 1000 * 1000;
// The charge of a file's units, in percent of their measured cost.
constexpr qint64 marginPercent = 115;

struct Cost
{
    qint64 bytes;
    qint64 microseconds;
};

// The count at which units of `cost` alone, with the margin, take nine
// tenths of a budget (the rest is for the score around them, so that each
// count meets its own limit before the budgets together), rounded down to
// two significant digits so that a refusal names a plain number.
constexpr qint64 limitOf(Cost cost)
{
    const qint64 units =
        std::min(memory / cost.bytes, workUs / cost.microseconds) * 9 * 100 / (10 * marginPercent);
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
    static constexpr Cost barCost{4 * 1024, 130};
    static constexpr Cost chordCost{5632, 60};
    static constexpr Cost noteCost{1024, 15};
    static constexpr Cost markCost{3 * 1024, 200};
    // A tuplet is a mark that holds more: its bracket and number on each
    // line and its chords' connections. Four staves of beamed 32nd triplets
    // took 4.2 to 4.6 KB more a tuplet than without them, and less time
    // than a mark is charged.
    static constexpr Cost tupletCost{5 * 1024, markCost.microseconds};
    static constexpr Cost textCharacterCost{64, 2};
    // A text placed on its own (a floating text, a MusicXML words
    // direction): a text item of its own, placed clear of the others;
    // 51,000 stacked texts took 944 MB, 50,000 page texts 20.5 s.
    static constexpr Cost floatingTextCost{18 * 1024, 410};
    // A text linked to a bar or chord: placed beside its anchor and clear
    // of the other texts there; 57,000 on one chord of a 6,000-bar score
    // took 7.3 s and 990 MB beyond the score, less than page texts do, and
    // are charged as they are.
    static constexpr Cost linkedTextCost = floatingTextCost;
    // A column of bars across the staves: its bar lines, spacing and
    // numbers, and its share of a line and a page (one staff of quarters
    // costs a bar three times what eight staves do).
    static constexpr Cost barGroupCost{4 * 1024, 400};
    // What drawing a character costs beyond a Latin letter: a combining
    // mark is shaped with the letter it sits on (some nine letters), a
    // letter of a script the score's fonts lack is drawn from a fallback
    // font (some five).
    static constexpr Cost combiningMarkCost{8 * 64, 8 * 2};
    static constexpr Cost fallbackCharacterCost{4 * 64, 4 * 2};
    // What each such character claims, in characters of the document.
    static constexpr qint64 combiningMarkClaim = 5;
    static constexpr qint64 fallbackCharacterClaim = 3;
    // An import message, kept in the snapshot and listed in the window.
    static constexpr Cost messageCost{1024, 20};
    // A note's own accidental: a glyph item beside its head, and room for
    // it in the chord's column.
    static constexpr Cost noteAccidentalCost{2560, 30};
    // An accidental of a key signature, drawn at a line start: a glyph
    // item, and room for it before the line's first chord. 4,000 bars of
    // one staff, each on a line of its own, took 3.9 s and 208 MB more
    // with a key signature of 31 accidentals than with none.
    static constexpr Cost keySignatureAccidentalCost{1792, 32};
    static constexpr Cost musicXmlNoteCost{10 * 1024, 260};
    // A chord under a slur, tuplet or dynamic, once for each: each line's
    // layout builds the spanner's item of the line from its chords there,
    // and each chord takes the spanner into its extent. 1,000 nested
    // slurs, tuplets and hairpins over 500 bars of quarters (a million such
    // chords) took 8.3, 8.8 and 4.3 s, and 140 to 190 bytes a chord.
    static constexpr Cost spannedChordCost{256, 10};
    // A run that holds a rest on a staff of two voices costs more, and the
    // more the longer it is: a rest beside another voice stands clear of that voice's chords as
    // their slurs leave them, and where it moved, the line builds its
    // spanners again around it, up to four times, each spanner gathering
    // its bounds again from every line it has and laying out again the
    // lines whose item changed. Two voices of notes and rests by turns,
    // the rests of one voice beside the notes of the other, under 60
    // nested slurs of each voice: over the whole score, quarters took 6.1 s
    // at 500 bars, 15.5 s at 1,000 and 43 s at 2,000, and sixteenths 5.6 s
    // at 100 bars and 20.9 s at 250; in runs of 240 chords, repeated along
    // 200 bars of sixteenths, 5.9 s against 2 s with notes in place of the
    // rests (rests of a voice without slurs of its own cost nothing more,
    // nor do the rests of a staff of one voice: ten slurs over 10,000 bars
    // of quarters and rests took 1.1 times the score without them).
    // Each chord of such a run is charged 18 us more, and each thousand
    // pairs of its chords 5 us.
    static constexpr Cost restRunChordCost{0, 18};
    static constexpr Cost restRunThousandPairsCost{0, 5};
    // What any document may claim, and what each thousand of its
    // characters may claim more.
    static constexpr Cost claimOfAnyDocument{64 * 1024 * 1024, 1000 * 1000};
    static constexpr Cost claimPerThousandCharacters{256 * 1024, 5000};

    // The shape of any XML text, entities expanded (`XmlShapeScan`): a
    // shape beyond a limit is refused, one at it read.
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
    static constexpr qint64 floatingTextLimit = ReaderBudget::limitOf(floatingTextCost);
    static constexpr qint64 musicXmlNoteLimit = ReaderBudget::limitOf(musicXmlNoteCost);
    static constexpr qint64 messageLimit = ReaderBudget::limitOf(messageCost);
    static constexpr qint64 spannedChordLimit = ReaderBudget::limitOf(spannedChordCost);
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
    // The note values a chord holds: a whole note divided by a power of
    // two, down to the shortest note the editor draws.
    static constexpr int maxNoteValue = 1024;
    // The numbers of a tuplet's ratio: the imports write any value up to
    // the shortest note as a power of two under a tuplet of the value's
    // odd part (1,023 for a value of 1,023).
    static constexpr int maxTupletNumber = maxNoteValue;
    // What a tuning may hold, in a score file and in any scale read into
    // one: levels within the reach of a staff, an octave ratio that cannot
    // overflow the levels it folds, and frequencies a score file keeps.
    static constexpr int maxTuningLevel = 256;
    static constexpr float maxOctaveRatio = 16.0f;
    static constexpr float minLevelFrequency = 0.001f;
    static constexpr float maxLevelFrequency = 1e6f;
    // The characters a score takes as text, as the program saves it: a
    // chord of one note with its share of the bar, the beams and the
    // references, and a MusicXML note as another program writes it at the
    // most (the program's own export takes some 300).
    static constexpr qint64 savedCharactersPerChord = 340;
    static constexpr qint64 musicXmlCharactersPerNote = 400;
    // The most characters the writer writes for a chord: six notes, each
    // with its accidental, as the writer writes them.
    static constexpr int widestChordNotes = 6;
    static constexpr qint64 savedCharactersPerWidestChord = 880;
    // What the writer writes for each unit at the most, with its share of
    // what holds it (a line, a voice, the references), and what every file
    // writes beside them (its header, layout, metadata and preview).
    struct WrittenCharacters
    {
        static constexpr qint64 barGroup = 300;
        static constexpr qint64 bar = 300;
        static constexpr qint64 chord = 400;
        static constexpr qint64 note = 120;
        static constexpr qint64 mark = 250;
        static constexpr qint64 textCharacter = 6; // an escaped character
        static constexpr qint64 floatingText = 120;
        static constexpr qint64 staff = 1000;
        static constexpr qint64 tuning = 64 * 1024;
        static constexpr qint64 accidental = 64 * 1024;
        static constexpr qint64 anyFile = 1024 * 1024;
    };
    // The characters of a document, entities expanded: what a score at the
    // chord limit takes as text. The readers pass a text three times (its
    // shape, its counts, its reading) and hold it with what it inflated
    // from: a score text of this size, one comment but for a bar, took
    // 5.5 s and 1 GB to read and refuse.
    // The widest chords the budget admits take fewer characters in all
    // than one-note chords at their limit; the larger of the two holds.
    static constexpr qint64 widestChordLimit = ReaderBudget::limitOf(
        {chordCost.bytes + widestChordNotes * (noteCost.bytes + noteAccidentalCost.bytes),
         chordCost.microseconds +
             widestChordNotes *(noteCost.microseconds + noteAccidentalCost.microseconds)});
    static constexpr qint64 maxDocumentCharacters =
        std::max(chordLimit * savedCharactersPerChord, widestChordLimit *savedCharactersPerWidestChord);
    // What a compressed MusicXML file may unpack to, and a MusicXML file
    // may be: a score at the MusicXML note limit.
    static constexpr qint64 maxUnpackedBytes = musicXmlNoteLimit * musicXmlCharactersPerNote;
    // What a compressed score, tuning or accidental file may inflate to.
    static constexpr qint64 maxContainerTextBytes = maxDocumentCharacters;
    // A container's stated length of whitespace and "<" would read as plain
    // XML (ScoreContainer::isPlainXml): the cap stays below the first such.
    static_assert(maxContainerTextBytes < 0x0909093C, "a container could be taken for plain XML");
    // A plain-text or older-edition score: each line is one note or record,
    // of some forty bytes; a score at the bar limit fits.
    static constexpr qint64 maxPlainTextBytes = barLimit * 40;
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
    static constexpr qint64 archiveCharacterLimit = 64 * 1024 * 1024;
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
        qint64 floatingTexts = 0;
        qint64 tunings = 0;
        qint64 accidentals = 0;
        // MusicXML notes, each charged as its chord and note built.
        qint64 musicXmlNotes = 0;
        // Texts linked to a bar or chord, of the floating texts.
        qint64 linkedTexts = 0;
        // Of the text characters, those that cost more to draw.
        qint64 combiningMarks = 0;
        qint64 fallbackCharacters = 0;
        qint64 messages = 0;
        // Of the notes, those that show an accidental of their own.
        qint64 noteAccidentals = 0;
        // The chords under each slur, tuplet and dynamic, summed over them.
        qint64 spannedChords = 0;
        // Of the runs that hold a rest on a staff of two voices or more,
        // their chords, and the pairs of their chords (a run of n chords
        // holds n * n): RestRunTally.
        qint64 restRunChords = 0;
        qint64 restRunPairs = 0;
        // The accidentals of the key signature of every bar, each of which
        // may start a line and draw it.
        qint64 keySignatureAccidentals = 0;
        // Of the marks, the tuplets.
        qint64 tuplets = 0;
        // Adds what drawing a text costs: its characters, each by its kind.
        void addText(const QString &text);
        qint64 bars() const { return std::max<qint64>(staves, 1) * barGroups; }
    };
    // What the units counted cost together, with the margin.
    static Cost chargeOf(const ScoreCounts &counts);
    // What a document of so many characters may ask for: the budget at
    // most. A plain-text score, whose every short line may make a chord,
    // claims the whole budget.
    static Cost claimOf(qint64 documentCharacters);
    static constexpr qint64 wholeBudget = -1;
    // A plain-text or older-edition score makes a chord of a line of some
    // sixteen to forty characters, which the writer writes in 340: each of
    // its characters claims as twenty of a score text.
    static constexpr qint64 plainTextClaimFactor = 20;
    static constexpr qint64 plainTextClaim(qint64 characters) { return characters * plainTextClaimFactor; }
    // The refusal's message, or an empty text when the counts and all their
    // costs together are within what the document may claim.
    static QString checkScore(const ScoreCounts &counts, qint64 documentCharacters = wholeBudget);
    // The characters the program's writer would write for the counts, at
    // the most: a document claims for no more characters than these, so
    // that characters which build nothing (comments, blanks, attributes
    // that change nothing) claim nothing.
    static qint64 writtenCharactersOf(const ScoreCounts &counts);
    // Of a document's characters, those that claim a budget.
    static qint64 claimingCharacters(const ScoreCounts &counts, qint64 documentCharacters);

    // The messages of a refusal, each with the count found, the limit
    // where a count has reached it.
    static QString tooManyAttributes();
    static QString tooDeep();
    static QString tooManyElements();
    static QString tooManyCharacters();
    static QString tooManyStaves(qint64 count = staffLimit);
    static QString tooManyBars(qint64 count = barLimit);
    static QString tooManyChords(qint64 count = chordLimit);
    static QString tooManyNotes(qint64 count = noteLimit);
    static QString tooManyMusicXmlNotes(qint64 count = musicXmlNoteLimit);
    static QString tooManyMarks(qint64 count = markLimit);
    static QString tooManyTextCharacters(qint64 count = textCharacterLimit);
    static QString tooManyFloatingTexts(qint64 count = floatingTextLimit);
    static QString tooManyMessages(qint64 count = messageLimit);
    static QString tooManySpannedChords(qint64 count = spannedChordLimit);
    // A text laid out on the page longer than `TextLimit::maxLength`:
    // descriptions and keywords are never laid out and are not held to it.
    static QString textTooLong(qint64 count = TextLimit::maxLength + 1);
    static QString tooManyTunings(qint64 count = tuningLimit);
    static QString tooManyAccidentals(qint64 count = accidentalLimit);
    static QString keySignatureTooLong(qint64 count = keySignatureLimit);
    static QString tooLarge(const ScoreCounts &counts, qint64 documentCharacters = wholeBudget);
    static QString unpacksTooLarge(qint64 bytes, qint64 cap = maxUnpackedBytes);
    static QString fileTooLarge(qint64 bytes, qint64 cap);
    static QString elementNameTooLong();
    static QString tooManyPathCharacters();
    // Bytes of another kind under a score file's suffix.
    static QString notAScoreFile();
    // The first text of a refusal box: the file may be sound, but holds
    // more than the program opens.
    static QString scoreTooLarge();
};
