#include "qcolorsvgrenderer.h"

#include "score/svgrecolour.h"

namespace NObjects {

QcolorSvgRenderer::QcolorSvgRenderer(const QString &fileName, const QColor &colour, QObject *parent)
    : QcolorSvgRenderer(SvgRecolour::fileBytes(fileName), colour, parent)
{
}

QcolorSvgRenderer::QcolorSvgRenderer(const QByteArray &svg, const QColor &colour, QObject *parent)
    : QSvgRenderer(parent)
{
    const QByteArray bytes = SvgRecolour::recoloured(svg, colour);
    if (!bytes.isEmpty())
        load(bytes);
}

QcolorSvgRenderer::~QcolorSvgRenderer() = default;

} // namespace NObjects
