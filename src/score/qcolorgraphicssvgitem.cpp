#include "qcolorgraphicssvgitem.h"

#include <QCoreApplication>
#include <QHash>
#include <QSvgRenderer>

#include "score/svgrecolour.h"

namespace NObjects {

namespace {

// Every chord rebuild makes new glyph items from the same few files in the
// same few colours; they share one renderer each, owned by the application.
QSvgRenderer *sharedColourRenderer(const QString &fileName, const QColor &colour)
{
    static QHash<QPair<QString, QRgb>, QSvgRenderer *> renderers;
    QCoreApplication *app = QCoreApplication::instance();
    const QPair<QString, QRgb> key(fileName, colour.rgba());
    QSvgRenderer *renderer = renderers.value(key);
    if (!renderer) {
        renderer = new QSvgRenderer(SvgRecolour::recoloured(SvgRecolour::fileBytes(fileName), colour), app);
        if (app) {
            renderers.insert(key, renderer);
            QObject::connect(renderer, &QObject::destroyed, [key]() { renderers.remove(key); });
        }
    }
    return renderer;
}

} // namespace

QcolorGraphicsSvgItem::QcolorGraphicsSvgItem(const QString &fileName, const QColor &colour,
                                             QGraphicsItem *parent)
    : QGraphicsSvgItem(parent)
{
    setFileAndColour(fileName, colour);
}

void QcolorGraphicsSvgItem::setFileAndColour(const QString &fileName, const QColor &colour)
{
    if (!shownFile.isEmpty() && shownFile == fileName && shownColour == colour.rgba())
        return;
    shownFile = fileName;
    shownColour = colour.rgba();
    QSvgRenderer *previous = colourRenderer;
    QSvgRenderer *renderer = sharedColourRenderer(fileName, colour);
    // Without an application nothing owns a shared renderer: keep this one.
    colourRenderer = renderer->parent() ? nullptr : renderer;
    setSharedRenderer(renderer);
    delete previous;
}

QcolorGraphicsSvgItem::~QcolorGraphicsSvgItem()
{
    delete colourRenderer;
}

} // namespace NObjects
