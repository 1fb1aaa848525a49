/*
 * Turns the attributes of a score element into a plain record of values and holds those with
 * limits to them. A function reads its attributes in turn, notes a fault where one is unreadable
 * or out of reach and mostly goes on, so a record may come back half valid: callers must ask
 * attributes.holds() before they use it. Where an element names a bar, chord, tuning or accidental
 * step that must exist, the Definitions passed in is asked whether it does. Nothing is kept
 * between calls; what depends on the element before, such as a grace chord, is passed in.
 */
#include "fileformat/scorexmlvalues.h"

#include <climits>
#include <cmath>

#include "fileformat/readerlimits.h"
#include "fileformat/scorexml.h"
#include "score/items/ndynamic.h"
#include "score/ntimesig.h"
#include "score/sharedconstants.h"

namespace SC = SharedConstants;

namespace {
// More extra pages than anyone prints; each one is painted.
constexpr int maxExtraPages = 100;
// Bounds of the numbers that drive loops and divisions when the score is
// laid out and played. The editor never makes values beyond them.
constexpr int maxDots = 8;
constexpr int maxTremolo = 99;
constexpr int maxRepeats = 999;
constexpr int maxTempoValue = 128;
constexpr int maxTempoDots = 3;
constexpr int maxNoteLevel = 256;
constexpr int maxTuningLevel = ReaderLimits::maxTuningLevel;
// A time signature's texts: each beat group and the beat value stay small
// numbers, so that their sum never overflows and their glyphs stay few.
constexpr int maxSignatureText = 32;
constexpr int maxBeatGroup = 9999;
constexpr int maxBeatValue = 1024;

// Adds the groups up, since the sum counts as well as each part: 3+2+3 makes 8 and passes, while
// 9999+1 has groups within reach but comes to 10000 and is refused.
bool beatNumberInReach(const QString &text)
{
    // With 32 characters there are at most 16 groups, so `sum` stays far below the int limit: 16
    // times 9999 is 159984.
    if (text.size() > maxSignatureText)
        return false;
    int sum = 0;
    // Empty parts are dropped, so a doubled or trailing plus adds nothing.
    for (const QString &part : text.split(QLatin1Char('+'), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int group = part.toInt(&ok);
        if (!ok)
            continue; // digits of other scripts count nothing
        if (group > maxBeatGroup)
            return false;
        sum += group;
    }
    return sum <= maxBeatGroup;
}

bool beatValueInReach(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return text.size() <= maxSignatureText && (!ok || value <= maxBeatValue);
}

// Turns away zero, values too close to it and negative ones beyond the minimum. It sets no upper
// bound; octave() adds its own.
bool outsideFrequencyRange(float value)
{
    return value < -ReaderLimits::minLevelFrequency || std::fabs(value) < ReaderLimits::minLevelFrequency;
}

// Fills one of the two fields: the step for generation 1, the identifier otherwise. An unreadable
// identifier comes back null without a fault, so a caller that needs one must test it, as
// keySignature() does.
ScoreXmlValues::Accidental accidentalOf(ScoreXmlValues::Attributes &attributes, int generation,
                                        const QString &stepName, const QString &idName)
{
    ScoreXmlValues::Accidental accidental;
    if (generation == 1)
        accidental.step =
            attributes.word(stepName, ScoreXml::keyStepFromString,
                            QT_TRANSLATE_NOOP("NObjects::NPaper", "XML: Invalid accidental type"));
    else
        accidental.id = QUuid(attributes.text(idName));
    return accidental;
}
} // namespace

ScoreXmlValues::Layout ScoreXmlValues::layout(Attributes &attributes)
{
    Layout layout;
    layout.width = attributes.real(SC::xmlPageWidth);
    layout.height = attributes.real(SC::xmlPageHeight);
    layout.top = attributes.real(SC::xmlTop);
    layout.bottom = attributes.real(SC::xmlBottom);
    layout.left = attributes.real(SC::xmlLeft);
    layout.right = attributes.real(SC::xmlRight);
    layout.titleHeight = attributes.real(SC::xmlTitleHeight);
    layout.scale = attributes.real(SC::xmlStaffScale);
    // Read without a range here; the joint test below holds it to 0 to 100.
    layout.extraPages = attributes.integer(SC::xmlExtraPages);
    layout.barNumbers = attributes.text(SC::xmlBarNumbers).toLower() == SC::wordYes;
    // Page numbers are on when the attribute is missing, while bar numbers need a written yes.
    layout.pageNumbers =
        !attributes.has(SC::xmlPageNumbers) || attributes.text(SC::xmlPageNumbers).toLower() == SC::wordYes;

    // Sizes and scale must clear 0.001 rather than zero, so that a tiny remnant such as 0.0005
    // does not count as a page.
    auto tooSmall = [](float value) { return value < -0.001f || std::fabs(value) < 0.001f; };
    // Takes the margins less the page size, which must be clearly negative: on a width of 200,
    // margins of 20 and 30 give -150 and pass, while 120 and 80 give 0 and are refused.
    auto leavesNoRoom = [](float margins) { return margins > 0.001f || std::fabs(margins) < 0.001f; };
    const Layout &l = layout;
    attributes.require(
        !(tooSmall(l.width) || tooSmall(l.height) || tooSmall(l.scale) || l.top < 0 || l.bottom < 0 ||
          l.left < 0 || l.right < 0 || l.titleHeight < 0 || leavesNoRoom(l.left + l.right - l.width) ||
          leavesNoRoom(l.top + l.bottom - l.height) || l.extraPages < 0 || l.extraPages > maxExtraPages),
        QT_TR_NOOP("XML: Invalid layout"));
    return layout;
}

QFont ScoreXmlValues::textFont(Attributes &attributes)
{
    return attributes.font(SC::xmlFont, QT_TR_NOOP("XML: Invalid font description"));
}

int ScoreXmlValues::groupLine(Attributes &attributes)
{
    return attributes.word(SC::xmlGroupLine, ScoreXml::groupLineFromString,
                           QT_TR_NOOP("XML: Invalid group line type"));
}

float ScoreXmlValues::octave(Attributes &attributes)
{
    const float octave = attributes.real(SC::xmlOctave);
    attributes.require(!outsideFrequencyRange(octave) && octave <= ReaderLimits::maxOctaveRatio,
                       QT_TR_NOOP("XML: Invalid octave ratio"));
    return octave;
}

ScoreXmlValues::Level ScoreXmlValues::level(Attributes &attributes)
{
    Level level;
    level.frequency = attributes.real(SC::xmlValue);
    attributes.require(!outsideFrequencyRange(level.frequency), QT_TR_NOOP("XML: Invalid frequency value"));
    // Files of other writers may leave the level out: it is then level 0.
    level.level = attributes.optionalInteger(SC::xmlAt, -maxTuningLevel, maxTuningLevel,
                                             QT_TR_NOOP("XML: Invalid staff level"));
    return level;
}

ScoreXmlValues::KeySignature ScoreXmlValues::keySignature(Attributes &attributes, int generation,
                                                          const Definitions &defined)
{
    KeySignature entry;
    entry.accidental = accidentalOf(attributes, generation, SC::xmlType, SC::xmlId);
    // A step must be in the built-in table, whereas an identifier need only be readable: whether a
    // symbol of that identifier exists is not asked here.
    attributes.require(generation == 1 ? defined.hasStepAccidental(entry.accidental.step)
                                       : !entry.accidental.id.isNull(),
                       QT_TR_NOOP("XML: Invalid accidental ID"));
    entry.level = attributes.optionalInteger(SC::xmlLevel, -maxTuningLevel, maxTuningLevel,
                                             QT_TR_NOOP("XML: Invalid staff level"));
    return entry;
}

ScoreXmlValues::KeyMap ScoreXmlValues::keyMap(Attributes &attributes)
{
    KeyMap entry;
    // A MIDI key is a seven-bit number, hence 0 to 127.
    entry.key = attributes.integer(SC::xmlMidikey, 0, 127, QT_TR_NOOP("XML: Invalid MIDI key"));
    entry.level = attributes.integer(SC::xmlLevel, -maxTuningLevel, maxTuningLevel,
                                     QT_TR_NOOP("XML: Invalid MIDI keymap level"));
    return entry;
}

ScoreXmlValues::DeprecatedAccidental ScoreXmlValues::deprecatedAccidental(Attributes &attributes)
{
    DeprecatedAccidental accidental;
    // The generation is fixed at 1 because this element names its accidental by step; the empty
    // identifier name belongs to the branch that is not taken.
    accidental.step = accidentalOf(attributes, 1, SC::xmlType, QString()).step;
    accidental.value = attributes.real(SC::xmlValue);
    return accidental;
}

ScoreXmlValues::ForeignSymbol ScoreXmlValues::foreignSymbol(Attributes &attributes, int requiredKind)
{
    ForeignSymbol symbol;
    symbol.kind = attributes.word(SC::xmlSymbolFor, ScoreXml::symbolForFromString,
                                  QT_TR_NOOP("XML: Invalid foreign symbol type"));
    if (!attributes.holds())
        return symbol;
    // A symbol of another kind is marked and returned without a fault, so a bad scale or offset in
    // it does not stop a reader that wants other kinds. A required kind of 0 takes every kind.
    if (requiredKind != 0 && symbol.kind != requiredKind) {
        symbol.passedOver = true;
        return symbol;
    }
    symbol.scale = attributes.real(SC::xmlScale, QT_TR_NOOP("XML: Invalid symbol scale factor"));
    symbol.xOffset = attributes.real(SC::xmlXOffset, QT_TR_NOOP("XML: Invalid symbol x-offset"));
    symbol.yOffset = attributes.real(SC::xmlYOffset, QT_TR_NOOP("XML: Invalid symbol y-offset"));
    // The attribute is asked for on accidentals alone; on another kind its absence is no fault.
    if (symbol.kind == 1)
        symbol.value = attributes.real(SC::xmlAccidentalValue, QT_TR_NOOP("XML: Invalid accidental value"));
    return symbol;
}

ScoreXmlValues::BarGroup ScoreXmlValues::barGroup(Attributes &attributes)
{
    BarGroup group;
    group.opening = attributes.word(SC::xmlStartLine, ScoreXml::barLineFromString,
                                    QT_TR_NOOP("XML: Invalid bar line type"));
    group.closing = attributes.word(SC::xmlEndLine, ScoreXml::barLineFromString,
                                    QT_TR_NOOP("XML: Invalid bar line type"));
    group.ending = attributes.integer(SC::xmlEnding, 0, INT_MAX, QT_TR_NOOP("XML: Invalid ending number"));
    group.lineBreak =
        attributes.optionalYesNo(SC::xmlLineBreak, false, QT_TR_NOOP("XML: Invalid line break data"));
    group.beatNumber = attributes.text(SC::xmlBeatnumber);
    // The form of the text and the reach of its numbers are separate tests; beatNumberInReach()
    // skips parts that it cannot convert, so it does not replace the first.
    attributes.require(NObjects::NTimeSig::isBeatNumberText(group.beatNumber) &&
                           beatNumberInReach(group.beatNumber),
                       QT_TR_NOOP("XML: Invalid beat number in time signature"));
    group.beatValue = attributes.text(SC::xmlBeatvalue);
    attributes.require(NObjects::NTimeSig::isDigitsOnly(group.beatValue) && beatValueInReach(group.beatValue),
                       QT_TR_NOOP("XML: Invalid beat value in time signature"));
    return group;
}

ScoreXmlValues::Tempo ScoreXmlValues::tempo(Attributes &attributes)
{
    Tempo tempo;
    tempo.beat = attributes.integer(SC::xmlBeat, 1, maxTempoValue, QT_TR_NOOP("XML: Invalid tempo data"));
    tempo.dots = attributes.integer(SC::xmlDot, 0, maxTempoDots, QT_TR_NOOP("XML: Invalid tempo data"));
    return tempo;
}

ScoreXmlValues::Bar ScoreXmlValues::bar(Attributes &attributes, const Definitions &defined)
{
    Bar bar;
    bar.ref = attributes.reference(SC::xmlRef, QT_TR_NOOP("XML: Invalid bar reference"));
    bar.clefType =
        attributes.word(SC::xmlClefType, ScoreXml::clefTypeFromString, QT_TR_NOOP("XML: Invalid clef type"));
    bar.clefLevel =
        attributes.integer(SC::xmlClefLevel, INT_MIN, INT_MAX, QT_TR_NOOP("XML: Invalid clef level"));
    bar.tuning = attributes.text(SC::xmlTuning);
    // The message carries the identifier as written, so it is translated and joined here instead
    // of going through require(). It is noted before the null test below, which matters because
    // the first fault is the one kept.
    if (!defined.hasTuning(bar.tuning))
        attributes.note(tr("XML: Invalid tuning ID-1") + bar.tuning);
    bar.tuningId = defined.tuningId(bar.tuning);
    attributes.require(!bar.tuningId.isNull(), QT_TR_NOOP("XML: Invalid tuning ID null"));
    bar.repeats = attributes.optionalInteger(SC::xmlBarRepeats, -maxRepeats, maxRepeats,
                                             QT_TR_NOOP("XML: Invalid bar repeats value"));
    return bar;
}

ScoreXmlValues::Symbol ScoreXmlValues::symbol(Attributes &attributes, bool onChord)
{
    Symbol symbol;
    symbol.type =
        attributes.word(SC::xmlType, ScoreXml::symbolTypeFromString, QT_TR_NOOP("XML: Invalid symbol type"));
    // The same attribute is read against two sets of words: on a chord it fills `location`, on a
    // bar `left`, and the field not filled keeps its default.
    if (onChord)
        symbol.location = attributes.word(SC::xmlLocation, ScoreXml::symbolLocationFromString,
                                          QT_TR_NOOP("XML: Invalid articulation location"));
    else
        symbol.left = attributes.word(SC::xmlLocation, ScoreXml::barSymbolLocationFromString,
                                      QT_TR_NOOP("XML: Invalid bar symbol location"));
    return symbol;
}

int ScoreXmlValues::voice(Attributes &attributes)
{
    // The four numbers match the four slots of endsInLeadingGrace in ScoreXmlStructure; a wider
    // range needs a larger array there.
    return attributes.integer(SC::xmlId, 0, 3, QT_TR_NOOP("XML: Invalid voice target"));
}

ScoreXmlValues::Chord ScoreXmlValues::chord(Attributes &attributes, bool followsLeadingGrace)
{
    Chord chord;
    chord.ref = attributes.reference(SC::xmlRef, QT_TR_NOOP("XML: Invalid chord reference"));
    chord.stem =
        attributes.word(SC::xmlStem, ScoreXml::stemDirectionFromString, QT_TR_NOOP("XML: Invalid stem type"));
    chord.value =
        attributes.integer(SC::xmlValue, 1, maxNoteValue, QT_TR_NOOP("XML: Invalid rhythmic value"));
    // The range alone is not enough: isNoteValue() then sorts out numbers within it that stand for
    // no note.
    attributes.require(isNoteValue(chord.value), QT_TR_NOOP("XML: Invalid rhythmic value"));
    chord.dots = attributes.integer(SC::xmlDot, 0, maxDots, QT_TR_NOOP("XML: Invalid rhythm dot"));
    chord.grace = attributes.yesNo(SC::xmlGrace, QT_TR_NOOP("XML: Invalid grace setting"));
    chord.graceBefore =
        attributes.yesNo(SC::xmlGraceBefore, QT_TR_NOOP("XML: Invalid grace location setting"));
    // A grace chord after its note cannot follow one before its note in the same voice. With grace
    // yes and graceBefore no, the test fails once followsLeadingGrace is true; an ordinary chord
    // passes whatever came before, as `grace` is false.
    attributes.require(!chord.grace || chord.graceBefore || !followsLeadingGrace,
                       QT_TR_NOOP("XML: Trailing grace note may not follow a leading grace note."));
    chord.graceSlash = attributes.yesNo(SC::xmlGraceSlash, QT_TR_NOOP("XML: Invalid grace slash setting"));
    chord.tremolo =
        attributes.integer(SC::xmlTremolo, INT_MIN, maxTremolo, QT_TR_NOOP("XML: Invalid tremolo value"));
    chord.breaksBeam = attributes.yesNo(SC::xmlBreaksBeam, QT_TR_NOOP("XML: Invalid beam breaking value"));
    chord.beamDir = attributes.word(SC::xmlBeamDir, ScoreXml::beamDirectionFromString,
                                    QT_TR_NOOP("XML: Invalid beam direction"));
    // This and the offsets may be absent from a file; a missing `visible` means a chord that
    // shows.
    chord.visible = attributes.optionalYesNo(SC::xmlVisible, true, QT_TR_NOOP("XML: Invalid visible state"));
    chord.globalOffset =
        attributes.optionalReal(SC::xmlGlobalXOffset, QT_TR_NOOP("XML: Invalid chord global x-offset"));
    chord.localOffset =
        attributes.optionalReal(SC::xmlLocalXOffset, QT_TR_NOOP("XML: Invalid chord local x-offset"));
    return chord;
}

ScoreXmlValues::Note ScoreXmlValues::note(Attributes &attributes, int generation)
{
    Note note;
    note.level =
        attributes.integer(SC::xmlLevel, -maxNoteLevel, maxNoteLevel, QT_TR_NOOP("XML: Invalid note level"));
    if (generation == 1)
        note.accidental = accidentalOf(attributes, generation, SC::xmlAccidental, QString());
    note.tied = attributes.yesNo(SC::xmlTied, QT_TR_NOOP("XML: Invalid tie value"));
    return note;
}

ScoreXmlValues::Beam ScoreXmlValues::beam(Attributes &attributes, const Definitions &defined)
{
    Beam beam;
    beam.bar = attributes.reference(SC::xmlBarref, QT_TR_NOOP("XML: Invalid bar reference"));
    // The bar must have been read before the beam, which a caller ensures by keeping to
    // ScoreXmlOrder, where beams open after the bars.
    attributes.require(defined.hasBar(beam.bar), QT_TR_NOOP("XML: Invalid bar reference"));
    beam.stem =
        attributes.word(SC::xmlStem, ScoreXml::stemDirectionFromString, QT_TR_NOOP("XML: Invalid stem type"));
    return beam;
}

ScoreXmlValues::SpannerEnds ScoreXmlValues::spannerEnds(Attributes &attributes, const Definitions &defined)
{
    SpannerEnds ends;
    ends.first = attributes.reference(SC::xmlStartref, QT_TR_NOOP("XML: Invalid chord reference"));
    ends.last = attributes.reference(SC::xmlEndref, QT_TR_NOOP("XML: Invalid chord reference"));
    // Both chords must be known already. They may be the same chord, and their order is not
    // compared.
    attributes.require(defined.hasChord(ends.first) && defined.hasChord(ends.last),
                       QT_TR_NOOP("XML: Invalid chord reference"));
    ends.staffPosition = attributes.word(SC::xmlStaffPos, ScoreXml::stemDirectionFromString,
                                         QT_TR_NOOP("XML: Invalid staff position"));
    return ends;
}

ScoreXmlValues::Dynamic ScoreXmlValues::dynamic(Attributes &attributes, const Definitions &defined)
{
    Dynamic dynamic;
    // Read first, so that a bad chord reference is the fault reported even if the type is wrong
    // too.
    dynamic.ends = spannerEnds(attributes, defined);
    dynamic.bothStaves =
        attributes.yesNo(SC::xmlAffectsBothStaves, QT_TR_NOOP("XML: Invalid dynamic area effect"));
    dynamic.toStart =
        attributes.yesNo(SC::xmlExtendsToStart, QT_TR_NOOP("XML: Invalid start extend attribute"));
    dynamic.toEnd = attributes.yesNo(SC::xmlExtendsToEnd, QT_TR_NOOP("XML: Invalid end extend attribute"));
    dynamic.type = attributes.word(SC::xmlType, ScoreXml::dynamicTypeFromString,
                                   QT_TR_NOOP("XML: Invalid dynamic type"));
    // Letters stand at one chord; lines and texts span from one to another.
    attributes.require(NObjects::NDynamic::isLineType(dynamic.type) ||
                           dynamic.ends.first == dynamic.ends.last,
                       QT_TR_NOOP("XML: Invalid chord references for dynamic type"));
    return dynamic;
}

ScoreXmlValues::Tuplet ScoreXmlValues::tuplet(Attributes &attributes, const Definitions &defined)
{
    Tuplet tuplet;
    tuplet.ends = spannerEnds(attributes, defined);
    // Both numbers start at 1, so a ratio made from them never has a zero below the line.
    tuplet.divisor =
        attributes.integer(SC::xmlDivisor, 1, maxTupletNumber, QT_TR_NOOP("XML: Invalid tuplet divisor"));
    tuplet.dividend =
        attributes.integer(SC::xmlDividend, 1, maxTupletNumber, QT_TR_NOOP("XML: Invalid tuplet dividend"));
    return tuplet;
}

ScoreXmlValues::FloatingText ScoreXmlValues::floatingText(Attributes &attributes, const Definitions &defined)
{
    FloatingText text;
    text.x = attributes.real(SC::xmlX, QT_TR_NOOP("XML: Invalid X coordinate"));
    text.y = attributes.real(SC::xmlY, QT_TR_NOOP("XML: Invalid Y coordinate"));
    text.font = textFont(attributes);
    // The link is optional, but once given it must name something; without the attribute
    // `linkedTo` is left alone.
    text.linked = attributes.has(SC::xmlLinkedTo);
    if (text.linked) {
        bool ok = false;
        text.linkedTo = attributes.text(SC::xmlLinkedTo).toULongLong(&ok);
        // Noted ahead of the lookup, because a failed conversion gives 0, which is then searched
        // for as if it had been written; the first message stays.
        attributes.require(ok, QT_TR_NOOP("XML: Invalid linked object reference"));
        // Bars and chords are both searched and the record does not tell which one matched, so a
        // number used for both fits either.
        attributes.require(defined.hasBar(text.linkedTo) || defined.hasChord(text.linkedTo),
                           QT_TR_NOOP("XML: Linked object reference not found"));
    }
    return text;
}
