#pragma once

#include <QJsonObject>
#include <QMap>
#include <QPainterPath>
#include <QRawFont>
#include <QString>
#include <QTransform>

#include "glyphtable.h"

// Turns the rows of the glyph table into SVG files made of filled paths only.
class GlyphWriter
{
public:
    struct Fonts
    {
        QRawFont music;          // loaded at 1000 pixels per em
        QJsonObject boxes;       // the music font's glyph boxes by name, in staff spaces
        QMap<int, QString> text; // serif family by GlyphTable::TextStyle
    };

    // How an SVG draws one glyph of the music font: the glyph (by code point)
    // mapped from the font's units at 1000 pixels per em into the SVG's. A code
    // point of 0: the SVG is no glyph of the music font; a cut of one (a hook)
    // then gives its outline, in the SVG's units, for a font of such outlines.
    struct FontPlacement
    {
        uint codePoint = 0;
        QTransform fromFont;
        QPainterPath ownOutline;
    };

    explicit GlyphWriter(const Fonts &fonts);

    // The SVG document of one row, or an empty array with `error` set.
    QByteArray svgFor(const GlyphTable::Row &row, QString *error, FontPlacement *placement) const;

private:
    QPainterPath musicOutline(const GlyphTable::Row &row, double *advance, QString *error) const;
    QPainterPath textOutline(const GlyphTable::Row &row) const;

    Fonts fonts;
};
