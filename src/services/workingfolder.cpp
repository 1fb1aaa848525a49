/*
 * Reads and writes one preferences entry whose group and key are joined by a slash, so no
 * beginGroup is needed; without a store, reading gives an empty string and remembering does
 * nothing.
 */
#include "services/workingfolder.h"

#include <QFileInfo>
#include <QSettings>

#include "kit/settingskeys.h"
#include "services/globalservices.h"

namespace {

QString key()
{
    return SettingsKeys::groupMainWindow + QLatin1Char('/') + SettingsKeys::keyWorkingFolder;
}

} // namespace

QString WorkingFolder::path()
{
    QSettings *store = GlobalServices::preferencesStore;
    return store ? store->value(key(), QString()).toString() : QString();
}

void WorkingFolder::remember(const QString &chosenFile)
{
    if (QSettings *store = GlobalServices::preferencesStore)
        store->setValue(key(), QFileInfo(chosenFile).absolutePath());
}
