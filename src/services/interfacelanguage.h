#pragma once

#include <QLocale>

class QTranslator;

// The interface language as a whole: the program's translation, Qt's own
// beneath it (standard buttons, file dialogs, the XML reader's errors) and
// the application's locale (dates and sizes), switched together.
class InterfaceLanguage
{
public:
    // Installs the translators (either may be null) for Turkish, or removes
    // them, and makes the locale the language's.
    static void apply(bool turkish, QTranslator *translator, QTranslator *qtTranslator);
    // The system's locale where it speaks the language, so its own date
    // and number forms stay; otherwise the language's usual one.
    static QLocale localeFor(bool turkish, const QLocale &system = QLocale::system());
};
