#include "interchange/xmlflatten_class.h"

#include <QHash>
#include <QPair>
#include <QXmlStreamReader>

#include "fileformat/readerlimits.h"

xmlFlatten_class::xmlFlatten_class(const QString &text, NObjects::mxmlCommon_class *common)
    : m_common(common), m_text(text)
{
}

namespace {

// The keys of the events of one element path, made once per path: most
// documents repeat a few hundred paths many thousand times.
struct PathKeys
{
    QString path;
    QString name; // the element's name, lower-cased
    QString start;
    QString end;
    QString comment;
    QHash<QString, QString> attributes;
    // The first children met, by their name as written: found without
    // building their path. A longer list is not searched.
    QVector<QPair<QString, const PathKeys *>> children;
};

constexpr int searchedChildren = 32;

struct OpenElement
{
    int startEvent; // index of the element's start event
    const PathKeys *keys;
    QString name;
};

QString simplifiedValue(const QString &text)
{
    const QString value = text.simplified();
    return value == QLatin1String("/>") ? QString() : value;
}

} // namespace

XmlFlatEvents xmlFlatten_class::flatten()
{
    m_events.clear();
    m_errorString = ReaderLimits::checkXmlShape(m_text);
    if (!m_errorString.isEmpty()) {
        m_text.clear();
        return m_events;
    }
    m_events.reserve(m_text.size() / 24);
    QVector<OpenElement> stack;
    QHash<QString, PathKeys> pathKeys;
    auto keysOf = [&pathKeys](const QString &path, const QString &name) -> const PathKeys * {
        auto it = pathKeys.find(path);
        if (it == pathKeys.end()) {
            PathKeys keys;
            keys.path = path;
            keys.name = name;
            keys.start = path + QStringLiteral("(:start:)");
            keys.end = path + QStringLiteral("(:end:)");
            keys.comment = path + QStringLiteral("(:Comment:)");
            it = pathKeys.insert(path, keys);
        }
        return &it.value(); // QHash keeps its values in place while only inserting
    };
    const QString outsideComment = QStringLiteral("(:Comment:)");
    // Text of the innermost element since its last child tag: pieces split
    // by entity references, comments or CDATA are joined, not replaced.
    QString pieces;
    int piecesOwner = -1;

    QXmlStreamReader reader(m_text);
    auto add = [this](const QString &key, const QString &name, const QString &value, int line, int column) {
        m_events.append(XmlFlatEvent{value, key, {}, name, line, column});
    };
    PathKeys outside; // the parent of the root element

    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        const int line = int(reader.lineNumber());
        const int column = int(reader.columnNumber());
        switch (token) {
        case QXmlStreamReader::Comment:
            add(stack.isEmpty() ? outsideComment : stack.last().keys->comment, QString(),
                reader.text().toString(), line, column);
            break;
        case QXmlStreamReader::StartElement: {
            const QStringRef written = reader.name();
            auto *parent = const_cast<PathKeys *>(stack.isEmpty() ? &outside : stack.last().keys);
            const PathKeys *keys = nullptr;
            for (const auto &child : qAsConst(parent->children)) {
                if (child.first == written) {
                    keys = child.second;
                    break;
                }
            }
            if (!keys) {
                const QString name = written.toString().toLower();
                keys = keysOf(stack.isEmpty() ? name : parent->path + QLatin1Char(';') + name, name);
                if (parent->children.size() < searchedChildren)
                    parent->children.append({written.toString(), keys});
            }
            const QString &name = keys->name;
            stack.append({m_events.size(), keys, name});
            pieces.clear();
            piecesOwner = -1;
            const QXmlStreamAttributes attributes = reader.attributes();
            add(keys->start, name, QString(), line, column);
            if (attributes.isEmpty())
                break;
            QVector<XmlFlatAttribute> list;
            list.reserve(attributes.size());
            for (const QXmlStreamAttribute &attribute : attributes)
                list.append({attribute.name().toString(), attribute.value().toString()});
            m_events.last().attributes = list;
            QHash<QString, QString> &attributeKeys = const_cast<PathKeys *>(keys)->attributes;
            for (const XmlFlatAttribute &attribute : qAsConst(list)) {
                auto key = attributeKeys.find(attribute.name);
                if (key == attributeKeys.end())
                    key = attributeKeys.insert(attribute.name, keys->path + QStringLiteral("(:attr:") +
                                                                   attribute.name + QLatin1Char(')'));
                add(key.value(), name, attribute.value, line, column);
            }
            break;
        }
        case QXmlStreamReader::EndElement: {
            if (stack.isEmpty())
                break; // the reader reports a mismatch itself
            add(stack.last().keys->end, stack.last().name, QString(), line, column);
            stack.removeLast();
            pieces.clear();
            piecesOwner = -1;
            break;
        }
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::EntityReference: {
            if (stack.isEmpty())
                break;
            const int owner = stack.last().startEvent;
            if (owner != piecesOwner) {
                pieces.clear();
                piecesOwner = owner;
            }
            pieces += reader.text();
            if (!reader.isWhitespace() || token == QXmlStreamReader::EntityReference) {
                if (!pieces.trimmed().isEmpty())
                    m_events[owner].value = simplifiedValue(pieces);
            }
            break;
        }
        default:
            break; // document start and end, DTD, processing instructions
        }
    }
    if (reader.hasError()) {
        m_errorString = reader.errorString();
        m_errorLine = int(reader.lineNumber());
        m_errorColumn = int(reader.columnNumber());
    }
    m_text.clear();
    m_text.squeeze();
    return m_events;
}
