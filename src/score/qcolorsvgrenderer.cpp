/*
 * Loads recoloured SVG bytes into a renderer and shares such renderers by source and colour. The
 * two shared functions keep separate tables, so one picture asked for by name and by bytes gets
 * two renderers. A miss makes a renderer with the application as parent, and its destruction
 * removes the entry.
 */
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
    // Without bytes nothing is loaded, and the renderer stays invalid.
    if (!bytes.isEmpty())
        load(bytes);
}

QcolorSvgRenderer::~QcolorSvgRenderer() = default;

namespace {

// One renderer per source and colour, owned by the application; a renderer
// that goes away leaves the cache with it.
template <typename Source>
QcolorSvgRenderer *sharedRenderer(QHash<QPair<Source, QRgb>, QcolorSvgRenderer *> &renderers,
                                  const Source &source, const QColor &colour)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return nullptr;
    // The key includes alpha, so colours that differ only in opacity get separate renderers.
    const QPair<Source, QRgb> key(source, colour.rgba());
    QcolorSvgRenderer *renderer = renderers.value(key);
    if (!renderer) {
        renderer = new QcolorSvgRenderer(source, colour, app);
        renderers.insert(key, renderer);
        // Without this the next lookup would return a deleted renderer. The table is captured by
        // reference, so it must outlive the call; both callers pass a static one.
        QObject::connect(renderer, &QObject::destroyed, [&renderers, key]() { renderers.remove(key); });
    }
    return renderer;
}

} // namespace

QcolorSvgRenderer *QcolorSvgRenderer::shared(const QByteArray &svg, const QColor &colour)
{
    static QHash<QPair<QByteArray, QRgb>, QcolorSvgRenderer *> renderers;
    return sharedRenderer(renderers, svg, colour);
}

QcolorSvgRenderer *QcolorSvgRenderer::shared(const QString &fileName, const QColor &colour)
{
    static QHash<QPair<QString, QRgb>, QcolorSvgRenderer *> renderers;
    return sharedRenderer(renderers, fileName, colour);
}

} // namespace NObjects
