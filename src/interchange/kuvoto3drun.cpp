// The export converter's run: the snapshot's bar tree becomes parts,
// measures and elements with integer durations.
#include <QCoreApplication>
#include <QSet>
#include <cmath>
#include <numeric>

#include "fileformat/readerlimits.h"
#include "fileformat/scorexml.h"
#include "interchange/instrumentsounds.h"
#include "interchange/keysignaturetable.h"
#include "interchange/kuvoto3d_class.h"
#include "interchange/lyricsyllabic.h"
#include "score/ntimesig.h"
#include "score/pitch.h"
#include "score/sharedconstants.h"

namespace NObjects {

namespace {

// A length in quarter notes, kept exact.
struct QuarterLength
{
    // A default length is zero over a denominator of 1, so code that divides by den or takes its
    // common multiple always has a usable number.
    qint64 num = 0;
    qint64 den = 1;
};

// Brings a fraction to lowest terms, which keeps the common multiple in buildPart small: 24/16 has
// the divisor 8 and becomes 3/2, and a zero num becomes 0/1.
QuarterLength reduced(qint64 num, qint64 den)
{
    // A negative length or a denominator that is not positive counts as no length at all; past
    // this point the divisor is at least 1.
    if (den <= 0 || num < 0)
        return {0, 1};
    const qint64 g = std::gcd(num, den);
    return {num / (g ? g : 1), den / (g ? g : 1)};
}

// The length of a chord of `value` (1 whole ... 128) with dots, scaled by
// its tuplet (dividend notes in the time of divisor).
QuarterLength chordLength(int value, int dots, int dividend, int divisor)
{
    // A value outside 1 to 1024 is measured as a quarter note, so the denominator below cannot
    // become zero.
    if (value <= 0 || value > 1024)
        value = 4;
    dots = qBound(0, dots, 6);
    // With d dots a note lasts (2^(d+1) - 1) / 2^d of its plain length. A quarter with one dot
    // gives num = 4 * 3 = 12 and den = 4 * 2 = 8, which reduces to 3/2 quarters.
    qint64 num = 4 * ((qint64(2) << dots) - 1);
    qint64 den = qint64(value) << dots;
    // A tuplet needs both numbers between 1 and 1000; otherwise the plain length stands. The
    // bounds keep the products far inside 64 bits. An eighth in a triplet, 3 in the time of 2,
    // goes from 4/8 to 8/24, that is 1/3 of a quarter.
    if (dividend > 0 && divisor > 0 && dividend <= 1000 && divisor <= 1000) {
        num *= divisor;
        den *= dividend;
    }
    return reduced(num, den);
}

// The bar group's time signature as MusicXML writes it: additive groups
// stay groups ("2+2+2+3" beats), counted together for the measure's length.
// False where the signature reads as no number (then 4/4 is written).
bool signatureOf(const SnapBarGroupRecord &group, QString &beatsText, int &beats, int &type)
{
    // The sum is taken only from text that passes the check; other text leaves beats at 0 and so
    // fails the range test below.
    const QString number = group.beatNumber.trimmed();
    beats = NTimeSig::isBeatNumberText(number) ? NTimeSig::beatSum(number) : 0;
    type = group.beatValue.trimmed().toInt();
    if (beats <= 0 || type <= 0 || beats > ReaderLimits::maxMeasureBeats || type > ReaderLimits::maxBeatType)
        return false;
    // Filled in on success alone, so a caller must test the result before it uses beatsText.
    // Joining without the empty parts drops plus signs that have no number beside them.
    beatsText = number.split(QLatin1Char('+'), Qt::SkipEmptyParts).join(QLatin1Char('+'));
    return true;
}

// The length of a measure of the bar group's time signature.
QuarterLength measureLength(const SnapBarGroupRecord &group)
{
    QString text;
    int beats = 0, type = 0;
    // The same 4/4 that convertAttributes writes for such a signature, so the measure's length
    // agrees with its printed time.
    if (!signatureOf(group, text, beats, type))
        return {4, 1};
    // Beats times the quarters in one beat: 9/8 gives 36/8, reduced to 9/2 quarters.
    return reduced(4 * qint64(beats), type);
}

} // namespace

QString kuvoTo3D_class::numberText(float value)
{
    // Six digits say most places; a few need up to nine to read back as
    // the same single-precision number.
    QString text;
    // Takes the shortest text that reads back equal: 0.1f is done at six digits as "0.1", while
    // 16777216 needs eight. If no length reads back equal, the nine-digit text is returned.
    for (int digits = 6; digits <= 9; ++digits) {
        text = QString::number(double(value), 'g', digits);
        if (text.toFloat() == value)
            break;
    }
    return text;
}

// The order matters. The numbering and marking steps write kinds and numbers into m_snapshot, and
// buildMeasures reads them there when it converts chords; indexSpanners must also come before it,
// since chords find their slurs, dynamics and texts through its lists. The snapshot is therefore
// changed by a run, not just read.
Model3D kuvoTo3D_class::run()
{
    m_model.messages = m_snapshot.messages;
    numberSlurs();
    markBeams();
    markTuplets();
    numberWedges();
    indexSpanners();
    buildHeaderAndPartList();
    buildMeasures();
    return m_model;
}

void kuvoTo3D_class::buildHeaderAndPartList()
{
    m_model.movementTitle = MxmlValue(m_snapshot.title);
    m_model.subtitle = MxmlValue(m_snapshot.subtitle);
    m_model.composer = MxmlValue(m_snapshot.composer);
    m_model.lyricist = MxmlValue(m_snapshot.lyricist);
    m_model.maqam = MxmlValue(m_snapshot.maqam);
    m_model.usul = MxmlValue(m_snapshot.usul);
    m_model.author = MxmlValue(m_snapshot.author);
    m_model.description = MxmlValue(m_snapshot.description);
    m_model.keywords = MxmlValue(m_snapshot.keywords);
    m_model.pageHeight = MxmlValue(numberText(m_snapshot.pageHeight));
    m_model.pageWidth = MxmlValue(numberText(m_snapshot.pageWidth));
    // One set of margins serves odd and even pages alike.
    m_model.pageMarginsType = MxmlValue(QStringLiteral("both"));
    m_model.topMargin = MxmlValue(numberText(m_snapshot.topMargin));
    m_model.bottomMargin = MxmlValue(numberText(m_snapshot.bottomMargin));
    m_model.leftMargin = MxmlValue(numberText(m_snapshot.leftMargin));
    m_model.rightMargin = MxmlValue(numberText(m_snapshot.rightMargin));
    m_model.topSystemDistance = MxmlValue(numberText(m_snapshot.titleHeight));

    int key = 0;
    // The id follows the group's key while the list position simply counts up: groups 0 and 2
    // become P1 and P3 at positions 0 and 1. buildPart forms its id from the same key, and the two
    // must stay equal for a part to be matched with its entry here.
    for (auto group = m_snapshot.staffGroups.cbegin(); group != m_snapshot.staffGroups.cend(); ++group) {
        MxmlScorePartRecord part;
        const QString id = QStringLiteral("P") + QString::number(group.key() + 1);
        part.id = MxmlValue(id);
        // A group without a long name is still listed but marked as not printed.
        part.printObject = MxmlValue(group->longName.isEmpty() ? SharedConstants::wordNo : QString());
        part.group = MxmlValue(QStringLiteral("score"));
        part.partName = MxmlValue(group->longName);
        part.partAbbreviation = MxmlValue(group->shortName);
        // Each part keeps its own instrument.
        const int timbre = group->staves.isEmpty() ? 7 : group->staves.first().timbre;
        // The first staff's timbre stands for the whole group; a group without staves falls back
        // to 7.
        part.instrumentName = MxmlValue(ScoreXml::timbreToString(timbre));
        part.instrumentSound = MxmlValue(InstrumentSounds::sound(timbre));
        part.staves = group->staves.size();
        MxmlScoreInstrumentRecord instrument;
        instrument.id = MxmlValue(id + QStringLiteral("-I1"));
        part.instruments.insert(0, instrument);
        m_model.partList.insert(key++, part);
    }
}

// Lists the positions of slurs, dynamics and texts under the chord or bar they hang on, so that
// converting a chord needs a lookup and not a search through the whole score. The lists hold keys,
// and the records are fetched later from m_snapshot.
void kuvoTo3D_class::indexSpanners()
{
    for (auto it = m_snapshot.slurs.cbegin(); it != m_snapshot.slurs.cend(); ++it)
        m_slursByChord[it->anchorRef].append(it.key());
    for (auto it = m_snapshot.dynamics.cbegin(); it != m_snapshot.dynamics.cend(); ++it) {
        m_dynamicsByChord[it->startRef].append(it.key());
        // A dynamic is listed at both of its ends, and convertDirections decides which end writes
        // it. With both ends on one chord a second entry would write it twice.
        if (it->endRef != it->startRef)
            m_dynamicsByChord[it->endRef].append(it.key());
    }
    for (auto it = m_snapshot.texts.cbegin(); it != m_snapshot.texts.cend(); ++it)
        m_textsByAnchor[it->anchorRef].append(it.key());
}

void kuvoTo3D_class::buildMeasures()
{
    // buildPart, convertAttributes and convertBarlines all call first() on the lines, which needs
    // at least one. An inserted empty line gives parts without measures.
    if (m_snapshot.lines.isEmpty())
        m_snapshot.lines.insert(0, {});
    int partKey = 0;
    for (auto group = m_snapshot.staffGroups.cbegin(); group != m_snapshot.staffGroups.cend(); ++group) {
        buildPart(group.key(), group.value());
        ++partKey;
    }
    Q_UNUSED(partKey)
}

// Goes over the bars twice: first to find a division count that fits all lengths of the part, then
// to turn each bar group into a measure, staff by staff and voice by voice. The walk lives for the
// whole part, so ties and open lyric words carry over from one measure to the next.
void kuvoTo3D_class::buildPart(int groupKey, const SnapStaffGroupRecord &group)
{
    const QMap<int, SnapBarGroupRecord> &barGroups = m_snapshot.lines.first();
    PartWalk walk;
    walk.groupKey = groupKey;
    // Kept for the tempo mark, which convertDirections writes in the first part alone.
    walk.firstPart = groupKey == m_snapshot.staffGroups.firstKey();
    QMap<int, int> staffIndexes; // staff within the part -> staff over the score
    for (const SnapStaffRecord &staff : group.staves) {
        staffIndexes.insert(staff.staffNumber, staff.staffIndex);
        walk.staffLines.insert(staff.staffNumber, staff.lines);
    }

    // One division count for the whole part: a common multiple of every
    // length in it, so that every duration and backup is a whole number.
    qint64 divisions = 1;
    bool capped = false;
    auto take = [&](const QuarterLength &length) {
        // Quarters, triplet eighths (1/3) and dotted eighths (3/4) together give 12 divisions. A
        // length that would push the count over the limit is left out, and the count found so far
        // still fits the lengths already taken.
        const qint64 next = std::lcm(divisions, length.den);
        if (next > 100000000)
            capped = true;
        else
            divisions = next;
    };
    for (auto barGroup = barGroups.cbegin(); barGroup != barGroups.cend(); ++barGroup) {
        // The measure's own length counts too, because an empty bar is written as a rest of
        // exactly that length.
        take(measureLength(barGroup.value()));
        for (int staffIndex : qAsConst(staffIndexes)) {
            const SnapBarRecord bar = barGroup->bars.value(staffIndex);
            for (auto voice = bar.voices.cbegin(); voice != bar.voices.cend(); ++voice)
                for (auto chord = voice->chords.cbegin(); chord != voice->chords.cend(); ++chord) {
                    // The last place of the key is -1 because a tuplet belongs to the chord and
                    // not to one of its notes. convertChord looks it up under the same key; if the
                    // two lengths differed, the divisions found here would not fit the durations
                    // written there.
                    const SnapTupletRecord tuplet =
                        m_snapshot.tuplets.value({barGroup.key(), staffIndex, voice.key(), chord.key(), -1});
                    take(chordLength(chord->value, chord->dot, tuplet.dividend, tuplet.divisor));
                }
        }
    }
    // Given once per part, however many lengths were left out.
    if (capped)
        addWarning(
            QCoreApplication::translate("NObjects::kuvoTo3D_class",
                                        "Note values too fine for whole divisions; durations rounded."),
            MxmlValue());
    walk.divisions = divisions;

    MxmlPartRecord part;
    part.id = MxmlValue(QStringLiteral("P") + QString::number(groupKey + 1));
    int measureKey = 0;
    for (auto barGroup = barGroups.cbegin(); barGroup != barGroups.cend(); ++barGroup) {
        walk.barGroupKey = barGroup.key();
        // The elements were moved into the previous measure, so the container is brought back to a
        // known empty state. convertDirections also relies on it being empty at the start of a
        // measure.
        walk.elements.clear();
        walk.bars.clear();
        // m_location tells the conversion methods which bar group, bar, voice, chord and note they
        // are at. They build their lookup keys from it, so it has to be set before each of them is
        // called.
        m_location[0] = barGroup.key();
        // A staff with no bar in this group gets a default bar here, which has no voices and so
        // becomes a measure rest below.
        for (auto staff = staffIndexes.cbegin(); staff != staffIndexes.cend(); ++staff)
            walk.bars.insert(staff.key(), barGroup->bars.value(staff.value()));
        const QuarterLength whole = measureLength(barGroup.value());

        for (auto staff = staffIndexes.cbegin(); staff != staffIndexes.cend(); ++staff) {
            walk.staff = staff.key();
            walk.barKey = staff.value();
            m_location[1] = walk.barKey;
            const SnapBarRecord &bar = walk.bars[walk.staff];
            if (bar.voices.isEmpty()) {
                // An empty bar is one measure rest.
                ExportElementRecord rest;
                rest.measureRest = true;
                rest.staff = MxmlValue(QString::number(walk.staff));
                // Voices are numbered through the part in steps of four per staff, so staff 2
                // begins at voice 5. The numbers stay distinct as long as a staff's own voices run
                // from 1 to 4.
                rest.voice = MxmlValue(QString::number(1 + 4 * (walk.staff - 1)));
                // A 3/4 measure at 12 divisions lasts 3 * 12 / 1 = 36.
                rest.duration = MxmlValue(QString::number(whole.num * divisions / whole.den));
                rest.backupPosition = int(whole.num * divisions / whole.den);
                // Leads back to the start of the measure for the next staff; the measure's last
                // element loses its backup further down.
                rest.backup = true;
                rest.timeModification.actualNotes = MxmlValue(QStringLiteral("1"));
                rest.timeModification.normalNotes = MxmlValue(QStringLiteral("1"));
                // The bar's marks and texts still belong to it.
                walk.voiceKey = 0;
                // With one chord at index 0 the rest is both first and last in its bar, so
                // convertDirections gives it the left and the right navigation marks.
                walk.chordCount = 1;
                m_location[2] = m_location[3] = m_location[4] = 0;
                // Must run before the rest is inserted, since the tempo mark is written only while
                // the measure has no elements.
                convertDirections(walk, SnapChordRecord(), rest);
                walk.elements.insert(walk.elements.size(), rest);
                continue;
            }
            for (auto voice = bar.voices.cbegin(); voice != bar.voices.cend(); ++voice) {
                walk.voiceKey = voice.key();
                walk.voiceNumber = voice->voiceNumber;
                walk.chordCount = voice->chords.size();
                m_location[2] = voice.key();
                // How far this voice has moved from the start of the measure, in divisions.
                qint64 advanced = 0;
                for (auto chord = voice->chords.cbegin(); chord != voice->chords.cend(); ++chord) {
                    m_location[3] = chord.key();
                    const int first = walk.elements.size();
                    convertChord(walk, bar, chord.value());
                    // The notes of a chord sound together, so its first one alone moves the time
                    // on. Grace notes carry a duration in their record but take no time in the
                    // measure.
                    if (walk.elements.size() > first && !walk.elements[first].grace)
                        advanced += walk.elements[first].duration.text.toLongLong();
                }
                // The next voice or staff starts again at the start of the measure.
                if (!walk.elements.isEmpty()) {
                    ExportElementRecord &last = walk.elements.last();
                    // Two quarters at 12 divisions give a backup of 24. A voice made of grace
                    // notes alone has not moved and needs none.
                    last.backup = advanced > 0;
                    last.backupPosition = int(advanced);
                }
            }
        }
        m_location[1] = m_location[2] = m_location[3] = m_location[4] = -1;
        if (!walk.elements.isEmpty()) {
            // Nothing follows in this measure, so there is nothing to go back for.
            walk.elements.last().backup = false;
            // Attributes and bar lines belong to the measure but are carried by its first element,
            // whichever staff or voice that is.
            walk.elements.first().attributes = convertAttributes(walk);
            walk.elements.first().barlines = convertBarlines(barGroup.key());
        }
        MxmlMeasureRecord measure;
        measure.number = MxmlValue(QString::number(barGroup.key() + 1));
        measure.elements = std::move(walk.elements);
        part.measures.insert(measureKey++, std::move(measure));
    }
    m_location[0] = -1;
    m_model.parts.insert(m_model.parts.size(), std::move(part));
}

// Turns one chord into one element per note, or a single element for a rest, and appends them to
// the walk. The caller must have set m_location up to the chord, and it reads the first element
// added to learn how far the voice moved.
void kuvoTo3D_class::convertChord(PartWalk &walk, const SnapBarRecord &bar, const SnapChordRecord &chord)
{
    const SnapPosition at{walk.barGroupKey, walk.barKey, walk.voiceKey, m_location[3], -1};
    const auto tuplet = m_snapshot.tuplets.constFind(at);
    const bool hasTuplet =
        tuplet != m_snapshot.tuplets.constEnd() && tuplet->dividend > 0 && tuplet->divisor > 0;
    // Both tuplet numbers are dropped together unless both are positive, and timeModification
    // below follows the same test, so the written ratio and the duration agree.
    const QuarterLength length = chordLength(chord.value, chord.dot, hasTuplet ? tuplet->dividend : 0,
                                             hasTuplet ? tuplet->divisor : 0);
    // The division leaves no remainder for lengths that went into walk.divisions; for one left out
    // by the limit the fraction is cut off.
    const QString duration = QString::number(length.num * walk.divisions / length.den);
    const bool grace = chord.grace == SharedConstants::wordYes;
    // A note count of 0 makes a rest even if the chord still holds notes.
    const bool rest = chord.notes.isEmpty() || chord.noteCount == 0;

    // Holds what the notes of the chord share; each element starts as a copy of it.
    ExportElementRecord base;
    base.printObject = MxmlValue(chord.printObject);
    base.grace = grace;
    base.graceSlash = MxmlValue(
        grace && chord.graceSlash == SharedConstants::wordYes ? SharedConstants::wordYes : QString());
    base.rest = rest;
    base.staff = MxmlValue(QString::number(walk.staff));
    base.voice = MxmlValue(QString::number(walk.voiceNumber + 4 * (walk.staff - 1)));
    base.duration = MxmlValue(duration);
    base.typeValue = chord.value;
    base.type = MxmlValue(typeFromValue(chord.value));
    // The same limit as in chordLength, so the dots written match the duration.
    base.dots = qBound(0, chord.dot, 6);
    base.stem = MxmlValue(stemFromWord(chord.stem));
    if (hasTuplet) {
        base.timeModification.actualNotes = MxmlValue(QString::number(tuplet->dividend));
        base.timeModification.normalNotes = MxmlValue(QString::number(tuplet->divisor));
    }

    // Ties run within one staff and voice, from a level to the same level.
    QSet<int> &tied = walk.ties[{walk.barKey, walk.voiceNumber}];
    // The old levels are copied and the set emptied before this chord refills it, so a tie reaches
    // no further than the next chord of the voice. If level 3 is tied here and comes again untied,
    // the first note gets a start and the second a stop. A rest leaves the set empty and so ends
    // all ties of the voice.
    const QSet<int> tiedBefore = tied;
    tied.clear();

    if (rest) {
        m_location[4] = 0;
        ExportElementRecord element = base;
        element.notations = convertNotations(chord);
        element.lyrics = convertLyrics(walk, chord); // a rest may carry a syllable too
        convertDirections(walk, chord, element);
        walk.elements.insert(walk.elements.size(), std::move(element));
        return;
    }
    int index = 0;
    for (auto note = chord.notes.cbegin(); note != chord.notes.cend(); ++note, ++index) {
        m_location[4] = note.key();
        ExportElementRecord element = base;
        element.isChord = index > 0;
        // Counts back to the chord's first note: 0, -1, -2 in a chord of three.
        element.chordNext = -index;
        // The pitch follows effectiveAccidental, while the printed sign below comes from
        // accidental alone, so a note can be altered without showing a sign.
        element.pitch = pitchFromLevel(note->level, note->effectiveAccidental, bar.clefType, bar.clefLevel);
        if (!note->accidental.isNull())
            element.accidental = MxmlValue(accidentalFromId(note->accidental).name);
        // Ties are matched by staff level and not by sounding pitch.
        const bool stop = tiedBefore.contains(note->level);
        if (note->tied)
            tied.insert(note->level);
        element.tie = MxmlValue(
            stop ? (note->tied ? SharedConstants::continuationStopStart : SharedConstants::continuationStop)
                 : (note->tied ? SharedConstants::continuationStart : QString()));
        if (index == 0) {
            // What belongs to the chord goes on its first note only.
            element.notations = convertNotations(chord);
            element.beams = convertBeam(chord);
            element.lyrics = convertLyrics(walk, chord);
            // Comes before the insertion below for the sake of the tempo mark, which looks for an
            // empty measure.
            convertDirections(walk, chord, element);
        }
        walk.elements.insert(walk.elements.size(), std::move(element));
    }
}

QMap<int, MxmlLyricRecord> kuvoTo3D_class::convertLyrics(PartWalk &walk, const SnapChordRecord &chord)
{
    // A word runs on within one staff, voice and verse, over the notes
    // between its syllables that carry none.
    QSet<int> &open = walk.openWords[{walk.barKey, walk.voiceNumber}];
    QMap<int, MxmlLyricRecord> lyrics;
    for (auto lyric = chord.lyrics.cbegin(); lyric != chord.lyrics.cend(); ++lyric) {
        MxmlLyricRecord record;
        // Verses are keyed from 0 and numbered from 1.
        record.number = MxmlValue(QString::number(lyric.key() + 1));
        // Goes in as whether a word of this verse is still open and is read back as whether it
        // remains open after this syllable. Verses without a syllable on this chord are not
        // touched, so their words stay open across it.
        bool wordOpen = open.contains(lyric.key());
        LyricSyllabic::toMusicXml(lyric->text, wordOpen, record);
        if (wordOpen)
            open.insert(lyric.key());
        else
            open.remove(lyric.key());
        lyrics.insert(lyric.key(), record);
    }
    return lyrics;
}

// Built afresh for each measure from the bars the walk holds at that moment; the key and the
// repeat count come from the first staff, clefs and line counts from each staff.
MxmlAttributesRecord kuvoTo3D_class::convertAttributes(const PartWalk &walk)
{
    MxmlAttributesRecord attributes;
    attributes.divisions = MxmlValue(QString::number(walk.divisions));
    const SnapBarGroupRecord group = m_snapshot.lines.first().value(walk.barGroupKey);
    QString beatsText;
    int beats = 0, type = 0;
    const bool valid = signatureOf(group, beatsText, beats, type);
    attributes.beats = MxmlValue(valid ? beatsText : QStringLiteral("4"));
    attributes.beatType = MxmlValue(valid ? QString::number(type) : QStringLiteral("4"));
    attributes.staves = MxmlValue(QString::number(walk.bars.size()));
    if (!walk.bars.isEmpty()) {
        attributes.key = convertKey(walk.bars.first());
        // A bar that repeats the bar before it: the reader gives the count
        // to every staff of the part, so the first staff's stands for all.
        const int repeats = walk.bars.first().barRepeats;
        if (repeats > 0) {
            attributes.measureRepeatType = MxmlValue(QStringLiteral("start"));
            attributes.measureRepeatText = MxmlValue(QString::number(repeats));
        }
    }
    int key = 0;
    for (auto bar = walk.bars.cbegin(); bar != walk.bars.cend(); ++bar, ++key) {
        const int level = bar->clefLevel;
        const QString line = level >= -8 && level <= 17 ? QString::number(int(std::floor(level / 2.0)) + 1)
                                                        : QStringLiteral("2");
        const QString number = QString::number(bar.key());
        attributes.clefs.insert(
            key, {MxmlValue(number), MxmlValue(clefSignFromType(bar->clefType)), MxmlValue(line)});
        // A staff whose line count is not known to the walk is given five lines.
        attributes.staffDetails.insert(
            key, {MxmlValue(number), MxmlValue(QString::number(walk.staffLines.value(bar.key(), 5)))});
    }
    return attributes;
}

// Gives either a number of fifths or a list of altered steps, together with the tuning's id and,
// if the table knows it, its name.
MxmlKeyRecord kuvoTo3D_class::convertKey(const SnapBarRecord &bar)
{
    MxmlKeyRecord key;
    if (const KeySignatureTable::Entry *entry = KeySignatureTable::instance().find(bar.tuningKey)) {
        // The tuning is named in the language its id is in.
        const bool english = entry->englishId == bar.tuningKey;
        key.fifths = MxmlValue(entry->fifths);
        key.tuningId = bar.tuningKey;
        key.tuningFullName = english ? entry->englishName : entry->turkishName;
    }
    bool western = false;
    // The table's fifths text may be something other than a number; the flag tells the two apart.
    // A number ends the method here, with the tuning id and name kept.
    key.fifths.text.toInt(&western);
    if (western && !key.fifths.isEmpty())
        return key;
    // A makam key (or a tuning of the score's own) is written step by step,
    // in the order its signature is engraved; fifths never holds a non-number.
    key.fifths = MxmlValue();
    QSet<int> written;
    int index = 0;
    for (const LevelAccidental &entry : bar.keySignature) {
        const int step = Pitch::stepOfTuningLevel(entry.level);
        // The first entry for a step wins. An entry without an accidental is passed over and
        // leaves its step free for a later one.
        if (written.contains(step) || entry.accidental.isNull())
            continue;
        // Noted before the size is tested, so an entry that alters nothing still uses up its step.
        written.insert(step);
        const MxmlAccidentalRecord accidental = accidentalFromId(entry.accidental);
        if (std::fabs(accidental.size) < 1e-6f)
            continue;
        MxmlKeyStepRecord record;
        // The octave merely completes the pitch; the letter is all that is used.
        record.step = MxmlValue(QString(Pitch{step, 4}.letter()));
        record.alter = MxmlValue(QString::number(double(accidental.size), 'g', 6));
        record.accidental = MxmlValue(accidental.name);
        key.steps.insert(index++, record);
    }
    // A signature without any altered step is written as a key with no sharps or flats.
    if (key.steps.isEmpty())
        key.fifths = MxmlValue(QStringLiteral("0"));
    // A tuning the table does not know still keeps its id.
    if (key.tuningId.isEmpty())
        key.tuningId = bar.tuningKey;
    return key;
}

} // namespace NObjects
