#pragma once

#include <QPointer>
#include <QString>

#include "benchmark/settle.h"
#include "common/windowservices.h"
#include "mainwindow/sorvanelmain.h"

// Opens the score at `path` as a user meets it: read, laid out, every
// deferred event drained and the window painted once. Null when the file
// was refused (the reporter holds why).
inline QPointer<SorvanelMain> openAsTheWindowDoes(const QString &path)
{
    QPointer<SorvanelMain> window = SorvanelMain::openWindow(path);
    settle();
    deleteScheduledWindows();
    if (!window || !window->document)
        return nullptr;
    window->grab();
    settle();
    return window;
}

// Closes a window opened so without asking to save, and drains what
// closing posts.
inline void closeWithoutSaving(SorvanelMain *window)
{
    window->setWindowModified(false);
    delete window;
    settle();
}
