/*
 * Reads the test data's list line by line and keeps the resource paths with the asked ending; a
 * list that cannot be opened gives an empty result.
 */
#include "namedresources.h"

#include <QFile>

namespace NamedResources {

QStringList withSuffix(const QString &suffix)
{
    QStringList paths;
    QFile file(QStringLiteral(KUVO_TEST_DATA "/named-resources.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return paths;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1String(":/")) && line.endsWith(suffix))
            paths << line;
    }
    return paths;
}

} // namespace NamedResources
