#include "qcolorsvgrenderer.h"

#include <QCoreApplication>
#include <QHash>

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

QcolorSvgRenderer *QcolorSvgRenderer::shared(const QByteArray &svg, const QColor &colour)
{
    static QHash<QPair<QByteArray, QRgb>, QcolorSvgRenderer *> renderers;
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return nullptr;
    const QPair<QByteArray, QRgb> key(svg, colour.rgba());
    QcolorSvgRenderer *renderer = renderers.value(key);
    if (!renderer) {
        renderer = new QcolorSvgRenderer(svg, colour, app);
        renderers.insert(key, renderer);
        QObject::connect(renderer, &QObject::destroyed, [key]() { renderers.remove(key); });
    }
    return renderer;
}

} // namespace NObjects
