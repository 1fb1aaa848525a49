#pragma once

#include <QByteArray>
#include <QPainterPath>
#include <QString>
#include <QVector>

// A TrueType font of glyphs with straight edges only, on code points from
// U+E000 on. A PDF writer embeds the glyphs a page draws once and writes each
// use as a glyph index: the hooks cut out of the music font's flag are drawn
// so.
class PolygonFont
{
public:
    static constexpr int unitsPerEm = 2048;
    static constexpr uint firstCodePoint = 0xE000;

    explicit PolygonFont(const QString &family);

    // Adds a glyph of the outline's polygons, in font units with y down as Qt
    // draws glyphs, and gives its code point.
    uint addGlyph(const QPainterPath &outline);
    QByteArray toTrueType() const;

private:
    struct Glyph
    {
        QVector<QPolygon> contours; // y up, as the font stores them
        QRect box;
    };
    QByteArray glyphTable(QVector<quint32> *offsets) const;

    QString family;
    QVector<Glyph> glyphs;
};
