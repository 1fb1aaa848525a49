#include "qcolorgraphicssvgitem.h"

#include <QSvgRenderer>

#include "score/svgrecolour.h"

namespace NObjects {

QcolorGraphicsSvgItem::QcolorGraphicsSvgItem(const QString &fileName, const QColor &colour,
                                             QGraphicsItem *parent)
    : QGraphicsSvgItem(parent)
{
    colourRenderer = new QSvgRenderer(SvgRecolour::recoloured(SvgRecolour::fileBytes(fileName), colour));
    setSharedRenderer(colourRenderer);
}

QcolorGraphicsSvgItem::~QcolorGraphicsSvgItem()
{
    delete colourRenderer;
}

} // namespace NObjects
