/*
 * Switches translators and default locale in one call, choosing the locale from the language and
 * the system's own settings.
 */
#include "services/interfacelanguage.h"

#include <QCoreApplication>
#include <QTranslator>

void InterfaceLanguage::apply(bool turkish, QTranslator *translator, QTranslator *qtTranslator)
{
    // Removing both first keeps a repeated call from installing a translator twice, and is all
    // that English needs.
    for (QTranslator *each : {translator, qtTranslator})
        if (each)
            QCoreApplication::removeTranslator(each);
    if (turkish) {
        // The translator installed last is asked first: ours wins.
        if (qtTranslator)
            QCoreApplication::installTranslator(qtTranslator);
        if (translator)
            QCoreApplication::installTranslator(translator);
    }
    QLocale::setDefault(localeFor(turkish));
}

QLocale InterfaceLanguage::localeFor(bool turkish, const QLocale &system)
{
    const QLocale::Language language = turkish ? QLocale::Turkish : QLocale::English;
    // Only the language is compared, not the country: a British system keeps its own forms for
    // English, but gets Turkish as used in Turkey when Turkish is chosen.
    if (system.language() == language)
        return system;
    return turkish ? QLocale(QLocale::Turkish, QLocale::Turkey)
                   : QLocale(QLocale::English, QLocale::UnitedStates);
}
