#pragma once

#include <QStringList>

// The resource paths the program names, from tests/data/named-resources.txt,
// filtered by file ending (".svg", ".png").
namespace NamedResources {
QStringList withSuffix(const QString &suffix);
}
