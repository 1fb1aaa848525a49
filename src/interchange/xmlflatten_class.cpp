#include "interchange/xmlflatten_class.h"

#include <QHash>
#include <QPair>
#include <QXmlStreamReader>
#include <utility>

#include "fileformat/readerlimits.h"
#include "fileformat/xmlshapescan.h"
#include "interchange/xmleventsink.h"

xmlFlatten_class::xmlFlatten_class(const QString &text, NObjects::mxmlCommon_class *common)
    : m_common(common), m_text(text)
{
}

namespace {

// An event key with the sink's code for it.
struct CodedKey
{
    QString key;
    int code = -1;
};

struct AttributeKey
{
    QString name; // as written
    CodedKey key;
};

// The keys of the events of one element path, made once per path: most
// documents repeat a few hundred paths many thousand times.
struct PathKeys
{
    QString path;
    QString name; // the element's name, lower-cased
    CodedKey start;
    CodedKey end;
    CodedKey comment;
    bool startReadsText = false;
    // The attributes met, the first few found by their name as written
    // without making a string of it, the others by a hash.
    QVector<AttributeKey> attributes;
    QHash<QString, CodedKey> moreAttributes;
    // The first children met, by their name as written: found without
    // building their path. A longer list is not searched.
    QVector<QPair<QString, const PathKeys *>> children;
};

constexpr int searchedChildren = 32;
constexpr int searchedAttributes = 16;

struct OpenElement
{
    const PathKeys *keys;
    int waiting; // the place of its start event in the queue while it waits for its text, or -1
};

QString simplifiedValue(const QString &text)
{
    const QString value = text.simplified();
    return value == QLatin1String("/>") ? QString() : value;
}

// Hands events on in document order: an event that waits for its text holds
// back those after it, which are handed on with it at its element's end.
class EventQueue
{
public:
    explicit EventQueue(XmlEventSink &sink) : m_sink(sink) {}

    // The event's place in the queue, or -1 when it was handed on at once.
    int add(int code, bool whole, XmlFlatEvent &&event)
    {
        if (m_head == m_waiting.size() && whole) {
            m_sink.take(code, event);
            return -1;
        }
        m_waiting.append({code, whole, std::move(event)});
        return m_waiting.size() - 1;
    }

    XmlFlatEvent &at(int place) { return m_waiting[place].event; }

    void complete(int place)
    {
        m_waiting[place].whole = true;
        handOn(false);
    }

    // With all, also the events still waiting, as far as they were read.
    void handOn(bool all)
    {
        while (m_head < m_waiting.size() && (all || m_waiting.at(m_head).whole)) {
            const Waiting &next = m_waiting.at(m_head++);
            m_sink.take(next.code, next.event);
        }
        if (m_head == m_waiting.size()) {
            m_waiting.clear();
            m_head = 0;
        }
    }

private:
    struct Waiting
    {
        int code;
        bool whole;
        XmlFlatEvent event;
    };
    XmlEventSink &m_sink;
    QVector<Waiting> m_waiting;
    int m_head = 0;
};

} // namespace

bool xmlFlatten_class::read(XmlEventSink &sink)
{
    m_errorString = XmlShapeScan::check(m_text);
    if (!m_errorString.isEmpty()) {
        m_refusedForSize = true;
        m_text.clear();
        return false;
    }
    // The characters of every key made, each path's and its attributes':
    // held apart from the document, they could otherwise grow with the
    // square of its nesting.
    qint64 keyCharacters = 0;
    auto coded = [&sink, &keyCharacters](const QString &key) {
        keyCharacters += key.size();
        return CodedKey{key, sink.codeOf(key)};
    };
    QHash<QString, PathKeys> pathKeys;
    auto keysOf = [&](const QString &path, const QString &name) -> PathKeys * {
        auto it = pathKeys.find(path);
        if (it == pathKeys.end()) {
            PathKeys keys;
            keys.path = path;
            keys.name = name;
            keys.start = coded(path + QStringLiteral("(:start:)"));
            keys.end = coded(path + QStringLiteral("(:end:)"));
            keys.comment = coded(path + QStringLiteral("(:Comment:)"));
            keys.startReadsText = keys.start.code >= 0 && sink.readsText(keys.start.code);
            it = pathKeys.insert(path, keys);
        }
        return &it.value(); // QHash keeps its values in place while only inserting
    };
    auto attributeKeyOf = [&coded](PathKeys *keys, const QStringRef &written) -> const CodedKey & {
        for (const AttributeKey &attribute : qAsConst(keys->attributes))
            if (attribute.name == written)
                return attribute.key;
        const QString name = written.toString();
        auto more = keys->moreAttributes.find(name);
        if (more != keys->moreAttributes.end())
            return more.value();
        const CodedKey key = coded(keys->path + QStringLiteral("(:attr:") + name + QLatin1Char(')'));
        if (keys->attributes.size() < searchedAttributes) {
            keys->attributes.append({name, key});
            return keys->attributes.last().key;
        }
        return keys->moreAttributes.insert(name, key).value();
    };
    PathKeys outside; // the parent of the root element
    outside.comment = coded(QStringLiteral("(:Comment:)"));

    EventQueue queue(sink);
    QVector<OpenElement> stack;
    // Text of the innermost element since its last child tag: pieces split
    // by entity references, comments or CDATA are joined, not replaced.
    // Only an element whose start event waits for it gathers it.
    QString pieces;
    int piecesOwner = -1;
    const qint64 total = m_text.size();
    int tokens = 0;

    QXmlStreamReader reader(m_text);
    QString stopping;
    while (!reader.atEnd() && stopping.isEmpty()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if ((++tokens & 4095) == 0)
            sink.reached(reader.characterOffset(), total);
        const int line = int(reader.lineNumber());
        const int column = int(reader.columnNumber());
        switch (token) {
        case QXmlStreamReader::Comment: {
            const CodedKey &key = stack.isEmpty() ? outside.comment : stack.last().keys->comment;
            if (key.code >= 0)
                queue.add(key.code, true,
                          XmlFlatEvent{reader.text().toString(), key.key, {}, QString(), line, column});
            break;
        }
        case QXmlStreamReader::StartElement: {
            const QStringRef written = reader.name();
            if (stack.isEmpty() && m_rootName.isEmpty())
                m_rootName = written.toString();
            PathKeys *parent = stack.isEmpty() ? &outside : const_cast<PathKeys *>(stack.last().keys);
            PathKeys *keys = nullptr;
            for (const auto &child : qAsConst(parent->children)) {
                if (child.first == written) {
                    keys = const_cast<PathKeys *>(child.second);
                    break;
                }
            }
            if (!keys) {
                const QString name = written.toString().toLower();
                keys = keysOf(stack.isEmpty() ? name : parent->path + QLatin1Char(';') + name, name);
                if (parent->children.size() < searchedChildren)
                    parent->children.append({written.toString(), keys});
            }
            pieces.clear();
            piecesOwner = -1;
            const QXmlStreamAttributes attributes = reader.attributes();
            int waiting = -1;
            if (keys->start.code >= 0) {
                XmlFlatEvent start{QString(), keys->start.key, {}, keys->name, line, column};
                if (!attributes.isEmpty()) {
                    start.attributes.reserve(attributes.size());
                    for (const QXmlStreamAttribute &attribute : attributes)
                        start.attributes.append({attribute.name().toString(), attribute.value().toString()});
                }
                const bool whole = !keys->startReadsText;
                const int place = queue.add(keys->start.code, whole, std::move(start));
                if (!whole)
                    waiting = place;
            }
            stack.append({keys, waiting});
            for (const QXmlStreamAttribute &attribute : attributes) {
                const CodedKey &key = attributeKeyOf(keys, attribute.name());
                if (key.code >= 0)
                    queue.add(
                        key.code, true,
                        XmlFlatEvent{attribute.value().toString(), key.key, {}, keys->name, line, column});
            }
            stopping = keyCharacters > ReaderLimits::maxElementPathCharacters
                           ? ReaderLimits::tooManyPathCharacters()
                           : sink.refusal();
            break;
        }
        case QXmlStreamReader::EndElement: {
            if (stack.isEmpty())
                break; // the reader reports a mismatch itself
            const OpenElement open = stack.takeLast();
            if (open.waiting >= 0)
                queue.complete(open.waiting);
            if (open.keys->end.code >= 0)
                queue.add(open.keys->end.code, true,
                          XmlFlatEvent{QString(), open.keys->end.key, {}, open.keys->name, line, column});
            pieces.clear();
            piecesOwner = -1;
            break;
        }
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::EntityReference: {
            if (stack.isEmpty())
                break;
            const int owner = stack.last().waiting;
            if (owner < 0)
                break;
            if (owner != piecesOwner) {
                pieces.clear();
                piecesOwner = owner;
            }
            pieces += reader.text();
            if (!reader.isWhitespace() || token == QXmlStreamReader::EntityReference) {
                if (!pieces.trimmed().isEmpty())
                    queue.at(owner).value = simplifiedValue(pieces);
            }
            break;
        }
        default:
            break; // document start and end, DTD, processing instructions
        }
    }
    if (!stopping.isEmpty()) {
        m_refusedForSize = true;
        m_errorString = stopping;
        m_errorLine = int(reader.lineNumber());
        m_errorColumn = int(reader.columnNumber());
    } else if (reader.hasError()) {
        m_errorString = reader.errorString();
        m_errorLine = int(reader.lineNumber());
        m_errorColumn = int(reader.columnNumber());
    }
    queue.handOn(true);
    // What the last elements handed on may be refused too, once no element
    // follows them to stop the reading.
    if (m_errorString.isEmpty() && !sink.refusal().isEmpty()) {
        m_refusedForSize = true;
        m_errorString = sink.refusal();
        m_errorLine = int(reader.lineNumber());
        m_errorColumn = int(reader.columnNumber());
    }
    m_text.clear();
    m_text.squeeze();
    return m_errorString.isEmpty();
}

XmlFlatEvents xmlFlatten_class::flatten()
{
    // Takes every event, each start with its element's text.
    class Collector : public XmlEventSink
    {
    public:
        int codeOf(const QString &) override { return 0; }
        bool readsText(int) const override { return true; }
        void take(int, const XmlFlatEvent &event) override { events.append(event); }
        XmlFlatEvents events;
    };
    Collector collector;
    collector.events.reserve(m_text.size() / 24);
    read(collector);
    return collector.events;
}
