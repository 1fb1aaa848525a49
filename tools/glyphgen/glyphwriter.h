#pragma once

#include <QJsonObject>
#include <QMap>
#include <QRawFont>
#include <QString>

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

    explicit GlyphWriter(const Fonts &fonts);

    // The SVG document of one row, or an empty array with `error` set.
    QByteArray svgFor(const GlyphTable::Row &row, QString *error) const;

private:
    QPainterPath musicOutline(const GlyphTable::Row &row, double *advance, QString *error) const;
    QPainterPath textOutline(const GlyphTable::Row &row) const;

    Fonts fonts;
};
