/*
 * Keeps the pictures tests produce in one artefact folder, and draws an area of a scene into an
 * image for them.
 */
#include "testartefacts.h"

#include <QDir>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>

namespace TestArtefacts {

QString path(const QString &fileName)
{
    QDir dir(QStringLiteral(KUVO_TEST_ARTEFACTS));
    // Creates the folder itself with any missing parents; it does no harm when the folder is
    // already there.
    dir.mkpath(QStringLiteral("."));
    return dir.filePath(fileName);
}

bool save(const QImage &image, const QString &fileName)
{
    return image.save(path(fileName));
}

QImage render(QGraphicsScene *scene, const QRectF &area, qreal scale)
{
    // Sizes are rounded to whole pixels: an area 10.4 wide at scale 2 gives 21.
    QImage image((area.size() * scale).toSize(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    scene->render(&painter, QRectF(), area);
    return image;
}

} // namespace TestArtefacts
