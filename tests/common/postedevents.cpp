#include "common/postedevents.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

namespace PostedEvents {

void forgetReceivers()
{
    // Delivering an event can post the next one (a rebuild posts a repaint,
    // a deleteLater in a handler posts a deferred delete): a few passes.
    for (int pass = 0; pass < 4; ++pass) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QObject sink;
    for (int i = 0; i < (1 << 16); ++i)
        QCoreApplication::postEvent(&sink, new QEvent(QEvent::User));
    QCoreApplication::removePostedEvents(&sink);
}

} // namespace PostedEvents
