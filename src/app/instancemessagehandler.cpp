/*
 * Passes each received text on, unchanged, as the window's path.
 */
#include "app/instancemessagehandler.h"

#include "mainwindow/sorvanelmain.h"

void InstanceMessageHandler::handleInstanceMsg(const QString &message)
{
    SorvanelMain::openWindow(message);
}
