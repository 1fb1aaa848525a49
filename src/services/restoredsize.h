#pragma once

#include <QSize>

class QWidget;

// A window size read back from the preferences, held within the screen
// the window stands on: a stored size of tens of thousands of pixels would
// otherwise make the window's backing store take gigabytes. The position
// is left as it was stored.
class RestoredSize
{
public:
    static QSize fitted(const QWidget *window, const QSize &stored);
};
