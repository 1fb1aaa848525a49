/*
 * Reduces a command line to a language choice and one score path, and makes that path independent
 * of the working folder.
 */
#include "app/startupoptions.h"

#include <QFileInfo>

StartupOptions StartupOptions::scan(const QStringList &arguments, const QString &programPath)
{
    StartupOptions options;
    // "--tr --EN a\b.x --tr" gives English and "a/b.x"; the last argument is never reached.
    for (int i = 1; i < arguments.size(); ++i) {
        const QString lower = arguments.at(i).toLower();
        if (lower == QLatin1String("--en")) {
            options.language = English;
        } else if (lower == QLatin1String("--tr")) {
            options.language = Turkish;
        } else {
            QString path = arguments.at(i);
            path.replace(QLatin1Char('\\'), QLatin1Char('/'));
            if (path.isEmpty() || path == programPath)
                continue;
            options.fileArgument = path;
            break;
        }
    }
    return options;
}

StartupOptions::Language StartupOptions::languageForPlatformId(int languageId)
{
    return languageId == 1055 ? Turkish : English;
}

QString StartupOptions::absoluteFileArgument() const
{
    if (fileArgument.isEmpty())
        return QString();
    // Resolved against this process's current folder; the file need not exist.
    return QFileInfo(fileArgument).absoluteFilePath();
}
