#include "archive/scorexmlskim.h"

#include <QXmlStreamReader>
#include <array>
#include <cstring>
#include <utility>
#include <vector>

#include "fileformat/readerlimits.h"
#include "score/sharedconstants.h"

namespace {

namespace SC = SharedConstants;

// Far more than any score holds; beyond it the text is left to the XML
// reader, which counts the whole document's elements against its limits.
constexpr int mostElements = 1000000;

// What each byte is to the skim: a name's first or later character, space,
// or a byte that needs a closer look inside an attribute value or a text.
enum ByteKind : quint8 { NameStart = 1, NameChar = 2, Space = 4, InValue = 8, InText = 16 };

struct ByteTable
{
    quint8 kind[256] = {};
    ByteTable()
    {
        for (int c = 0; c < 256; ++c) {
            // Names without namespace prefixes: a prefix would need its
            // declaration.
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_')
                kind[c] |= NameStart | NameChar;
            if ((c >= '0' && c <= '9') || c == '-' || c == '.')
                kind[c] |= NameChar;
            // 0xEF leads U+FFFE and U+FFFF, which are no characters of XML.
            if (c < 0x20 || c == '&' || c == 0xEF)
                kind[c] |= InValue | InText;
            if (c == '<' || c == '"' || c == '\'')
                kind[c] |= InValue;
            if (c == '<' || c == '>')
                kind[c] |= InText;
        }
        for (const char c : {' ', '\t', '\n', '\r'}) {
            kind[uchar(c)] |= Space;
            kind[uchar(c)] &= ~(InValue | InText);
        }
        // White space other than a blank changes in a value.
        kind[uchar('\t')] |= InValue;
        kind[uchar('\n')] |= InValue;
        kind[uchar('\r')] |= InValue;
    }
    bool is(char c, ByteKind k) const { return kind[uchar(c)] & k; }
};

const ByteTable bytes;

// A reference at `at` (its '&') to one of XML's own entities, or to a tab
// or a line end as the writer writes them in values; `at` ends past its ';'.
// Any other character reference is none of the writer's: the XML reader
// decides whether it names a character.
bool readReference(const char *data, int size, int &at)
{
    static const char *const entities[] = {"amp;", "lt;", "gt;", "quot;", "apos;", "#9;", "#10;", "#13;"};
    ++at;
    for (const char *entity : entities) {
        const int length = int(qstrlen(entity));
        if (size - at >= length && qstrncmp(data + at, entity, uint(length)) == 0) {
            at += length;
            return true;
        }
    }
    return false;
}

// U+FFFE or U+FFFF (EF BF BE, EF BF BF) at `at`.
bool isNonCharacter(const char *data, int size, int at)
{
    return at + 2 < size && uchar(data[at + 1]) == 0xBF && uchar(data[at + 2]) >= 0xBE;
}

// A name of the index's elements, in lower case.
struct Name
{
    QByteArray text;
    ScoreXmlSkim::Element element;
};

// No name below is longer: a tag's name is lowered into a buffer of this size.
constexpr int longestName = 16;

// The elements of the index by their names in lower case, kept by length:
// the names of a score's many tags, most of them none of these, mostly
// differ in length or in their first letter.
ScoreXmlSkim::Element namedElement(const char *lower, int length)
{
    using Element = ScoreXmlSkim::Element;
    static const std::array<std::vector<Name>, longestName + 1> byLength = [] {
        const std::pair<const QString &, Element> words[] = {{SC::xmlChord, Element::Chord},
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
                                                             {SC::xmlFloat, Element::Float}};
        std::array<std::vector<Name>, longestName + 1> table;
        for (const auto &word : words) {
            const QByteArray text = word.first.toLatin1();
            Q_ASSERT(!text.isEmpty() && text.size() <= longestName);
            table[size_t(text.size())].push_back({text, word.second});
        }
        return table;
    }();
    if (length <= 0 || length > longestName)
        return Element::Other;
    for (const Name &name : byLength[size_t(length)])
        if (name.text.at(0) == lower[0] && std::memcmp(name.text.constData(), lower, size_t(length)) == 0)
            return name.element;
    return Element::Other;
}

// The attributes the index reads, as the skim compares them.
struct AttributeNames
{
    QByteArray inUse = SC::xmlInUse.toLatin1();
    QByteArray name = SC::xmlName.toLatin1();
    QByteArray beatNumber = SC::xmlBeatnumber.toLatin1();
    QByteArray beatValue = SC::xmlBeatvalue.toLatin1();
    QByteArray accidental = SC::xmlAccidental.toLatin1();
    QByteArray type = SC::xmlType.toLatin1();
    QByteArray timbre = SC::xmlTimbre.toLatin1();
    QByteArray id = SC::xmlId.toLatin1();
};

const AttributeNames &attributeNames()
{
    static const AttributeNames names;
    return names;
}

} // namespace

ScoreXmlSkim::Element ScoreXmlSkim::elementNamed(const char *lower, int length)
{
    return namedElement(lower, length);
}

ScoreXmlOrder::Section ScoreXmlSkim::sectionOf(Element element)
{
    using Section = ScoreXmlOrder::Section;
    switch (element) {
    case Element::TuningList:
        return Section::TuningList;
    case Element::Staves:
        return Section::Staves;
    case Element::Bars:
        return Section::Bars;
    case Element::Beams:
        return Section::Beams;
    case Element::Slurs:
        return Section::Slurs;
    case Element::Dynamics:
        return Section::Dynamics;
    case Element::Tuplets:
        return Section::Tuplets;
    case Element::Texts:
        return Section::Texts;
    default:
        return Section::None;
    }
}

namespace {

// What the score window checks and counts of each element: one row an
// element, the rest neither checked nor counted.
struct WindowRules
{
    ScoreXmlValues::Element checked = ScoreXmlValues::Element::None;
    ScoreXmlCount::Element counted = ScoreXmlCount::Element::Other;
};

const WindowRules &windowRules(ScoreXmlSkim::Element element)
{
    using Element = ScoreXmlSkim::Element;
    using Checked = ScoreXmlValues::Element;
    using Counted = ScoreXmlCount::Element;
    static const std::vector<WindowRules> byElement = [] {
        const std::pair<Element, WindowRules> rows[] = {
            {Element::Title, {Checked::TitleText, Counted::TitleText}},
            {Element::SubTitle, {Checked::TitleText, Counted::TitleText}},
            {Element::Composer, {Checked::TitleText, Counted::TitleText}},
            {Element::Lyricist, {Checked::TitleText, Counted::TitleText}},
            {Element::Maqam, {Checked::TitleText, Counted::TitleText}},
            {Element::Usul, {Checked::TitleText, Counted::TitleText}},
            {Element::Layout, {Checked::Layout, Counted::Other}},
            {Element::Staff, {Checked::None, Counted::Staff}},
            {Element::StaffGroup, {Checked::StaffGroup, Counted::StaffGroup}},
            {Element::Tuning, {Checked::Tuning, Counted::Tuning}},
            {Element::Level, {Checked::Level, Counted::Other}},
            {Element::KeySignature, {Checked::KeySignature, Counted::KeySignature}},
            {Element::KeyMap, {Checked::KeyMap, Counted::Other}},
            {Element::Accidental, {Checked::DeprecatedAccidental, Counted::Other}},
            {Element::FSymbol, {Checked::ForeignSymbol, Counted::ForeignSymbol}},
            {Element::BarGroup, {Checked::BarGroup, Counted::BarGroup}},
            {Element::Tempo, {Checked::Tempo, Counted::Tempo}},
            {Element::Bar, {Checked::Bar, Counted::Bar}},
            {Element::Symbol, {Checked::Symbol, Counted::Mark}},
            {Element::Voice, {Checked::Voice, Counted::Other}},
            {Element::Chord, {Checked::Chord, Counted::Chord}},
            {Element::Note, {Checked::Note, Counted::Note}},
            {Element::Lyrics, {Checked::Lyrics, Counted::Lyrics}},
            {Element::Beam, {Checked::Beam, Counted::Mark}},
            {Element::Slur, {Checked::Slur, Counted::Mark}},
            {Element::Dynamic, {Checked::Dynamic, Counted::Mark}},
            {Element::Tuplet, {Checked::Tuplet, Counted::Mark}},
            {Element::Float, {Checked::FloatingText, Counted::FloatingText}}};
        std::vector<WindowRules> table(size_t(Element::Float) + 1);
        for (const auto &row : rows)
            table[size_t(row.first)] = row.second;
        return table;
    }();
    return byElement[size_t(element)];
}

} // namespace

ScoreXmlValues::Element ScoreXmlSkim::checkedElement(Element element)
{
    return windowRules(element).checked;
}

ScoreXmlCount::Element ScoreXmlSkim::countedElement(Element element)
{
    return windowRules(element).counted;
}

int ScoreXmlSkim::start(const QByteArray &xml)
{
    // The first start tag of the name, not of a longer one.
    const auto tagAt = [&xml](const QByteArray &tag) {
        int at = xml.indexOf(tag);
        while (at >= 0) {
            const char next = at + tag.size() < xml.size() ? xml.at(at + tag.size()) : '\0';
            if (bytes.is(next, Space) || next == '>' || next == '/')
                break;
            at = xml.indexOf(tag, at + 1);
        }
        return at;
    };
    // The writer puts the foreign symbols (their pictures a twentieth of a
    // score) before the tuning list; either may be missing.
    static const QByteArray foreign = '<' + SC::xmlForeign.toLatin1();
    static const QByteArray tuningList = '<' + SC::xmlTuninglist.toLatin1();
    const int foreignAt = tagAt(foreign);
    const int listAt = tagAt(tuningList);
    const int at = foreignAt < 0 || (listAt >= 0 && listAt < foreignAt) ? listAt : foreignAt;
    if (at < 0 || QByteArray::fromRawData(xml.constData(), at).contains("<!"))
        return -1;
    return at;
}

inline void ScoreXmlSkim::skipSpace(int &at) const
{
    while (at < size && bytes.is(data[at], Space))
        ++at;
}

// Text up to the next tag: characters XML allows and references to them.
inline bool ScoreXmlSkim::readText(int &at) const
{
    for (;;) {
        while (at < size && !bytes.is(data[at], InText))
            ++at;
        if (at >= size || data[at] == '<')
            return true;
        const uchar c = uchar(data[at]);
        if (c == '&') {
            if (!readReference(data, size, at))
                return false;
            continue;
        }
        // "]]>" ends a section that never began.
        if ((c == '>' && at >= 2 && data[at - 1] == ']' && data[at - 2] == ']') || c < 0x20 ||
            (c == 0xEF && isNonCharacter(data, size, at)))
            return false;
        ++at;
    }
}

inline bool ScoreXmlSkim::readAttributes(int &at)
{
    attributeCount = 0;
    for (;;) {
        const int before = at;
        skipSpace(at);
        if (at >= size)
            return false;
        if (data[at] == '/' || data[at] == '>')
            return true;
        if (at == before || !bytes.is(data[at], NameStart) || attributeCount == mostAttributes)
            return false;
        Attribute &attribute = attributes[size_t(attributeCount)];
        attribute.plain = true;
        attribute.name = at;
        while (at < size && bytes.is(data[at], NameChar))
            ++at;
        attribute.nameLength = at - attribute.name;
        // A name given twice is an error to an XML reader.
        for (int i = 0; i < attributeCount; ++i)
            if (attributes[size_t(i)].nameLength == attribute.nameLength &&
                data[attributes[size_t(i)].name] == data[attribute.name] &&
                !std::memcmp(data + attributes[size_t(i)].name, data + attribute.name,
                             size_t(attribute.nameLength)))
                return false;
        skipSpace(at);
        if (at >= size || data[at] != '=')
            return false;
        ++at;
        skipSpace(at);
        if (at >= size || (data[at] != '"' && data[at] != '\''))
            return false;
        const char quote = data[at++];
        attribute.value = at;
        for (;;) {
            while (at < size && !bytes.is(data[at], InValue))
                ++at;
            if (at >= size)
                return false;
            const uchar c = uchar(data[at]);
            if (c == uchar(quote))
                break;
            if (c == '&') {
                attribute.plain = false;
                if (!readReference(data, size, at))
                    return false;
                continue;
            }
            if (bytes.is(char(c), Space)) {
                attribute.plain = false;
            } else if (c == '<' || c < 0x20 || (c == 0xEF && isNonCharacter(data, size, at))) {
                return false;
            }
            ++at;
        }
        attribute.valueLength = at - attribute.value;
        ++attributeCount;
        ++at;
    }
}

inline bool ScoreXmlSkim::readTag(int &at, bool &closed, bool &endTag)
{
    // A comment, a section or a processing instruction is left to the XML
    // reader, as is any tag it would not take.
    if (at + 1 >= size || data[at] != '<')
        return false;
    ++at;
    endTag = data[at] == '/';
    if (endTag)
        ++at;
    nameStart = at;
    if (at >= size || !bytes.is(data[at], NameStart))
        return false;
    while (at < size && bytes.is(data[at], NameChar))
        ++at;
    nameLength = at - nameStart;
    closed = false;
    if (endTag) {
        skipSpace(at);
    } else {
        if (!readAttributes(at))
            return false;
        closed = at < size && data[at] == '/';
        if (closed)
            ++at;
    }
    if (at >= size || data[at] != '>')
        return false;
    ++at;
    return true;
}

inline ScoreXmlSkim::Element ScoreXmlSkim::elementOfTag() const
{
    char lower[longestName];
    if (nameLength > longestName)
        return Element::Other;
    for (int i = 0; i < nameLength; ++i) {
        const char c = data[nameStart + i];
        lower[i] = c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c;
    }
    return namedElement(lower, nameLength);
}

// The value of the attribute `name` of the tag from `tagStart` to `tagEnd`,
// as an XML reader gives it: a value with references or white space other
// than blanks is read by one, from the tag alone. `ok` turns false when it
// cannot be read so.
QString ScoreXmlSkim::value(const QByteArray &name, int tagStart, int tagEnd, bool *ok) const
{
    for (int i = 0; i < attributeCount; ++i) {
        const Attribute &attribute = attributes[size_t(i)];
        if (attribute.nameLength != name.size() ||
            std::memcmp(data + attribute.name, name.constData(), size_t(name.size())) != 0)
            continue;
        if (attribute.plain)
            return QString::fromUtf8(data + attribute.value, attribute.valueLength);
        QByteArray tag(data + tagStart, tagEnd - tagStart);
        if (!tag.endsWith("/>"))
            tag.insert(tag.size() - 1, '/');
        QXmlStreamReader xml(tag);
        while (!xml.atEnd() && !xml.hasError() && xml.readNext() != QXmlStreamReader::StartElement) {
        }
        if (xml.hasError() || !xml.isStartElement()) {
            *ok = false;
            return QString();
        }
        return xml.attributes().value(QLatin1String(name)).toString();
    }
    return QString();
}

const ScoreXmlSkim::Attribute *ScoreXmlSkim::attributeNamed(const QString &name) const
{
    const int length = name.size();
    const QChar *characters = name.constData();
    for (int i = 0; i < attributeCount; ++i) {
        const Attribute &attribute = attributes[size_t(i)];
        if (attribute.nameLength != length)
            continue;
        const char *bytes = data + attribute.name;
        int same = 0;
        while (same < length && characters[same].unicode() == ushort(uchar(bytes[same])))
            ++same;
        if (same == length)
            return &attribute;
    }
    return nullptr;
}

bool ScoreXmlSkim::has(const QString &name) const
{
    return attributeNamed(name);
}

const QString &ScoreXmlSkim::text(const QString &name) const
{
    const Attribute *attribute = attributeNamed(name);
    if (!attribute)
        return noValue;
    if (!attribute->plain) {
        bool ok = true;
        valueRoom = value(name.toLatin1(), currentTagStart, currentTagEnd, &ok);
        return valueRoom;
    }
    // Most values are a few ASCII letters and digits: read without a new
    // text each.
    const char *bytes = data + attribute->value;
    const int length = attribute->valueLength;
    valueRoom.resize(length);
    QChar *out = valueRoom.data();
    for (int i = 0; i < length; ++i) {
        if (uchar(bytes[i]) >= 0x80) {
            valueRoom = QString::fromUtf8(bytes, length);
            break;
        }
        out[i] = QChar(ushort(uchar(bytes[i])));
    }
    return valueRoom;
}

// Whether the element's values are all the score window takes.
inline bool ScoreXmlSkim::valuesHold(Element element)
{
    const ScoreXmlValues::Element checked = checkedElement(element);
    if (checked == ScoreXmlValues::Element::None)
        return true;
    NObjects::NScoreXmlAttributes values(*this);
    return ScoreXmlValues::hold(checked, values, generation, chordDepth > 0);
}

// The text of the element whose start tag ends at `at`, as
// the XML reader gives it: text alone up to the element's end, without
// references or carriage returns, which the XML reader turns into other
// characters. False for any other content.
bool ScoreXmlSkim::laidOutText(int at, QString *text) const
{
    const char *end = static_cast<const char *>(std::memchr(data + at, '<', size_t(size - at)));
    if (!end)
        return false;
    const int textEnd = int(end - data);
    if (std::memchr(data + at, '&', size_t(textEnd - at)) ||
        std::memchr(data + at, '\r', size_t(textEnd - at)))
        return false;
    int close = textEnd + 1;
    if (close + nameLength >= size || data[close] != '/' ||
        std::memcmp(data + close + 1, data + nameStart, size_t(nameLength)) != 0)
        return false;
    close += 1 + nameLength;
    skipSpace(close);
    if (close >= size || data[close] != '>')
        return false;
    *text = QString::fromUtf8(data + at, textEnd - at);
    return true;
}

// Counts the element whose start tag ends at `textStart` as the score
// window counts it; false where the window refuses the file for it.
inline bool ScoreXmlSkim::counts(Element element, bool closed, int textStart, ScoreXmlCount &count)
{
    const ScoreXmlCount::Element counted = countedElement(element);
    if (counted == ScoreXmlCount::Element::Other || !count.refusal.isEmpty())
        return true;
    QString text;
    if (ScoreXmlCount::countsText(counted) && !closed && !laidOutText(textStart, &text))
        return false;
    const NObjects::NScoreXmlAttributes attributes(*this);
    return count.start(counted, attributes, text);
}

// What an element of the index holds, as the XML reader's pass takes it.
// False for the fields of the score's head, which the skim leaves to it,
// and for values the score window refuses.
inline bool ScoreXmlSkim::readElement(Element element, int tagStart, int tagEnd)
{
    if (!valuesHold(element))
        return false;
    const AttributeNames &names = attributeNames();
    bool ok = true;
    switch (element) {
    case Element::Layout:
    case Element::StaffGroup:
    case Element::Level:
    case Element::KeySignature:
    case Element::KeyMap:
    case Element::Accidental:
    case Element::Tempo:
    case Element::Bar:
    case Element::Voice:
    case Element::Lyrics:
    case Element::Beam:
    case Element::Slur:
    case Element::Dynamic:
    case Element::Tuplet:
    case Element::Float:
    case Element::Other:
    case Element::Foreign:
    case Element::TuningList:
    case Element::Staves:
    case Element::Bars:
    case Element::Beams:
    case Element::Slurs:
    case Element::Dynamics:
    case Element::Tuplets:
    case Element::Texts:
        return true;
    case Element::Chord:
        ++chordDepth;
        return true;
    case Element::Tuning:
        if (value(names.inUse, tagStart, tagEnd, &ok) == SC::wordYes)
            found.tunings.append(value(names.name, tagStart, tagEnd, &ok));
        return ok;
    case Element::BarGroup: {
        const int beats = value(names.beatNumber, tagStart, tagEnd, &ok).toInt();
        const int beatValue = value(names.beatValue, tagStart, tagEnd, &ok).toInt();
        if (beats != 0 || beatValue != 0)
            found.rhythms.append(QStringLiteral("%1/%2").arg(beats).arg(beatValue));
        return ok;
    }
    case Element::Note:
        noteAccidentals.append(QUuid(value(names.accidental, tagStart, tagEnd, &ok)));
        return ok;
    case Element::Symbol:
        if (chordDepth == 0)
            found.navigationSymbols.append(value(names.type, tagStart, tagEnd, &ok));
        return ok;
    case Element::Staff:
        found.timbres.append(value(names.timbre, tagStart, tagEnd, &ok));
        return ok;
    case Element::FSymbol: {
        const QString name = value(names.name, tagStart, tagEnd, &ok);
        symbols.append({name, QUuid(value(names.id, tagStart, tagEnd, &ok))});
        return ok;
    }
    default:
        return false;
    }
}

bool ScoreXmlSkim::read(const QByteArray &xml, int from, const QByteArray &root, ScoreXmlOrder order,
                        int fileGeneration, ScoreXmlCount &count)
{
    generation = fileGeneration;
    data = xml.constData();
    size = xml.size();
    found = ArchiveScoreRecord();
    noteAccidentals.clear();
    symbols.clear();
    chordDepth = 0;
    // The names of the open elements below the root.
    QVector<std::pair<int, int>> open;
    // Once the root's bars are closed nothing is kept; the rest is read for
    // its shape, which decides whether the score window opens the file.
    bool barsRead = false;
    int at = from;
    for (int elements = 0;;) {
        if (!readText(at) || at >= size)
            return false; // the root is never closed: the reader reports it
        const int tagStart = at;
        bool closed = false;
        bool endTag = false;
        if (!readTag(at, closed, endTag))
            return false;
        if (endTag && open.isEmpty()) {
            // The root's end, after which the writer writes nothing.
            if (!barsRead || nameLength != root.size() ||
                std::memcmp(data + nameStart, root.constData(), size_t(nameLength)) != 0)
                return false;
            skipSpace(at);
            return at == size;
        }
        const Element element = elementOfTag();
        const ScoreXmlOrder::Section section = sectionOf(element);
        currentTagStart = tagStart;
        currentTagEnd = at;
        if (endTag) {
            const std::pair<int, int> name = open.takeLast();
            if (name.second != nameLength || qstrncmp(data + name.first, data + nameStart, uint(nameLength)))
                return false;
            order.close(section);
            if (element == Element::Tuning)
                count.endTuning();
        } else {
            // After the bars only the shape and the order count, and the
            // header of any score element, which the XML reader checks.
            if (++elements == mostElements || open.size() + 2 >= ReaderLimits::maxElementDepth ||
                order.open(section) != ScoreXmlOrder::Fault::None ||
                (barsRead ? element == Element::Score || !valuesHold(element)
                          : !readElement(element, tagStart, at)) ||
                !counts(element, closed, at, count))
                return false;
            if (closed)
                order.close(section);
            else
                open.append({nameStart, nameLength});
        }
        if (element == Element::Chord && (endTag || closed) && chordDepth > 0)
            --chordDepth;
        if (element == Element::Bars && open.isEmpty() && (endTag || closed))
            barsRead = true;
    }
}
