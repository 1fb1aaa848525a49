/*
 * Decides whether a score is small enough to be built, and words the refusal when it is not. One
 * table, `units`, ties each counted thing to its cost, its own limit, its message and its written
 * size; the charge, the claim's ceiling and the limit checks all loop over that table, so a new
 * unit needs only a row there. `checkScore` takes finished counts, tries the single limits first,
 * then compares the summed charge with what the document's characters may claim. An empty text
 * means accepted. Nothing is kept between calls: the counts carry all the state.
 */
#include "fileformat/readerlimits.h"

#include <QLocale>

#include "score/textlimit.h"

namespace {

// Formats by the default locale, so 5000000 reads "5,000,000" in an English one; the messages pass
// their counts and limits through here before `arg` sees them.
QString number(qint64 value)
{
    return QLocale().toString(value);
}

using L = ReaderLimits;
using Counts = ReaderLimits::ScoreCounts;

// Turns a member of the counts into a plain function, one per member, so that the table can hold
// its address beside the lambdas that compute a count.
template <qint64 Counts::*count> qint64 countOf(const Counts &counts)
{
    return counts.*count;
}

// The units a too-large score's message names, each unit counted among
// those it is built as.
enum Named : int { NoneNamed = 0, Bars = 1, Chords = 2, Notes = 4, Marks = 8, TextCharacters = 16 };
// Must equal the number of bits in `Named`: it sizes the array in `tooLarge` and bounds the loop
// that reads the bits.
constexpr int namedKinds = 5;

// A unit a score is counted in, each tied to its count by name.
struct Unit
{
    // A function rather than a member pointer, because some counts are derived: the bars are
    // staves times bar groups, and at least one staff is assumed.
    qint64 (*count)(const Counts &);
    // What one costs to build, where it is charged.
    ReaderLimits::Cost cost;
    // The count refused, with the message that names it, where the unit
    // has a limit of its own.
    qint64 limit;
    // Null in the rows whose limit is `noLimit`; `checkScore` tests the limit before it calls
    // this, and a row with a limit must have a message.
    QString (*tooMany)(qint64 count);
    // The characters the writer writes for one at the most.
    qint64 written;
    // Bits of `Named`, and more than one may be set: a MusicXML note adds to both the chords and
    // the notes of the message. `NoneNamed` leaves a unit out of the message, though it may still
    // be charged.
    int named;
};

// For units held by their count alone, such as staves and tunings, and for floating texts, whose
// cost stands in later rows.
constexpr ReaderLimits::Cost uncharged{0, 0};
// Zero marks a missing limit, so a unit cannot be given a real limit of zero.
constexpr qint64 noLimit = 0;
using W = ReaderLimits::WrittenCharacters;

// The units with a limit in the order in which a refusal names the first
// limit met, then those only charged.
constexpr Unit units[] = {
    {&countOf<&Counts::staves>, uncharged, L::staffLimit, &L::tooManyStaves, W::staff, NoneNamed},
    {[](const Counts &counts) { return counts.bars(); }, L::barCost, L::barLimit, &L::tooManyBars, W::bar,
     Bars},
    {&countOf<&Counts::chords>, L::chordCost, L::chordLimit, &L::tooManyChords, W::chord, Chords},
    {&countOf<&Counts::notes>, L::noteCost, L::noteLimit, &L::tooManyNotes, W::note, Notes},
    {&countOf<&Counts::musicXmlNotes>, L::musicXmlNoteCost, L::musicXmlNoteLimit, &L::tooManyMusicXmlNotes,
     L::musicXmlCharactersPerNote, Chords | Notes},
    {&countOf<&Counts::marks>, L::markCost, L::markLimit, &L::tooManyMarks, W::mark, Marks},
    {&countOf<&Counts::textCharacters>, L::textCharacterCost, L::textCharacterLimit,
     &L::tooManyTextCharacters, W::textCharacter, TextCharacters},
    // Charged below, as texts placed on their own and texts linked.
    {&countOf<&Counts::floatingTexts>, uncharged, L::floatingTextLimit, &L::tooManyFloatingTexts,
     W::floatingText, Marks},
    {&countOf<&Counts::messages>, L::messageCost, L::messageLimit, &L::tooManyMessages, 0, Marks},
    {&countOf<&Counts::spannedChords>, L::spannedChordCost, L::spannedChordLimit, &L::tooManySpannedChords, 0,
     NoneNamed},
    {&countOf<&Counts::tunings>, uncharged, L::tuningLimit, &L::tooManyTunings, W::tuning, NoneNamed},
    {&countOf<&Counts::accidentals>, uncharged, L::accidentalLimit, &L::tooManyAccidentals, W::accidental,
     NoneNamed},
    {&countOf<&Counts::barGroups>, L::barGroupCost, noLimit, nullptr, W::barGroup, NoneNamed},
    {&countOf<&Counts::combiningMarks>, L::combiningMarkCost, noLimit, nullptr, 0, NoneNamed},
    {&countOf<&Counts::fallbackCharacters>, L::fallbackCharacterCost, noLimit, nullptr, 0, NoneNamed},
    // A linked text is charged as one, not as a floating text too.
    {[](const Counts &counts) { return counts.floatingTexts - counts.linkedTexts; }, L::floatingTextCost,
     noLimit, nullptr, 0, NoneNamed},
    {&countOf<&Counts::linkedTexts>, L::linkedTextCost, noLimit, nullptr, 0, NoneNamed},
    {&countOf<&Counts::noteAccidentals>, L::noteAccidentalCost, noLimit, nullptr, 0, NoneNamed},
    // Charged above as spanned chords, and here, for its chords and by the
    // thousand pairs of them, what a run with a rest costs beyond that.
    {&countOf<&Counts::restRunChords>, L::restRunChordCost, noLimit, nullptr, 0, NoneNamed},
    {[](const Counts &counts) { return counts.restRunPairs / 1000; }, L::restRunThousandPairsCost, noLimit,
     nullptr, 0, NoneNamed},
    {&countOf<&Counts::keySignatureAccidentals>, L::keySignatureAccidentalCost, noLimit, nullptr, 0,
     NoneNamed},
    // A tuplet is charged as a mark above, and here what it costs beyond one.
    {&countOf<&Counts::tuplets>,
     {L::tupletCost.bytes - L::markCost.bytes, L::tupletCost.microseconds - L::markCost.microseconds},
     noLimit,
     nullptr,
     0,
     NoneNamed},
};

} // namespace

// Marks that combine with the letter before them, and letters of scripts
// beyond those the score's fonts draw (Latin, Greek, Cyrillic, and the
// signs common to all).
void ReaderLimits::ScoreCounts::addText(const QString &text)
{
    // Adds to the counts already there, so one object can gather many texts. The size is in UTF-16
    // units: a character beyond U+FFFF counts as two.
    textCharacters += text.size();
    for (const QChar c : text) {
        // U+0300 is the first combining mark; the letters below it are Latin, so the usual text
        // skips the slower lookups.
        if (c.unicode() < 0x0300)
            continue;
        // Tested before the script, so that a mark of a script such as Hebrew is not counted as a
        // fallback character too. An "e", U+0301 and a Hebrew letter give three text characters,
        // one combining mark and one fallback character; the last two counts add cost on top of
        // the first.
        if (c.isMark()) {
            ++combiningMarks;
            continue;
        }
        switch (c.script()) {
        case QChar::Script_Common:
        case QChar::Script_Inherited:
        case QChar::Script_Latin:
        case QChar::Script_Greek:
        case QChar::Script_Cyrillic:
            break;
        default:
            ++fallbackCharacters;
        }
    }
}

// Sums count times cost over the table, then adds the margin. One staff with one bar costs 4096 +
// 4096 bytes and 130 + 400 us, for the bar and its column: 8192 bytes and 530 us before the
// margin.
ReaderLimits::Cost ReaderLimits::chargeOf(const ScoreCounts &counts)
{
    Cost charge{0, 0};
    for (const Unit &unit : units) {
        const qint64 count = unit.count(counts);
        charge.bytes += count * unit.cost.bytes;
        charge.microseconds += count * unit.cost.microseconds;
    }
    // Dividing first keeps the product small and drops less than 115 of either unit: 8192 bytes
    // become 81 * 115 = 9315, and 530 us become 5 * 115 = 575.
    return {charge.bytes / 100 * ReaderBudget::marginPercent,
            charge.microseconds / 100 * ReaderBudget::marginPercent};
}

ReaderLimits::Cost ReaderLimits::claimOf(qint64 documentCharacters)
{
    // `wholeBudget` is -1, but any negative length gets the whole budget.
    if (documentCharacters < 0)
        return {memoryBudget, workBudgetUs};
    // Only full thousands count: 10,500 characters claim 64 MB + 10 * 256 KB = 66.5 MB and 1.05 s.
    // Memory and work are capped separately.
    const qint64 thousands = documentCharacters / 1000;
    return {std::min(memoryBudget, claimOfAnyDocument.bytes + thousands * claimPerThousandCharacters.bytes),
            std::min(workBudgetUs,
                     claimOfAnyDocument.microseconds + thousands * claimPerThousandCharacters.microseconds)};
}

qint64 ReaderLimits::writtenCharactersOf(const ScoreCounts &counts)
{
    // The fixed part is counted even for an empty score, so the ceiling on claiming characters
    // starts at 1,048,576.
    qint64 written = WrittenCharacters::anyFile;
    // Rows with a written size of zero add nothing here; linked texts, for one, are already among
    // the floating texts.
    for (const Unit &unit : units)
        written += unit.count(counts) * unit.written;
    return written;
}

QString ReaderLimits::checkScore(const ScoreCounts &counts, qint64 documentCharacters)
{
    // Reaching a limit is enough to refuse, and the table's order decides which message is given
    // when several limits are met.
    for (const Unit &unit : units)
        if (unit.limit != noLimit && unit.count(counts) >= unit.limit)
            return unit.tooMany(unit.count(counts));
    // Each count within its own limit, all of them together within what
    // the document may claim.
    const Cost charge = chargeOf(counts);
    // Without a document length the claim is the whole budget; otherwise padding beyond what the
    // counts could be written in is left out first.
    const Cost claim = claimOf(claimingCharacters(counts, documentCharacters));
    // Either budget alone refuses, and a charge equal to the claim is already too much.
    if (charge.bytes >= claim.bytes || charge.microseconds >= claim.microseconds)
        return tooLarge(counts, documentCharacters);
    return QString();
}

qint64 ReaderLimits::claimingCharacters(const ScoreCounts &counts, qint64 documentCharacters)
{
    // The negative marker has to pass through untouched: with one combining mark, -1 would become
    // 3 below and claim as a tiny document instead of the whole budget.
    if (documentCharacters < 0)
        return documentCharacters;
    // A character that costs more to draw claims as much more: a text the
    // writer writes claims what drawing it is charged.
    const qint64 drawn = documentCharacters + counts.combiningMarks * (combiningMarkClaim - 1) +
                         counts.fallbackCharacters * (fallbackCharacterClaim - 1);
    // One staff of 10 bars with 40 one-note chords could be written in 1,076,376 characters at the
    // most, so a document of 2,000,000 holding just that claims for 1,076,376.
    return std::min(drawn, writtenCharactersOf(counts));
}

// Names the limit itself, since an element with exactly that many attributes is still read.
QString ReaderLimits::tooManyAttributes()
{
    return tr("The file has an element with more than %1 attributes.").arg(number(maxAttributesPerElement));
}

QString ReaderLimits::tooDeep()
{
    return tr("The file nests its elements more than %1 deep.").arg(number(maxElementDepth));
}

QString ReaderLimits::tooManyElements()
{
    return tr("The file has more than %1 elements.").arg(number(maxElements));
}

// The limit works out at 149,600,000: 440,000 chords of 340 characters, which is more than the
// 92,000 widest chords of 880.
QString ReaderLimits::tooManyCharacters()
{
    return tr("The file holds more than %1 characters once its entities are expanded.")
        .arg(number(maxDocumentCharacters));
}

// A count at the limit is refused, so the most allowed is one less: 1,000 staves are too many and
// 999 are named as the most. The other messages that subtract one follow the same rule.
QString ReaderLimits::tooManyStaves(qint64 count)
{
    return tr("The score has %1 staves or more; a score may have at most %2.")
        .arg(number(count), number(staffLimit - 1));
}

// The limit comes from the bar's cost: work allows 461,538 bars, nine tenths of that without the
// margin is 361,203, and two significant digits leave 360,000. The message names 359,999 as the
// most.
QString ReaderLimits::tooManyBars(qint64 count)
{
    return tr("The score has %1 bars or more in all its staves together; a score may have at most %2.")
        .arg(number(count), number(barLimit - 1));
}

QString ReaderLimits::tooManyChords(qint64 count)
{
    return tr("The score has %1 chords and rests or more; a score may have at most %2.")
        .arg(number(count), number(chordLimit - 1));
}

QString ReaderLimits::tooManyNotes(qint64 count)
{
    return tr("The score has %1 notes or more; a score may have at most %2.")
        .arg(number(count), number(noteLimit - 1));
}

// Worded as for other notes but with a far lower limit, 180,000 against 2,400,000, because each
// such note is charged as a chord and a note together.
QString ReaderLimits::tooManyMusicXmlNotes(qint64 count)
{
    return tr("The score has %1 notes or more; a score may have at most %2.")
        .arg(number(count), number(musicXmlNoteLimit - 1));
}

QString ReaderLimits::tooManyMarks(qint64 count)
{
    return tr("The score has %1 marks or more (lyrics, articulations, dynamics, slurs, tuplets, beams, "
              "texts); a score may have at most %2.")
        .arg(number(count), number(markLimit - 1));
}

QString ReaderLimits::tooManyTextCharacters(qint64 count)
{
    return tr("The texts of the score have %1 characters or more; they may have at most %2.")
        .arg(number(count), number(textCharacterLimit - 1));
}

QString ReaderLimits::tooManyFloatingTexts(qint64 count)
{
    return tr("The score has %1 texts placed on their own or more; a score may have at most %2.")
        .arg(number(count), number(floatingTextLimit - 1));
}

// Here the limit itself is allowed, so nothing is subtracted; the default count is one above it.
QString ReaderLimits::textTooLong(qint64 count)
{
    return tr("The score has a text of %1 characters or more; a text may have at most %2.")
        .arg(number(count), number(TextLimit::maxLength));
}

QString ReaderLimits::tooManyTunings(qint64 count)
{
    return tr("The file has %1 tunings or more; a file may have at most %2.")
        .arg(number(count), number(tuningLimit - 1));
}

QString ReaderLimits::tooManyAccidentals(qint64 count)
{
    return tr("The file has %1 accidental symbols or more; a file may have at most %2.")
        .arg(number(count), number(accidentalLimit - 1));
}

QString ReaderLimits::keySignatureTooLong(qint64 count)
{
    return tr("The score has a key signature of %1 accidentals or more; a key signature may have at most %2.")
        .arg(number(count), number(keySignatureLimit - 1));
}

// Works out charge and claim again exactly as `checkScore` does, so both must be given the same
// counts and length for the figures to match the refusal.
QString ReaderLimits::tooLarge(const ScoreCounts &counts, qint64 documentCharacters)
{
    const Cost charge = chargeOf(counts);
    // The message names this figure and not the document's length: it is smaller for a padded file
    // and may be larger for one with many combining marks.
    const qint64 claiming = claimingCharacters(counts, documentCharacters);
    const Cost claim = claimOf(claiming);
    constexpr qint64 megabyte = 1024 * 1024;
    auto seconds = [](qint64 microseconds) { return QLocale().toString(double(microseconds) / 1e6, 'f', 1); };
    // Indexed by bit position, so the order of `Named` must stay that of the first five
    // placeholders below: bars, chords, notes, marks, text characters.
    qint64 named[namedKinds] = {};
    for (const Unit &unit : units)
        for (int kind = 0; kind < namedKinds; ++kind)
            if (unit.named & (1 << kind))
                named[kind] += unit.count(counts);
    // The megabytes needed are rounded up past the whole number, while those allowed are rounded
    // down, so a score refused for memory never shows a need equal to its allowance.
    const QString need =
        tr("The score is too large: its %1 bars, %2 chords, %3 notes, %4 marks and %5 text characters "
           "need some %6 MB and %7 seconds to be laid out.")
            .arg(number(named[0]), number(named[1]), number(named[2]), number(named[3]), number(named[4]),
                 number(charge.bytes / megabyte + 1), seconds(charge.microseconds)) +
        (counts.spannedChords > 0
             ? QLatin1Char(' ') +
                   tr("Its slurs, tuplets and dynamics span %1 chords, each chord counted once "
                      "for each.")
                       .arg(number(counts.spannedChords))
             : QString());
    // Both caps must be reached: work is capped from 11,800,000 claiming characters and memory
    // from 12,032,000, and in between the message still speaks of the file's characters.
    if (claim.bytes >= memoryBudget && claim.microseconds >= workBudgetUs)
        return need + QLatin1Char(' ') +
               tr("A score may take at most %1 MB and %2 seconds.")
                   .arg(number(memoryBudget / megabyte), seconds(workBudgetUs));
    return need + QLatin1Char(' ') +
           tr("%1 characters of a file may ask for at most %2 MB and %3 seconds.")
               .arg(number(claiming), number(claim.bytes / megabyte), seconds(claim.microseconds));
}

// The cap is named as it is passed, as the largest size allowed; the default is 72,000,000 bytes,
// 180,000 notes of 400 characters.
QString ReaderLimits::unpacksTooLarge(qint64 bytes, qint64 cap)
{
    return tr("The compressed file unpacks to %1 bytes or more; a file may unpack to at most %2.")
        .arg(number(bytes), number(cap));
}

QString ReaderLimits::fileTooLarge(qint64 bytes, qint64 cap)
{
    return tr("The file has %1 bytes or more; a file may have at most %2.").arg(number(bytes), number(cap));
}

QString ReaderLimits::tooManyMessages(qint64 count)
{
    return tr("The import leaves %1 messages or more; it may leave at most %2.")
        .arg(number(count), number(messageLimit - 1));
}

// The count is a sum over spanners, so ten nested slurs over the same 100 chords make 1,000, and a
// short score can reach the limit.
QString ReaderLimits::tooManySpannedChords(qint64 count)
{
    return tr("The slurs, tuplets and dynamics of the score span %1 chords or more, each chord counted once "
              "for each; they may span at most %2.")
        .arg(number(count), number(spannedChordLimit - 1));
}

QString ReaderLimits::elementNameTooLong()
{
    return tr("The file has an element name of more than %1 characters.").arg(number(maxElementNameLength));
}

QString ReaderLimits::tooManyPathCharacters()
{
    return tr("The names of the file's elements, each with the names it is nested in, hold more than %1 "
              "characters together.")
        .arg(number(maxElementPathCharacters));
}

QString ReaderLimits::notAScoreFile()
{
    return tr("The file is not a score file: its bytes are not a compressed score.");
}

QString ReaderLimits::scoreTooLarge()
{
    return tr("The score is too large to be opened.");
}
