#pragma once

#include <QString>

class QGraphicsScene;
class QImage;
class QRectF;

// Where tests leave pictures for a person to look at (under the build folder).
namespace TestArtefacts {
QString path(const QString &fileName);
bool save(const QImage &image, const QString &fileName);
// An area of a scene drawn antialiased on white, `scale` pixels to a unit.
QImage render(QGraphicsScene *scene, const QRectF &area, qreal scale = 1);
} // namespace TestArtefacts
