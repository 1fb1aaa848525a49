#pragma once

#include <QString>

struct XmlFlatEvent;

// Takes the events of an XML document in document order while it is read,
// so that no list of them is ever built.
class XmlEventSink
{
public:
    virtual ~XmlEventSink() = default;

    // The sink's code for an event key, or -1 for events it does not take.
    // Asked once for each key a document holds.
    virtual int codeOf(const QString &key) = 0;
    // Whether the start events of a code read the element's text. That text
    // is whole only at the element's end: such an event, and every event
    // after it, waits until then.
    virtual bool readsText(int code) const = 0;
    virtual void take(int code, const XmlFlatEvent &event) = 0;
    // Why the sink wants no more events: the reading stops with this as
    // its error. Empty while it takes them.
    virtual QString refusal() const { return QString(); }
    // How far the reading has come, in characters of the whole text.
    virtual void reached(qint64 done, qint64 total)
    {
        Q_UNUSED(done)
        Q_UNUSED(total)
    }
};
