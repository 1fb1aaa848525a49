#include "fileformat/xmlshapescan.h"

#include <QHash>
#include <QStringRef>
#include <algorithm>

#include "fileformat/readerlimits.h"

namespace {

// The index just past the first `end` at or after `from`, or the text's size.
int skipPast(const QString &text, const QLatin1String &end, int from)
{
    const int at = text.indexOf(end, from);
    return at < 0 ? text.size() : at + end.size();
}

// A sum that stops growing at a bound far beyond every limit: entities that
// refer to one another may multiply past any integer.
constexpr qint64 countCeiling = qint64(1) << 50;
qint64 saturated(qint64 a, qint64 b)
{
    return std::min(countCeiling, a + b);
}

// What a reference to an internal entity puts into the document.
struct Expansion
{
    qint64 characters = 0;
    qint64 elements = 0;
    int depth = 0;
};

// The name of the reference at `at` (an ampersand), or an empty text; `end`
// is set just past its semicolon.
QStringRef referenceName(const QString &text, int at, int *end)
{
    constexpr int longestName = 256;
    if (at + 1 >= text.size() || text.at(at + 1) == QLatin1Char('#'))
        return QStringRef();
    // Looked for only as far as a name may reach: a text of ampersands
    // without semicolons stays one pass.
    const int reach = std::min(text.size(), at + longestName + 1);
    int semicolon = at + 1;
    while (semicolon < reach && text.at(semicolon) != QLatin1Char(';'))
        ++semicolon;
    if (semicolon >= reach)
        return QStringRef();
    *end = semicolon + 1;
    return text.midRef(at + 1, semicolon - at - 1);
}

// What an entity's replacement text holds, the entities it refers to
// already declared (a reader refuses a reference to one declared later).
Expansion expansionOf(const QString &value, const QHash<QString, Expansion> &entities)
{
    Expansion expansion;
    expansion.characters = value.size();
    int depth = 0;
    for (int i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == QLatin1Char('&')) {
            int end = i;
            const QStringRef name = referenceName(value, i, &end);
            const auto known = entities.constFind(name.toString());
            if (name.isEmpty() || known == entities.cend())
                continue;
            expansion.characters = saturated(expansion.characters, known->characters);
            expansion.elements = saturated(expansion.elements, known->elements);
            expansion.depth = std::max(expansion.depth, depth + known->depth);
        } else if (c == QLatin1Char('<') && i + 1 < value.size()) {
            const QChar next = value.at(i + 1);
            if (next == QLatin1Char('/')) {
                depth = std::max(0, depth - 1);
            } else if (next != QLatin1Char('!') && next != QLatin1Char('?')) {
                expansion.elements = saturated(expansion.elements, 1);
                const int close = value.indexOf(QLatin1Char('>'), i);
                if (close < 0 || value.at(close - 1) != QLatin1Char('/'))
                    expansion.depth = std::max(expansion.depth, ++depth);
            }
        }
    }
    return expansion;
}

// The general entities declared with a value in the internal subset of a
// document type declaration that starts at `from`; the index just past the
// declaration is returned. Parameter and external entities expand to
// nothing here: the readers never fetch or use them.
int readDocumentType(const QString &text, int from, QHash<QString, Expansion> *entities)
{
    const int subset = text.indexOf(QLatin1Char('['), from);
    const int close = text.indexOf(QLatin1Char('>'), from);
    if (subset < 0 || (close >= 0 && close < subset))
        return close < 0 ? text.size() : close + 1;
    int i = subset + 1;
    while (i < text.size() && text.at(i) != QLatin1Char(']')) {
        if (text.midRef(i, 4) == QLatin1String("<!--")) {
            i = skipPast(text, QLatin1String("-->"), i + 4);
            continue;
        }
        if (text.midRef(i, 8) != QLatin1String("<!ENTITY")) {
            // Another declaration: to its end, past quoted texts.
            QChar quote;
            for (++i; i < text.size(); ++i) {
                const QChar c = text.at(i);
                if (!quote.isNull()) {
                    if (c == quote)
                        quote = QChar();
                } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                    quote = c;
                } else if (c == QLatin1Char('>') || c == QLatin1Char(']')) {
                    break;
                }
            }
            if (i < text.size() && text.at(i) == QLatin1Char('>'))
                ++i;
            continue;
        }
        int at = i + 8;
        auto skipBlanks = [&] {
            while (at < text.size() && text.at(at).isSpace())
                ++at;
        };
        skipBlanks();
        const bool parameter = at < text.size() && text.at(at) == QLatin1Char('%');
        if (parameter) {
            ++at;
            skipBlanks();
        }
        const int nameStart = at;
        while (at < text.size() && !text.at(at).isSpace() && text.at(at) != QLatin1Char('>'))
            ++at;
        const QString name = text.mid(nameStart, at - nameStart);
        skipBlanks();
        if (at < text.size() && (text.at(at) == QLatin1Char('"') || text.at(at) == QLatin1Char('\''))) {
            const QChar quote = text.at(at);
            const int end = text.indexOf(quote, at + 1);
            if (end < 0)
                return text.size();
            // The first declaration of a name is the one that holds.
            if (entities && !parameter && !entities->contains(name))
                entities->insert(name, expansionOf(text.mid(at + 1, end - at - 1), *entities));
            at = end + 1;
        }
        i = skipPast(text, QLatin1String(">"), at);
    }
    return skipPast(text, QLatin1String(">"), i);
}

} // namespace

qint64 XmlShapeScan::buildingCharacters(const QString &text)
{
    const QChar *c = text.constData();
    const int size = text.size();
    qint64 building = 0;
    int i = 0;
    while (i < size) {
        if (c[i] != QLatin1Char('<')) {
            // Blanks between elements build nothing; a text's own count.
            if (!c[i].isSpace())
                ++building;
            ++i;
            continue;
        }
        const QStringRef rest = text.midRef(i, 9);
        int end = -1;
        if (rest.startsWith(QLatin1String("<!--")))
            end = skipPast(text, QLatin1String("-->"), i + 4);
        else if (rest.startsWith(QLatin1String("<?")))
            end = skipPast(text, QLatin1String("?>"), i + 2);
        else if (rest.startsWith(QLatin1String("<!DOCTYPE")))
            end = readDocumentType(text, i + 9, nullptr);
        if (end >= 0) {
            i = end;
            continue;
        }
        // A tag whole (its quoted values may hold ">").
        const int from = i;
        QChar quote;
        for (++i; i < size; ++i) {
            const QChar ch = c[i];
            if (!quote.isNull()) {
                if (ch == quote)
                    quote = QChar();
            } else if (ch == QLatin1Char('"') || ch == QLatin1Char('\'')) {
                quote = ch;
            } else if (ch == QLatin1Char('>')) {
                ++i;
                break;
            }
        }
        building += i - from;
    }
    return building;
}

QString XmlShapeScan::check(const QString &text)
{
    const QChar *c = text.constData();
    const int size = text.size();
    int depth = 0;
    qint64 elements = 0;
    qint64 characters = size;
    QHash<QString, Expansion> entities;
    // A reference to an internal entity at `at`: what it expands to counts
    // as if it stood there. False when that is beyond a limit.
    QString refusal;
    auto expand = [&](int at, int *end) {
        if (entities.isEmpty())
            return true;
        const QStringRef name = referenceName(text, at, end);
        const auto known = entities.constFind(name.toString());
        if (name.isEmpty() || known == entities.cend())
            return true;
        characters = saturated(characters, known->characters);
        elements = saturated(elements, known->elements);
        if (depth + known->depth > ReaderLimits::maxElementDepth)
            refusal = ReaderLimits::tooDeep();
        else if (elements > ReaderLimits::maxElements)
            refusal = ReaderLimits::tooManyElements();
        else if (characters > ReaderLimits::maxDocumentCharacters)
            refusal = ReaderLimits::tooManyCharacters();
        return refusal.isEmpty();
    };
    int i = 0;
    while (i < size) {
        if (c[i] != QLatin1Char('<')) {
            if (c[i] == QLatin1Char('&')) {
                int end = i + 1;
                if (!expand(i, &end))
                    return refusal;
                i = std::max(end, i + 1);
                continue;
            }
            ++i;
            continue;
        }
        // Nearly every tag is a start or end tag: only the rest are compared.
        const QChar next = i + 1 < size ? c[i + 1] : QChar();
        if (next == QLatin1Char('!') || next == QLatin1Char('?')) {
            const QStringRef rest = text.midRef(i, 9);
            if (rest.startsWith(QLatin1String("<!--"))) {
                i = skipPast(text, QLatin1String("-->"), i + 4);
                continue;
            }
            if (rest.startsWith(QLatin1String("<![CDATA["))) {
                i = skipPast(text, QLatin1String("]]>"), i + 9);
                continue;
            }
            if (rest.startsWith(QLatin1String("<!DOCTYPE"))) {
                i = readDocumentType(text, i + 9, &entities);
                continue;
            }
            if (next == QLatin1Char('?')) {
                i = skipPast(text, QLatin1String("?>"), i + 2);
                continue;
            }
        }
        const bool declaration = next == QLatin1Char('!');
        const bool endTag = next == QLatin1Char('/');
        // To the tag's end, past quoted values, counting the attributes.
        int attributes = 0;
        QChar quote;
        bool closes = false;
        const int nameStart = i + 1;
        int nameEnd = -1;
        for (++i; i < size; ++i) {
            const QChar ch = c[i];
            if (nameEnd < 0 && (ch.isSpace() || ch == QLatin1Char('/') || ch == QLatin1Char('>')))
                nameEnd = i;
            if (!quote.isNull()) {
                if (ch == quote) {
                    quote = QChar();
                } else if (ch == QLatin1Char('&')) {
                    int end = i + 1;
                    if (!expand(i, &end))
                        return refusal;
                }
            } else if (ch == QLatin1Char('"') || ch == QLatin1Char('\'')) {
                quote = ch;
            } else if (ch == QLatin1Char('=')) {
                ++attributes;
            } else if (ch == QLatin1Char('>')) {
                closes = c[i - 1] == QLatin1Char('/');
                ++i;
                break;
            }
        }
        if (declaration)
            continue;
        if (endTag) {
            depth = qMax(0, depth - 1);
            continue;
        }
        if ((nameEnd < 0 ? i : nameEnd) - nameStart > ReaderLimits::maxElementNameLength)
            return ReaderLimits::elementNameTooLong();
        if (attributes > ReaderLimits::maxAttributesPerElement)
            return ReaderLimits::tooManyAttributes();
        if (++elements > ReaderLimits::maxElements)
            return ReaderLimits::tooManyElements();
        if (!closes && ++depth > ReaderLimits::maxElementDepth)
            return ReaderLimits::tooDeep();
    }
    return QString();
}
