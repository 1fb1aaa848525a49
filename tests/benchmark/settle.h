#pragma once

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QThread>

// Runs the event loop until it has nothing left to do three times over:
// the layouts, renumberings and deletions a score posts to itself, all of
// which a user waits for.
inline void settle()
{
    for (int idle = 0; idle < 3;) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        idle = QCoreApplication::instance()->thread()->eventDispatcher()->hasPendingEvents() ? 0 : idle + 1;
    }
}
