/*
 * Clips a stored size, width and height separately, to the available area of the window's screen
 * or else the primary screen.
 */
#include "services/restoredsize.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

QSize RestoredSize::fitted(const QWidget *window, const QSize &stored)
{
    QScreen *screen = window ? window->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return stored;
    return stored.boundedTo(screen->availableGeometry().size());
}
