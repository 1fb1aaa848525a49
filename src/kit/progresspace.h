#pragma once

#include <QElapsedTimer>

// Says when a long task may show its progress again: at once the first
// time, then at most ten times a second. Each step shown repaints a modal
// dialog, which on a short task costs more than the task's own steps.
class ProgressPace
{
public:
    bool due();

private:
    QElapsedTimer sinceShown;
};
