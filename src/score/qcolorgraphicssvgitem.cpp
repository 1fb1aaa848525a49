/*
 * Shows a glyph file in one colour by giving the item a renderer, shared if the application can
 * own it and otherwise the item's own.
 */
#include "qcolorgraphicssvgitem.h"

#include "score/qcolorsvgrenderer.h"

namespace NObjects {

QcolorGraphicsSvgItem::QcolorGraphicsSvgItem(const QString &fileName, const QColor &colour,
                                             QGraphicsItem *parent)
    : GlyphSvgItem(parent)
{
    setFileAndColour(fileName, colour);
}

void QcolorGraphicsSvgItem::setFileAndColour(const QString &fileName, const QColor &colour)
{
    // An empty name never counts as already shown, since shownFile also starts out empty.
    if (!shownFile.isEmpty() && shownFile == fileName && shownColour == colour.rgba())
        return;
    shownFile = fileName;
    shownColour = colour.rgba();
    QSvgRenderer *previous = colourRenderer;
    QSvgRenderer *renderer = QcolorSvgRenderer::shared(fileName, colour);
    // Without an application nothing owns a shared renderer: keep our own.
    colourRenderer = renderer ? nullptr : new QcolorSvgRenderer(fileName, colour);
    setSharedRenderer(renderer ? renderer : colourRenderer);
    // Deleted only after the item has switched renderers, so it never points at a destroyed one;
    // null when the previous renderer was shared.
    delete previous;
}

QcolorGraphicsSvgItem::~QcolorGraphicsSvgItem()
{
    delete colourRenderer;
}

} // namespace NObjects
