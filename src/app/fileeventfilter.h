#pragma once

#include <QObject>

// Installed on the application: turns the system's file-open events into
// score windows and answers start-up's request for an empty window, unless
// a file-open event has opened one first.
class FileEventFilter : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override;

    // Set by the first file-open event, never cleared.
    static bool fileOpenedAtStart;
};
