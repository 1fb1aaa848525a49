#include "app/platformlanguage.h"

#include <QLocale>
#include <QStringList>

int PlatformLanguage::userDefaultUiLanguage()
{
    // The first interface language of the session ("LANGUAGE", then the
    // message locale), not the number or date locale.
    const QStringList languages = QLocale::system().uiLanguages();
    const QLocale locale = languages.isEmpty() ? QLocale::system() : QLocale(languages.first());
    return locale.language() == QLocale::Turkish ? 1055 : 1033;
}
