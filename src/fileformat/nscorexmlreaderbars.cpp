// The music: bar groups, bars and their voices, chords with their notes,
// articulations and lyrics, then the items that join chords and the
// floating texts, which refer to bars and chords by the file's numbers.
#include <climits>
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

bool NScoreXmlReader::readBarGroup()
{
    if (currentColumn)
        return fail(tr("XML: Misplaced bar group element"));
    NScoreXmlAttributes attributes = currentAttributes();
    const BarLineType opening = attributes.word(SC::xmlStartLine, ScoreXml::barLineFromString,
                                                QT_TR_NOOP("XML: Invalid bar line type"));
    const BarLineType closing = attributes.word(SC::xmlEndLine, ScoreXml::barLineFromString,
                                                QT_TR_NOOP("XML: Invalid bar line type"));
    const int ending =
        attributes.integer(SC::xmlEnding, 0, INT_MAX, QT_TR_NOOP("XML: Invalid ending number"));
    const bool lineBreak =
        attributes.optionalYesNo(SC::xmlLineBreak, false, QT_TR_NOOP("XML: Invalid line break data"));
    const QString beatNumber = attributes.text(SC::xmlBeatnumber);
    attributes.require(NTimeSig::isBeatNumberText(beatNumber) && beatNumberInReach(beatNumber),
                       QT_TR_NOOP("XML: Invalid beat number in time signature"));
    const QString beatValue = attributes.text(SC::xmlBeatvalue);
    attributes.require(NTimeSig::isDigitsOnly(beatValue) && beatValueInReach(beatValue),
                       QT_TR_NOOP("XML: Invalid beat value in time signature"));
    if (!attributes.passed())
        return false;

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
    return true;
}

bool NScoreXmlReader::endBarGroup()
{
    if (!currentColumn)
        return fail(tr("XML: Misplaced bar group element"));
    currentColumn = nullptr;
    return true;
}

bool NScoreXmlReader::readTempo()
{
    if (!currentColumn)
        return fail(tr("XML: Misplaced tempo element"));
    if (currentColumn->tempoMark)
        return fail(tr("XML: Tempo mark already created"));
    NScoreXmlAttributes attributes = currentAttributes();
    const int beat =
        attributes.integer(SC::xmlBeat, 1, barMaxTempoValue, QT_TR_NOOP("XML: Invalid tempo data"));
    const int dots =
        attributes.integer(SC::xmlDot, 0, barMaxTempoDots, QT_TR_NOOP("XML: Invalid tempo data"));
    if (!attributes.passed())
        return false;
    auto *mark = new NTempo(paper, currentColumn, attributes.text(SC::xmlValue), 4, 0);
    mark->setValues(beat, dots);
    currentColumn->setTempoMark(mark);
    return true;
}

// ---- bar ---------------------------------------------------------------------------

bool NScoreXmlReader::readBar()
{
    // A bar inside a bar would leave the outer one's chords without a bar.
    if (!currentColumn || currentBar)
        return fail(tr("XML: Misplaced bar element"));
    if (barIndex >= currentColumn->bars.size())
        return fail(tr("XML: Bar number exceeded defined staves"));
    NScoreXmlAttributes attributes = currentAttributes();
    const quint64 ref = attributes.reference(SC::xmlRef, QT_TR_NOOP("XML: Invalid bar reference"));
    const int clefType =
        attributes.word(SC::xmlClefType, ScoreXml::clefTypeFromString, QT_TR_NOOP("XML: Invalid clef type"));
    const int clefLevel =
        attributes.integer(SC::xmlClefLevel, INT_MIN, INT_MAX, QT_TR_NOOP("XML: Invalid clef level"));
    const QString tuningText = attributes.text(SC::xmlTuning);
    if (!tuningIdMap.containsText(tuningText))
        attributes.note(tr("XML: Invalid tuning ID-1") + tuningText);
    const QUuid tuningId = tuningIdMap.value(tuningText);
    attributes.require(!tuningId.isNull(), QT_TR_NOOP("XML: Invalid tuning ID null"));
    const int repeats = attributes.optionalInteger(SC::xmlBarRepeats, -barMaxRepeats, barMaxRepeats,
                                                   QT_TR_NOOP("XML: Invalid bar repeats value"));
    if (!attributes.passed())
        return false;

    currentBar = currentColumn->bars.at(barIndex);
    barRefs.insert(ref, currentBar);
    currentBar->setClefType(clefType, true);
    currentBar->setClefLine(clefLevel, false, true);
    currentBar->setKeySignature(tuningId, true);
    currentBar->setRepeats(repeats);
    return true;
}

bool NScoreXmlReader::endBar()
{
    if (!currentBar)
        return fail(tr("XML: Misplaced bar element"));
    currentBar = nullptr;
    ++barIndex;
    return true;
}

bool NScoreXmlReader::readSymbol()
{
    if (!currentChord && !currentBar)
        return fail(tr("XML: Misplaced symbol element"));
    NScoreXmlAttributes attributes = currentAttributes();
    const int type =
        attributes.word(SC::xmlType, ScoreXml::symbolTypeFromString, QT_TR_NOOP("XML: Invalid symbol type"));
    if (currentChord) {
        const int location = attributes.word(SC::xmlLocation, ScoreXml::symbolLocationFromString,
                                             QT_TR_NOOP("XML: Invalid articulation location"));
        if (!attributes.passed())
            return false;
        // Made without a parent: attaching makes it the chord's child.
        auto *symbol = new NSymbol(paper, nullptr, type, lastVoiceId);
        currentChord->attachArticulation(symbol, ArticulationLocation(location), -1);
        return true;
    }
    const bool left = attributes.word(SC::xmlLocation, ScoreXml::barSymbolLocationFromString,
                                      QT_TR_NOOP("XML: Invalid bar symbol location"));
    if (!attributes.passed())
        return false;
    currentBar->addSymbol(new NSymbol(paper, currentBar, type, 0), left, -1);
    return true;
}

bool NScoreXmlReader::readVoice()
{
    if (!currentBar || currentVoice >= 0)
        return fail(tr("XML: Misplaced voice element"));
    NScoreXmlAttributes attributes = currentAttributes();
    const int voice = attributes.integer(SC::xmlId, 0, 3, QT_TR_NOOP("XML: Invalid voice target"));
    if (!attributes.passed())
        return false;
    currentVoice = voice;
    lastVoiceId = voice;
    return true;
}

bool NScoreXmlReader::endVoice()
{
    if (currentVoice < 0)
        return fail(tr("XML: Misplaced voice element"));
    currentVoice = -1;
    return true;
}

// ---- chord -----------------------------------------------------------------------------

bool NScoreXmlReader::readChord()
{
    if (currentChord)
        return fail(tr("XML: Misplaced chord element"));
    if (!currentBar || currentVoice < 0 || currentVoice > 3)
        return fail(tr("XML: Invalid voice target"));
    NScoreXmlAttributes attributes = currentAttributes();
    const quint64 ref = attributes.reference(SC::xmlRef, QT_TR_NOOP("XML: Invalid chord reference"));
    const int stem =
        attributes.word(SC::xmlStem, ScoreXml::stemDirectionFromString, QT_TR_NOOP("XML: Invalid stem type"));
    const int value =
        attributes.integer(SC::xmlValue, 1, barMaxNoteValue, QT_TR_NOOP("XML: Invalid rhythmic value"));
    // A note value is a whole note divided by a power of two.
    attributes.require((value & (value - 1)) == 0, QT_TR_NOOP("XML: Invalid rhythmic value"));
    const int dots = attributes.integer(SC::xmlDot, 0, barMaxDots, QT_TR_NOOP("XML: Invalid rhythm dot"));
    const bool grace = attributes.yesNo(SC::xmlGrace, QT_TR_NOOP("XML: Invalid grace setting"));
    const bool graceBefore =
        attributes.yesNo(SC::xmlGraceBefore, QT_TR_NOOP("XML: Invalid grace location setting"));
    const QList<NBarSlot *> &voice = currentBar->voices.at(currentVoice);
    attributes.require(!grace || graceBefore || voice.isEmpty() || !voice.last()->grace ||
                           !voice.last()->graceBeforeNote,
                       QT_TR_NOOP("XML: Trailing grace note may not follow a leading grace note."));
    const bool graceSlash =
        attributes.yesNo(SC::xmlGraceSlash, QT_TR_NOOP("XML: Invalid grace slash setting"));
    const int tremolo =
        attributes.integer(SC::xmlTremolo, INT_MIN, barMaxTremolo, QT_TR_NOOP("XML: Invalid tremolo value"));
    const bool breaksBeam =
        attributes.yesNo(SC::xmlBreaksBeam, QT_TR_NOOP("XML: Invalid beam breaking value"));
    const int beamDir = attributes.word(SC::xmlBeamDir, ScoreXml::beamDirectionFromString,
                                        QT_TR_NOOP("XML: Invalid beam direction"));
    const bool visible =
        attributes.optionalYesNo(SC::xmlVisible, true, QT_TR_NOOP("XML: Invalid visible state"));
    const float globalOffset =
        attributes.optionalReal(SC::xmlGlobalXOffset, QT_TR_NOOP("XML: Invalid chord global x-offset"));
    const float localOffset =
        attributes.optionalReal(SC::xmlLocalXOffset, QT_TR_NOOP("XML: Invalid chord local x-offset"));
    if (!attributes.passed())
        return false;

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
    return true;
}

bool NScoreXmlReader::endChord()
{
    // A bar or voice closed inside the chord leaves it nowhere to go.
    if (!currentChord || !currentBar || currentVoice < 0)
        return fail(tr("XML: Misplaced chord element"));
    currentBar->addSlot(currentChord, -1, currentVoice);
    currentChord = nullptr;
    return true;
}

bool NScoreXmlReader::readNote()
{
    if (!currentChord)
        return fail(tr("XML: Misplaced note element"));
    NScoreXmlAttributes attributes = currentAttributes();
    const int level = attributes.integer(SC::xmlLevel, -barMaxNoteLevel, barMaxNoteLevel,
                                         QT_TR_NOOP("XML: Invalid note level"));
    const QUuid accidental = generation == 1 ? stepAccidental(attributes, SC::xmlAccidental)
                                             : QUuid(attributes.text(SC::xmlAccidental));
    const bool tied = attributes.yesNo(SC::xmlTied, QT_TR_NOOP("XML: Invalid tie value"));
    if (!attributes.passed())
        return false;
    currentChord->addNote(level, accidental);
    currentChord->setNoteTie(level, tied);
    return true;
}

bool NScoreXmlReader::readLyrics()
{
    if (!currentChord)
        return fail(tr("XML: Misplaced lyrics element"));
    NScoreXmlAttributes attributes = currentAttributes();
    const QFont font = attributes.font(SC::xmlFont, QT_TR_NOOP("XML: Invalid font description"));
    if (!attributes.passed())
        return false;
    const QString text = xml->readElementText(QXmlStreamReader::IncludeChildElements);
    if (xml->hasError())
        return false;
    // Each line is a verse of its own.
    for (const QString &part : text.split(QLatin1Char('\n'))) {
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
    if (currentBeam)
        return fail(tr("XML: Misplaced beam element"));
    NScoreXmlAttributes attributes = currentAttributes();
    NBar *bar = barRefs.value(attributes.reference(SC::xmlBarref, QT_TR_NOOP("XML: Invalid bar reference")));
    attributes.require(bar, QT_TR_NOOP("XML: Invalid bar reference"));
    const int stem =
        attributes.word(SC::xmlStem, ScoreXml::stemDirectionFromString, QT_TR_NOOP("XML: Invalid stem type"));
    if (!attributes.passed())
        return false;
    currentBeam = new NBeam(paper, bar);
    currentBeam->setStemType(StemType(stem));
    currentBeamVoice = -1;
    return true;
}

bool NScoreXmlReader::readBeamSlotRef()
{
    if (!currentBeam)
        return fail(tr("XML: Misplaced beam slot reference"));
    bool ok = false;
    const quint64 ref = xml->readElementText(QXmlStreamReader::IncludeChildElements).toULongLong(&ok);
    if (xml->hasError())
        return false;
    NBarSlot *chord = ok ? chordRefs.value(ref) : nullptr;
    if (!chord)
        return fail(tr("XML: Invalid chord reference"));
    // A member the beam cannot hold is left out.
    if (!NBeam::canJoin(currentBeam->parentItem(), chord, currentBeamVoice)) {
        qWarning("Score file: beam member %llu left out; it lies outside the beam's bar or voice, is a rest "
                 "or is beamed already",
                 ref);
        return true;
    }
    currentBeamVoice = chord->voice;
    currentBeam->voice = chord->voice;
    currentBeam->add(chord);
    return true;
}

bool NScoreXmlReader::endBeam()
{
    if (!currentBeam)
        return fail(tr("XML: Misplaced beam element"));
    currentBeam = nullptr;
    return true;
}

// ---- slurs, dynamics, tuplets ------------------------------------------------------

NScoreXmlReader::SpannerEnds NScoreXmlReader::readSpannerEnds(NScoreXmlAttributes &attributes) const
{
    SpannerEnds ends;
    ends.first =
        chordRefs.value(attributes.reference(SC::xmlStartref, QT_TR_NOOP("XML: Invalid chord reference")));
    ends.last =
        chordRefs.value(attributes.reference(SC::xmlEndref, QT_TR_NOOP("XML: Invalid chord reference")));
    attributes.require(ends.first && ends.last, QT_TR_NOOP("XML: Invalid chord reference"));
    ends.staffPosition = attributes.word(SC::xmlStaffPos, ScoreXml::stemDirectionFromString,
                                         QT_TR_NOOP("XML: Invalid staff position"));
    return ends;
}

// A slur, dynamic or tuplet walks the chords of one voice of one staff from
// its first chord to its last; one whose ends leave it would hang on no
// chord (and so be lost at the next save), and is left out.
bool NScoreXmlReader::spannerHolds(const SpannerEnds &ends, const char *kind) const
{
    const NBar *firstBar = ends.first->bar();
    const NBar *lastBar = ends.last->bar();
    const bool holds =
        firstBar && lastBar && firstBar->staffId == lastBar->staffId && ends.first->voice == ends.last->voice;
    if (!holds)
        qWarning("Score file: a %s left out; its ends lie in different staves or voices", kind);
    return holds;
}

bool NScoreXmlReader::readSlur()
{
    NScoreXmlAttributes attributes = currentAttributes();
    const SpannerEnds ends = readSpannerEnds(attributes);
    if (!attributes.passed())
        return false;
    if (!spannerHolds(ends, "slur"))
        return true;
    auto *slur = new NSlur(paper, paper);
    slur->setStaffPos(StemType(ends.staffPosition));
    slur->setSlots(ends.first, ends.last);
    return true;
}

bool NScoreXmlReader::readDynamic()
{
    NScoreXmlAttributes attributes = currentAttributes();
    const SpannerEnds ends = readSpannerEnds(attributes);
    const bool bothStaves =
        attributes.yesNo(SC::xmlAffectsBothStaves, QT_TR_NOOP("XML: Invalid dynamic area effect"));
    const bool toStart =
        attributes.yesNo(SC::xmlExtendsToStart, QT_TR_NOOP("XML: Invalid start extend attribute"));
    const bool toEnd = attributes.yesNo(SC::xmlExtendsToEnd, QT_TR_NOOP("XML: Invalid end extend attribute"));
    const int type = attributes.word(SC::xmlType, ScoreXml::dynamicTypeFromString,
                                     QT_TR_NOOP("XML: Invalid dynamic type"));
    // Letters stand at one chord; lines and texts span from one to another.
    attributes.require(NDynamic::isLineType(type) || ends.first == ends.last,
                       QT_TR_NOOP("XML: Invalid chord references for dynamic type"));
    if (!attributes.passed())
        return false;
    if (!spannerHolds(ends, "dynamic"))
        return true;
    auto *dynamic = new NDynamic(paper, paper);
    dynamic->setAffectsBothStaves(bothStaves);
    dynamic->setStaffPos(StemType(ends.staffPosition));
    dynamic->setExtendToBarStart(toStart);
    dynamic->setExtendToBarEnd(toEnd);
    dynamic->setDynamicType(DynamicType(type));
    dynamic->setSlots(ends.first, ends.last);
    return true;
}

bool NScoreXmlReader::readTuplet()
{
    NScoreXmlAttributes attributes = currentAttributes();
    const SpannerEnds ends = readSpannerEnds(attributes);
    const int divisor =
        attributes.integer(SC::xmlDivisor, 1, barMaxTupletNumber, QT_TR_NOOP("XML: Invalid tuplet divisor"));
    const int dividend = attributes.integer(SC::xmlDividend, 1, barMaxTupletNumber,
                                            QT_TR_NOOP("XML: Invalid tuplet dividend"));
    if (!attributes.passed())
        return false;
    if (!spannerHolds(ends, "tuplet"))
        return true;
    auto *tuplet = new NTuplet(paper, paper);
    tuplet->setStaffPos(StemType(ends.staffPosition));
    tuplet->setTupletType(dividend, divisor);
    tuplet->setSlots(ends.first, ends.last);
    return true;
}

// ---- floating texts ---------------------------------------------------------------

bool NScoreXmlReader::readFloatingText()
{
    NScoreXmlAttributes attributes = currentAttributes();
    const float x = attributes.real(SC::xmlX, QT_TR_NOOP("XML: Invalid X coordinate"));
    const float y = attributes.real(SC::xmlY, QT_TR_NOOP("XML: Invalid Y coordinate"));
    const QFont font = attributes.font(SC::xmlFont, QT_TR_NOOP("XML: Invalid font description"));
    QGraphicsItem *parent = paper;
    if (attributes.has(SC::xmlLinkedTo)) {
        bool ok = false;
        const quint64 ref = attributes.text(SC::xmlLinkedTo).toULongLong(&ok);
        attributes.require(ok, QT_TR_NOOP("XML: Invalid linked object reference"));
        if (NBar *bar = barRefs.value(ref))
            parent = bar;
        else if (NBarSlot *chord = chordRefs.value(ref))
            parent = chord;
        else
            attributes.require(false, QT_TR_NOOP("XML: Linked object reference not found"));
    }
    if (!attributes.passed())
        return false;
    const QString text = xml->readElementText(QXmlStreamReader::IncludeChildElements);
    if (xml->hasError())
        return false;
    auto *item = new NSyllable(paper, parent, 1, -1, true, true);
    item->setFont(font, true);
    item->setPlainText(text, true);
    item->appendString(text);
    item->setPos(x, y);
    return true;
}

} // namespace NObjects
