/*
 * Defines the shared service pointers, all null until assigned, so code that may run before
 * start-up or after shut-down has to check them.
 */
#include "services/globalservices.h"

namespace GlobalServices {

QTranslator *appTranslator = nullptr;
QTranslator *qtTranslator = nullptr;
QSettings *preferencesStore = nullptr;
QNetworkAccessManager *networkManager = nullptr;
WindowKeeper *windowKeeper = nullptr;
QWidget *aboutBox = nullptr;
QWidget *preferencesWindow = nullptr;
QWidget *archiveWindow = nullptr;
UpdateNotification *updateNotifier = nullptr;
NSampler::SorvanelSampler *sharedSampler = nullptr;

} // namespace GlobalServices
