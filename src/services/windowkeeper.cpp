/*
 * Keeps a list of window pointers without duplicates and signals its changes. The list does not
 * own the windows, so each must unregister before it is destroyed. The update slots only emit
 * their signals, and the box slots pass a global window to showAndActivate.
 */
#include "services/windowkeeper.h"

#include <QWidget>

#include "services/globalservices.h"

WindowKeeper::WindowKeeper(QObject *parent) : QObject(parent) {}

void WindowKeeper::registerWindow(QWidget *window)
{
    if (!window || windows.contains(window))
        return;
    windows.append(window);
    emit windowsChanged();
}

void WindowKeeper::unregisterWindow(QWidget *window)
{
    if (windows.removeAll(window) > 0)
        emit windowsChanged();
}

void WindowKeeper::updateWindows()
{
    emit windowsChanged();
}

void WindowKeeper::updateTunings()
{
    emit tuningsChanged();
}

void WindowKeeper::showAndActivate(QWidget *window)
{
    if (!window)
        return;
    window->show();
    window->raise();
    window->activateWindow();
}

void WindowKeeper::showAboutBox()
{
    showAndActivate(GlobalServices::aboutBox);
}

void WindowKeeper::showPrefBox()
{
    showAndActivate(GlobalServices::preferencesWindow);
}
