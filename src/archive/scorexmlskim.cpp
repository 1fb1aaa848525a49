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

} // namespace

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
    char lower[ScoreIndexRules::longestName];
    if (nameLength > ScoreIndexRules::longestName)
        return Element::Other;
    for (int i = 0; i < nameLength; ++i) {
        const char c = data[nameStart + i];
        lower[i] = c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c;
    }
    return ScoreIndexRules::elementNamed(lower, nameLength);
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
        valueLost |= !ok;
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

inline bool ScoreXmlSkim::holds(Element element)
{
    NObjects::NScoreXmlAttributes values(*this);
    return ScoreIndexRules::holds(element, values, *structure);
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
    const ScoreXmlCount::Element counted = ScoreIndexRules::countedOf(element);
    if (counted == ScoreXmlCount::Element::Other || !count.refusal.isEmpty())
        return true;
    QString text;
    if (ScoreXmlCount::countsText(counted) && !closed && !laidOutText(textStart, &text))
        return false;
    return ScoreIndexRules::count(element, NObjects::NScoreXmlAttributes(*this), text, count);
}

inline bool ScoreXmlSkim::readsAsText(Element element, bool closed, int textStart)
{
    if (element == Element::FSymbol) {
        inSymbol = !closed;
        return true;
    }
    if (element != Element::BeamMember)
        return true;
    QString text;
    return (closed || laidOutText(textStart, &text)) && structure->beamMember(text).isEmpty();
}

// What an element of the index holds, as the XML reader's pass takes it.
// False for the fields of the score's head and for a score element, which
// the skim leaves to it, and for values the score window refuses.
inline bool ScoreXmlSkim::readElement(Element element)
{
    if (!holds(element) || element == Element::Score || ScoreIndexRules::keepsText(element))
        return false;
    valueLost = false;
    ScoreIndexRules::keep(element, NObjects::NScoreXmlAttributes(*this), chordDepth > 0, found, kept);
    if (element == Element::Chord)
        ++chordDepth;
    return !valueLost;
}

bool ScoreXmlSkim::read(const QByteArray &xml, int from, const QByteArray &root, ScoreXmlStructure &judged,
                        ScoreXmlCount &count)
{
    structure = &judged;
    inSymbol = false;
    data = xml.constData();
    size = xml.size();
    found = ArchiveScoreRecord();
    kept = ScoreIndexRules::Kept();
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
        const ScoreXmlOrder::Section section = ScoreIndexRules::sectionOf(element);
        currentTagStart = tagStart;
        currentTagEnd = at;
        if (endTag) {
            const std::pair<int, int> name = open.takeLast();
            if (name.second != nameLength || qstrncmp(data + name.first, data + nameStart, uint(nameLength)))
                return false;
            inSymbol = false;
            if (!ScoreIndexRules::close(element, judged, count))
                return false;
        } else {
            // After the bars nothing is kept, but every element is still
            // judged, and the header of any score element is left to the
            // XML reader, which checks it, as it checks the shape of the
            // text: the count, depth and names of its elements.
            if (++elements == mostElements || open.size() + 2 >= ReaderLimits::maxElementDepth ||
                nameLength > ReaderLimits::maxElementNameLength || inSymbol ||
                judged.order.open(section) != ScoreXmlOrder::Fault::None ||
                (barsRead ? element == Element::Score || !holds(element) : !readElement(element)) ||
                !counts(element, closed, at, count) || !readsAsText(element, closed, at))
                return false;
            if (closed && !ScoreIndexRules::close(element, judged, count))
                return false;
            if (!closed)
                open.append({nameStart, nameLength});
        }
        if (element == Element::Chord && (endTag || closed) && chordDepth > 0)
            --chordDepth;
        if (element == Element::Bars && open.isEmpty() && (endTag || closed))
            barsRead = true;
    }
}
