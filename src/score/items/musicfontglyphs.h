#pragma once

#include <QGlyphRun>
#include <QPainterPath>
#include <QTransform>

namespace NObjects {

// The glyph SVGs that draw one glyph of a font built into the program (the
// music font, or the font of the hooks cut out of its flag), as that glyph.
// A PDF page writes a glyph drawn as text in a few bytes and its outline
// once, where the same glyph drawn as a path costs every point each time.
class MusicFontGlyphs
{
public:
    struct Glyph
    {
        QGlyphRun run;       // the one glyph, its origin at (0, 0)
        QTransform fromFont; // from the run's units to the SVG's
    };

    // The glyph an SVG draws when it records as this one filled path (see
    // GlyphRecording); null when it is no such glyph, or the fonts cannot be
    // loaded.
    static const Glyph *forPath(const QPainterPath &path);
};

} // namespace NObjects
