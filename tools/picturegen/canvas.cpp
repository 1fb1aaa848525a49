/*
 * Turns a small set of drawing requests into QPainter calls on one picture. Text, line, stroke and
 * fill save the painter and restore it, so the caller's own pen and brush survive them. Glyph
 * requests go to the shared GlyphLibrary, and a note combines these parts: a head glyph, a stem
 * line, then flag glyphs stacked along the stem. Coordinates are picture pixels with y growing
 * downwards, unless the caller has transformed the painter.
 */
#include "canvas.h"

#include "glyphlibrary.h"

#include <QFont>
#include <QtMath>

Canvas::Canvas(QPainter &painter, const QSize &size, GlyphLibrary &glyphs)
    : painter(painter), size(size), glyphs(glyphs)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

// Half of the space left over goes on either side: a 20 x 24 box on a 28 x 28 picture starts at
// (4, 2), and dy = -1 would lift it to (4, 1).
QRectF Canvas::centred(qreal width, qreal height, qreal dx, qreal dy) const
{
    return QRectF((size.width() - width) / 2 + dx, (size.height() - height) / 2 + dy, width, height);
}

void Canvas::glyph(const QString &name, const QRectF &box, const QColor &colour, Qt::Alignment alignment)
{
    glyphs.draw(painter, name, box, colour, alignment);
}

qreal Canvas::glyphWidth(const QString &name, qreal height)
{
    return glyphs.widthForHeight(name, height);
}

void Canvas::text(const QRectF &box, const QString &text, qreal pixelSize, int style, const QColor &colour,
                  int flags)
{
    // Serif is tested first, so it wins when Condensed is set as well.
    QFont font(style & Serif ? QStringLiteral("Liberation Serif")
                             : (style & Condensed ? QStringLiteral("DejaVu Sans Condensed")
                                                  : QStringLiteral("DejaVu Sans")));
    // Qt wants a pixel size above zero, so a size that rounds to 0 becomes 1.
    font.setPixelSize(qMax(1, qRound(pixelSize)));
    font.setBold(style & Bold);
    font.setItalic(style & Italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    painter.save();
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(box, flags, text);
    painter.restore();
}

void Canvas::line(const QPointF &from, const QPointF &to, qreal width, const QColor &colour,
                  Qt::PenCapStyle cap)
{
    painter.save();
    painter.setPen(QPen(colour, width, Qt::SolidLine, cap, Qt::MiterJoin));
    painter.drawLine(from, to);
    painter.restore();
}

void Canvas::stroke(const QPainterPath &path, qreal width, const QColor &colour, Qt::PenStyle style)
{
    painter.save();
    painter.setPen(QPen(colour, width, style, Qt::RoundCap, Qt::RoundJoin));
    // Without this, a brush left set by the caller would fill the area an open path encloses.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.restore();
}

void Canvas::fill(const QPainterPath &path, const QColor &colour)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPath(path);
    painter.restore();
}

void Canvas::staff(qreal left, qreal right, qreal top, qreal spacing, int count, const QColor &colour,
                   qreal lineWidth)
{
    for (int i = 0; i < count; ++i)
        line(QPointF(left, top + i * spacing), QPointF(right, top + i * spacing), lineWidth, colour);
}

QRectF Canvas::head(const QPointF &centre, int value, qreal headHeight, const QColor &colour)
{
    const QString name = value == 1   ? QStringLiteral("notes/svg/wholenote.svg")
                         : value == 2 ? QStringLiteral("notes/svg/halfnote.svg")
                                      : QStringLiteral("notes/svg/quarternote.svg");
    const qreal width = glyphWidth(name, headHeight);
    const QRectF box(centre.x() - width / 2, centre.y() - headHeight / 2, width, headHeight);
    glyph(name, box, colour);
    return box;
}

qreal Canvas::note(const QPointF &centre, int value, qreal headHeight, qreal stemLength, const QColor &colour,
                   bool stemUp)
{
    const QRectF box = head(centre, value, headHeight, colour);
    if (value <= 1)
        return box.right();
    // The stem is inset by half its width so that its outer edge is flush with the head's side. A
    // head 6.5 high gets a stem about 1.1 wide; small heads keep at least one pixel.
    const qreal stemWidth = qMax(1.0, headHeight * 0.17);
    const qreal x = stemUp ? box.right() - stemWidth / 2 : box.left() + stemWidth / 2;
    const qreal tip = stemUp ? centre.y() - stemLength : centre.y() + stemLength;
    line(QPointF(x, centre.y() + (stemUp ? -headHeight * 0.15 : headHeight * 0.15)), QPointF(x, tip),
         stemWidth, colour);
    int flags = 0;
    // One flag for each halving below a quarter: 8 gives 1, 16 gives 2 and 128 gives 5.
    for (int v = value; v > 4; v /= 2)
        ++flags;
    if (flags == 0)
        return x;
    // Flags stack as in a score (a head is a space high; the artwork box is
    // 25.02 units of 8 to the space): short upper hooks six units apart, the
    // lower hook, 1.9 spaces of ink, nearest the head. The stack is shrunk to
    // the stem, beside which it may reach down to the head.
    const qreal space = headHeight;
    const qreal ink = ((flags - 1) * 0.75 + 1.9) * space;
    // With a head of 6.5 and a stem of 16, one flag needs 12.35 of the 12.75 available and keeps
    // its size; two need 17.2 and shrink to about 0.74.
    const qreal shrink = qMin(1.0, (stemLength - headHeight * 0.5) / ink);
    const qreal boxHeight = space * 25.02 / 8 * shrink;
    const qreal step = space * 0.75 * shrink;
    const qreal flagWidth = glyphWidth(QStringLiteral("notes/svg/tail.svg"), boxHeight);
    for (int i = 0; i < flags; ++i) {
        const QString name =
            i == flags - 1 ? QStringLiteral("notes/svg/tail.svg") : QStringLiteral("notes/svg/tailshort.svg");
        const qreal offset = i * step - space / 8 * shrink;
        if (stemUp) {
            glyph(name, QRectF(x - stemWidth / 2, tip + offset, flagWidth, boxHeight), colour,
                  Qt::AlignLeft | Qt::AlignTop);
        } else {
            // The downward flag is the upward one mirrored top to bottom.
            painter.save();
            // Together with the flip this maps y to 2 * (tip - offset) - y. The box's top edge
            // stays where it is and the box extends upwards from it, back towards the head.
            painter.translate(0, 2 * (tip - offset));
            painter.scale(1, -1);
            glyph(name, QRectF(x - stemWidth / 2, tip - offset, flagWidth, boxHeight), colour,
                  Qt::AlignLeft | Qt::AlignTop);
            painter.restore();
        }
    }
    return x;
}

void Canvas::arc(const QPointF &from, const QPointF &to, qreal bulge, qreal thickness, const QColor &colour)
{
    const QPointF mid = (from + to) / 2;
    const QPointF outer(mid.x(), mid.y() + bulge);
    // The inner edge is moved back towards the chord whichever way the arc bulges: bulge -9 with
    // thickness 1.8 gives -7.2.
    const QPointF inner(mid.x(), mid.y() + bulge - (bulge < 0 ? -thickness : thickness));
    QPainterPath path(from);
    // A quadratic curve reaches half way to its control point, so a control at 1.9 times the bulge
    // puts the peak at 0.95 of it.
    path.quadTo(outer + (outer - mid) * 0.9, to);
    path.quadTo(inner + (inner - mid) * 0.9, from);
    fill(path, colour);
    stroke(path, 0.6, colour);
}

void Canvas::arrowHead(const QPointF &tip, qreal angleDegrees, qreal length, const QColor &colour)
{
    const qreal a = qDegreesToRadians(angleDegrees);
    // The angle runs clockwise on screen because y grows downwards: 0 points right, 90 down, -90
    // up. The base lies length behind the tip and is 1.1 times length wide.
    const QPointF back(-qCos(a) * length, -qSin(a) * length);
    const QPointF side(-qSin(a) * length * 0.55, qCos(a) * length * 0.55);
    fill(polyline({tip, tip + back + side, tip + back - side}, true), colour);
}

QPainterPath Canvas::polyline(std::initializer_list<QPointF> points, bool closed)
{
    QPainterPath path;
    for (const QPointF &point : points) {
        if (path.elementCount() == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    if (closed)
        path.closeSubpath();
    return path;
}
