/*
 * Builds a score from tab-separated text, one record a line, writing straight into the paper as it
 * goes. run() cleans and bounds the lines, readLine() sends each by its code to the reader of a
 * slot, signature, tempo, makam or title, and finish() trims, lays out and titles the result. The
 * open bar is the shared state: `column` and `bar` point at it, `running` holds the whole notes in
 * it, and a slot record that fills it appends the next. Signatures, accidental scheme and open
 * markers carry forward from line to line, so the order of the records matters.
 */
#include "fileformat/kuvoalfaimporter.h"

#include <QProgressDialog>
#include <QSet>
#include <cmath>
#include <iterator>

#include "fileformat/accidentalcodes.h"
#include "fileformat/builtscorecounts.h"
#include "fileformat/readerlimits.h"
#include "fileformat/scorexml.h"
#include "fileformat/scorexmlvalues.h"
#include "score/commands/ncmdcreatebeam.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/ndynamic.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/items/nslur.h"
#include "score/items/nsyllable.h"
#include "score/items/nsymbol.h"
#include "score/items/ntempo.h"
#include "score/items/ntuplet.h"
#include "score/npaper.h"
#include "score/pitch.h"
#include "score/scoreenums.h"
#include "score/sharedconstants.h"
#include "score/textlimit.h"

namespace NObjects {

namespace {
// Bounds of the numbers a line may give. The older edition wrote values far
// inside them; beyond them a line would make notes the editor cannot draw,
// or let a short text build an endless score.
constexpr int alfaMaxTempoValue = 128;
// An upper bound only: readTimeSignature lets zero and negative numbers through and makes them a
// bar without a time signature.
constexpr int alfaMaxBeatNumber = 9999;
constexpr int alfaMaxBeatValue = 1024;
// Ten octaves of commas either way.
constexpr int alfaMaxTransposition = 530;

// Field 0 is the code, 1 the note, 2 and 3 the duration or signature, 4 the articulation, marker
// qualifier or tempo, 5 and 6 the dynamics, 7 and 8 the texts. No reader uses the last one, but a
// line without it still fails.
constexpr int fieldCount = 10;

enum TitleText { TitleComposer, TitleLyricist, TitleMain };

// The solfège syllable a note field begins with, and its staff step (do is
// C, two steps below the bottom line of a treble staff).
bool syllableStep(const QString &field, int *step, int *length)
{
    // No syllable here begins another, so the order only gives the step and cannot cause a wrong
    // match. "sol" stands at index 4: its step is 2 and its length 3, which is where readPitch
    // looks for the octave digit.
    static const char *const syllables[] = {"do", "re", "mi", "fa", "sol", "la", "si"};
    for (int i = 0; i < Pitch::stepsPerOctave; ++i) {
        const QLatin1String syllable(syllables[i]);
        if (field.startsWith(syllable, Qt::CaseInsensitive)) {
            *step = i - 2;
            *length = syllable.size();
            return true;
        }
    }
    return false;
}

// The treble-staff level of a step counted from E (C and D below it).
int levelOf(int step, int octave)
{
    // Adding 2 undoes the shift made by the callers, since Pitch counts its steps from C: "do"
    // arrives as -2 and goes in as 0.
    return Pitch{step + 2, octave}.level(ClefTreble);
}

// readDynamics tells the directions apart by length alone: a one-digit code opens a crescendo, a
// three-digit one a decrescendo. As an end mark, any of them closes the hairpin that is open.
bool isHairpinCode(const QString &code)
{
    static const QStringList codes = {QStringLiteral("1"),   QStringLiteral("2"),   QStringLiteral("3"),
                                      QStringLiteral("4"),   QStringLiteral("123"), QStringLiteral("124"),
                                      QStringLiteral("125"), QStringLiteral("126")};
    return codes.contains(code);
}

// The dynamic letter a code stands for, -1 for none.
int dynamicMark(const QString &code)
{
    static const QMap<QString, int> marks = {{QStringLiteral("72"), PPP}, {QStringLiteral("78"), PP},
                                             {QStringLiteral("84"), P},   {QStringLiteral("90"), mP},
                                             {QStringLiteral("102"), mF}, {QStringLiteral("108"), F},
                                             {QStringLiteral("114"), FF}, {QStringLiteral("120"), FFF}};
    return marks.value(code, -1);
}

// A code listed here goes to readSlotRecord and never reaches the switch in readLine. The codes
// that readDuration and readOrnaments single out must be listed here to have any effect.
bool isSlotCode(int code)
{
    switch (code) {
    case 1:
    case 4:
    case 5:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 23:
    case 24:
    case 28:
    case 29:
    case 32:
    case 43:
    case 44:
        return true;
    default:
        return false;
    }
}

// Only the slots of the voices count: a bar that holds nothing but signs, a floating text or a key
// signature is still empty.
bool bothEmpty(const NBar *bar)
{
    for (const QList<NBarSlot *> &voice : bar->voices)
        if (!voice.isEmpty())
            return false;
    return true;
}

bool columnEmpty(const NLineSlot *column)
{
    for (const NBar *bar : column->bars)
        if (!bothEmpty(bar))
            return false;
    return true;
}
} // namespace

// Returns -1 when the whole text was read, otherwise the index of the line that failed, counted
// from 0 among the lines that are not empty. When a limit was the cause, `readRefusal` holds its
// text; a refusal by one of the two score checks returns 0.
int NPaper::importKuvoAlfa(const QString &text)
{
    KuvoAlfaImporter importer(this);
    const int failedLine = importer.run(text);
    readRefusal = importer.refusal;
    return failedLine;
}

QList<LevelAccidental> NPaper::parseKuvoAlfaChord(const QString &text, int scheme) const
{
    return KuvoAlfaImporter::parseChord(text, scheme);
}

// Given a paper, `runs` makes real tuplets instead of only counting them. The tuning starts as a
// blank, and transpose() leaves it alone until readMakam sets `haveTuning`.
KuvoAlfaImporter::KuvoAlfaImporter(NPaper *paper) : paper(paper), tuning(QString()), runs(paper) {}

// Reads tokens parted by slashes, each a letter, an octave digit and a two-character accidental
// code. A token with no known letter still gives an entry, at step 0, and a missing digit gives
// octave 0, so the list has one entry for each token; only an empty text gives none.
QList<LevelAccidental> KuvoAlfaImporter::parseChord(const QString &text, int scheme)
{
    QList<LevelAccidental> list;
    if (text.isEmpty())
        return list;
    static const QString letters = QStringLiteral("cdefgab");
    for (const QString &token : text.split(QLatin1Char('/'))) {
        const int letter = token.isEmpty() ? -1 : letters.indexOf(token.at(0).toLower());
        const int step = letter < 0 ? 0 : letter - 2;
        int octave = 0;
        // isDigit() also accepts the digits of other scripts, hence the test for ASCII before it.
        if (token.size() > 1 && token.at(1).unicode() < 128 && token.at(1).isDigit())
            octave = token.at(1).digitValue();
        const QUuid accidental(accidentalUuidFromCode(token.mid(2, 2), scheme));
        list.append(LevelAccidental(levelOf(step, octave), accidental));
    }
    return list;
}

void KuvoAlfaImporter::setProgress(int value)
{
    if (paper->progressDialog)
        paper->progressDialog->setValue(value);
}

int KuvoAlfaImporter::run(const QString &text)
{
    QStringList lines;
    for (QString line : text.split(QLatin1Char('\n'))) {
        // Files of the older edition end their lines with a carriage return.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // Empty lines are dropped here, so every index below counts only lines that hold
        // something.
        if (!line.isEmpty())
            lines.append(line);
    }

    // Every line makes at most a chord, and may fill a bar of its own.
    ReaderLimits::ScoreCounts counts;
    counts.barGroups = counts.chords = counts.notes = lines.size();
    // The first of two checks: this one bounds the text before anything is built from it, the one
    // after the loop counts what the lines really made.
    refusal = ReaderLimits::checkScore(counts);
    if (!refusal.isEmpty())
        return 0;

    // One bar is open before the first line is read, because the readers write to `column` and
    // `bar` without testing them. `previousColumn` has no bar to name until this one is closed, so
    // its users do test it.
    paper->appendBar();
    column = paper->lines.last()->lineSlots.last();
    bar = column->bars.first();
    column->setBarLines(BarLineNone, BarLineSingle);
    column->setBaseTimeSig(beatNumber, beatValue);
    PageLayout layout = paper->pageLayout();
    // The page grows by 1.25, the inverse of the staff scale 0.8 set below. finish() sets the
    // scale again but must not repeat this multiplication, which works on the size the page
    // already has.
    layout.pageWidth *= 1.25f;
    layout.pageHeight *= 1.25f;
    layout.titleHeight = 122.34375f;
    layout.titleVisible = false;
    layout.composerVisible = false;
    layout.lyricistVisible = false;
    layout.maqamVisible = false;
    layout.usulVisible = false;
    layout.staffScale = 0.8f;
    paper->setPageLayout(layout);
    if (!paper->staffGroups.isEmpty() && !paper->staffGroups.first().staves.isEmpty()) {
        StaffRecord &staff = paper->staffGroups.first().staves.first();
        staff.dynamicHeight = true;
        staff.timbre = 0;
    }
    setProgress(10);

    for (int index = 0; index < lines.size(); ++index) {
        const QString &line = lines.at(index);
        if (line.startsWith(QLatin1Char(';')))
            continue;
        QStringList fields = line.split(QLatin1Char('\t'));
        // The two text fields become texts of the score: what the saved file
        // cannot keep must not be laid out either, and a carriage return
        // left inside a line reads as a space.
        for (int text : {7, 8})
            if (text < fields.size())
                fields[text] =
                    ScoreXml::writableText(fields.at(text)).replace(QLatin1Char('\r'), QLatin1Char(' '));
        // value() gives an empty string for a missing field, so a short line gets through here and
        // is turned down by the field count below.
        if (fields.value(7).size() > TextLimit::maxLength || fields.value(8).size() > TextLimit::maxLength) {
            refusal = ReaderLimits::textTooLong();
            return index;
        }
        // Only the very first line can be the header, and only with the full number of fields; any
        // other first line falls through and fails the import.
        if (index == 0 && fields.size() == fieldCount)
            continue; // the header
        lineIndex = index;
        if (fields.size() != fieldCount || !readLine(fields, index == lines.size() - 1)) {
            // The chords still waiting in the run get their tuplets, so that the part of the score
            // that stays is complete up to the failed line.
            runs.end();
            // What was read stays for the report, but not as steps to undo.
            paper->undoStack.clear();
            return index;
        }
    }
    // The last run has to end before the count, or the tuplets it still owes would be missing from
    // the budget.
    runs.end();
    // What the lines built, with the beam each triplet may get, is held to
    // the budget before any of it is laid out.
    ReaderLimits::ScoreCounts built = BuiltScoreCounts::of(*paper);
    built.marks += tuplets.size();
    refusal = ReaderLimits::checkScore(built, ReaderLimits::plainTextClaim(text.size()));
    if (!refusal.isEmpty())
        return 0;
    finish();
    return -1;
}

// Returns false only to stop the import at this line. A line whose code is not a number, or is
// unknown, is passed over, so that extra records do no harm; a known record with bad fields fails.
bool KuvoAlfaImporter::readLine(const QStringList &fields, bool lastLine)
{
    bool ok = false;
    const int code = fields.at(0).toInt(&ok);
    if (!ok)
        return true;
    if (isSlotCode(code))
        return readSlotRecord(code, fields, lastLine);
    switch (code) {
    case 14:
        return readBeatGroups(fields);
    case 21:
        // The break belongs after the last closed bar, as the open one may not have a slot yet.
        // Before any bar is closed there is nothing to break after, and the import stops.
        if (!previousColumn)
            return false;
        previousColumn->setLineBreak(true);
        return true;
    case 50:
        return readMakam(fields);
    case 51:
    case 56:
        return readTimeSignature(fields);
    case 52:
        return readTempo(fields);
    case 57:
        // Kept as well for finish(), which puts the form after the first makam in the subtitle.
        formText = fields.at(7);
        paper->setMetaData(paper->author, paper->description, fields.at(7));
        return true;
    case 58:
        setTitle(TitleComposer, fields.at(7));
        return true;
    case 59:
        setTitle(TitleLyricist, fields.at(7));
        return true;
    case 60:
        setTitle(TitleMain, fields.at(7));
        return true;
    case 61:
        return transpose(fields.at(7));
    case 63:
        // The scheme applies to the notes and makams read after this line only; accidentals
        // already read keep what they were given. Any other text leaves the scheme as it is.
        if (fields.at(7).toLower() == QLatin1String("thm"))
            scheme = AccidentalCodesComma;
        return true;
    default:
        return true; // 62 and unknown codes change nothing
    }
}

// ---- slot records ------------------------------------------------------------

void KuvoAlfaImporter::readMarkers(const QStringList &fields, bool *field8Used, bool *field9Used)
{
    // Markers describe the border between the last closed bar and the open one, so each branch has
    // to pick the right side: what opens something goes to `column`, what closes something mostly
    // to `previousColumn`, which is null in the first bar. The flags tell readSlotRecord which
    // text field was used up by a marker.
    const QString &first = fields.at(7);
    const QString &second = fields.at(8);
    const QString &qualifier = fields.at(4);
    auto segnoAtPreviousEnd = [this]() {
        if (previousColumn)
            previousColumn->bars.first()->addSymbol(
                new NSymbol(paper, previousColumn->bars.first(), SymbolSegno, 0), false, -1);
    };
    auto remember = [this, &qualifier](int which, bool withEndSign) {
        // With no slot in the open bar yet, the marker follows the last note of the bar before, so
        // that one is remembered. The places are 0 for "]", 1 for "}" and 2 for ">"; "$", "+" and
        // "X" fetch them again in that order.
        remembered[which] = bothEmpty(bar) ? previousColumn : column;
        if (withEndSign && previousColumn &&
            (qualifier == QLatin1String("0") || qualifier == QLatin1String("1") ||
             qualifier == QLatin1String("2")))
            previousColumn->bars.first()->addSymbol(
                new NSymbol(paper, previousColumn->bars.first(), SymbolSon, 0), false, -1);
    };
    // One marker a line, looked for in this order.
    if (first == QLatin1String("(1")) {
        column->setEndingLine(1);
        // appendColumn() puts this number on each new bar, so the bracket goes on until its
        // closing marker is read.
        newColumnEnding = 1;
        *field8Used = true;
    } else if (second == QLatin1String("1)")) {
        // appendColumn() has already given the open bar the bracket, so it is taken off here and
        // the ending stops with the bar before. The number is cleared only if it is still this
        // ending's own, so a second ending opened meanwhile goes on.
        column->setEndingLine(0);
        if (newColumnEnding == 1)
            newColumnEnding = 0;
        *field9Used = true;
    } else if (first == QLatin1String("(2")) {
        column->setEndingLine(2);
        newColumnEnding = 2;
        *field8Used = true;
    } else if (second == QLatin1String("2)")) {
        // setBarLines() takes both sides at once; the opening line is handed back unchanged so
        // that a repeat sign there survives.
        if (previousColumn)
            previousColumn->setBarLines(previousColumn->openingBarLine, BarLineDouble);
        column->setEndingLine(0);
        if (newColumnEnding == 2)
            newColumnEnding = 0;
        *field9Used = true;
    } else if (first == QLatin1String("(")) {
        column->setBarLines(BarLineRepeat, column->closingBarLine);
        *field8Used = true;
    } else if (second == QLatin1String(":")) {
        if (previousColumn)
            previousColumn->setBarLines(previousColumn->openingBarLine, BarLineRepeat);
        *field9Used = true;
    } else if (first == QLatin1String("[")) {
        bar->addSymbol(new NSymbol(paper, bar, SymbolSegno, 0), true, -1);
        *field8Used = true;
    } else if (second == QLatin1String("$")) {
        segnoAtPreviousEnd();
        // Only noted here: finish() draws the end sign at this bar, once it is known that no later
        // marker names another. It may be null when no such place was remembered, and then no sign
        // is drawn.
        endColumn = remembered[0];
        *field9Used = true;
    } else if (second == QLatin1String("+") || second == QLatin1String("X")) {
        endColumn = remembered[second == QLatin1String("+") ? 1 : 2];
        if (qualifier == QLatin1String("1"))
            segnoAtPreviousEnd();
        *field9Used = true;
    } else if (second == QLatin1String("]") || second == QLatin1String("}")) {
        remember(second == QLatin1String("]") ? 0 : 1, true);
        *field9Used = true;
    } else if (second == QLatin1String(">")) {
        remember(2, false);
        *field9Used = true;
    }
}

// Makes the slot first and fills it in from the fields, so on a false return the half-read slot
// stays in the bar. A grace note skips the duration, the tuplets and the length, but not the
// pitch, dynamics and texts.
bool KuvoAlfaImporter::readSlotRecord(int code, const QStringList &fields, bool lastLine)
{
    // A marker is the navigation sign it makes, never a lyric as well.
    bool field8Used = false;
    bool field9Used = false;
    // Markers are read before the test for an empty duration below, because a line may hold a
    // marker and no slot at all.
    if (code == 9)
        readMarkers(fields, &field8Used, &field9Used);
    const bool grace = code == 8;
    if (code == 9)
        graceBefore = true;
    else if (code == 10)
        graceBefore = false;
    // Taken before the flag is reset: a code 9 line makes the next grace note stand before its
    // main note, a code 10 line makes it follow the one already there. One grace note uses the
    // flag up.
    const bool before = graceBefore;
    if (fields.at(2).isEmpty() && !grace)
        return true;

    auto *slot = new NBarSlot(bar->contentBottom(false), 0, paper, bar);
    bar->addSlot(slot, -1, 0);
    NBarSlot *previous = lastSlot;
    lastSlot = slot;
    SlotDuration duration;
    if (grace) {
        slot->setGrace(true);
        slot->setGraceBeforeNote(before);
        slot->setStemType(StemUp);
        slot->setSlotValue(8);
        // A grace note that follows its note is slurred from it now. One that precedes its note
        // waits for the next timed slot, which draws the slur from the other branch.
        if (!before && previous) {
            auto *slur = new NSlur(paper, paper);
            slur->setStaffPos(StemDown);
            slur->setSlots(previous, slot);
        }
        graceBefore = false;
    } else {
        if (!readDuration(code, fields, slot, &duration))
            return false;
        if (previous && previous->grace && previous->graceBeforeNote) {
            auto *slur = new NSlur(paper, paper);
            slur->setStaffPos(StemDown);
            slur->setSlots(previous, slot);
        }
    }
    if (!readPitch(fields.at(1), slot))
        return false;
    readDynamics(fields, slot);
    // The notes must be in place before this update, and the update comes before the ornaments and
    // articulations, which ask the slot for its stem direction to choose their side.
    slot->updateSlot(UpdateImmediate);
    readOrnaments(code, slot);
    readArticulation(fields.at(4), slot);
    readTexts(field8Used ? QString() : fields.at(7), field9Used ? QString() : fields.at(8), slot);

    double length = 0;
    // A grace note takes no time: a run of tuplets goes on past it.
    if (!grace) {
        // Has to come before the chords are collected: a five-part value changes the slot's value
        // and dots here and moves `lastSlot` on to a second slot.
        if (!measureSlot(duration, slot, &length))
            return false;
        // The slot and the one a five-part value split off.
        const QList<NBarSlot *> chords =
            lastSlot == slot ? QList<NBarSlot *>{slot} : QList<NBarSlot *>{slot, lastSlot};
        for (NBarSlot *chord : chords)
            if (duration.countsToTriplet)
                runs.addApart(chord, duration.entered); // the file's triplet is drawn as it is
            else
                runs.add(chord, chord->slotValue, chord->dotCount, duration.entered);
        if (duration.entered.needsTuplet()) {
            // The denominator's field starts after the code, the note and
            // the numerator.
            const int column = fields.at(0).size() + fields.at(1).size() + fields.at(2).size() + 4;
            // The 4 is the three tabs passed and one to count from 1: with "9", "do4" and "1" the
            // denominator starts at character 1 + 3 + 1 + 4 = 9.
            duration.entered.report(
                paper, QStringLiteral("%1/%2").arg(duration.numerator).arg(duration.denominator), chords,
                duration.countsToTriplet, QStringLiteral("importKuvoAlfa"), lineIndex + 1, column);
        }
    }
    // The length of a grace note is still 0 here, so it can close a bar only where there is no
    // time signature to fill.
    running += length;
    closeBarWhenFull(lastLine);
    return true;
}

// Turns the two duration fields into a value, dots and, if needed, a tuplet ratio, and counts the
// slot towards a triplet. The numbers stored in `duration` are those of the file, unchanged, for
// the message and for the test for five parts in measureSlot.
bool KuvoAlfaImporter::readDuration(int code, const QStringList &fields, NBarSlot *slot,
                                    SlotDuration *duration)
{
    bool ok = false;
    int numerator = fields.at(2).toInt(&ok);
    if (!ok)
        return false;
    int denominator = fields.at(3).toInt(&ok);
    if (!ok || denominator < 1)
        return false;
    duration->numerator = numerator;
    duration->denominator = denominator;
    // 9/24 is 3/8, a plain dotted quarter. Left alone, its 24 would be taken for a triplet
    // denominator below.
    if (numerator == 9 && denominator == 24) {
        numerator = 3;
        denominator = 8;
    }
    const bool exact = code == 7 || code == 12;
    // Their value is the denominator divided by the numerator.
    if (exact && numerator < 1)
        return false;
    if (!exact) {
        static const QList<int> tripletDenominators = {6, 9, 12, 24, 48};
        if (tripletDenominators.contains(denominator)) {
            // The slot is written as it looks inside a 3:2 triplet: 1/12 becomes an eighth, and
            // measureSlot multiplies by 2/3 to get the twelfth back. 9 becomes 6, which is no
            // power of two and so gets a tuplet of its own inside the triplet.
            denominator = denominator * 2 / 3;
            duration->countsToTriplet = true;
            if (tripletCount == 0)
                tripletStart = slot;
            // The count runs on from line to line, and the tuplet is made only when the third slot
            // arrives, since it needs both its ends.
            if (++tripletCount == 3) {
                tripletCount = 0;
                // A triplet cannot cross a bar line, so one whose first slot lies in a bar already
                // closed stops the import.
                if (!tripletStart || tripletStart->bar() != slot->bar())
                    return false;
                auto *tuplet = new NTuplet(paper, paper);
                tuplet->setTupletType(3, 2);
                tuplet->setSlots(tripletStart, slot);
                // Kept for finish(), which beams these triplets. The tuplets that `runs` makes are
                // not in this list and get no beam there.
                tuplets.append(tuplet);
            }
        }
    }
    int dots = 0;
    const int value = normalizeDuration(&numerator, &denominator, &dots, exact);
    // Guards the range that ImportedNoteValue asks for; the upper bound also keeps the written
    // value within what a score can hold.
    if (value < 1 || value > ScoreXmlValues::maxNoteValue)
        return false;
    duration->entered = ImportedNoteValue(value);
    slot->setSlotValue(duration->entered.written);
    slot->setDotCount(dots);
    return true;
}

// Reads a syllable, one octave digit and an optional accidental code from the last two characters.
// The accidental is drawn only where it differs from what is in force at that level, which
// `barMap` tracks through the bar.
bool KuvoAlfaImporter::readPitch(const QString &field, NBarSlot *slot)
{
    int step = 0;
    int length = 0;
    if (!syllableStep(field, &step, &length))
        return true; // no syllable: a rest
    bool ok = false;
    const int octave = field.mid(length, 1).toInt(&ok);
    if (!ok)
        return false;
    const int level = levelOf(step, octave);
    QUuid accidental;
    if (field.size() > length + 1) {
        const QUuid coded(accidentalUuidFromCode(field.right(2).toLower(), scheme));
        // An accidental already in force, from the key signature or earlier in the bar, is not
        // drawn again. A new one is entered in the map, so that the next note on this level with
        // the same code stays bare.
        if (coded != barMap.value(level)) {
            accidental = coded;
            barMap.insert(level, coded);
        }
    } else if (barMap.contains(level) && !barMap.value(level).isNull()) {
        // A note without a code under an accidental in force needs a natural. Removing the level
        // makes the next plain note there go without a second natural, while a coded one gets its
        // accidental again.
        accidental = QUuid(SharedConstants::accidentalNatural);
        barMap.remove(level);
    }
    slot->addNote(level, accidental);
    return true;
}

void KuvoAlfaImporter::readDynamics(const QStringList &fields, NBarSlot *slot)
{
    const QString &start = fields.at(5);
    if (start.size() == 1 && isHairpinCode(start)) {
        // Only the place is noted; the hairpin is made when its end is read. A second start of the
        // same kind before that moves the place to the newer slot.
        crescendoStart = slot;
    } else if (isHairpinCode(start)) {
        decrescendoStart = slot;
    } else {
        const int mark = dynamicMark(start);
        // A mark equal to the last one drawn is left out, so a dynamic repeated on every line
        // appears once.
        if (mark >= 0 && mark != lastDynamicType) {
            auto *dynamic = new NDynamic(paper, paper);
            dynamic->setDynamicType(DynamicType(mark));
            dynamic->setSlots(slot, slot);
            lastDynamicType = mark;
        }
    }
    if (!isHairpinCode(fields.at(6)))
        return;
    // A decrescendo is closed first when both kinds are open, and the crescendo waits for the next
    // end mark. The start was read above, so one line can open and close a hairpin on a single
    // slot.
    NBarSlot **pending = decrescendoStart ? &decrescendoStart : crescendoStart ? &crescendoStart : nullptr;
    if (!pending)
        return;
    auto *hairpin = new NDynamic(paper, paper);
    hairpin->setDynamicType(pending == &decrescendoStart ? DecrescendoHairpin : CrescendoHairpin);
    hairpin->setSlots(*pending, slot);
    *pending = nullptr;
}

void KuvoAlfaImporter::readOrnaments(int code, NBarSlot *slot)
{
    const bool up = slot->isStemUp();
    int type = -1;
    // Ornaments sit on the side away from the stem. The codes for a trill replace this with the
    // outer location on the same side.
    ArticulationLocation location = up ? LocationBelowInner : LocationAboveInner;
    switch (code) {
    case 7:
        slot->setTremoloCount(1);
        return;
    case 12:
    case 32:
        type = SymbolTrill;
        location = up ? LocationBelow : LocationAbove;
        break;
    case 23:
    case 24:
        type = SymbolMordent;
        break;
    case 28:
    case 29:
        type = SymbolTurn;
        break;
    case 43:
    case 44:
        type = SymbolInvertedMordent;
        break;
    default:
        // Leaving here keeps the initial type -1 from ever reaching a symbol.
        return;
    }
    slot->attachArticulation(new NSymbol(paper, slot, type, 0), location, -1);
}

void KuvoAlfaImporter::readArticulation(const QString &field, NBarSlot *slot)
{
    // Fermata and tie need a note. On a rest their codes fall through to the last branch and can
    // end an open slur there.
    const bool note = slot->noteCount > 0;
    if (note && field == QLatin1String("101")) {
        slot->attachArticulation(new NSymbol(paper, slot, SymbolFermata, 0), LocationAbove, -1);
    } else if (note && field == QLatin1String("100")) {
        slot->setNoteTie(slot->notes.firstKey(), true);
    } else if (field == QLatin1String("99")) {
        // The first start wins: further lines with this code lie inside the slur and do not move
        // its beginning.
        if (!slurStart)
            slurStart = slot;
    } else if (field == QLatin1String("50")) {
        slot->attachArticulation(new NSymbol(paper, slot, SymbolStaccato, 0),
                                 slot->isStemUp() ? LocationBelowInner : LocationAboveInner, -1);
    } else if (slurStart) {
        // Reached with any other field, the empty one included: the first slot that neither
        // continues the slur nor carries a sign handled above is its last.
        auto *slur = new NSlur(paper, paper);
        slur->setSlots(slurStart, slot);
        slurStart = nullptr;
    }
}

void KuvoAlfaImporter::readTexts(const QString &first, const QString &second, NBarSlot *slot)
{
    if (first.isEmpty() && second.isEmpty())
        return;
    // A caret in the second field makes the first a text above the staff instead of a lyric; the
    // second field itself is then not shown.
    if (second.startsWith(QLatin1Char('^'))) {
        auto *text = new NSyllable(paper, slot, NSyllable::FloatingText, -1, true, true);
        QFont font = paper->floaterFont;
        font.setFamily(QStringLiteral("Times"));
        font.setBold(true);
        text->setFont(font, true);
        text->setPlainText(first, true);
        text->appendString(first);
        text->setPos(0, -48);
        return;
    }
    auto attachLyric = [this, slot](const QString &words) {
        auto *syllable = new NSyllable(paper, slot, NSyllable::Lyric, 0, false, true);
        syllable->setFont(paper->lyricsFont, false);
        syllable->setPlainText(words, true);
        syllable->appendString(words);
        slot->attachSyllable(syllable, -1);
    };
    // Attached even when empty, so that the second text is always the slot's second syllable and
    // does not move up into the first verse.
    attachLyric(first);
    if (!second.isEmpty()) {
        attachLyric(second);
        if (!paper->staffGroups.isEmpty() && !paper->staffGroups.first().staves.isEmpty())
            paper->staffGroups.first().staves.first().min = -15;
    }
}

// Gives the time the slot takes in the bar, in whole notes, and splits a five-part value, which no
// single note with dots can show. The length is taken before the split, while the slot still has
// the dots it was read with.
bool KuvoAlfaImporter::measureSlot(const SlotDuration &duration, NBarSlot *slot, double *length)
{
    // With the tuplet of its own, and the triplet it counts to, which only
    // its third slot makes.
    *length = duration.entered.length(slot->dotCount);
    if (duration.countsToTriplet)
        *length *= 2.0 / 3.0;
    if (duration.numerator == 5) {
        // Half the value written, under the same tuplet of its own.
        const int half = slot->slotValue / 2;
        // A whole note has no value twice as long here, so five of them cannot be split and the
        // import stops.
        if (half < 1)
            return false;
        // Five parts are written as three and two: with a 16th as the part, the slot becomes a
        // dotted eighth (3/16) tied to an eighth (2/16), together 5/16. The length of one part is
        // multiplied by 5 below.
        slot->setSlotValue(half);
        slot->setDotCount(1);
        auto *second = new NBarSlot(bar->contentBottom(false), 0, paper, bar);
        bar->addSlot(second, -1, 0);
        second->setSlotValue(half);
        if (slot->noteCount > 0) {
            const int level = slot->notes.firstKey();
            // The tied note gets no accidental of its own, as it continues the same pitch.
            second->addNote(level, QUuid());
            slot->setNoteTie(level, true);
        }
        second->updateSlot(UpdateImmediate);
        slot->updateSlot(UpdateImmediate);
        // The caller finds the second chord through this, and a slur to a grace note that follows
        // starts from it.
        lastSlot = second;
        *length *= 5;
    }
    return true;
}

// Called after each slot. A slot longer than the room left stays whole in its bar, and the excess
// is not carried over, since the next bar starts from 0. After the last line no new bar is opened,
// as nothing would fill it.
void KuvoAlfaImporter::closeBarWhenFull(bool lastLine)
{
    // A bar without a time signature, or with a zero in it, is full after
    // every slot.
    const int beats = column->beatNumber.toInt();
    const int value = column->beatValue.toInt();
    const double capacity = beats > 0 && value > 0 ? double(beats) / value : 0;
    if (!ImportedNoteValue::fillsBar(running, capacity) || lastLine)
        return;
    // Accidentals hold only to the bar line; the new bar starts again from those of the key
    // signature.
    barMap = keySignatureMap;
    appendColumn();
}

void KuvoAlfaImporter::appendColumn()
{
    // Must come before the new bar exists and before any slot is put in it, while the run holds
    // only chords of the bar being closed.
    runs.end(); // no tuplet crosses a bar line
    paper->appendBar();
    previousColumn = column;
    column = paper->lines.last()->lineSlots.last();
    bar = column->bars.first();
    column->setBarLines(BarLineNone, BarLineSingle);
    column->setBaseTimeSig(beatNumber, beatValue);
    column->setBaseTimeSigList(beatGroups);
    // Carries an open ending bracket into the new bar; its closing marker takes it off there if
    // the ending stopped at the bar line.
    if (newColumnEnding > 0)
        column->setEndingLine(newColumnEnding);
    running = 0;
}

// ---- other records -----------------------------------------------------------------

bool KuvoAlfaImporter::readBeatGroups(const QStringList &fields)
{
    // Cleared before the fields are looked at, so a record without a number ends the grouping for
    // the bars that follow and is no error.
    beatGroups.clear();
    const QString joined = fields.at(7).trimmed() + fields.at(8).trimmed();
    bool ok = false;
    joined.toInt(&ok);
    if (!ok)
        return true;
    int sum = 0;
    QList<int> digits;
    // toInt() also accepts a sign, which is no group; such a field passes the test above and fails
    // here.
    for (const QChar c : joined) {
        if (c.unicode() > 127 || !c.isDigit())
            return false;
        digits.append(c.digitValue());
        sum += c.digitValue();
    }
    const float number = column->beatNumber.toFloat();
    const float value = column->beatValue.toFloat();
    if (sum == 0 || value <= 0)
        return false;
    // The digits are shares of the bar, not counts of beats. In 9/8 with 2, 2, 2, 3 the sum is 9,
    // so the groups are 9 * 2 / (8 * 9) = 0.25 three times and 0.375, together the 1.125 of the
    // bar. The signature is read from the open bar, so its record must come before this one.
    for (int digit : qAsConst(digits))
        beatGroups.append(number * digit / (value * sum));
    column->setBaseTimeSigList(beatGroups);
    return true;
}

bool KuvoAlfaImporter::readMakam(const QStringList &fields)
{
    const QString &name = fields.at(7);
    // The heading and the subtitle name the first makam only; later ones change the key but not
    // the titles.
    if (firstMakam.isEmpty()) {
        firstMakam = name;
        paper->maqamItem->setPlainText(name, true);
        paper->maqamItem->setEdited(true);
    }
    // Filled from the last tuning to the first, so that of two with one name the earlier
    // overwrites the later and is the one found.
    if (tuningByName.isEmpty())
        for (int i = paper->tunings.size() - 1; i >= 0; --i)
            tuningByName.insert(paper->tunings.at(i).name, i);
    int index = tuningByName.value(name, -1);
    if (index < 0) {
        if (paper->tunings.size() + 1 >= ReaderLimits::tuningLimit) {
            refusal = ReaderLimits::tooManyTunings();
            return false;
        }
        // The size before the append is the index the new tuning will have. Both refusals below
        // end the import, so an entry without its tuning is not looked up again.
        tuningByName.insert(name, paper->tunings.size());
        TuningRecord added(name);
        // A key signature holds accidentals only: a step written without
        // one (or with a code the scheme lacks) adds nothing to it. It is
        // drawn at every line start, and a score file holds it to a limit.
        for (const LevelAccidental &entry : parseChord(fields.at(8), scheme))
            if (!entry.accidental.isNull())
                added.keySignature.append(entry);
        if (added.keySignature.size() >= ReaderLimits::keySignatureLimit) {
            refusal = ReaderLimits::keySignatureTooLong(added.keySignature.size());
            return false;
        }
        // The default key map names the semitone sharp, which the makam
        // accidentals of these files do not hold: a key the score cannot
        // name stays unmapped, so that the saved score reads back.
        for (auto key = added.keyMap.begin(); key != added.keyMap.end();)
            key = key->accidental.isNull() || paper->accidentalIndex(key->accidental) >= 0
                      ? std::next(key)
                      : added.keyMap.erase(key);
        paper->tunings.append(added);
        index = paper->tunings.size() - 1;
    }
    // A copy: transpose() changes it and has to write it back to the score's list. For a makam
    // already known, the copy includes any transposition made before, and the accidentals in the
    // record are not read.
    tuning = paper->tunings.at(index);
    haveTuning = true;
    bar->setKeySignature(tuning.id, false);
    QList<LevelAccidental> levels;
    paper->keySignatureLevels(tuning.id, bar, levels);
    keySignatureMap.clear();
    for (const LevelAccidental &entry : qAsConst(levels))
        keySignatureMap.insert(entry.level, entry.accidental);
    // The new signature holds at once, even within a bar, and accidentals written earlier in that
    // bar are forgotten.
    barMap = keySignatureMap;
    return true;
}

bool KuvoAlfaImporter::readTimeSignature(const QStringList &fields)
{
    bool numberOk = false;
    bool valueOk = false;
    int number = fields.at(2).trimmed().toInt(&numberOk);
    int value = fields.at(3).trimmed().toInt(&valueOk);
    if (!numberOk || !valueOk || number > alfaMaxBeatNumber || value > alfaMaxBeatValue)
        return false;
    // Either number below 1 makes both zero, the one form of a free bar; closeBarWhenFull then
    // closes the bar after each slot.
    if (number < 1 || value < 1)
        number = value = 0;
    // Kept in members as well as set on the open bar, because appendColumn() copies them to every
    // bar that follows.
    beatNumber = QString::number(number);
    beatValue = QString::number(value);
    column->setBaseTimeSig(beatNumber, beatValue);
    const QString &usul = fields.at(7);
    // The name is shown as a floating text at this bar and entered in the score's usul item, where
    // a later record replaces it; finish() keeps that item hidden.
    if (!usul.isEmpty()) {
        auto *text = new NSyllable(paper, bar, NSyllable::FloatingText, -1, true, true);
        QFont font = paper->floaterFont;
        font.setFamily(QStringLiteral("Times"));
        font.setBold(true);
        text->setFont(font, true);
        text->setPlainText(usul, true);
        text->appendString(usul);
        text->setPos(0, -48);
        paper->usulItem->setPlainText(usul, true);
        paper->usulItem->setEdited(true);
    }
    return true;
}

bool KuvoAlfaImporter::readTempo(const QStringList &fields)
{
    bool ok = false;
    int numerator = fields.at(2).toInt(&ok);
    if (!ok)
        return false;
    int denominator = fields.at(3).toInt(&ok);
    if (!ok)
        return false;
    const double beatsPerMinute = fields.at(4).toDouble(&ok);
    if (!ok)
        return false;
    int dots = 0;
    const int value = normalizeDuration(&numerator, &denominator, &dots, false);
    // A beat of no length, or none a minute, would divide by zero when the
    // score is played.
    if (value < 1 || value > alfaMaxTempoValue || dots > 3 || beatsPerMinute < 1 || beatsPerMinute > 9999)
        return false;
    // The speed is cut to a whole number, 66.5 to 66, after the range test, so it is still at
    // least 1.
    auto *mark = new NTempo(paper, column, QString::number(int(beatsPerMinute)), value, dots);
    // A second mark for the same bar takes the place of the first.
    NTempo *former = column->tempoMark;
    // The new mark is set before the old one is deleted, so the column never points at a deleted
    // mark. With no former mark the delete does nothing.
    column->setTempoMark(mark);
    delete former;
    return true;
}

// Fills one of the three title items and marks it as shown, which finish() turns into its
// visibility. Composer and lyricist get a translated label before the name; the main title is
// taken as it is, even when empty.
void KuvoAlfaImporter::setTitle(int which, const QString &text)
{
    NSyllable *item = paper->titleItem;
    QString shown = text;
    if (which != TitleMain) {
        // Placeholders for an unknown name: the item stays untouched and its flag unset, so no
        // bare label appears on the page.
        if (text.isEmpty() || text == QLatin1String(" ") || text == QLatin1String("?"))
            return;
        item = which == TitleComposer ? paper->composerItem : paper->lyricistItem;
        shown = (which == TitleComposer ? NPaper::tr("Composer:") : NPaper::tr("Lyricist:")) +
                QLatin1Char(' ') + text;
    }
    item->setPlainText(shown, true);
    item->appendString(shown);
    item->setEdited(true);
    (which == TitleComposer ? composerShown : which == TitleLyricist ? lyricistShown : titleShown) = true;
}

bool KuvoAlfaImporter::transpose(const QString &field)
{
    bool ok = false;
    const int commas = field.toInt(&ok);
    if (!ok || std::abs(commas) > alfaMaxTransposition)
        return false;
    // Only a tuning of the score can be transposed; before any makam line
    // there is none to name.
    const int index = haveTuning ? paper->tuningIndex(tuning.id) : -1;
    if (index < 0)
        return false;
    // Commas add up as ratios multiply, so one factor serves all levels.
    const double factor = Pitch::ratioOfCommas(commas);
    for (auto level = tuning.levels.begin(); level != tuning.levels.end(); ++level)
        level.value() = float(level.value() * factor);
    // Written back to the score's list, so it applies to every bar under this tuning, those
    // already read included. The member keeps the result too, and a second record adds to the
    // first.
    paper->tunings[index] = tuning;
    return true;
}

// ---- the end ---------------------------------------------------------------

// The clean-up of the score's tunings: those that no bar uses go, but one
// always stays. The import cannot be undone, so nothing is recorded.
void KuvoAlfaImporter::removeUnusedTunings()
{
    QSet<QUuid> used;
    for (NLine *line : qAsConst(paper->lines))
        for (NLineSlot *each : qAsConst(line->lineSlots))
            for (NBar *member : qAsConst(each->bars))
                used.insert(member->tuningId);
    QVector<TuningRecord> kept = paper->tunings;
    // The index stays put after a removal, because the next tuning moves into that place. The size
    // test keeps the last one left, whether or not a bar uses it.
    for (int i = 0; i < kept.size() && kept.size() > 1;) {
        if (used.contains(kept.at(i).id))
            ++i;
        else
            kept.remove(i);
    }
    paper->setTuningList(kept);
}

// Runs only after every line was read and the budget held. The order matters: the spare bar goes
// first, so that the closing line, the layout and the tuning clean-up see only bars that stay.
void KuvoAlfaImporter::finish()
{
    setProgress(20);
    // Nothing below undoes; the columns dropped here are deleted for good.
    paper->undoStack.clear();
    // A bar filled by a line that was not the last opens another, which may have stayed empty. It
    // is dropped, but never the only bar of the score.
    if (columnEmpty(column) && previousColumn) {
        if (NLine *line = column->line())
            line->giveUpSlot(column);
        // Cleared before the delete, or the end sign below would be put on a bar that is gone.
        if (endColumn == column)
            endColumn = nullptr;
        delete column;
        column = previousColumn;
        previousColumn = paper->previousLineSlot(column);
    }
    // Only a plain single line becomes the final one; a repeat or a double line set by a marker is
    // kept.
    if (column->closingBarLine == BarLineSingle)
        column->setBarLines(column->openingBarLine, BarLineDoubleThick);

    setProgress(30);
    // A bar that already has a sign on its right, such as the end sign readMarkers may have added,
    // gets no second one.
    if (endColumn && endColumn->bars.first()->rightSymbols.isEmpty()) {
        NBar *last = endColumn->bars.first();
        last->addSymbol(new NSymbol(paper, last, SymbolSon, 0), false, -1);
    }

    setProgress(40);
    // The bars are laid out once before the triplets are updated and beamed, again with the beams
    // in place, and a last time after the titles have set the height of the title area.
    paper->reflowAll(true);
    setProgress(50);
    paper->refreshAllBarSlots();
    setProgress(60);

    for (NTuplet *tuplet : qAsConst(tuplets)) {
        tuplet->updateTuplet();
        NBarSlot *first = tuplet->startSlot;
        NBarSlot *last = tuplet->endSlot;
        // Slot values are denominators, so 8 or more means an eighth or shorter. A single quarter
        // among the slots, or a missing end, leaves the triplet without a beam.
        bool eighthsOnly = first && last;
        for (NBarSlot *slot : tuplet->slotList)
            eighthsOnly = eighthsOnly && slot->slotValue >= 8;
        // Pushing the command also carries it out, which is what makes the beam. The stack is
        // cleared at the end, so the beam stays and cannot be undone.
        if (eighthsOnly)
            paper->undoStack.push(new NCmdCreateBeam(paper, first->bar(), first, last, true, false));
    }

    setProgress(70);
    paper->reflowAll(true);
    setProgress(80);

    QString subtitle = firstMakam;
    if (!formText.isEmpty())
        subtitle = subtitle.isEmpty() ? formText : subtitle + QLatin1Char(' ') + formText;
    // A title that already names the makam and form gets no subtitle repeating them. With neither
    // read, the subtitle is empty, which any title contains, so it is not set either.
    const bool subtitleSet = !paper->titleItem->toPlainText().contains(subtitle);
    if (subtitleSet) {
        paper->subtitleItem->setPlainText(subtitle, true);
        paper->subtitleItem->appendString(subtitle);
        paper->subtitleItem->setEdited(true);
    }
    paper->author = QStringLiteral("Kuvo-Alfa");
    PageLayout layout = paper->pageLayout();
    // The taller title area is needed only when a subtitle and a lyricist are both there; finish()
    // otherwise sets the height run() began with.
    layout.titleHeight = subtitleSet && lyricistShown ? 149.53125f : 122.34375f;
    layout.titleVisible = titleShown;
    layout.subtitleVisible = subtitleSet || paper->subtitleVisible;
    layout.composerVisible = composerShown;
    layout.lyricistVisible = lyricistShown;
    layout.maqamVisible = false;
    layout.usulVisible = false;
    layout.staffScale = 0.8f;
    paper->setPageLayout(layout);

    setProgress(90);
    paper->reflowAll(false);
    // Comes after the empty last bar is gone, so that a tuning used only there does not count as
    // used.
    removeUnusedTunings();
    paper->undoStack.clear();
    setProgress(100);
}

} // namespace NObjects
