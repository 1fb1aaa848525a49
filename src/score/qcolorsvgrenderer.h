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

    // One renderer for these bytes in this colour, owned by the application;
    // null without an application, when the caller must make its own.
    static QcolorSvgRenderer *shared(const QByteArray &svg, const QColor &colour);
    // The same for a glyph file; keyed by its name, so a chord rebuild does
    // not read and hash the file again.
    static QcolorSvgRenderer *shared(const QString &fileName, const QColor &colour);
};

} // namespace NObjects
