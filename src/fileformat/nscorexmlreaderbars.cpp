// The music: bar groups, bars and their voices, chords with their notes,
// articulations and lyrics, then the items that join chords and the
// floating texts, which refer to bars and chords by the file's numbers.
#include "fileformat/nscorexmlreader.h"
#include "fileformat/scorexmlvalues.h"
#include "score/itemkind.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nbeam.h"
#include "score/items/ndynamic.h"
#include "score/items/nlineslot.h"
#include "score/items/nslur.h"
#include "score/items/nspanner.h"
#include "score/items/nsyllable.h"
#include "score/items/nsymbol.h"
#include "score/items/ntempo.h"
#include "score/items/ntuplet.h"
#include "score/npaper.h"
#include "score/ntimesig.h"
#include "score/sharedconstants.h"

namespace NObjects {

namespace SC = SharedConstants;

// ---- bar group -----------------------------------------------------------------

bool NScoreXmlReader::readBarGroup()
{
    // Shared pattern of the read methods here: the structure turns the attributes into checked
    // values, and passed() tells whether that went well. Nothing is built before that test, so a
    // refused element leaves no half-made item behind.
    NScoreXmlAttributes attributes = currentAttributes();
    const ScoreXmlValues::BarGroup group = structure.barGroup(attributes);
    if (!attributes.passed())
        return false;

    // The column is filled in first and goes to the paper as the last step. Until endBarGroup it
    // is also the current column, which the tempo and the bars inside the group reach through this
    // pointer.
    auto *column = new NLineSlot(paper, nullptr);
    currentColumn = column;
    column->setBaseTimeSig(group.beatNumber, group.beatValue);
    column->setBarLines(group.opening, group.closing);
    column->setEndingLine(group.ending);
    column->setLineBreak(group.lineBreak);
    // Each column read starts with -1 here; the values taken from the group have no part in it.
    column->optionalLoopFlag = -1;
    emit column->slotChanged();
    column->postUpdateEvent();
    paper->placeLineSlot(-1, column, -1);
    return true;
}

bool NScoreXmlReader::endBarGroup()
{
    // The structure decides whether the group may end at this point. If it refuses, the current
    // column stays set and the failure goes up to the caller.
    if (!holds(structure.endBarGroup()))
        return false;
    currentColumn = nullptr;
    return true;
}

bool NScoreXmlReader::readTempo()
{
    NScoreXmlAttributes attributes = currentAttributes();
    const ScoreXmlValues::Tempo tempo = structure.tempo(attributes);
    if (!attributes.passed())
        return false;
    // The number of the mark is handed over as the text found in the file, not as a parsed value;
    // only beat and dots come from the structure. A bar group must be open, as the mark is made
    // for the current column.
    auto *mark = new NTempo(paper, currentColumn, attributes.text(SC::xmlValue), 4, 0);
    mark->setValues(tempo.beat, tempo.dots);
    currentColumn->setTempoMark(mark);
    return true;
}

// ---- bar ---------------------------------------------------------------------------

bool NScoreXmlReader::readBar()
{
    NScoreXmlAttributes attributes = currentAttributes();
    const ScoreXmlValues::Bar values = structure.bar(attributes);
    if (!attributes.passed())
        return false;

    // The bar group holds a bar of each staff, in their order.
    currentBar = currentColumn->bars.at(structure.barIndex());
    // Beams and floating texts come later and name a bar by this number, so it is recorded as soon
    // as the bar is known. The bar itself is not made here: the column already holds it, and
    // barIndex() must lie within that list.
    barRefs.insert(values.ref, currentBar);
    currentBar->setClefType(values.clefType, true);
    currentBar->setClefLine(values.clefLevel, false, true);
    currentBar->setKeySignature(values.tuningId, true);
    currentBar->setRepeats(values.repeats);
    return true;
}

bool NScoreXmlReader::endBar()
{
    if (!holds(structure.endBar()))
        return false;
    currentBar = nullptr;
    return true;
}

bool NScoreXmlReader::readSymbol()
{
    NScoreXmlAttributes attributes = currentAttributes();
    const ScoreXmlValues::Symbol values = structure.symbol(attributes);
    if (!attributes.passed())
        return false;
    // The same element serves two purposes, told apart only by whether a chord is open. That is
    // why endChord has to clear currentChord: otherwise a later symbol of the bar would end up as
    // an articulation of the previous chord.
    if (currentChord) {
        // Made without a parent: attaching makes it the chord's child.
        auto *symbol = new NSymbol(paper, nullptr, values.type, lastVoiceId);
        currentChord->attachArticulation(symbol, ArticulationLocation(values.location), -1);
        return true;
    }
    // A symbol of the bar has the bar as its parent from the start and is made with 0 where an
    // articulation takes the voice last opened.
    currentBar->addSymbol(new NSymbol(paper, currentBar, values.type, 0), values.left, -1);
    return true;
}

bool NScoreXmlReader::readVoice()
{
    NScoreXmlAttributes attributes = currentAttributes();
    const int voice = structure.voice(attributes);
    if (!attributes.passed())
        return false;
    // Kept for the articulations and syllables of the voice, which are made with it. Chords ask
    // the structure for the open voice instead.
    lastVoiceId = voice;
    return true;
}

bool NScoreXmlReader::endVoice()
{
    return holds(structure.endVoice());
}

// ---- chord -----------------------------------------------------------------------------

bool NScoreXmlReader::readChord()
{
    NScoreXmlAttributes attributes = currentAttributes();
    const ScoreXmlValues::Chord values = structure.chord(attributes);
    if (!attributes.passed())
        return false;

    // The chord is made for the current bar but joins its voice only in endChord. In between, the
    // notes, articulations and lyrics inside the element find it through currentChord.
    auto *chord = new NBarSlot(currentBar->height, structure.openVoice(), paper, currentBar);
    currentChord = chord;
    // Beam members, spanner ends and linked texts look the chord up by this number, so it has to
    // be recorded before any of them is read.
    chordRefs.insert(values.ref, chord);
    chord->setSlotValue(values.value);
    chord->setDotCount(values.dots);
    chord->setStemType(StemType(values.stem));
    chord->setGrace(values.grace);
    chord->setGraceBeforeNote(values.graceBefore);
    chord->setGraceSlash(values.graceSlash);
    chord->setTremoloCount(values.tremolo);
    chord->setBreaksBeam(values.breaksBeam);
    chord->setBeamDir(BeamDir(values.beamDir));
    chord->setRestVisible(values.visible);
    chord->setGlobalHorizontalOffset(values.globalOffset);
    chord->setLocalHorizontalOffset(values.localOffset);
    return true;
}

bool NScoreXmlReader::endChord()
{
    if (!holds(structure.endChord()))
        return false;
    // Only now, with its notes and attachments complete, does the chord enter the bar. The voice
    // is still open at this point, so openVoice() gives the one the chord was made with.
    currentBar->addSlot(currentChord, -1, structure.openVoice());
    currentChord = nullptr;
    return true;
}

bool NScoreXmlReader::readNote()
{
    NScoreXmlAttributes attributes = currentAttributes();
    const ScoreXmlValues::Note note = structure.note(attributes);
    if (!attributes.passed())
        return false;
    // In generation 1 the structure has to translate the file's way of naming an accidental into
    // an identifier. For other generations the attribute is taken as the identifier itself.
    const QUuid accidental =
        generation == 1 ? structure.accidentalOf(note.accidental) : QUuid(attributes.text(SC::xmlAccidental));
    currentChord->addNote(note.level, accidental);
    // The tie is addressed by level, so it follows the call that puts a note at that level.
    currentChord->setNoteTie(note.level, note.tied);
    return true;
}

bool NScoreXmlReader::readLyrics()
{
    NScoreXmlAttributes attributes = currentAttributes();
    const QFont font = structure.lyrics(attributes);
    if (!attributes.passed())
        return false;
    // The attributes had to be read first: this call moves the reader on to the end of the
    // element, where they are gone. Text inside nested elements is taken along.
    const QString text = xml->readElementText(QXmlStreamReader::IncludeChildElements);
    if (xml->hasError())
        return false;
    // Each line is a verse of its own.
    for (const QString &part : text.split(QLatin1Char('\n'))) {
        // Empty lines count as well: a text of "a", an empty line and "b" makes three syllables
        // with a blank one in the middle, and an empty element makes one blank syllable.
        auto *syllable = new NSyllable(paper, nullptr, 0, lastVoiceId, false, true);
        syllable->setFont(font, false);
        syllable->setPlainText(part, true);
        syllable->appendString(part);
        currentChord->attachSyllable(syllable, -1);
    }
    return true;
}

// ---- beams ------------------------------------------------------------------------

bool NScoreXmlReader::readBeam()
{
    NScoreXmlAttributes attributes = currentAttributes();
    const ScoreXmlValues::Beam beam = structure.beam(attributes);
    if (!attributes.passed())
        return false;
    currentBeam = new NBeam(paper, barRefs.value(beam.bar));
    currentBeam->setStemType(StemType(beam.stem));
    // No member has joined yet, so no voice is fixed; -1 stands for that until readBeamSlotRef
    // accepts the first chord.
    currentBeamVoice = -1;
    return true;
}

bool NScoreXmlReader::readBeamSlotRef()
{
    NScoreXmlAttributes attributes = currentAttributes();
    // Called for its checks only: whatever it finds wrong shows up in passed() below.
    structure.beamMemberPlace(attributes);
    if (!attributes.passed())
        return false;
    const QString text = xml->readElementText(QXmlStreamReader::IncludeChildElements);
    if (xml->hasError())
        return false;
    quint64 ref = 0;
    if (!holds(structure.beamMember(text, &ref)))
        return false;
    // A number that no chord was recorded under gives a null pointer here, which goes into the
    // test below like any other candidate.
    NBarSlot *chord = chordRefs.value(ref);
    // A member the beam cannot hold is left out.
    if (!NBeam::canJoin(currentBeam->parentItem(), chord, currentBeamVoice)) {
        qWarning("Score file: beam member %llu left out; it lies outside the beam's bar or voice, is a rest "
                 "or is beamed already",
                 ref);
        // Leaving out one member is no failure: reading goes on, and the beam keeps the members it
        // has.
        return true;
    }
    // The accepted member sets the voice for those after it. If the first chord is in voice 1,
    // canJoin is asked about voice 1 from then on, no longer about -1.
    currentBeamVoice = chord->voice;
    currentBeam->voice = chord->voice;
    currentBeam->add(chord);
    return true;
}

bool NScoreXmlReader::endBeam()
{
    if (!holds(structure.endBeam()))
        return false;
    currentBeam = nullptr;
    return true;
}

// ---- slurs, dynamics, tuplets ------------------------------------------------------

NScoreXmlReader::SpannerEnds NScoreXmlReader::chordsOf(const ScoreXmlValues::SpannerEnds &ends) const
{
    // Turns the numbers of both ends into chords. A number without a chord becomes a null pointer,
    // so the result has to pass spannerHolds before it is used.
    return {chordRefs.value(ends.first), chordRefs.value(ends.last), ends.staffPosition};
}

// A slur, dynamic or tuplet walks the chords of one voice of one staff from
// its first chord to its last; one whose ends leave it would hang on no
// chord (and so be lost at the next save), and is left out.
bool NScoreXmlReader::spannerHolds(const SpannerEnds &ends, const char *kind) const
{
    const bool holds = NSpanner::canSpan(ends.first, ends.last);
    if (!holds)
        qWarning("Score file: a %s left out; its ends lie in different staves or voices", kind);
    return holds;
}

bool NScoreXmlReader::readSlur()
{
    NScoreXmlAttributes attributes = currentAttributes();
    const SpannerEnds ends = chordsOf(ScoreXmlValues::spannerEnds(attributes, structure));
    if (!attributes.passed())
        return false;
    // Here and in the two methods below, true means that reading may go on, not that an item was
    // made.
    if (!spannerHolds(ends, "slur"))
        return true;
    auto *slur = new NSlur(paper, paper);
    slur->setStaffPos(StemType(ends.staffPosition));
    // The ends are set last, once the slur knows its side of the staff. The same order is kept for
    // dynamics and tuplets.
    slur->setSlots(ends.first, ends.last);
    return true;
}

bool NScoreXmlReader::readDynamic()
{
    NScoreXmlAttributes attributes = currentAttributes();
    const ScoreXmlValues::Dynamic values = ScoreXmlValues::dynamic(attributes, structure);
    if (!attributes.passed())
        return false;
    const SpannerEnds ends = chordsOf(values.ends);
    if (!spannerHolds(ends, "dynamic"))
        return true;
    auto *dynamic = new NDynamic(paper, paper);
    dynamic->setAffectsBothStaves(values.bothStaves);
    dynamic->setStaffPos(StemType(ends.staffPosition));
    dynamic->setExtendToBarStart(values.toStart);
    dynamic->setExtendToBarEnd(values.toEnd);
    dynamic->setDynamicType(DynamicType(values.type));
    dynamic->setSlots(ends.first, ends.last);
    return true;
}

bool NScoreXmlReader::readTuplet()
{
    NScoreXmlAttributes attributes = currentAttributes();
    const ScoreXmlValues::Tuplet values = ScoreXmlValues::tuplet(attributes, structure);
    if (!attributes.passed())
        return false;
    const SpannerEnds ends = chordsOf(values.ends);
    if (!spannerHolds(ends, "tuplet"))
        return true;
    auto *tuplet = new NTuplet(paper, paper);
    tuplet->setStaffPos(StemType(ends.staffPosition));
    tuplet->setTupletType(values.dividend, values.divisor);
    tuplet->setSlots(ends.first, ends.last);
    return true;
}

// ---- floating texts ---------------------------------------------------------------

bool NScoreXmlReader::readFloatingText()
{
    NScoreXmlAttributes attributes = currentAttributes();
    const ScoreXmlValues::FloatingText values = ScoreXmlValues::floatingText(attributes, structure);
    if (!attributes.passed())
        return false;
    // A text without a link belongs to the paper. A linked number is looked up among the bars
    // first and then among the chords, which works because the writer numbers both in one
    // sequence: 5 is either a bar or a chord, not both.
    QGraphicsItem *parent = paper;
    if (values.linked) {
        if (NBar *bar = barRefs.value(values.linkedTo))
            parent = bar;
        else
            parent = chordRefs.value(values.linkedTo);
    }
    const QString text = xml->readElementText(QXmlStreamReader::IncludeChildElements);
    if (xml->hasError())
        return false;
    auto *item = new NSyllable(paper, parent, 1, -1, true, true);
    item->setFont(values.font, true);
    item->setPlainText(text, true);
    item->appendString(text);
    // The position counts from the parent chosen above, so a linked text moves along with its bar
    // or chord.
    item->setPos(values.x, values.y);
    return true;
}

} // namespace NObjects
