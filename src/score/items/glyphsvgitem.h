#pragma once

#include <QGraphicsSvgItem>

namespace NObjects {

// An SVG item that draws its glyph on a vector page from the renderer's
// recorded picture (see GlyphRecording), and through the renderer elsewhere
// or when it has none.
class GlyphSvgItem : public QGraphicsSvgItem
{
    Q_OBJECT
public:
    explicit GlyphSvgItem(QGraphicsItem *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
};

} // namespace NObjects
