#pragma once

#include <QColor>
#include <QSvgRenderer>

namespace NObjects {

// Renders an SVG glyph in one colour (see SvgRecolour).
class QcolorSvgRenderer : public QSvgRenderer
{
    Q_OBJECT
public:
    QcolorSvgRenderer(const QString &fileName, const QColor &colour, QObject *parent = nullptr);
    QcolorSvgRenderer(const QByteArray &svg, const QColor &colour, QObject *parent = nullptr);
    ~QcolorSvgRenderer() override;
};

} // namespace NObjects
