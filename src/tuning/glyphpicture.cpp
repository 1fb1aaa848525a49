/*
 * Turns one character of a font family into a self-contained SVG document. Both public methods
 * take the shape from the same helper, so the bounds reported and the view box written agree. The
 * path passes through a temporary graphics scene, which is painted into a memory buffer.
 */
#include "tuning/glyphpicture.h"

#include <QBuffer>
#include <QFont>
#include <QGraphicsPathItem>
#include <QGraphicsScene>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QSvgGenerator>

namespace {
QPainterPath outline(const QString &family, QChar character)
{
    QFont font;
    font.setFamily(family);
    font.setPixelSize(GlyphPicture::pixelSize);
    QPainterPath path;
    path.addText(QPointF(0, 0), font, QString(character));
    // With the odd-even rule, contours that overlap within a glyph would cut holes in each other;
    // winding keeps them filled.
    path.setFillRule(Qt::WindingFill);
    return path;
}
} // namespace

QRectF GlyphPicture::outlineBounds(const QString &family, QChar character)
{
    return outline(family, character).boundingRect();
}

QByteArray GlyphPicture::svg(const QString &family, QChar character)
{
    const QPainterPath path = outline(family, character);
    const QRectF bounds = path.boundingRect();
    if (path.isEmpty() || bounds.width() <= 0 || bounds.height() <= 0)
        return QByteArray();

    QGraphicsScene scene;
    auto *item = new QGraphicsPathItem(path);
    item->setBrush(QBrush(Qt::black));
    item->setPen(QPen(Qt::NoPen));
    scene.addItem(item);
    scene.setSceneRect(bounds);

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        // Cut to whole pixels, but never to nothing: a hairline glyph keeps a pixel.
        generator.setSize(QSize(qMax(1, int(bounds.width())), qMax(1, int(bounds.height()))));
        generator.setViewBox(bounds);
        QPainter painter(&generator);
        scene.render(&painter, bounds, bounds, Qt::KeepAspectRatio);
        // Ending the painter completes the document in the buffer, so the data is read only
        // afterwards.
        painter.end();
    }
    return buffer.data();
}
