/*
 * Follows a score text element by element and keeps what is open and what has been defined, so
 * that a new element can be judged against those before it. A start function notes a fault on the
 * attributes yet reads on; state changes wait until the attributes still hold, so a refused
 * element opens and defines nothing. The matching end function checks that the element is open,
 * closes it and adds to its parent's count where there is one. The object also hands itself to
 * ScoreXmlValues as the Definitions through which bars, chords, tunings and steps are looked up.
 */
#include "fileformat/scorexmlstructure.h"

#include <QHash>

#include "score/builtinaccidentals.h"
#include "score/sharedconstants.h"

namespace SC = SharedConstants;

// Must run before any foreign symbol is read, since for generation 1 it empties the set of
// accidental identifiers and fills it anew with the built-in ones.
void ScoreXmlStructure::setGeneration(int generation, QVector<AccidentalSymbol> *symbols)
{
    fileGeneration = generation;
    if (generation != 1)
        return;
    QVector<AccidentalSymbol> builtIn;
    steps.clear();
    BuiltinAccidentals::append(builtIn, steps, false, true, false);
    // The built-in identifiers count as taken, so that a foreign symbol that reuses one is refused
    // in foreignSymbol().
    accidentalIds.clear();
    for (const AccidentalSymbol &symbol : qAsConst(builtIn))
        accidentalIds.insert(symbol.id);
    if (symbols)
        *symbols = builtIn;
}

// A step outside the table gives the null identifier, because QMap::value() builds a default when
// the key is missing.
QUuid ScoreXmlStructure::accidentalOf(const ScoreXmlValues::Accidental &accidental) const
{
    return fileGeneration == 1 ? steps.value(accidental.step) : accidental.id;
}

bool ScoreXmlStructure::hasChord(quint64 ref) const
{
    return chordRefs.contains(ref);
}

bool ScoreXmlStructure::hasBar(quint64 ref) const
{
    return barRefs.contains(ref);
}

bool ScoreXmlStructure::hasTuning(const QString &idText) const
{
    return tuningIds.containsText(idText);
}

QUuid ScoreXmlStructure::tuningId(const QString &idText) const
{
    return tuningIds.value(idText);
}

bool ScoreXmlStructure::hasStepAccidental(int step) const
{
    return !steps.value(step).isNull();
}

// A file's identifiers stay with what they name, so that saving what was
// read gives the same file; a text that is no identifier gets a new one.
QUuid ScoreXmlStructure::identifierOf(const ScoreXml::IdentifierMap &map, Attributes &attributes,
                                      QString *idText)
{
    *idText = attributes.text(SC::xmlId);
    // Text that does not parse gives a null QUuid, which is replaced by a random one; the check
    // below still gets the text as written, along with the identifier.
    QUuid id(*idText);
    if (id.isNull())
        id = QUuid::createUuid();
    QString fault;
    if (!ScoreXml::checkIdAndIdentifier(map, *idText, id, &fault))
        attributes.note(fault);
    return id;
}

// ---- staves ------------------------------------------------------------------

ScoreXmlStructure::StaffGroup ScoreXmlStructure::staffGroup(Attributes &attributes)
{
    attributes.require(!staffGroupOpen, QT_TR_NOOP("XML: Misplaced staff group element"));
    StaffGroup group;
    QString idText;
    group.id = identifierOf(staffGroupIds, attributes, &idText);
    group.groupLine = ScoreXmlValues::groupLine(attributes);
    if (attributes.holds()) {
        staffGroupIds.insert(idText, group.id);
        staffGroupOpen = true;
        stavesInGroup = 0;
    }
    return group;
}

QUuid ScoreXmlStructure::staff(Attributes &attributes)
{
    attributes.require(staffGroupOpen && !staffOpen, QT_TR_NOOP("XML: Misplaced staff element"));
    QString idText;
    const QUuid id = identifierOf(staffIds, attributes, &idText);
    if (attributes.holds()) {
        staffIds.insert(idText, id);
        staffOpen = true;
    }
    return id;
}

QString ScoreXmlStructure::endStaffGroup()
{
    if (!staffGroupOpen)
        return tr("XML: Misplaced staff group element");
    staffGroupOpen = false;
    // Staves join the total when their group closes: groups of two and one staves make `staves` 3,
    // and a bar group opened after that takes up to three bars.
    staves += stavesInGroup;
    return QString();
}

QString ScoreXmlStructure::endStaff()
{
    if (!staffOpen || !staffGroupOpen)
        return tr("XML: Misplaced staff element");
    staffOpen = false;
    ++stavesInGroup;
    return QString();
}

// ---- tunings and accidental symbols --------------------------------------------

ScoreXmlStructure::Tuning ScoreXmlStructure::tuning(Attributes &attributes)
{
    // In a score, a tuning after the close of the tuning list is refused; readers that pick
    // tunings out of other documents skip that test and get a null identifier here.
    attributes.require(!tuningOpen && !(score && order.tuningListClosed()),
                       QT_TR_NOOP("XML: Misplaced tuning element"));
    Tuning tuning;
    QString idText;
    if (score)
        tuning.id = identifierOf(tuningIds, attributes, &idText);
    tuning.octave = ScoreXmlValues::octave(attributes);
    if (attributes.holds()) {
        if (score)
            tuningIds.insert(idText, tuning.id);
        tuningOpen = true;
        // Cleared so that a level of the tuning before cannot stand in for one of this tuning.
        tuningHasLevel = false;
    }
    return tuning;
}

ScoreXmlValues::Level ScoreXmlStructure::level(Attributes &attributes)
{
    attributes.require(tuningOpen, QT_TR_NOOP("XML: Misplaced level element"));
    const ScoreXmlValues::Level level = ScoreXmlValues::level(attributes);
    // Or-ing keeps an earlier good level counted; a faulty one adds nothing.
    tuningHasLevel |= attributes.holds();
    return level;
}

ScoreXmlValues::KeySignature ScoreXmlStructure::keySignature(Attributes &attributes)
{
    attributes.require(tuningOpen, QT_TR_NOOP("XML: Misplaced key signature element"));
    return ScoreXmlValues::keySignature(attributes, fileGeneration, *this);
}

ScoreXmlValues::KeyMap ScoreXmlStructure::keyMap(Attributes &attributes)
{
    attributes.require(tuningOpen, QT_TR_NOOP("XML: Misplaced key signature element"));
    return ScoreXmlValues::keyMap(attributes);
}

QString ScoreXmlStructure::endTuning()
{
    if (!tuningOpen)
        return tr("XML: Misplaced tuning element");
    // A tuning without a single accepted level carries no frequency, and is refused at its end,
    // when no more can follow.
    if (!tuningHasLevel)
        return tr("XML: Missing frequency data");
    tuningOpen = false;
    return QString();
}

ScoreXmlValues::DeprecatedAccidental ScoreXmlStructure::deprecatedAccidental(Attributes &attributes)
{
    attributes.require(ScoreXmlValues::deprecatedAccidentalAllowed(fileGeneration),
                       QT_TR_NOOP("XML: Deprecated accidental element"));
    attributes.require(tuningOpen, QT_TR_NOOP("XML: Misplaced accidental element"));
    return ScoreXmlValues::deprecatedAccidental(attributes);
}

ScoreXmlValues::ForeignSymbol ScoreXmlStructure::foreignSymbol(Attributes &attributes, const QUuid &id,
                                                               int requiredKind)
{
    // Tested before the values are read, so a collision wins over a faulty scale or offset.
    if (score)
        attributes.require(!accidentalIds.contains(id), QT_TR_NOOP("XML: Foreign symbol ID collision"));
    const ScoreXmlValues::ForeignSymbol symbol = ScoreXmlValues::foreignSymbol(attributes, requiredKind);
    // Only accidentals join the score.
    if (score && attributes.holds() && !symbol.passedOver && symbol.kind == 1)
        accidentalIds.insert(id);
    return symbol;
}

// ---- bars --------------------------------------------------------------------

ScoreXmlValues::BarGroup ScoreXmlStructure::barGroup(Attributes &attributes)
{
    attributes.require(!barGroupOpen, QT_TR_NOOP("XML: Misplaced bar group element"));
    const ScoreXmlValues::BarGroup group = ScoreXmlValues::barGroup(attributes);
    if (attributes.holds()) {
        barGroupOpen = true;
        barGroupHasTempo = false;
        // A new bar group holds one bar of each staff read so far.
        barsOfGroup = staves;
        barsInGroup = 0;
    }
    return group;
}

QString ScoreXmlStructure::endBarGroup()
{
    if (!barGroupOpen)
        return tr("XML: Misplaced bar group element");
    // Too many bars are refused in bar(); the end does not ask whether every staff got one.
    barGroupOpen = false;
    barGroupHasTempo = false;
    return QString();
}

ScoreXmlValues::Tempo ScoreXmlStructure::tempo(Attributes &attributes)
{
    attributes.require(barGroupOpen, QT_TR_NOOP("XML: Misplaced tempo element"));
    attributes.require(!barGroupHasTempo, QT_TR_NOOP("XML: Tempo mark already created"));
    const ScoreXmlValues::Tempo tempo = ScoreXmlValues::tempo(attributes);
    // Set by an accepted tempo and cleared when a bar group opens or ends, so each group takes one
    // at most.
    barGroupHasTempo |= attributes.holds();
    return tempo;
}

ScoreXmlValues::Bar ScoreXmlStructure::bar(Attributes &attributes)
{
    // A bar inside a bar would leave the outer one's chords without a bar.
    attributes.require(barGroupOpen && !barOpen, QT_TR_NOOP("XML: Misplaced bar element"));
    // barsInGroup grows at endBar(), so while a bar is open it is the index of its staff. With two
    // staves, bars pass at 0 and 1, and a third is refused at 2.
    attributes.require(barsInGroup < barsOfGroup, QT_TR_NOOP("XML: Bar number exceeded defined staves"));
    const ScoreXmlValues::Bar bar = ScoreXmlValues::bar(attributes, *this);
    if (attributes.holds()) {
        barOpen = true;
        barRefs.insert(bar.ref);
        // A grace chord at the end of the last bar has no say over the first chord of this one.
        endsInLeadingGrace.fill(false);
    }
    return bar;
}

QString ScoreXmlStructure::endBar()
{
    if (!barOpen)
        return tr("XML: Misplaced bar element");
    barOpen = false;
    ++barsInGroup;
    return QString();
}

ScoreXmlValues::Symbol ScoreXmlStructure::symbol(Attributes &attributes)
{
    attributes.require(chordOpen || barOpen, QT_TR_NOOP("XML: Misplaced symbol element"));
    // An open chord lies within a bar, so chordOpen decides alone: inside a chord the symbol is an
    // articulation, otherwise it belongs to the bar.
    return ScoreXmlValues::symbol(attributes, chordOpen);
}

int ScoreXmlStructure::voice(Attributes &attributes)
{
    attributes.require(barOpen && currentVoice < 0, QT_TR_NOOP("XML: Misplaced voice element"));
    const int voice = ScoreXmlValues::voice(attributes);
    if (attributes.holds())
        currentVoice = voice;
    return voice;
}

QString ScoreXmlStructure::endVoice()
{
    if (currentVoice < 0)
        return tr("XML: Misplaced voice element");
    // The flags in endsInLeadingGrace are left alone, so a voice taken up again in the same bar
    // still knows how it ended.
    currentVoice = -1;
    return QString();
}

// ---- chords ------------------------------------------------------------------

ScoreXmlValues::Chord ScoreXmlStructure::chord(Attributes &attributes)
{
    attributes.require(!chordOpen, QT_TR_NOOP("XML: Misplaced chord element"));
    // Also guards the array: its index is used below only when inVoice is true, since && stops
    // before it otherwise, and a -1 is never looked up.
    const bool inVoice = barOpen && currentVoice >= 0 && currentVoice < int(endsInLeadingGrace.size());
    attributes.require(inVoice, QT_TR_NOOP("XML: Invalid voice target"));
    const ScoreXmlValues::Chord chord =
        ScoreXmlValues::chord(attributes, inVoice && endsInLeadingGrace[size_t(currentVoice)]);
    if (attributes.holds()) {
        chordOpen = true;
        chordRefs.insert(chord.ref);
        // Held until endChord(), because the array must go on describing the chord before while
        // this one is read.
        chordIsLeadingGrace = chord.grace && chord.graceBefore;
    }
    return chord;
}

QString ScoreXmlStructure::endChord()
{
    // A bar or voice closed inside the chord leaves it nowhere to go.
    if (!chordOpen || !barOpen || currentVoice < 0)
        return tr("XML: Misplaced chord element");
    chordOpen = false;
    // Recorded for the next chord of this voice: after a grace chord that stands before its note,
    // a trailing grace chord is refused. A chord that is no leading grace clears the mark.
    endsInLeadingGrace[size_t(currentVoice)] = chordIsLeadingGrace;
    return QString();
}

ScoreXmlValues::Note ScoreXmlStructure::note(Attributes &attributes)
{
    attributes.require(chordOpen, QT_TR_NOOP("XML: Misplaced note element"));
    return ScoreXmlValues::note(attributes, fileGeneration);
}

QFont ScoreXmlStructure::lyrics(Attributes &attributes)
{
    attributes.require(chordOpen, QT_TR_NOOP("XML: Misplaced lyrics element"));
    return ScoreXmlValues::textFont(attributes);
}

// ---- beams -------------------------------------------------------------------

ScoreXmlValues::Beam ScoreXmlStructure::beam(Attributes &attributes)
{
    attributes.require(!beamOpen, QT_TR_NOOP("XML: Misplaced beam element"));
    const ScoreXmlValues::Beam beam = ScoreXmlValues::beam(attributes, *this);
    beamOpen |= attributes.holds();
    return beam;
}

void ScoreXmlStructure::beamMemberPlace(Attributes &attributes) const
{
    // Tests the place alone; the chord number is the element's text, which is not yet read at its
    // start tag.
    attributes.require(beamOpen, QT_TR_NOOP("XML: Misplaced beam slot reference"));
}

QString ScoreXmlStructure::beamMember(const QString &text, quint64 *ref) const
{
    bool ok = false;
    const quint64 chord = text.toULongLong(&ok);
    // The number is handed out even when it is refused, so callers must look at the returned text
    // before using it.
    if (ref)
        *ref = chord;
    // `ok` comes first because a failed conversion gives 0, which might itself be a known chord.
    return ok && hasChord(chord) ? QString() : tr("XML: Invalid chord reference");
}

QString ScoreXmlStructure::endBeam()
{
    if (!beamOpen)
        return tr("XML: Misplaced beam element");
    beamOpen = false;
    return QString();
}

// ---- any element ---------------------------------------------------------------

ScoreXmlStructure::Element ScoreXmlStructure::elementNamed(const QString &name)
{
    // Names must come in lower case; an unlisted one is None, for which start() and end() make no
    // check of their own.
    return elementNames().value(name, Element::None);
}

const QHash<QString, ScoreXmlStructure::Element> &ScoreXmlStructure::elementNames()
{
    // Built at the first call and shared from then on. Title, composer and the like map to one
    // kind because just their font is judged.
    static const QHash<QString, Element> elements = {
        {SC::xmlLayout, Element::Layout},
        {SC::xmlTitle, Element::TitleText},
        {SC::xmlSubtitle, Element::TitleText},
        {SC::xmlComposer, Element::TitleText},
        {SC::xmlLyricist, Element::TitleText},
        {SC::xmlMaqam, Element::TitleText},
        {SC::xmlUsul, Element::TitleText},
        {SC::xmlStaffgroup, Element::StaffGroup},
        {SC::xmlStaff, Element::Staff},
        {SC::xmlTuning, Element::Tuning},
        {SC::xmlLevel, Element::Level},
        {SC::xmlKeysignature, Element::KeySignature},
        {SC::xmlKeymap, Element::KeyMap},
        {SC::xmlAccidental, Element::DeprecatedAccidental},
        {SC::xmlFsymbol, Element::ForeignSymbol},
        {SC::xmlBargroup, Element::BarGroup},
        {SC::xmlTempo, Element::Tempo},
        {SC::xmlBar, Element::Bar},
        {SC::xmlSymbol, Element::Symbol},
        {SC::xmlVoice, Element::Voice},
        {SC::xmlChord, Element::Chord},
        {SC::xmlNote, Element::Note},
        {SC::xmlLyrics, Element::Lyrics},
        {SC::xmlBeam, Element::Beam},
        {SC::xmlBeamslotref, Element::BeamMember},
        {SC::xmlSlur, Element::Slur},
        {SC::xmlDynamic, Element::Dynamic},
        {SC::xmlTuplet, Element::Tuplet},
        {SC::xmlFloat, Element::FloatingText},
    };
    return elements;
}

// The values are read and dropped; what stays is the state the functions change and the fault on
// the attributes. A caller must also report ends to end(), or a later sibling of an element still
// open is refused as misplaced.
bool ScoreXmlStructure::start(Element element, Attributes &attributes)
{
    switch (element) {
    case Element::None:
        break;
    case Element::Layout:
        ScoreXmlValues::layout(attributes);
        break;
    case Element::TitleText:
        ScoreXmlValues::textFont(attributes);
        break;
    case Element::StaffGroup:
        staffGroup(attributes);
        break;
    case Element::Staff:
        staff(attributes);
        break;
    case Element::Tuning:
        tuning(attributes);
        break;
    case Element::Level:
        level(attributes);
        break;
    case Element::KeySignature:
        keySignature(attributes);
        break;
    case Element::KeyMap:
        keyMap(attributes);
        break;
    case Element::DeprecatedAccidental:
        deprecatedAccidental(attributes);
        break;
    case Element::ForeignSymbol:
        // Kind 0 asks for the whole symbol whatever it is. An unreadable `id` becomes the null
        // identifier, so in a score a second accidental of that sort collides with the first.
        foreignSymbol(attributes, QUuid(attributes.text(SC::xmlId)), 0);
        break;
    case Element::BarGroup:
        barGroup(attributes);
        break;
    case Element::Tempo:
        tempo(attributes);
        break;
    case Element::Bar:
        bar(attributes);
        break;
    case Element::Symbol:
        symbol(attributes);
        break;
    case Element::Voice:
        voice(attributes);
        break;
    case Element::Chord:
        chord(attributes);
        break;
    case Element::Note:
        note(attributes);
        break;
    case Element::Lyrics:
        lyrics(attributes);
        break;
    case Element::Beam:
        beam(attributes);
        break;
    case Element::BeamMember:
        beamMemberPlace(attributes);
        break;
    case Element::Slur:
        ScoreXmlValues::spannerEnds(attributes, *this);
        break;
    case Element::Dynamic:
        ScoreXmlValues::dynamic(attributes, *this);
        break;
    case Element::Tuplet:
        ScoreXmlValues::tuplet(attributes, *this);
        break;
    case Element::FloatingText:
        ScoreXmlValues::floatingText(attributes, *this);
        break;
    }
    return attributes.holds();
}

QString ScoreXmlStructure::end(Element element)
{
    switch (element) {
    case Element::StaffGroup:
        return endStaffGroup();
    case Element::Staff:
        return endStaff();
    case Element::Tuning:
        return endTuning();
    case Element::BarGroup:
        return endBarGroup();
    case Element::Bar:
        return endBar();
    case Element::Voice:
        return endVoice();
    case Element::Chord:
        return endChord();
    case Element::Beam:
        return endBeam();
    // Elements that hold no state end without a fault. A new kind that opens something needs its
    // own case above, or its end would go unnoticed.
    default:
        return QString();
    }
}
