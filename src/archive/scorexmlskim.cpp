#include "archive/scorexmlskim.h"

#include <QXmlStreamReader>
#include <cstring>
#include <utility>

#include "fileformat/readerlimits.h"

namespace {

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

// A character XML allows in a document.
bool isXmlChar(uint c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// A reference at `at` (its '&') to one of XML's own entities or to a
// character; `at` ends past its ';'.
bool readReference(const char *data, int size, int &at)
{
    static const char *const entities[] = {"amp;", "lt;", "gt;", "quot;", "apos;"};
    ++at;
    for (const char *entity : entities) {
        const int length = int(qstrlen(entity));
        if (size - at >= length && qstrncmp(data + at, entity, uint(length)) == 0) {
            at += length;
            return true;
        }
    }
    if (at >= size || data[at] != '#')
        return false;
    ++at;
    const bool hex = at < size && data[at] == 'x';
    if (hex)
        ++at;
    uint value = 0;
    int digits = 0;
    for (; at < size && data[at] != ';'; ++at, ++digits) {
        const char c = data[at];
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0 || digits > 8)
            return false;
        value = value * (hex ? 16 : 10) + uint(digit);
    }
    if (at >= size || digits == 0 || !isXmlChar(value))
        return false;
    ++at;
    return true;
}

// U+FFFE or U+FFFF (EF BF BE, EF BF BF) at `at`.
bool isNonCharacter(const char *data, int size, int at)
{
    return at + 2 < size && uchar(data[at + 1]) == 0xBF && uchar(data[at + 2]) >= 0xBE;
}

// A name of the index's elements with its length.
struct Name
{
    template <int N>
    constexpr Name(const char (&name)[N], ScoreXmlSkim::Element of) : text(name), length(N - 1), element(of)
    {
    }
    const char *text;
    int length;
    ScoreXmlSkim::Element element;
};

// The elements of the index by their names in lower case; the names of a
// score's many tags, most of them none of these, mostly differ in length or
// in their first letter.
ScoreXmlSkim::Element namedElement(const char *lower, int length)
{
    using Element = ScoreXmlSkim::Element;
    static constexpr Name names[] = {{"chord", Element::Chord},
                                     {"title", Element::Title},
                                     {"subtitle", Element::SubTitle},
                                     {"composer", Element::Composer},
                                     {"lyricist", Element::Lyricist},
                                     {"author", Element::Author},
                                     {"description", Element::Description},
                                     {"keywords", Element::Keywords},
                                     {"maqam", Element::Maqam},
                                     {"usul", Element::Usul},
                                     {"tuning", Element::Tuning},
                                     {"bargroup", Element::BarGroup},
                                     {"fsymbol", Element::FSymbol},
                                     {"note", Element::Note},
                                     {"symbol", Element::Symbol},
                                     {"staff", Element::Staff},
                                     {"score", Element::Score},
                                     {"bars", Element::Bars}};
    if (length <= 0)
        return Element::Other;
    for (const Name &name : names)
        if (name.length == length && name.text[0] == lower[0] &&
            std::memcmp(name.text, lower, size_t(length)) == 0)
            return name.element;
    return Element::Other;
}

} // namespace

ScoreXmlSkim::Element ScoreXmlSkim::elementNamed(const char *lower, int length)
{
    return namedElement(lower, length);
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
    static const QByteArray foreign("<foreign");
    static const QByteArray tuningList("<tuninglist");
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
    char lower[12];
    if (nameLength > int(sizeof lower))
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
QString ScoreXmlSkim::value(std::string_view name, int tagStart, int tagEnd, bool *ok) const
{
    for (int i = 0; i < attributeCount; ++i) {
        const Attribute &attribute = attributes[size_t(i)];
        if (std::string_view(data + attribute.name, size_t(attribute.nameLength)) != name)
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
        return xml.attributes().value(QLatin1String(name.data(), int(name.size()))).toString();
    }
    return QString();
}

// What an element of the index holds, as the XML reader's pass takes it.
// False for the fields of the score's head, which the skim leaves to it.
inline bool ScoreXmlSkim::readElement(Element element, int tagStart, int tagEnd)
{
    bool ok = true;
    switch (element) {
    case Element::Other:
    case Element::Bars:
        return true;
    case Element::Chord:
        ++chordDepth;
        return true;
    case Element::Tuning:
        if (value("in-use", tagStart, tagEnd, &ok) == QLatin1String("yes"))
            found.tunings.append(value("name", tagStart, tagEnd, &ok));
        return ok;
    case Element::BarGroup: {
        const int beats = value("beatnumber", tagStart, tagEnd, &ok).toInt();
        const int beatValue = value("beatvalue", tagStart, tagEnd, &ok).toInt();
        if (beats != 0 || beatValue != 0)
            found.rhythms.append(QStringLiteral("%1/%2").arg(beats).arg(beatValue));
        return ok;
    }
    case Element::Note:
        noteAccidentals.append(QUuid(value("accidental", tagStart, tagEnd, &ok)));
        return ok;
    case Element::Symbol:
        if (chordDepth == 0)
            found.navigationSymbols.append(value("type", tagStart, tagEnd, &ok));
        return ok;
    case Element::Staff:
        found.timbres.append(value("timbre", tagStart, tagEnd, &ok));
        return ok;
    case Element::FSymbol: {
        const QString name = value("name", tagStart, tagEnd, &ok);
        symbols.append({name, QUuid(value("id", tagStart, tagEnd, &ok))});
        return ok;
    }
    default:
        return false;
    }
}

bool ScoreXmlSkim::read(const QByteArray &xml, int from)
{
    data = xml.constData();
    size = xml.size();
    found = ArchiveScoreRecord();
    noteAccidentals.clear();
    symbols.clear();
    chordDepth = 0;
    // The names of the open elements below the root.
    QVector<std::pair<int, int>> open;
    int at = from;
    for (int elements = 0;;) {
        if (!readText(at) || at >= size)
            return false; // the root is never closed: the reader reports it
        const int tagStart = at;
        bool closed = false;
        bool endTag = false;
        if (!readTag(at, closed, endTag))
            return false;
        if (endTag && open.isEmpty())
            return false; // the root's end, without bars
        const Element element = elementOfTag();
        if (endTag) {
            const std::pair<int, int> name = open.takeLast();
            if (name.second != nameLength || qstrncmp(data + name.first, data + nameStart, uint(nameLength)))
                return false;
        } else {
            if (++elements == mostElements || open.size() + 2 >= ReaderLimits::maxElementDepth ||
                !readElement(element, tagStart, at))
                return false;
            if (!closed)
                open.append({nameStart, nameLength});
        }
        if (element == Element::Chord && (endTag || closed) && chordDepth > 0)
            --chordDepth;
        // The reading ends with the root's bars: nothing after them is kept.
        if (element == Element::Bars && open.isEmpty() && (endTag || closed))
            return true;
    }
}
