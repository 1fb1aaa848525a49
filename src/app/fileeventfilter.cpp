/*
 * Consumes two kinds of event, file-open events and the posted request for an empty window, and
 * passes the rest on. The static flag lets the first kind silence the second.
 */
#include "app/fileeventfilter.h"

#include <QFileOpenEvent>

#include "mainwindow/sorvanelmain.h"
#include "score/customevents.h"

bool FileEventFilter::fileOpenedAtStart = false;

bool FileEventFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FileOpen) {
        SorvanelMain::openWindow(static_cast<QFileOpenEvent *>(event)->file());
        event->accept();
        fileOpenedAtStart = true;
        return true;
    }
    if (event->type() == CustomEvents::OpenEmptyWindow) {
        if (!fileOpenedAtStart)
            SorvanelMain::openWindow(QString());
        // Consumed even when no window was opened.
        event->accept();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
