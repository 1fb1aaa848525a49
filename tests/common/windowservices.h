#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QSettings>
#include <QTemporaryDir>

#include "services/globalservices.h"
#include "services/windowkeeper.h"

// The global services a score window needs, on a private preferences file;
// set while the fixture lives.
struct WindowServices
{
    QTemporaryDir folder;
    QSettings store{folder.filePath(QStringLiteral("Kuvo.ini")), QSettings::IniFormat};
    WindowKeeper keeper;

    WindowServices()
    {
        GlobalServices::preferencesStore = &store;
        GlobalServices::windowKeeper = &keeper;
    }
    ~WindowServices()
    {
        // Windows scheduled for deletion go while the services still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        GlobalServices::windowKeeper = nullptr;
        GlobalServices::preferencesStore = nullptr;
    }
};

inline void deleteScheduledWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
