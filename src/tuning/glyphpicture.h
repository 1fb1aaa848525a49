#pragma once

#include <QByteArray>
#include <QChar>
#include <QRectF>
#include <QString>

// A character of an installed font as an SVG picture: its outline at a
// pixel size of 40, filled black, on a view box that is the outline's
// bounds (y negative above the baseline).
class GlyphPicture
{
public:
    static constexpr int pixelSize = 40;

    // The outline's bounds in pixels of the 40-pixel font.
    static QRectF outlineBounds(const QString &family, QChar character);
    // The picture; empty when the outline is empty (a blank, a control
    // character, a code point the font lacks a shape for), which would
    // make a picture without size.
    static QByteArray svg(const QString &family, QChar character);
};
