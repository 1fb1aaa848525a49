#pragma once

#include <QString>
#include <QTypeInfo>
#include <QVector>

namespace NObjects {
class mxmlCommon_class;
}

struct XmlFlatAttribute
{
    QString name;
    QString value;
};

// One start tag, attribute, end tag or comment of an XML document.
struct XmlFlatEvent
{
    QString value;                        // attribute value, comment text, or the element's text
    QString key;                          // path + "(" + kind + ")", e.g. "score-partwise;part(:attr:id)"
    QVector<XmlFlatAttribute> attributes; // on a start event, in tag order
    QString name;                         // lower-cased element name; empty for comments
    int line = 0;
    int column = 0;
};

// Only implicitly shared members: the event vector may move them as bytes.
Q_DECLARE_TYPEINFO(XmlFlatAttribute, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(XmlFlatEvent, Q_MOVABLE_TYPE);

// Events in document order; the index is the event number.
using XmlFlatEvents = QVector<XmlFlatEvent>;

class XmlEventSink;

// Turns an XML text into ordered events so that a reader can recognise
// every piece of the document by a single text key. It knows nothing of
// MusicXML.
class xmlFlatten_class
{
public:
    xmlFlatten_class(const QString &text, NObjects::mxmlCommon_class *common);

    // Reads the whole text once, handing the sink the events it takes as
    // they become whole. False on malformed XML, after the events read so
    // far.
    bool read(XmlEventSink &sink);
    // Every event as one list; on malformed XML, the events read so far.
    XmlFlatEvents flatten();

    // Why the reading stopped early (empty when it did not) and where.
    QString errorString() const { return m_errorString; }
    int errorLine() const { return m_errorLine; }
    int errorColumn() const { return m_errorColumn; }
    // Whether it stopped at a limit of the readers, not at a fault.
    bool refusedForSize() const { return m_refusedForSize; }
    // The name of the document's root element, as written.
    QString rootName() const { return m_rootName; }

private:
    NObjects::mxmlCommon_class *m_common;
    QString m_text;
    QString m_errorString;
    QString m_rootName;
    int m_errorLine = 0;
    int m_errorColumn = 0;
    bool m_refusedForSize = false;
};
