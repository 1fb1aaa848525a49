#pragma once

#include <QBrush>
#include <QPainterPath>
#include <QPen>
#include <QRectF>
#include <QTransform>
#include <QVector>

#include "score/items/musicfontglyphs.h"

class QPainter;
class QSvgRenderer;

namespace NObjects {

// What a glyph renderer draws into its default box, kept as filled and
// stroked paths. Walking the SVG tree for every glyph of a page, and the
// painter saves it makes, was most of a page export: a vector engine writes
// a block of state for each save, which a replay without saves leaves out.
class GlyphRecording
{
public:
    // The picture of the renderer as a vector engine gets it (text comes as
    // paths), recorded at its first use and dropped with the renderer or
    // when it loads anew; null when the renderer draws anything else
    // (images, polylines, clipped or animated drawing), which it then has
    // to draw itself.
    static const GlyphRecording *of(QSvgRenderer *renderer);

    // The box the picture was recorded for: the renderer's default size.
    QRectF bounds() const { return box; }
    // Draws the picture into bounds() in the painter's coordinates, and
    // leaves the painter's transform, pen, brush, opacity and hints as found.
    // On a PDF page a picture that is one glyph of a built-in font (the music
    // font, or the font of the hooks cut out of its flag) is drawn as that
    // glyph (see MusicFontGlyphs).
    void paint(QPainter *painter) const;

    struct Stroke
    {
        QPainterPath path;
        QTransform transform;
        QPen pen;
        QBrush brush;
        qreal opacity = 1;
        bool antialiased = false;
    };
    const QVector<Stroke> &strokes() const { return parts; }

private:
    void paintPaths(QPainter *painter) const;
    void paintGlyph(QPainter *painter, const MusicFontGlyphs::Glyph &glyph) const;

    QRectF box;
    QVector<Stroke> parts;
    // The built-in font's glyph the picture is, looked up at its first PDF page.
    mutable const MusicFontGlyphs::Glyph *fontGlyph = nullptr;
    mutable bool fontGlyphLooked = false;
    friend class GlyphRecorder;
};

} // namespace NObjects
