/*
 * Loads SVG glyphs by name on first use, keeps them for later requests, and paints them in one
 * given colour. Both the measuring and the drawing call go through the same cached lookup, which
 * also collects the names that failed to load. A failed glyph does not stop the drawing, so the
 * caller has to look at missing() afterwards.
 */
#include "glyphlibrary.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cmath>

GlyphLibrary::GlyphLibrary(const QString &directory) : directory(directory) {}

GlyphLibrary::~GlyphLibrary() = default;

QSvgRenderer *GlyphLibrary::renderer(const QString &name)
{
    auto found = renderers.find(name);
    if (found != renderers.end())
        return found->get();
    auto svg = std::make_shared<QSvgRenderer>(QDir(directory).filePath(name));
    if (!svg->isValid()) {
        missingNames << name;
        svg.reset();
    }
    // A failure is stored too, as a null pointer, so the file is not tried again and its name is
    // listed once.
    renderers.insert(name, svg);
    return svg.get();
}

qreal GlyphLibrary::widthForHeight(const QString &name, qreal height)
{
    QSvgRenderer *svg = renderer(name);
    // Without usable proportions the glyph counts as square, which keeps the caller's layout
    // going.
    if (!svg || svg->viewBoxF().height() <= 0)
        return height;
    return height * svg->viewBoxF().width() / svg->viewBoxF().height();
}

void GlyphLibrary::draw(QPainter &painter, const QString &name, const QRectF &box, const QColor &colour,
                        Qt::Alignment alignment)
{
    QSvgRenderer *svg = renderer(name);
    if (!svg)
        return;
    QSizeF natural = svg->viewBoxF().size();
    if (natural.isEmpty())
        natural = svg->defaultSize();
    const QSizeF fitted = natural.scaled(box.size(), Qt::KeepAspectRatio);
    QPointF at(box.left() + (box.width() - fitted.width()) / 2,
               box.top() + (box.height() - fitted.height()) / 2);
    if (alignment & Qt::AlignLeft)
        at.setX(box.left());
    else if (alignment & Qt::AlignRight)
        at.setX(box.right() - fitted.width());
    if (alignment & Qt::AlignTop)
        at.setY(box.top());
    else if (alignment & Qt::AlignBottom)
        at.setY(box.bottom() - fitted.height());

    // Render on a layer of its own so that the glyph's colour can be replaced
    // whatever colours the file uses; four times over for clean edges.
    const qreal scale = 4;
    const QRectF target(at, fitted);
    // Whole pixels around the target let the layer, four times as large, scale down evenly on an
    // untransformed painter.
    const QRect pixels = target.toAlignedRect();
    QImage layer(pixels.size() * scale, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter layerPainter(&layer);
        layerPainter.setRenderHint(QPainter::Antialiasing);
        layerPainter.scale(scale, scale);
        svg->render(&layerPainter, target.translated(-pixels.topLeft()));
        // SourceIn keeps the layer's coverage and takes the new colour, multiplying the two
        // alphas, so a translucent colour gives a translucent glyph.
        layerPainter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        layerPainter.fillRect(QRectF(QPointF(0, 0), QSizeF(pixels.size())), colour);
    }
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(pixels), layer);
    painter.restore();
}
