#pragma once

#include <QString>

class QImage;

// Where tests leave pictures for a person to look at (under the build folder).
namespace TestArtefacts {
QString path(const QString &fileName);
bool save(const QImage &image, const QString &fileName);
} // namespace TestArtefacts
