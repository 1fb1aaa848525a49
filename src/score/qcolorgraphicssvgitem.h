#pragma once

#include "score/items/glyphsvgitem.h"
#include <QColor>

class QSvgRenderer;

namespace NObjects {

// A graphics item showing an SVG glyph file in one colour (see SvgRecolour).
class QcolorGraphicsSvgItem : public GlyphSvgItem
{
    Q_OBJECT
public:
    QcolorGraphicsSvgItem(const QString &fileName, const QColor &colour, QGraphicsItem *parent = nullptr);
    ~QcolorGraphicsSvgItem() override;

    // Shows another file or colour in place, so a rebuild can keep its item.
    void setFileAndColour(const QString &fileName, const QColor &colour);

private:
    QSvgRenderer *colourRenderer = nullptr; // owned only when not shared
    QString shownFile;
    QRgb shownColour = 0;
};

} // namespace NObjects
