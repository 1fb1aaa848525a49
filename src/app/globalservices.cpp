/*
 * Defines shared service pointers, null until start-up creates the objects and again after the
 * teardown.
 */
#include "app/globalservices.h"

namespace GlobalServices {

QTranslator *appTranslator = nullptr;
QSettings *preferencesStore = nullptr;
QNetworkAccessManager *networkManager = nullptr;
WindowKeeper *windowKeeper = nullptr;
AboutSorvanel *aboutBox = nullptr;
QWidget *preferencesWindow = nullptr;

} // namespace GlobalServices
