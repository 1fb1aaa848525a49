/*
 * Keeps one SVG renderer per resource path and lends it to the items that draw the glyph, so a
 * glyph's box can be measured from the same renderer.
 */
#include "score/items/svgglyphs.h"

#include <QCoreApplication>
#include <QFile>
#include <QGraphicsSvgItem>
#include <QHash>
#include <QSvgRenderer>
#include <QTransform>

#include "score/items/glyphsvgitem.h"

namespace SvgGlyphs {

QSvgRenderer *renderer(const QString &resourcePath)
{
    static QHash<QString, QSvgRenderer *> renderers;
    QSvgRenderer *&slot = renderers[resourcePath];
    // A missing resource fills its slot too, with a renderer that has loaded nothing, so the
    // warning comes once per path.
    if (!slot) {
        // Parented to the application so the renderers go with it.
        slot = new QSvgRenderer(QCoreApplication::instance());
        if (QFile::exists(resourcePath))
            slot->load(resourcePath);
        else
            qWarning("Missing glyph resource %s", qPrintable(resourcePath));
    }
    return slot;
}

QGraphicsSvgItem *createItem(const QString &resourcePath, QGraphicsItem *parent)
{
    auto *item = new NObjects::GlyphSvgItem(parent);
    item->setSharedRenderer(renderer(resourcePath));
    item->setCacheMode(QGraphicsItem::NoCache);
    return item;
}

QRectF placedBox(const QString &resourcePath, qreal scale, const QPointF &pos)
{
    // Scaling comes first, so pos itself is not scaled: a 10 by 20 glyph at scale 0.5 and pos (3,
    // 4) gives a 5 by 10 box at (3, 4).
    const QTransform place =
        QTransform::fromScale(scale, scale) * QTransform::fromTranslate(pos.x(), pos.y());
    return place.mapRect(QRectF(QPointF(0, 0), renderer(resourcePath)->defaultSize()));
}

} // namespace SvgGlyphs
