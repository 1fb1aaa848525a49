#include "interchange/xmlflatten_class.h"

#include <QXmlStreamReader>

xmlFlatten_class::xmlFlatten_class(const QString &text, NObjects::mxmlCommon_class *common)
    : m_common(common), m_text(text)
{
}

namespace {

struct OpenElement
{
    int startEvent; // index of the element's start event
    QString path;   // path of the element, itself included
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
    m_errorString.clear();
    QVector<OpenElement> stack;
    // Text of the innermost element since its last child tag: pieces split
    // by entity references, comments or CDATA are joined, not replaced.
    QString pieces;
    int piecesOwner = -1;

    QXmlStreamReader reader(m_text);
    auto add = [&](const QString &path, const QString &kind, const QString &name, const QString &value,
                   int line, int column) {
        XmlFlatEvent event;
        event.key = path + QLatin1Char('(') + kind + QLatin1Char(')');
        event.name = name;
        event.value = value;
        event.line = line;
        event.column = column;
        m_events.append(event);
    };

    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        const int line = int(reader.lineNumber());
        const int column = int(reader.columnNumber());
        switch (token) {
        case QXmlStreamReader::Comment:
            add(stack.isEmpty() ? QString() : stack.last().path, QStringLiteral(":Comment:"), QString(),
                reader.text().toString(), line, column);
            break;
        case QXmlStreamReader::StartElement: {
            const QString name = reader.name().toString().toLower();
            const QString path = stack.isEmpty() ? name : stack.last().path + QLatin1Char(';') + name;
            stack.append({m_events.size(), path});
            pieces.clear();
            piecesOwner = -1;
            const QXmlStreamAttributes attributes = reader.attributes();
            add(path, QStringLiteral(":start:"), name, QString(), line, column);
            QVector<XmlFlatAttribute> list;
            list.reserve(attributes.size());
            for (const QXmlStreamAttribute &attribute : attributes)
                list.append({attribute.name().toString(), attribute.value().toString()});
            m_events.last().attributes = list;
            for (const XmlFlatAttribute &attribute : qAsConst(list))
                add(path, QStringLiteral(":attr:") + attribute.name, name, attribute.value, line, column);
            break;
        }
        case QXmlStreamReader::EndElement: {
            const QString name = reader.name().toString().toLower();
            const QString path =
                stack.isEmpty() ? name : stack.last().path.left(stack.last().path.lastIndexOf(QLatin1Char(';')) + 1) + name;
            add(path, QStringLiteral(":end:"), name, QString(), line, column);
            if (!stack.isEmpty())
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
