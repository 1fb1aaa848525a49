#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>

class QGraphicsSvgItem;
class QGraphicsItem;
class QSvgRenderer;

// Glyph pictures are SVG resources shared by every item that shows them:
// one renderer per resource path for the life of the program. A resource
// that is missing gives an empty renderer, so the item draws nothing.
namespace SvgGlyphs {
QSvgRenderer *renderer(const QString &resourcePath);
// A child SVG item without cache that draws the resource.
QGraphicsSvgItem *createItem(const QString &resourcePath, QGraphicsItem *parent);
// The box an item of the resource, scaled by scale and placed at pos, maps
// to in its parent: known without making the item.
QRectF placedBox(const QString &resourcePath, qreal scale, const QPointF &pos);
} // namespace SvgGlyphs
