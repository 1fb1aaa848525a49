#pragma once

#include <QCoreApplication>
#include <QEvent>

namespace NObjects {

// Deferred work of the score items: one posted event stands for any number
// of requests until it is handled. `pending` marks the event as queued; the
// handler clears it before doing the work.
inline void postOnce(QObject *receiver, bool &pending, int type, int priority)
{
    if (pending)
        return;
    pending = true;
    QCoreApplication::postEvent(receiver, new QEvent(QEvent::Type(type)), priority);
}

} // namespace NObjects
