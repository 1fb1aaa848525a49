#pragma once

#include <QColor>
#include <QHash>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <memory>

class QPainter;
class QSvgRenderer;

// The music glyphs (SVG files made from the music font at build time), drawn
// fitted into boxes and recoloured on request.
class GlyphLibrary
{
public:
    explicit GlyphLibrary(const QString &directory);
    ~GlyphLibrary();

    // Draws the glyph (a resource path such as "notes/svg/quarternote.svg")
    // as large as fits into box, keeping its aspect ratio, aligned in box.
    void draw(QPainter &painter, const QString &name, const QRectF &box, const QColor &colour,
              Qt::Alignment alignment = Qt::AlignCenter);
    // The glyph's width for the given height.
    qreal widthForHeight(const QString &name, qreal height);
    // Names that were asked for but could not be read.
    QStringList missing() const { return missingNames; }

private:
    QSvgRenderer *renderer(const QString &name);

    QString directory;
    QHash<QString, std::shared_ptr<QSvgRenderer>> renderers;
    QStringList missingNames;
};
