/*
 * Turns a MusicXML model into a ScoreSnapshot. run() first rewrites the model's words, then fills
 * the header and the staff map, and then walks the model's positions once to build bar groups,
 * bars, voices, chords and notes. One record of each level is open at a time in member fields;
 * committing it stores it in the map of its parent and clears it, so inner levels must be
 * committed before outer ones. Accidentals follow one of two paths, chosen for each bar: ordinary
 * alters in semitones, or comma counts for Turkish makam notation. The lookups at the end resolve
 * the current position to records of the model.
 */
#include "interchange/mxmltokuvo_class.h"

#include <QCoreApplication>
#include <QSet>
#include <cmath>

#include "interchange/keysignaturetable.h"
#include "score/pitch.h"
#include "score/sharedconstants.h"

namespace NObjects {

namespace {
// Indexes into a position of the model, which is also the layout of m_current and m_previous. The
// constructor sizes both to six entries to match, so a new level needs a change there too.
enum PositionIndex { PosMeasure = 0, PosPart, PosStaff, PosVoice, PosChord, PosElement };

// Text that is not a number gives 0. The isfinite test is needed because Qt also parses "inf" and
// "nan" successfully, and those would otherwise reach the page measurements.
float floatOrZero(const QString &text)
{
    bool ok = false;
    const float value = text.trimmed().toFloat(&ok);
    return ok && std::isfinite(value) ? value : 0.0f;
}
} // namespace

// The model is held as a modifiable copy of the caller's, because translateWords writes into it.
mxmlToKuvo_class::mxmlToKuvo_class(const Model3D &model, mxmlCommon_class *common, const QString &platform)
    : m_common(common), m_model(model), m_platform(platform), m_current(6, -1), m_previous(6, -1)
{
}

// The message is stamped with locationKey() at the moment of the call, so it has to be raised
// while the keys still point at the element concerned.
void mxmlToKuvo_class::addError(const QString &text, const MxmlValue &value, bool lossy)
{
    m_snapshot.messages.append({QStringLiteral("mxmlToKuvo"), QStringLiteral("Error"), locationKey(), text,
                                value.line, value.column, lossy});
}

void mxmlToKuvo_class::addWarning(const QString &text, const MxmlValue &value, bool lossy)
{
    m_snapshot.messages.append({QStringLiteral("mxmlToKuvo"), QStringLiteral("Warning"), locationKey(), text,
                                value.line, value.column, lossy});
}

// Gives the keys of the open levels from bar group down to note, with -1 for levels not yet begun.
// A message raised while the first chord of the fourth bar group's first bar and voice has no note
// yet reads "3, 0, 0, 0, -1".
QString mxmlToKuvo_class::locationKey() const
{
    return QStringLiteral("%1, %2, %3, %4, %5")
        .arg(m_barGroupKey)
        .arg(m_barKey)
        .arg(m_voiceKey)
        .arg(m_chordKey)
        .arg(m_noteKey);
}

ScoreSnapshot mxmlToKuvo_class::run()
{
    m_snapshot = ScoreSnapshot();
    m_snapshot.messages = m_model.messages;
    // m_makam and m_labelled have to be known before the walk, since beginBar uses both to decide
    // whether a key is read in commas.
    m_makam = MakamNotation::usedBy(m_model);
    m_snapshot.makamNotation = m_makam;
    m_snapshot.namedMakam = MakamNotation::labelledMakam(m_model);
    m_snapshot.makamLabel = MakamNotation::makamLabel(m_model);
    m_labelled = !m_snapshot.makamLabel.isEmpty();
    // Must come before buildBarGroups: fillNote copies elements of the model into the notes, and
    // the copies carry the translated words only if they are already there.
    translateWords();
    buildHeader();
    buildBarGroups();
    // All bar groups go into a single line, number 0.
    m_snapshot.lines.insert(0, m_barGroups);
    // Asked for after the walk, when the keys and accidentals of the makam bars have gone through
    // m_notation.
    m_snapshot.accidentals = m_notation.extraSymbols();
    return m_snapshot;
}

// Stores each translation beside its source text, so later steps can still compare the MusicXML
// wording. Navigation marks are the exception: their translation replaces the word itself.
void mxmlToKuvo_class::translateWords()
{
    for (auto part = m_model.parts.begin(); part != m_model.parts.end(); ++part)
        for (auto measure = part->measures.begin(); measure != part->measures.end(); ++measure)
            for (auto element = measure->elements.begin(); element != measure->elements.end(); ++element) {
                for (auto direction = element->directions.begin(); direction != element->directions.end();
                     ++direction)
                    for (auto type = direction->directionTypes.begin();
                         type != direction->directionTypes.end(); ++type) {
                        if (!type->dynamics.value.isEmpty())
                            type->dynamics.word = dynamicWord(type->dynamics.value);
                        if (!type->wedgeType.value.isEmpty())
                            type->wedgeType.word = wedgeWord(type->wedgeType.value);
                    }
                MxmlNotationsRecord &notations = element->notations;
                for (auto ornament = notations.ornaments.begin(); ornament != notations.ornaments.end();
                     ++ornament) {
                    // A tremolo gets no translated name or placement here; beginChord recognises
                    // it by its MusicXML name and moves its value to the chord.
                    if (ornament->name.text == SharedConstants::mxmlTremolo)
                        continue;
                    ornament->placementWord = placementWord(ornament->placement);
                    ornament->nameWord = ornamentWord(ornament->name);
                }
                for (auto articulation = notations.articulations.begin();
                     articulation != notations.articulations.end(); ++articulation) {
                    // The name alone does not settle the word: the type and placement texts are
                    // passed along with it.
                    articulation->nameWord = articulationWord(articulation->name, articulation->type.text,
                                                              articulation->placement.text);
                    articulation->placementWord = placementWord(articulation->placement);
                    articulation->typeWord = directionWord(articulation->type);
                }
                if (!notations.fermata.fermata.isEmpty()) {
                    notations.fermata.fermataWord =
                        fermataWord(notations.fermata.fermata, notations.fermata.type.text);
                    notations.fermata.typeWord = uprightWord(notations.fermata.type);
                }
                if (!notations.arpeggiate.arpeggiate.isEmpty()) {
                    notations.arpeggiate.arpeggiateWord =
                        arpeggiateWord(notations.arpeggiate.arpeggiate, notations.arpeggiate.direction.text);
                    notations.arpeggiate.directionWord = directionWord(notations.arpeggiate.direction);
                }
                for (auto mark = element->navigationMarks.begin(); mark != element->navigationMarks.end();
                     ++mark)
                    mark->word = navigationWord(mark->word);
            }
}

// Besides the header fields this fills m_staffIndexes and m_staffCount, which the walk depends on
// to place bars, so it must run before buildBarGroups.
void mxmlToKuvo_class::buildHeader()
{
    using namespace SharedConstants;
    m_snapshot.format = scoreFormatName;
    m_snapshot.creator = productName + QLatin1Char(' ') + version + QLatin1Char(' ') + m_platform;
    m_snapshot.generation = QStringLiteral("4");
    m_snapshot.version = QStringLiteral("4");
    m_snapshot.flow = flowWesternTraditional;

    m_snapshot.pageWidth = floatOrZero(m_model.pageWidth.text);
    m_snapshot.pageHeight = floatOrZero(m_model.pageHeight.text);
    m_snapshot.topMargin = floatOrZero(m_model.topMargin.text);
    m_snapshot.bottomMargin = floatOrZero(m_model.bottomMargin.text);
    m_snapshot.leftMargin = floatOrZero(m_model.leftMargin.text);
    m_snapshot.rightMargin = floatOrZero(m_model.rightMargin.text);
    m_snapshot.titleHeight = floatOrZero(m_model.topSystemDistance.text);
    m_snapshot.extraPages = 0;
    m_snapshot.staffScale = 1.0f;
    m_snapshot.barNumbers = true;
    m_snapshot.pageNumbers = true;

    // Maps a credit type to the snapshot field it fills. Credits of other types are passed over,
    // and when a type occurs twice the later credit replaces the earlier one.
    const QMap<QString, QString *> metadata = {{QStringLiteral("title"), &m_snapshot.title},
                                               {QStringLiteral("subtitle"), &m_snapshot.subtitle},
                                               {QStringLiteral("composer"), &m_snapshot.composer},
                                               {QStringLiteral("lyricist"), &m_snapshot.lyricist},
                                               {QStringLiteral("maqam"), &m_snapshot.maqam},
                                               {QStringLiteral("usul"), &m_snapshot.usul},
                                               {QStringLiteral("author"), &m_snapshot.author},
                                               {QStringLiteral("description"), &m_snapshot.description},
                                               {QStringLiteral("keywords"), &m_snapshot.keywords}};
    for (const MxmlCreditRecord &credit : qAsConst(m_model.credits)) {
        QString *field = metadata.value(credit.creditType.text, nullptr);
        if (field)
            *field = credit.creditWords.text;
    }
    // Credits take precedence. An empty title falls back to the movement title and then to the
    // work title; the fields below have one fallback each.
    if (m_snapshot.title.isEmpty())
        m_snapshot.title = m_model.movementTitle.text;
    if (m_snapshot.title.isEmpty())
        m_snapshot.title = m_model.workTitle.text;
    if (m_snapshot.subtitle.isEmpty())
        m_snapshot.subtitle = m_model.subtitle.text;
    if (m_snapshot.composer.isEmpty())
        m_snapshot.composer = m_model.composer.text;
    if (m_snapshot.lyricist.isEmpty())
        m_snapshot.lyricist = m_model.lyricist.text;

    // Staff groups, and where each staff of each part lands in the score.
    m_staffIndexes.clear();
    m_staffCount = 0;
    // Keeps two part list entries with the same id from claiming the same part. If two entries are
    // "P1" and parts 0 and 1 both have that id, the first entry takes part 0 and the second part
    // 1.
    QSet<int> partsTaken;
    int groupKey = 0;
    for (const MxmlScorePartRecord &entry : qAsConst(m_model.partList)) {
        // Stays -1 when no unclaimed part has the entry's id. The entry still gets its staff group
        // and staves, but no position can lead to them.
        int partKey = -1;
        for (auto part = m_model.parts.cbegin(); part != m_model.parts.cend(); ++part)
            if (part->id.text == entry.id.text && !partsTaken.contains(part.key())) {
                partKey = part.key();
                partsTaken.insert(partKey);
                break;
            }
        SnapStaffGroupRecord group;
        group.id = QUuid::createUuid();
        group.longName = entry.partName.text;
        group.shortName = entry.partAbbreviation.text;
        group.groupLine = groupLineNone;
        group.partNumber = -1;
        const int timbre = instrumentFromSound(entry.instrumentName.text, entry.instrumentSound.text);
        int staffKey = 0;
        // One staff per instrument record. Its id serves as the staff number within the part,
        // since staffIndexAt looks it up by that number written as text.
        for (const MxmlScoreInstrumentRecord &instrument : entry.instruments) {
            SnapStaffRecord staff;
            staff.id = QUuid::createUuid();
            staff.lines = instrument.lines;
            staff.dynamicHeight = true;
            staff.timbre = timbre;
            group.staves.insert(staffKey++, staff);
            if (partKey >= 0)
                m_staffIndexes.insert({partKey, instrument.id.text}, m_staffCount);
            // Counted even when no part was found, so indexes stay in step with the staves of the
            // groups. A first part with staves "1" and "2" and a second with "1" land at 0, 1 and
            // 2.
            ++m_staffCount;
        }
        m_snapshot.staffGroups.insert(groupKey++, group);
    }
}

// Translates the current part and staff number to the staff's index in the whole score, or -1 if
// buildHeader registered no such staff.
int mxmlToKuvo_class::staffIndexAt() const
{
    return m_staffIndexes.value({m_current.at(PosPart), QString::number(m_current.at(PosStaff))}, -1);
}

// Compares each position with the one before it and reopens levels from the outermost change
// inwards. This relies on positions of the same measure, staff, voice and chord standing together:
// a staff met again later in a measure would replace its earlier bar, as both have the same key.
void mxmlToKuvo_class::buildBarGroups()
{
    m_barGroups.clear();
    m_previous.fill(-1);
    m_lastBarOfStaff.clear();
    m_openEnding.clear();
    for (const QVector<int> &position : qAsConst(m_model.positions)) {
        m_current = position;
        // A staff that belongs to no part of the part list has no bar to go to.
        if (staffIndexAt() < 0)
            continue;
        // Skipped positions do not update m_previous, so a measure whose positions are all skipped
        // opens no bar group.
        if (m_current.at(PosMeasure) != m_previous.at(PosMeasure)) {
            // Innermost first, since each commit takes over the map the one before it has just
            // completed. The bar group is closed here, before beginBarGroup changes its key; the
            // commits repeated inside startBar then find nothing open.
            commitNote();
            commitChord();
            commitVoice();
            commitBar();
            commitBarGroup();
            beginBarGroup();
            m_bars.clear();
            m_previous[PosPart] = m_previous[PosStaff] = -1;
            startBar();
            startVoice();
            startChord();
        } else if (m_current.at(PosPart) != m_previous.at(PosPart) ||
                   m_current.at(PosStaff) != m_previous.at(PosStaff)) {
            startBar();
            startVoice();
            startChord();
        } else if (m_current.at(PosVoice) != m_previous.at(PosVoice)) {
            startVoice();
            startChord();
        } else if (m_current.at(PosChord) != m_previous.at(PosChord)) {
            startChord();
        }
        // Closes the previous note when the new position belongs to the same chord; after a level
        // change nothing is open and this only resets m_note.
        commitNote();
        fillNote();
        m_previous = m_current;
    }
    // A level is otherwise closed by the position that follows it, so the last ones have to be
    // closed by hand.
    commitNote();
    commitChord();
    commitVoice();
    commitBar();
    commitBarGroup();
}

// ---- opening and committing the levels ---------------------------------------

void mxmlToKuvo_class::startBar()
{
    // The old bar is committed before beginBar runs, because commitBar stores it under m_barKey,
    // which beginBar overwrites.
    commitNote();
    commitChord();
    commitVoice();
    commitBar();
    beginBar();
    m_voices.clear();
}

void mxmlToKuvo_class::startVoice()
{
    // beginVoice numbers the new voice by the size of m_voices, so the previous voice must already
    // be stored there or both would get the same key.
    commitNote();
    commitChord();
    commitVoice();
    beginVoice();
    m_chords.clear();
}

void mxmlToKuvo_class::startChord()
{
    commitNote();
    commitChord();
    beginChord();
    m_notes.clear();
}

void mxmlToKuvo_class::commitNote()
{
    // The open flag makes a commit harmless when repeated: a second call stores nothing. The other
    // commit methods work the same way.
    if (m_open[OpenNote])
        m_notes.insert(m_noteKey, m_note);
    m_open[OpenNote] = false;
    m_note = SnapNoteRecord();
}

void mxmlToKuvo_class::commitChord()
{
    if (m_open[OpenChord]) {
        m_chord.notes = m_notes;
        m_chords.insert(m_chordKey, m_chord);
    }
    m_open[OpenChord] = false;
    m_notes.clear();
    m_chord = SnapChordRecord();
}

void mxmlToKuvo_class::commitVoice()
{
    if (m_open[OpenVoice]) {
        m_voice.chords = m_chords;
        m_voices.insert(m_voiceKey, m_voice);
    }
    m_open[OpenVoice] = false;
    m_chords.clear();
    m_voice = SnapVoiceRecord();
}

void mxmlToKuvo_class::commitBar()
{
    if (m_open[OpenBar]) {
        m_bar.voices = m_voices;
        m_bars.insert(m_barKey, m_bar);
        // Remembers the bar's clef, key and other settings without its voices, for commitBarGroup
        // to reuse in later measures where this staff has nothing.
        SnapBarRecord carried = m_bar;
        carried.voices.clear();
        m_lastBarOfStaff.insert(m_barKey, carried);
    }
    m_open[OpenBar] = false;
    m_voices.clear();
    m_bar = SnapBarRecord();
}

void mxmlToKuvo_class::commitBarGroup()
{
    if (m_open[OpenBarGroup]) {
        // A staff whose part has nothing in this measure keeps its place,
        // its clef and its key, with an empty bar.
        for (int staff = 0; staff < m_staffCount; ++staff) {
            if (m_bars.contains(staff))
                continue;
            SnapBarRecord bar = m_lastBarOfStaff.value(staff);
            if (!m_lastBarOfStaff.contains(staff)) {
                bar.clefType = SharedConstants::clefTreble;
                bar.clefLevel = 2;
                bar.tuningKey = KeySignatureTable::instance().defaultEntry().englishId;
            }
            m_bars.insert(staff, bar);
        }
        m_barGroup.bars = m_bars;
        m_barGroups.insert(m_barGroupKey, m_barGroup);
    }
    m_open[OpenBarGroup] = false;
    m_bars.clear();
    m_barGroup = SnapBarGroupRecord();
}

void mxmlToKuvo_class::beginBarGroup()
{
    // The previous group is already stored, so the size is the next free key and keys run from 0
    // without gaps, whatever the measure indexes of the model are.
    m_barGroupKey = m_barGroups.size();
    m_barKey = m_voiceKey = m_chordKey = m_noteKey = -1;
    // The time signature comes from the part of the position that opened the measure; other parts
    // are not consulted for it.
    const MxmlAttributesRecord &attributes = measureAttributes();
    m_barGroup = SnapBarGroupRecord();
    m_barGroup.beatNumber = attributes.beats.text;
    m_barGroup.beatValue = attributes.beatType.text;
    // An ending still open from an earlier measure marks this group too; "0" stands for no ending.
    m_barGroup.ending = m_openEnding.isEmpty() ? QStringLiteral("0") : m_openEnding;
    m_barGroup.startLine = SharedConstants::barLineNone;
    m_barGroup.endLine = SharedConstants::barLineSingle;
    m_barGroup.lineBreak = SharedConstants::wordNo;
    m_open[OpenBarGroup] = true;
}

void mxmlToKuvo_class::beginBar()
{
    // Bars are keyed by staff index rather than counted, which lets commitBarGroup see which
    // staves are missing. The index is not negative here, as buildBarGroups skips unplaced staves.
    m_barKey = staffIndexAt();
    m_voiceKey = m_chordKey = m_noteKey = -1;
    const MxmlAttributesRecord &attributes = measureAttributes();
    const MxmlTripleRecord &clef = staffClef();
    m_bar = SnapBarRecord();
    // MusicXML takes a staff without a clef as a treble staff.
    const bool noClef = clef.second.text.trimmed().isEmpty();
    m_bar.clefType = noClef ? SharedConstants::clefTreble : clefTypeFromSign(clef.second);
    // A clef without its line stands on the sign's usual line.
    bool lineWritten = false;
    clef.third.text.trimmed().toInt(&lineWritten);
    // The conversion above serves only to tell whether the line is a number. A sign with line "4"
    // uses that line, while the same sign with an empty line gets the default line of its clef
    // type.
    m_bar.clefLevel = noClef        ? 2
                      : lineWritten ? clefLevelFromLine(clef.third.text)
                                    : Pitch::defaultLine(clefTypeOfSign(clef.second.text));
    m_bar.barRepeats = attributes.measureRepeatText.text.trimmed().toInt();
    m_barMakam = MakamNotation::readsInCommas(attributes.key, m_makam, m_labelled);
    if (m_barMakam) {
        // Loads the key into m_notation. The calls below read it from there, and so does
        // fillMakamAccidental for the notes of this bar, so it has to come first.
        m_notation.readKey(attributes.key);
        for (const int step : m_notation.keySteps())
            m_bar.keyWritten.append(LevelAccidental(
                Pitch::tuningLevelOfStep(step),
                m_notation.accidental(m_notation.keyGlyph(step), m_notation.keyCommas(step))));
        // keyWritten keeps the accidentals in the order written, while keyLevels finds them by
        // level.
        for (const LevelAccidental &entry : qAsConst(m_bar.keyWritten))
            m_bar.keyLevels.insert(entry.level, entry.accidental);
        m_bar.keyInCommas = true;
        bool makam = false;
        m_bar.tuningKey = MakamNotation::namedTuning(attributes.key, &makam);
        // Without a named tuning the accidentals written in the key have to decide the pitches.
        m_bar.keyLevelsDecide = m_bar.tuningKey.isEmpty();
        // True only for a key that names a tuning and gives neither a fifths number nor steps of
        // its own.
        m_bar.keyOfTuning =
            !m_bar.tuningKey.isEmpty() && !attributes.key.fifthsNumber && attributes.key.steps.isEmpty();
        // Accidentals last for one bar of one staff. Voices of that bar share the map, since
        // beginVoice does not clear it.
        m_alters.clear();
        m_open[OpenBar] = true;
        return;
    }
    m_bar.tuningKey = tuningKeyFromKey(attributes.key);
    // m_keyAlters is handed over to receive the key's alter for each step, which fillNote compares
    // notes against.
    m_bar.keyWritten = keyFromKey(attributes.key, &m_keyAlters);
    for (const LevelAccidental &entry : qAsConst(m_bar.keyWritten))
        m_bar.keyLevels.insert(entry.level, entry.accidental);
    m_alters.clear();
    m_bar.keyLevelsDecide = !KeySignatureTable::instance().find(attributes.key.tuningId);

    m_open[OpenBar] = true;
}

void mxmlToKuvo_class::beginVoice()
{
    m_voiceKey = m_voices.size();
    m_chordKey = m_noteKey = -1;
    m_voice = SnapVoiceRecord();
    const int v = m_current.at(PosVoice);
    // Folds voice numbers into 0 to 3: voice 1 gives 0, 4 gives 3 and 5 gives 0 again. Adding 4
    // keeps the result in range for v below 1, where the C++ remainder can be negative; 0 gives 3.
    m_voice.voiceNumber = ((v - 1) % 4 + 4) % 4;
    const MxmlMeasureRecord &measure = measureAt();
    m_voice.measureRest = !measure.elements.isEmpty() && measure.elements.first().measureRest;
    m_open[OpenVoice] = true;
}

void mxmlToKuvo_class::beginChord()
{
    m_chordKey = m_chords.size();
    m_noteKey = -1;
    const ExportElementRecord &element = elementAt();
    m_chord = SnapChordRecord();
    // Every chord the import makes is "before" its note, including one
    // whose value it cannot read (it becomes a quarter).
    m_chord.graceBefore = SharedConstants::wordYes;
    // A measure rest keeps the chord's default value, and so does an element whose type cannot be
    // read; dots, grace, tremolo and visibility are then left at their defaults too.
    if (!element.measureRest) {
        int value = valueFromType(element.type);
        // A grace note without a type is drawn as the usual eighth.
        if (value == MxmlNoValue && element.grace && element.type.text.isEmpty())
            value = 8;
        if (value != MxmlNoValue) {
            using namespace SharedConstants;
            m_chord.value = value;
            m_chord.dot = element.dots;
            m_chord.grace = element.grace ? wordYes : wordNo;
            m_chord.graceSlash = element.graceSlash.text == wordYes ? wordYes : wordNo;
            // Only the first tremolo counts, as a chord has room for one.
            for (const MxmlOrnamentRecord &ornament : element.notations.ornaments)
                if (ornament.name.text == mxmlTremolo) {
                    m_chord.tremolo = ornament.value.text;
                    break;
                }
            if (element.printObject.text == wordNo)
                m_chord.printObject = wordNo;
        }
    }
    m_open[OpenChord] = true;
}

void mxmlToKuvo_class::fillNote()
{
    m_noteKey = m_notes.size();
    const ExportElementRecord &element = elementAt();
    m_note = SnapNoteRecord();
    // applyMetronome reads the metronomes from this copy, so it must be filled in before that
    // call.
    m_note.element = element;
    // Every bar line of every note counts: a measure's left and right bar
    // lines both arrive, on one note or on two.
    for (const MxmlBarlineRecord &barline : element.barlines)
        applyBarline(barline);
    applyMetronome();
    if (!element.rest && !element.measureRest) {
        // Needs the open bar's clef line, so beginBar must have run for this staff.
        m_note.level = levelFromPitch(element.pitch, staffClef().second.text, m_bar.clefLevel);
        if (m_note.level != MxmlNoValue && m_barMakam) {
            fillMakamAccidental(element);
        } else if (m_note.level != MxmlNoValue) {
            Pitch written;
            writtenPitch(element.pitch, &written);
            const int step = written.step;
            // A key alters a step in all octaves, but an accidental in the bar holds only for its
            // own octave. That is why m_alters is searched by this octave-aware key and
            // m_keyAlters by step.
            const int pitchKey = written.stepsAboveC0();
            bool alterOk = false;
            double alter = element.pitch.second.text.trimmed().toDouble(&alterOk);
            if (!alterOk || !std::isfinite(alter))
                alter = 0;
            const double inForce =
                m_alters.contains(pitchKey) ? m_alters.value(pitchKey) : m_keyAlters.value(step);
            // A written accidental is kept even if it repeats what is in force, and its alter then
            // holds for the rest of the bar.
            if (!element.accidental.isEmpty()) {
                m_note.accidental = accidentalFromWord(element.accidental, element.pitch.second);
                // With F sharp in the key, an F of alter 1 needs nothing. An F of alter 0 without
                // an accidental differs from the 1 in force, so one of 0 cents is looked up; once
                // 0 is stored, the next such F in that octave stays plain.
                m_alters.insert(pitchKey, alter);
            } else if (std::fabs(alter - inForce) > 1e-6) {
                // The file alters the note without writing an accidental:
                // the one of the score's set with that many cents keeps its pitch.
                m_note.accidental = accidentalForCents(Pitch::centsOfSemitones(alter));
                // When no accidental is found the bar's state stays as it was, so the next such
                // note is tried afresh.
                if (!m_note.accidental.isNull())
                    m_alters.insert(pitchKey, alter);
            }
            // Searched for rather than compared, because a note in the middle of a tie chain can
            // hold both a stop and a start.
            m_note.tied = element.tie.text.contains(QLatin1String("start")) ||
                          element.notations.tied.text.contains(QLatin1String("start"));
        }
    }
    m_open[OpenNote] = true;
}

// A note of Turkish classical notation: its glyph and alter give its comma
// count; an accidental is written where the file writes one and where the
// count differs from what the bar and key hold.
void mxmlToKuvo_class::fillMakamAccidental(const ExportElementRecord &element)
{
    Pitch pitch;
    writtenPitch(element.pitch, &pitch);
    const int step = pitch.step;
    const int pitchKey = pitch.stepsAboveC0();
    bool alterOk = false;
    const double alter = element.pitch.second.text.trimmed().toDouble(&alterOk);
    // An alter counts as written only if it is a finite number no larger than the commas of an
    // octave; otherwise the note is treated as having none.
    const bool written = alterOk && std::isfinite(alter) && std::fabs(alter) <= Pitch::commasPerOctave;
    const QString word = element.accidental.text.trimmed().toLower();
    int commas = m_notation.noteCommas(step, word, written ? alter : 0.0, written);
    // What the bar holds at this exact pitch comes first, then the key's count for the step.
    const int inForce =
        m_alters.contains(pitchKey) ? int(m_alters.value(pitchKey)) : m_notation.keyCommas(step);
    // Neither glyph nor alter: a note a tie carries over keeps the count it
    // was tied from, across the bar line too; a grace note, which these
    // files leave unmarked, takes what the bar holds, as it is read.
    const QPair<int, int> tieKey(staffIndexAt(), pitchKey);
    // Keyed by staff and pitch, and not cleared with the bar, so a tie can reach into the next
    // measure. The iterator is read before the map is changed at the end.
    const auto tiedFrom = m_tiedCommas.constFind(tieKey);
    if (word.isEmpty() && !written) {
        const bool continues = element.tie.text.contains(QLatin1String("stop")) ||
                               element.notations.tied.text.contains(QLatin1String("stop"));
        // If a note of 5 commas is tied over the bar line and the next one has neither glyph nor
        // alter, it gets 5 here, although m_alters was emptied for the new bar.
        if (continues && tiedFrom != m_tiedCommas.cend())
            commas = tiedFrom.value();
        else if (element.grace)
            commas = inForce;
    }
    int own = 0;
    // Only the answer whether the word is a comma glyph matters here; the count used is the one
    // worked out above.
    if (MakamNotation::glyphCommas(word, &own)) {
        m_note.accidental = m_notation.accidental(word, commas);
    } else {
        if (!word.isEmpty())
            m_note.accidental = accidentalFromName(element.accidental);
        // Reached when the word is empty or gave no accidental; a note that agrees with what is in
        // force stays plain.
        if (m_note.accidental.isNull() && commas != inForce)
            m_note.accidental = m_notation.accidentalFor(step, commas);
    }
    // Stored for each note with or without an accidental, unlike in fillNote, so the map holds the
    // count of the latest note at this pitch.
    m_alters.insert(pitchKey, commas);
    m_note.tied = element.tie.text.contains(QLatin1String("start")) ||
                  element.notations.tied.text.contains(QLatin1String("start"));
    // A note that starts a tie renews the entry and one that does not removes it, so a later
    // unrelated note cannot pick up an old count.
    if (m_note.tied)
        m_tiedCommas.insert(tieKey, commas);
    else
        m_tiedCommas.remove(tieKey);
}

// The tempo belongs to the whole bar group, so a later metronome mark in the same measure, on
// whichever staff, replaces an earlier one.
void mxmlToKuvo_class::applyMetronome()
{
    for (const MxmlMetronomeRecord &metronome : m_note.element.metronomes) {
        if (metronome.beatUnit.isEmpty() && metronome.perMinute.isEmpty())
            continue;
        m_barGroup.tempoBeat = valueFromType(metronome.beatUnit);
        m_barGroup.tempoDots = metronome.dots;
        bool ok = false;
        const double perMinute = metronome.perMinute.text.trimmed().toDouble(&ok);
        // The upper bound keeps the value well within what qRound can return as an int. 119.6
        // becomes 120, while unreadable text, zero and negative numbers give 0.
        m_barGroup.tempoPerMinute = ok && perMinute > 0 && perMinute < 100000 ? qRound(perMinute) : 0;
    }
}

// ---- lookups by the current position ------------------------------------------

// The lookups lend the model's own records: the walk over it changes
// nothing, and a copy of each record for every note was much of its time.
const MxmlMeasureRecord &mxmlToKuvo_class::measureAt() const
{
    // A static empty record lets the method return a reference even when the part or measure is
    // missing; callers see empty fields and need no null check.
    static const MxmlMeasureRecord none;
    const auto part = m_model.parts.constFind(m_current.at(PosPart));
    if (part == m_model.parts.cend())
        return none;
    const auto measure = part->measures.constFind(m_current.at(PosMeasure));
    return measure == part->measures.cend() ? none : *measure;
}

// Taken from the measure's first element in key order, whichever staff is current, so the staves
// of a part share one set of attributes and differ only by their entry in clefs.
const MxmlAttributesRecord &mxmlToKuvo_class::measureAttributes() const
{
    static const MxmlAttributesRecord none;
    const MxmlMeasureRecord &measure = measureAt();
    return measure.elements.isEmpty() ? none : measure.elements.first().attributes;
}

const MxmlTripleRecord &mxmlToKuvo_class::staffClef() const
{
    // Returned for a staff without a clef; its empty sign is what beginBar reads as a treble clef.
    static const MxmlTripleRecord none;
    const QMap<int, MxmlTripleRecord> &clefs = measureAttributes().clefs;
    const auto clef = clefs.constFind(m_current.at(PosStaff));
    return clef == clefs.cend() ? none : *clef;
}

// A position with no element gives an empty record, which beginChord and fillNote handle like any
// other.
const ExportElementRecord &mxmlToKuvo_class::elementAt() const
{
    static const ExportElementRecord none;
    const QMap<int, ExportElementRecord> &elements = measureAt().elements;
    const auto element = elements.constFind(m_current.at(PosElement));
    return element == elements.cend() ? none : *element;
}

QMap<int, MxmlBarlineRecord> mxmlToKuvo_class::elementBarlines() const
{
    return elementAt().barlines;
}

} // namespace NObjects
