/*
 * Maps a score's element names to elements and applies to each what one table of names yields: its
 * section, its judgement, its count and what the index keeps. A reader first resolves a tag with
 * elementOf or elementNamed and passes the result to the other functions. For an element read in
 * full, the XML pass opens its section, then calls holds, count and keep or keepText, and close at
 * its end. The lookup tables are built once, on first use, and only read afterwards; everything
 * that changes lives in the structure, count, record and Kept objects the caller passes in.
 */
#include "archive/scoreindexrules.h"

#include <QByteArray>
#include <QObject>
#include <QStringRef>
#include <array>
#include <cstring>
#include <vector>

#include "score/sharedconstants.h"

namespace {

namespace SC = SharedConstants;

using Element = ScoreIndexRules::Element;
using Judged = ScoreXmlStructure::Element;

// The index's elements, one row each: its name. Its section, how the score
// window judges it and what the window counts of it come from the window's
// own tables, by the name.
struct Row
{
    // A reference, not a copy: the named constant must outlive the table, and ruleOf takes its
    // address for a QStringRef.
    const QString &name;
    Element element;
};

// Every element but Other needs a row here. One without a row would never be found by name and
// would keep the default rule.
const Row rows[] = {{SC::xmlChord, Element::Chord},
                    {SC::xmlTitle, Element::Title},
                    {SC::xmlSubtitle, Element::SubTitle},
                    {SC::xmlComposer, Element::Composer},
                    {SC::xmlLyricist, Element::Lyricist},
                    {SC::xmlAuthor, Element::Author},
                    {SC::xmlDescription, Element::Description},
                    {SC::xmlKeywords, Element::Keywords},
                    {SC::xmlMaqam, Element::Maqam},
                    {SC::xmlUsul, Element::Usul},
                    {SC::xmlTuning, Element::Tuning},
                    {SC::xmlBargroup, Element::BarGroup},
                    {SC::xmlFsymbol, Element::FSymbol},
                    {SC::xmlNote, Element::Note},
                    {SC::xmlSymbol, Element::Symbol},
                    {SC::xmlStaff, Element::Staff},
                    {SC::xmlScore, Element::Score},
                    {SC::xmlForeign, Element::Foreign},
                    {SC::xmlTuninglist, Element::TuningList},
                    {SC::xmlStaves, Element::Staves},
                    {SC::xmlBars, Element::Bars},
                    {SC::xmlBeams, Element::Beams},
                    {SC::xmlSlurs, Element::Slurs},
                    {SC::xmlDynamics, Element::Dynamics},
                    {SC::xmlTuplets, Element::Tuplets},
                    {SC::xmlText, Element::Texts},
                    {SC::xmlLayout, Element::Layout},
                    {SC::xmlStaffgroup, Element::StaffGroup},
                    {SC::xmlLevel, Element::Level},
                    {SC::xmlKeysignature, Element::KeySignature},
                    {SC::xmlKeymap, Element::KeyMap},
                    {SC::xmlAccidental, Element::Accidental},
                    {SC::xmlTempo, Element::Tempo},
                    {SC::xmlBar, Element::Bar},
                    {SC::xmlVoice, Element::Voice},
                    {SC::xmlLyrics, Element::Lyrics},
                    {SC::xmlBeam, Element::Beam},
                    {SC::xmlSlur, Element::Slur},
                    {SC::xmlDynamic, Element::Dynamic},
                    {SC::xmlTuplet, Element::Tuplet},
                    {SC::xmlFloat, Element::Float},
                    {SC::xmlBeamslotref, Element::BeamMember}};

// What the rows say of each element, by the element; the rest is neither
// in a section, nor checked, nor counted.
struct Rule
{
    // These defaults are also the whole rule of Element::Other, so an unknown tag can go through
    // the same calls as a known one.
    ScoreXmlOrder::Section section = ScoreXmlOrder::Section::None;
    Judged judged = Judged::None;
    ScoreXmlCount::Element counted = ScoreXmlCount::Element::Other;
};

const Rule &ruleOf(Element element)
{
    static const std::vector<Rule> byElement = [] {
        // Indexed by the enumerator's value, so BeamMember has to stay the last one: it is 42,
        // which gives 43 entries. An element added after it would index past the end.
        std::vector<Rule> table(size_t(Element::BeamMember) + 1);
        for (const Row &row : rows)
            table[size_t(row.element)] = {ScoreXmlOrder::sectionNamed(row.name),
                                          ScoreXmlStructure::elementNamed(row.name),
                                          ScoreXmlCount::elementNamed(QStringRef(&row.name))};
        return table;
    }();
    return byElement[size_t(element)];
}

// A name of the index's elements, in lower case.
struct Name
{
    QByteArray text;
    Element element;
};

// The elements by their names, kept by length: the names of a score's many
// tags, most of them none of these, mostly differ in length or in their
// first letter.
const std::array<std::vector<Name>, ScoreIndexRules::longestName + 1> &namesByLength()
{
    // Slot n holds the names of n bytes, 0 to 16; slot 0 stays empty.
    static const std::array<std::vector<Name>, ScoreIndexRules::longestName + 1> byLength = [] {
        std::array<std::vector<Name>, ScoreIndexRules::longestName + 1> table;
        for (const Row &row : rows) {
            const QByteArray text = row.name.toLatin1();
            // Checked in debug builds only. A longer name added to the rows needs a larger
            // longestName, which sizes this array and the buffer in elementOf.
            Q_ASSERT(!text.isEmpty() && text.size() <= ScoreIndexRules::longestName);
            table[size_t(text.size())].push_back({text, row.element});
        }
        return table;
    }();
    return byLength;
}

QString flowShort(const QString &flow)
{
    if (flow == SC::flowWesternTraditional)
        return QObject::tr("WT");
    if (flow == SC::flowTurkishTraditional)
        return QObject::tr("TT");
    // A score that states no flow shows a dash, one with a flow not known here a question mark.
    if (flow.isEmpty())
        return QStringLiteral("-");
    return QStringLiteral("?");
}

// The record's field that an element's text fills; null for any other element.
QString ArchiveScoreRecord::*textField(Element element)
{
    // Usul is left out on purpose: a score may have several, so keepText appends them to a list
    // instead of filling one field.
    static const std::pair<Element, QString ArchiveScoreRecord::*> fields[] = {
        {Element::Title, &ArchiveScoreRecord::title},
        {Element::SubTitle, &ArchiveScoreRecord::subTitle},
        {Element::Composer, &ArchiveScoreRecord::composer},
        {Element::Lyricist, &ArchiveScoreRecord::lyricist},
        {Element::Author, &ArchiveScoreRecord::author},
        {Element::Description, &ArchiveScoreRecord::description},
        {Element::Keywords, &ArchiveScoreRecord::keywords},
        {Element::Maqam, &ArchiveScoreRecord::maqam},
    };
    for (const auto &field : fields) {
        if (field.first == element)
            return field.second;
    }
    return nullptr;
}

} // namespace

ScoreIndexRules::Element ScoreIndexRules::elementNamed(const char *lower, int length)
{
    // Settles empty and overlong names before the length is used as an index.
    if (length <= 0 || length > longestName)
        return Element::Other;
    // The first byte is compared before memcmp, to spare the call for most names of equal length.
    // `lower` needs no terminating NUL, as only `length` bytes are read.
    for (const Name &name : namesByLength()[size_t(length)])
        if (name.text.at(0) == lower[0] && std::memcmp(name.text.constData(), lower, size_t(length)) == 0)
            return name.element;
    return Element::Other;
}

ScoreIndexRules::Element ScoreIndexRules::elementOf(const QStringRef &name)
{
    char lower[longestName];
    const int length = name.size();
    // Starting from the length keeps the loop from writing past the buffer; a longer name skips it
    // and takes the slower way below.
    bool ascii = length <= longestName;
    for (int i = 0; ascii && i < length; ++i) {
        const ushort c = name.at(i).unicode();
        ascii = c < 0x80;
        // Only A to Z are shifted, by 32: "Note" becomes "note", while digits and marks stay as
        // they are.
        lower[i] = char(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    }
    if (ascii)
        return elementNamed(lower, length);
    // A few letters outside ASCII lower to ASCII (the Kelvin sign to k).
    const QByteArray whole = name.toString().toLower().toUtf8();
    // The length passed is that of the UTF-8 bytes, not of the characters, as elementNamed
    // compares bytes.
    return elementNamed(whole.constData(), whole.size());
}

ScoreXmlOrder::Section ScoreIndexRules::sectionOf(Element element)
{
    return ruleOf(element).section;
}

ScoreXmlCount::Element ScoreIndexRules::countedOf(Element element)
{
    return ruleOf(element).counted;
}

bool ScoreIndexRules::holds(Element element, Attributes &attributes, ScoreXmlStructure &structure)
{
    // Changes the structure as well as asking it, so it is to be called once for each element, in
    // document order.
    return structure.start(ruleOf(element).judged, attributes);
}

bool ScoreIndexRules::readsContentAsText(Element element)
{
    // Not the same set as keepsText: in the XML pass a foreign symbol's content is dropped and a
    // beam member's is judged, neither is kept.
    return element == Element::Author || element == Element::Description || element == Element::Keywords ||
           element == Element::FSymbol || element == Element::BeamMember;
}

bool ScoreIndexRules::count(Element element, const Attributes &attributes, const QString &text,
                            ScoreXmlCount &count)
{
    // After a refusal nothing more is counted and the answer is true, so true does not mean the
    // file is accepted. A reader has to look at count.refusal once it is done.
    return !count.refusal.isEmpty() || count.start(countedOf(element), attributes, text);
}

void ScoreIndexRules::closeCount(Element element, ScoreXmlCount &count)
{
    if (element == Element::Tuning)
        count.endTuning();
}

bool ScoreIndexRules::close(Element element, ScoreXmlStructure &structure, ScoreXmlCount &count)
{
    // The result tells only of the structure's end; neither closing the count nor closing the
    // section adds to it.
    closeCount(element, count);
    structure.order.close(sectionOf(element));
    return structure.end(ruleOf(element).judged).isEmpty();
}

void ScoreIndexRules::keep(Element element, const Attributes &attributes, bool inChord,
                           ArchiveScoreRecord &record, Kept &kept)
{
    switch (element) {
    case Element::Tuning:
        // Tunings the score defines but does not mark as in use are not listed.
        if (attributes.text(SC::xmlInUse) == SC::wordYes)
            record.tunings.append(attributes.text(SC::xmlName));
        break;
    case Element::BarGroup: {
        const int beats = attributes.text(SC::xmlBeatnumber).toInt();
        const int value = attributes.text(SC::xmlBeatvalue).toInt();
        // toInt gives 0 for a missing or unreadable number. 9 and 8 are listed as "9/8", 4 and 0
        // still as "4/0"; only a group with neither number is skipped.
        if (beats != 0 || value != 0)
            record.rhythms.append(QStringLiteral("%1/%2").arg(beats).arg(value));
        break;
    }
    case Element::FSymbol: {
        const QString name = attributes.text(SC::xmlName);
        // A malformed id becomes a null QUuid and is kept with its name; the naming of accidentals
        // later passes over null ids.
        kept.symbols.append({name, QUuid(attributes.text(SC::xmlId))});
        break;
    }
    case Element::Note:
        // A note without an accidental adds a null id, which later finds no name.
        kept.noteAccidentals.append(QUuid(attributes.text(SC::xmlAccidental)));
        break;
    case Element::Symbol:
        if (!inChord)
            record.navigationSymbols.append(attributes.text(SC::xmlType));
        break;
    case Element::Staff:
        // Appended without a test for repeats, so two staves of the same timbre give two entries.
        record.timbres.append(attributes.text(SC::xmlTimbre));
        break;
    case Element::Score:
        // Lowered before flowShort, which compares the flow exactly as it is given.
        record.flow = attributes.text(SC::xmlFlow).toLower();
        record.flow_sml = flowShort(record.flow);
        break;
    default:
        break;
    }
}

bool ScoreIndexRules::keepsText(Element element)
{
    // The XML pass does not call keep for an element that answers true here, so a case added to
    // keep for one of them would not be reached there.
    return element == Element::Usul || textField(element);
}

void ScoreIndexRules::keepText(Element element, const QString &text, ArchiveScoreRecord &record)
{
    if (QString ArchiveScoreRecord::*field = textField(element))
        record.*field = text;
    else if (element == Element::Usul)
        record.usuls.append(text);
}
