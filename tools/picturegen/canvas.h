#pragma once

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <initializer_list>

class GlyphLibrary;

// One picture being drawn: a painter on a transparent image plus the
// drawing vocabulary that the picture table uses.
class Canvas
{
public:
    Canvas(QPainter &painter, const QSize &size, GlyphLibrary &glyphs);

    QPainter &painter;
    const QSizeF size;

    QRectF bounds() const { return QRectF(QPointF(0, 0), size); }
    // A box of the given size centred on the picture (moved by dx, dy).
    QRectF centred(qreal width, qreal height, qreal dx = 0, qreal dy = 0) const;

    void glyph(const QString &name, const QRectF &box, const QColor &colour = ink(),
               Qt::Alignment alignment = Qt::AlignCenter);
    qreal glyphWidth(const QString &name, qreal height);

    enum TextStyle { Plain = 0, Bold = 1, Italic = 2, Serif = 4, Condensed = 8 };
    void text(const QRectF &box, const QString &text, qreal pixelSize, int style = Plain,
              const QColor &colour = ink(), int flags = Qt::AlignCenter);

    void line(const QPointF &from, const QPointF &to, qreal width, const QColor &colour = ink(),
              Qt::PenCapStyle cap = Qt::FlatCap);
    void stroke(const QPainterPath &path, qreal width, const QColor &colour = ink(),
                Qt::PenStyle style = Qt::SolidLine);
    void fill(const QPainterPath &path, const QColor &colour = ink());
    // Five (or count) staff lines across [left, right], the first at top.
    void staff(qreal left, qreal right, qreal top, qreal spacing, int count = 5,
               const QColor &colour = grey(), qreal lineWidth = 1);

    // A note whose head is centred at head, the stem up at its right (or down
    // at its left); value is 1 (whole) .. 128; returns the stem's x.
    qreal note(const QPointF &head, int value, qreal headHeight, qreal stemLength,
               const QColor &colour = ink(), bool stemUp = true);
    // The head alone; returns its rectangle.
    QRectF head(const QPointF &centre, int value, qreal headHeight, const QColor &colour = ink());
    // A slur or tie: a crescent from from to to, bulging by bulge (negative: upwards).
    void arc(const QPointF &from, const QPointF &to, qreal bulge, qreal thickness,
             const QColor &colour = ink());
    void arrowHead(const QPointF &tip, qreal angleDegrees, qreal length, const QColor &colour = ink());

    // Straight segments through the points, closed back to the first when asked.
    static QPainterPath polyline(std::initializer_list<QPointF> points, bool closed = false);

    static QColor ink() { return QColor(24, 24, 28); }
    static QColor grey() { return QColor(110, 110, 116); }

private:
    GlyphLibrary &glyphs;
};
