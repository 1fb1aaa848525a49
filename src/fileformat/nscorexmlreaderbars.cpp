// The music: bar groups, bars and their voices, chords with their notes,
// articulations and lyrics, then the items that join chords and the
// floating texts, which refer to bars and chords by the file's numbers.
#include <cmath>

#include "fileformat/nscorexmlreader.h"
#include "score/itemkind.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nbeam.h"
#include "score/items/ndynamic.h"
#include "score/items/nlineslot.h"
#include "score/items/nslur.h"
#include "score/items/nsyllable.h"
#include "score/items/nsymbol.h"
#include "score/items/ntempo.h"
#include "score/items/ntuplet.h"
#include "score/npaper.h"
#include "score/ntimesig.h"
#include "score/sharedconstants.h"

namespace NObjects {

namespace SC = SharedConstants;

namespace {
// Bounds of the numbers that drive loops and divisions when the score is
// laid out and played. The editor never makes values beyond them.
constexpr int barMaxNoteValue = 1024;
constexpr int barMaxDots = 8;
constexpr int barMaxTremolo = 99;
constexpr int barMaxRepeats = 999;
constexpr int barMaxTempoValue = 128;
constexpr int barMaxTempoDots = 3;
constexpr int barMaxNoteLevel = 256;
constexpr int barMaxTupletNumber = 99;
// A time signature's texts: each beat group and the beat value stay small
// numbers, so that their sum never overflows and their glyphs stay few.
constexpr int barMaxSignatureText = 32;
constexpr int barMaxBeatGroup = 9999;
constexpr int barMaxBeatValue = 1024;

bool beatNumberInReach(const QString &text)
{
    if (text.size() > barMaxSignatureText)
        return false;
    int sum = 0;
    for (const QString &part : text.split(QLatin1Char('+'), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int group = part.toInt(&ok);
        if (!ok)
            continue; // digits of other scripts count nothing
        if (group > barMaxBeatGroup)
            return false;
        sum += group;
    }
    return sum <= barMaxBeatGroup;
}

bool beatValueInReach(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return text.size() <= barMaxSignatureText && (!ok || value <= barMaxBeatValue);
}
} // namespace

// ---- bar group -----------------------------------------------------------------

void NScoreXmlReader::readBarGroup()
{
    if (currentColumn) {
        fail(tr("XML: Misplaced bar group element"));
        return;
    }
    bool ok = false;
    const BarLineType opening = ScoreXml::barLineFromString(attribute(SC::xmlStartLine), ok);
    if (!ok) {
        fail(tr("XML: Invalid bar line type"));
        return;
    }
    const BarLineType closing = ScoreXml::barLineFromString(attribute(SC::xmlEndLine), ok);
    if (!ok) {
        fail(tr("XML: Invalid bar line type"));
        return;
    }
    int ending = 0;
    if (!intAttribute(SC::xmlEnding, &ending) || ending < 0) {
        fail(tr("XML: Invalid ending number"));
        return;
    }
    bool lineBreak = false;
    if (hasAttribute(SC::xmlLineBreak) && !yesNoAttribute(SC::xmlLineBreak, &lineBreak)) {
        fail(tr("XML: Invalid line break data"));
        return;
    }
    const QString beatNumber = attribute(SC::xmlBeatnumber);
    if (!NTimeSig::isBeatNumberText(beatNumber) || !beatNumberInReach(beatNumber)) {
        fail(tr("XML: Invalid beat number in time signature"));
        return;
    }
    const QString beatValue = attribute(SC::xmlBeatvalue);
    if (!NTimeSig::isDigitsOnly(beatValue) || !beatValueInReach(beatValue)) {
        fail(tr("XML: Invalid beat value in time signature"));
        return;
    }

    auto *column = new NLineSlot(paper, nullptr);
    currentColumn = column;
    column->setBaseTimeSig(beatNumber, beatValue);
    column->setBarLines(opening, closing);
    column->setEndingLine(ending);
    column->setLineBreak(lineBreak);
    column->optionalLoopFlag = -1;
    emit column->slotChanged();
    column->postUpdateEvent();
    paper->placeLineSlot(-1, column, -1);
    barIndex = 0;
}

void NScoreXmlReader::endBarGroup()
{
    if (!currentColumn) {
        fail(tr("XML: Misplaced bar group element"));
        return;
    }
    currentColumn = nullptr;
}

void NScoreXmlReader::readTempo()
{
    if (!currentColumn) {
        fail(tr("XML: Misplaced tempo element"));
        return;
    }
    if (currentColumn->tempoMark) {
        fail(tr("XML: Tempo mark already created"));
        return;
    }
    int beat = 0;
    int dots = 0;
    if (!intAttribute(SC::xmlBeat, &beat) || !intAttribute(SC::xmlDot, &dots) || beat < 1 ||
        beat > barMaxTempoValue || dots < 0 || dots > barMaxTempoDots) {
        fail(tr("XML: Invalid tempo data"));
        return;
    }
    auto *mark = new NTempo(paper, currentColumn, attribute(SC::xmlValue), 4, 0);
    mark->setValues(beat, dots);
    currentColumn->setTempoMark(mark);
}

// ---- bar ---------------------------------------------------------------------------

void NScoreXmlReader::readBar()
{
    // A bar inside a bar would leave the outer one's chords without a bar.
    if (!currentColumn || currentBar) {
        fail(tr("XML: Misplaced bar element"));
        return;
    }
    if (barIndex >= currentColumn->bars.size()) {
        fail(tr("XML: Bar number exceeded defined staves"));
        return;
    }
    quint64 ref = 0;
    if (!refAttribute(SC::xmlRef, &ref)) {
        fail(tr("XML: Invalid bar reference"));
        return;
    }
    bool ok = false;
    const int clefType = ScoreXml::clefTypeFromString(attribute(SC::xmlClefType), ok);
    if (!ok) {
        fail(tr("XML: Invalid clef type"));
        return;
    }
    int clefLevel = 0;
    if (!intAttribute(SC::xmlClefLevel, &clefLevel)) {
        fail(tr("XML: Invalid clef level"));
        return;
    }
    const QString tuningText = attribute(SC::xmlTuning);
    if (!tuningIdMap.containsText(tuningText)) {
        fail(tr("XML: Invalid tuning ID-1") + tuningText);
        return;
    }
    const QUuid tuningId = tuningIdMap.value(tuningText);
    if (tuningId.isNull()) {
        fail(tr("XML: Invalid tuning ID null"));
        return;
    }
    int repeats = 0;
    if (hasAttribute(SC::xmlBarRepeats) &&
        (!intAttribute(SC::xmlBarRepeats, &repeats) || !withinReach(repeats, barMaxRepeats))) {
        fail(tr("XML: Invalid bar repeats value"));
        return;
    }

    currentBar = currentColumn->bars.at(barIndex);
    barRefs.insert(ref, currentBar);
    currentBar->setClefType(clefType, true);
    currentBar->setClefLine(clefLevel, false, true);
    currentBar->setKeySignature(tuningId, true);
    currentBar->setRepeats(repeats);
}

void NScoreXmlReader::endBar()
{
    if (!currentBar) {
        fail(tr("XML: Misplaced bar element"));
        return;
    }
    currentBar = nullptr;
    ++barIndex;
}

void NScoreXmlReader::readSymbol()
{
    if (!currentChord && !currentBar) {
        fail(tr("XML: Misplaced symbol element"));
        return;
    }
    bool ok = false;
    const int type = ScoreXml::symbolTypeFromString(attribute(SC::xmlType), ok);
    if (!ok) {
        fail(tr("XML: Invalid symbol type"));
        return;
    }
    if (currentChord) {
        const int location = ScoreXml::symbolLocationFromString(attribute(SC::xmlLocation), ok);
        if (!ok) {
            fail(tr("XML: Invalid articulation location"));
            return;
        }
        auto *symbol = new NSymbol(paper, currentChord, type, lastVoiceId);
        currentChord->attachArticulation(symbol, ArticulationLocation(location), -1);
        return;
    }
    const bool left = ScoreXml::barSymbolLocationFromString(attribute(SC::xmlLocation), ok);
    if (!ok) {
        fail(tr("XML: Invalid bar symbol location"));
        return;
    }
    currentBar->addSymbol(new NSymbol(paper, currentBar, type, 0), left, -1);
}

void NScoreXmlReader::readVoice()
{
    if (!currentBar || currentVoice >= 0) {
        fail(tr("XML: Misplaced voice element"));
        return;
    }
    int voice = -1;
    if (!intAttribute(SC::xmlId, &voice) || voice < 0 || voice > 3) {
        fail(tr("XML: Invalid voice target"));
        return;
    }
    currentVoice = voice;
    lastVoiceId = voice;
}

void NScoreXmlReader::endVoice()
{
    if (currentVoice < 0) {
        fail(tr("XML: Misplaced voice element"));
        return;
    }
    currentVoice = -1;
}

// ---- chord -----------------------------------------------------------------------------

void NScoreXmlReader::readChord()
{
    if (currentChord) {
        fail(tr("XML: Misplaced chord element"));
        return;
    }
    if (!currentBar || currentVoice < 0 || currentVoice > 3) {
        fail(tr("XML: Invalid voice target"));
        return;
    }
    quint64 ref = 0;
    if (!refAttribute(SC::xmlRef, &ref)) {
        fail(tr("XML: Invalid chord reference"));
        return;
    }
    bool ok = false;
    const int stem = ScoreXml::stemDirectionFromString(attribute(SC::xmlStem), ok);
    if (!ok) {
        fail(tr("XML: Invalid stem type"));
        return;
    }
    int value = 0;
    if (!intAttribute(SC::xmlValue, &value) || value < 1 || value > barMaxNoteValue) {
        fail(tr("XML: Invalid rhythmic value"));
        return;
    }
    int dots = 0;
    if (!intAttribute(SC::xmlDot, &dots) || dots < 0 || dots > barMaxDots) {
        fail(tr("XML: Invalid rhythm dot"));
        return;
    }
    bool grace = false;
    if (!yesNoAttribute(SC::xmlGrace, &grace)) {
        fail(tr("XML: Invalid grace setting"));
        return;
    }
    bool graceBefore = false;
    if (!yesNoAttribute(SC::xmlGraceBefore, &graceBefore)) {
        fail(tr("XML: Invalid grace location setting"));
        return;
    }
    const QList<NBarSlot *> &voice = currentBar->voices.at(currentVoice);
    if (grace && !graceBefore && !voice.isEmpty() && voice.last()->grace && voice.last()->graceBeforeNote) {
        fail(tr("XML: Trailing grace note may not follow a leading grace note."));
        return;
    }
    bool graceSlash = false;
    if (!yesNoAttribute(SC::xmlGraceSlash, &graceSlash)) {
        fail(tr("XML: Invalid grace slash setting"));
        return;
    }
    int tremolo = 0;
    if (!intAttribute(SC::xmlTremolo, &tremolo) || tremolo > barMaxTremolo) {
        fail(tr("XML: Invalid tremolo value"));
        return;
    }
    bool breaksBeam = false;
    if (!yesNoAttribute(SC::xmlBreaksBeam, &breaksBeam)) {
        fail(tr("XML: Invalid beam breaking value"));
        return;
    }
    const int beamDir = ScoreXml::beamDirectionFromString(attribute(SC::xmlBeamDir), ok);
    if (!ok) {
        fail(tr("XML: Invalid beam direction"));
        return;
    }
    bool visible = true;
    if (hasAttribute(SC::xmlVisible) && !yesNoAttribute(SC::xmlVisible, &visible)) {
        fail(tr("XML: Invalid visible state"));
        return;
    }
    float globalOffset = 0;
    if (hasAttribute(SC::xmlGlobalXOffset) && !realAttribute(SC::xmlGlobalXOffset, &globalOffset)) {
        fail(tr("XML: Invalid chord global x-offset"));
        return;
    }
    float localOffset = 0;
    if (hasAttribute(SC::xmlLocalXOffset) && !realAttribute(SC::xmlLocalXOffset, &localOffset)) {
        fail(tr("XML: Invalid chord local x-offset"));
        return;
    }

    auto *chord = new NBarSlot(currentBar->height, currentVoice, paper, currentBar);
    currentChord = chord;
    chordRefs.insert(ref, chord);
    chord->setSlotValue(value);
    chord->setDotCount(dots);
    chord->setStemType(StemType(stem));
    chord->setGrace(grace);
    chord->setGraceBeforeNote(graceBefore);
    chord->setGraceSlash(graceSlash);
    chord->setTremoloCount(tremolo);
    chord->setBreaksBeam(breaksBeam);
    chord->setBeamDir(BeamDir(beamDir));
    chord->setRestVisible(visible);
    chord->setGlobalHorizontalOffset(globalOffset);
    chord->setLocalHorizontalOffset(localOffset);
}

void NScoreXmlReader::endChord()
{
    // A bar or voice closed inside the chord leaves it nowhere to go.
    if (!currentChord || !currentBar || currentVoice < 0) {
        fail(tr("XML: Misplaced chord element"));
        return;
    }
    currentBar->addSlot(currentChord, -1, currentVoice);
    currentChord = nullptr;
}

void NScoreXmlReader::readNote()
{
    if (!currentChord) {
        fail(tr("XML: Misplaced note element"));
        return;
    }
    int level = 0;
    if (!intAttribute(SC::xmlLevel, &level) || !withinReach(level, barMaxNoteLevel)) {
        fail(tr("XML: Invalid note level"));
        return;
    }
    QUuid accidental;
    if (generation == 1) {
        if (!stepAccidental(SC::xmlAccidental, &accidental))
            return;
    } else {
        accidental = QUuid(attribute(SC::xmlAccidental));
    }
    bool tied = false;
    if (!yesNoAttribute(SC::xmlTied, &tied)) {
        fail(tr("XML: Invalid tie value"));
        return;
    }
    currentChord->addNote(level, accidental);
    currentChord->setNoteTie(level, tied);
}

void NScoreXmlReader::readLyrics()
{
    if (!currentChord) {
        fail(tr("XML: Misplaced lyrics element"));
        return;
    }
    QFont font;
    if (!fontAttribute(SC::xmlFont, &font)) {
        fail(tr("XML: Invalid font description"));
        return;
    }
    const QString text = xml->readElementText(QXmlStreamReader::IncludeChildElements);
    if (xml->hasError())
        return;
    // Each line is a verse of its own.
    for (const QString &part : text.split(QLatin1Char('\n'))) {
        auto *syllable = new NSyllable(paper, currentChord, 0, lastVoiceId, false, true);
        syllable->setFont(font, false);
        syllable->setPlainText(part, true);
        syllable->appendString(part);
        currentChord->attachSyllable(syllable, -1);
    }
}

// ---- beams ------------------------------------------------------------------------

void NScoreXmlReader::readBeam()
{
    if (currentBeam) {
        fail(tr("XML: Misplaced beam element"));
        return;
    }
    quint64 ref = 0;
    NBar *bar = refAttribute(SC::xmlBarref, &ref) ? barRefs.value(ref) : nullptr;
    if (!bar) {
        fail(tr("XML: Invalid bar reference"));
        return;
    }
    bool ok = false;
    const int stem = ScoreXml::stemDirectionFromString(attribute(SC::xmlStem), ok);
    if (!ok) {
        fail(tr("XML: Invalid stem type"));
        return;
    }
    currentBeam = new NBeam(paper, bar);
    currentBeam->setStemType(StemType(stem));
    currentBeamVoice = -1;
}

void NScoreXmlReader::readBeamSlotRef()
{
    if (!currentBeam) {
        fail(tr("XML: Misplaced beam slot reference"));
        return;
    }
    bool ok = false;
    const quint64 ref = xml->readElementText(QXmlStreamReader::IncludeChildElements).toULongLong(&ok);
    if (xml->hasError())
        return;
    NBarSlot *chord = ok ? chordRefs.value(ref) : nullptr;
    if (!chord) {
        fail(tr("XML: Invalid chord reference"));
        return;
    }
    // A member the beam cannot hold is left out.
    if (!NBeam::canJoin(currentBeam->parentItem(), chord, currentBeamVoice)) {
        qWarning("Score file: beam member %llu left out; it lies outside the beam's bar or voice, is a rest "
                 "or is beamed already",
                 ref);
        return;
    }
    currentBeamVoice = chord->voice;
    currentBeam->voice = chord->voice;
    currentBeam->add(chord);
}

void NScoreXmlReader::endBeam()
{
    if (!currentBeam) {
        fail(tr("XML: Misplaced beam element"));
        return;
    }
    currentBeam = nullptr;
}

// ---- slurs, dynamics, tuplets ------------------------------------------------------

bool NScoreXmlReader::readSpannerRefs(NBarSlot **first, NBarSlot **last, int *staffPosition)
{
    quint64 startRef = 0;
    quint64 endRef = 0;
    *first = refAttribute(SC::xmlStartref, &startRef) ? chordRefs.value(startRef) : nullptr;
    *last = refAttribute(SC::xmlEndref, &endRef) ? chordRefs.value(endRef) : nullptr;
    if (!*first || !*last)
        return fail(tr("XML: Invalid chord reference"));
    bool ok = false;
    *staffPosition = ScoreXml::stemDirectionFromString(attribute(SC::xmlStaffPos), ok);
    return ok || fail(tr("XML: Invalid staff position"));
}

// A slur, dynamic or tuplet walks the chords of one voice of one staff from
// its first chord to its last; one whose ends leave it would hang on no
// chord (and so be lost at the next save), and is left out.
bool NScoreXmlReader::spannerHolds(const NBarSlot *first, const NBarSlot *last, const char *kind) const
{
    const NBar *firstBar = first->bar();
    const NBar *lastBar = last->bar();
    const bool holds =
        firstBar && lastBar && firstBar->staffId == lastBar->staffId && first->voice == last->voice;
    if (!holds)
        qWarning("Score file: a %s left out; its ends lie in different staves or voices", kind);
    return holds;
}

void NScoreXmlReader::readSlur()
{
    NBarSlot *first = nullptr;
    NBarSlot *last = nullptr;
    int staffPosition = 0;
    if (!readSpannerRefs(&first, &last, &staffPosition) || !spannerHolds(first, last, "slur"))
        return;
    auto *slur = new NSlur(paper, paper);
    slur->setStaffPos(StemType(staffPosition));
    slur->setSlots(first, last);
}

void NScoreXmlReader::readDynamic()
{
    NBarSlot *first = nullptr;
    NBarSlot *last = nullptr;
    int staffPosition = 0;
    if (!readSpannerRefs(&first, &last, &staffPosition))
        return;
    bool bothStaves = false;
    if (!yesNoAttribute(SC::xmlAffectsBothStaves, &bothStaves)) {
        fail(tr("XML: Invalid dynamic area effect"));
        return;
    }
    bool toStart = false;
    if (!yesNoAttribute(SC::xmlExtendsToStart, &toStart)) {
        fail(tr("XML: Invalid start extend attribute"));
        return;
    }
    bool toEnd = false;
    if (!yesNoAttribute(SC::xmlExtendsToEnd, &toEnd)) {
        fail(tr("XML: Invalid end extend attribute"));
        return;
    }
    bool ok = false;
    const int type = ScoreXml::dynamicTypeFromString(attribute(SC::xmlType), ok);
    if (!ok) {
        fail(tr("XML: Invalid dynamic type"));
        return;
    }
    // Letters stand at one chord; lines and texts span from one to another.
    if (!NDynamic::isLineType(type) && first != last) {
        fail(tr("XML: Invalid chord references for dynamic type"));
        return;
    }
    if (!spannerHolds(first, last, "dynamic"))
        return;
    auto *dynamic = new NDynamic(paper, paper);
    dynamic->setAffectsBothStaves(bothStaves);
    dynamic->setStaffPos(StemType(staffPosition));
    dynamic->setExtendToBarStart(toStart);
    dynamic->setExtendToBarEnd(toEnd);
    dynamic->setDynamicType(DynamicType(type));
    dynamic->setSlots(first, last);
}

void NScoreXmlReader::readTuplet()
{
    NBarSlot *first = nullptr;
    NBarSlot *last = nullptr;
    int staffPosition = 0;
    if (!readSpannerRefs(&first, &last, &staffPosition))
        return;
    int divisor = 0;
    if (!intAttribute(SC::xmlDivisor, &divisor) || divisor < 1 || divisor > barMaxTupletNumber) {
        fail(tr("XML: Invalid tuplet divisor"));
        return;
    }
    int dividend = 0;
    if (!intAttribute(SC::xmlDividend, &dividend) || dividend < 1 || dividend > barMaxTupletNumber) {
        fail(tr("XML: Invalid tuplet dividend"));
        return;
    }
    if (!spannerHolds(first, last, "tuplet"))
        return;
    auto *tuplet = new NTuplet(paper, paper);
    tuplet->setStaffPos(StemType(staffPosition));
    tuplet->setTupletType(dividend, divisor);
    tuplet->setSlots(first, last);
}

// ---- floating texts ---------------------------------------------------------------

void NScoreXmlReader::readFloatingText()
{
    float x = 0;
    if (!realAttribute(SC::xmlX, &x)) {
        fail(tr("XML: Invalid X coordinate"));
        return;
    }
    float y = 0;
    if (!realAttribute(SC::xmlY, &y)) {
        fail(tr("XML: Invalid Y coordinate"));
        return;
    }
    QFont font;
    if (!fontAttribute(SC::xmlFont, &font)) {
        fail(tr("XML: Invalid font description"));
        return;
    }
    QGraphicsItem *parent = paper;
    if (hasAttribute(SC::xmlLinkedTo)) {
        bool ok = false;
        const quint64 ref = attribute(SC::xmlLinkedTo).toULongLong(&ok);
        if (!ok) {
            fail(tr("XML: Invalid linked object reference"));
            return;
        }
        if (NBar *bar = barRefs.value(ref))
            parent = bar;
        else if (NBarSlot *chord = chordRefs.value(ref))
            parent = chord;
        else {
            fail(tr("XML: Linked object reference not found"));
            return;
        }
    }
    const QString text = xml->readElementText(QXmlStreamReader::IncludeChildElements);
    if (xml->hasError())
        return;
    auto *item = new NSyllable(paper, parent, 1, -1, true, true);
    item->setFont(font, true);
    item->setPlainText(text, true);
    item->appendString(text);
    item->setPos(x, y);
}

} // namespace NObjects
