#pragma once

#include <QString>
#include <QStringList>

// What the command line asks of a start: the interface language for a first
// start and the score to open.
class StartupOptions
{
public:
    enum Language { NoLanguage, English, Turkish };

    Language language = NoLanguage;
    QString fileArgument;

    // Scans the arguments in order. The first one names the program and is
    // never a score, however it is spelled. "--en" and "--tr" (in any case)
    // choose the language, the later one winning; the first other argument
    // that is neither empty nor the program's own path, with its backslashes
    // read as "/", is the score and ends the scan.
    static StartupOptions scan(const QStringList &arguments, const QString &programPath);

    // The language when the command line chose none: Turkish when the
    // user's interface language id is 1055, English for any other.
    static Language languageForPlatformId(int languageId);

    // The file argument as another process, with another working folder,
    // can open it.
    QString absoluteFileArgument() const;
};
