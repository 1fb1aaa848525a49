#include "qcolorgraphicssvgitem.h"

#include <QSvgRenderer>

#include "score/svgrecolour.h"

namespace NObjects {

QcolorGraphicsSvgItem::QcolorGraphicsSvgItem(const QString &fileName, const QColor &colour,
                                             QGraphicsItem *parent)
    : QGraphicsSvgItem(parent)
{
    document.setContent(SvgRecolour::recoloured(SvgRecolour::fileBytes(fileName), colour), false);
    colourRenderer = new QSvgRenderer(document.toByteArray(1));
    setSharedRenderer(colourRenderer);
}

QcolorGraphicsSvgItem::~QcolorGraphicsSvgItem()
{
    delete colourRenderer;
}

} // namespace NObjects
