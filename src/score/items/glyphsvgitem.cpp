#include "score/items/glyphsvgitem.h"

#include <QPaintEngine>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include "score/items/glyphrecording.h"

namespace NObjects {

GlyphSvgItem::GlyphSvgItem(QGraphicsItem *parent) : QGraphicsSvgItem(parent) {}

void GlyphSvgItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    // Only on vector engines (PDF, SVG, printer): they get text as paths
    // from the renderer too, where the raster engine draws it as text.
    const GlyphRecording *picture = !painter->paintEngine()->isExtended() && elementId().isEmpty()
                                        ? GlyphRecording::of(renderer())
                                        : nullptr;
    // A selected item draws the selection frame the SVG item draws.
    if (!picture || picture->bounds() != boundingRect() || (option->state & QStyle::State_Selected)) {
        QGraphicsSvgItem::paint(painter, option, widget);
        return;
    }
    picture->paint(painter);
}

} // namespace NObjects
