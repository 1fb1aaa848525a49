#include "glyphwriter.h"

#include <QFont>
#include <QJsonArray>
#include <QtMath>
#include <algorithm>

using GlyphTable::Align;
using GlyphTable::Fit;
using GlyphTable::Row;
using GlyphTable::Source;

namespace {

// The music font has 1000 units per em and four staff spaces per em; a staff
// space is 8 scene units.
constexpr double fontUnitsPerSpace = 250;
constexpr double sceneUnitsPerSpace = 8;
// Glyphs that the program scales to a size of its own get this resolution.
constexpr double aspectUnitsPerSpace = 100;

QString svgNumber(double v)
{
    QString s = QString::number(qAbs(v) < 0.005 ? 0.0 : v, 'f', 2);
    while (s.contains(QLatin1Char('.')) && (s.endsWith(QLatin1Char('0')) || s.endsWith(QLatin1Char('.'))))
        s.chop(1);
    return s;
}

QString pathData(const QPainterPath &path)
{
    QString d;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const QString xy = svgNumber(e.x) + QLatin1Char(' ') + svgNumber(e.y);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            if (!d.isEmpty())
                d += QLatin1String("Z");
            d += QLatin1String("M") + xy;
            break;
        case QPainterPath::LineToElement:
            d += QLatin1String("L") + xy;
            break;
        case QPainterPath::CurveToElement:
            d += QLatin1String("C") + xy;
            break;
        case QPainterPath::CurveToDataElement:
            d += QLatin1Char(' ') + xy;
            break;
        }
    }
    if (!d.isEmpty())
        d += QLatin1String("Z");
    return d;
}

QByteArray svgDocument(const QPainterPath &path, double width, double height)
{
    const QString w = QString::number(width, 'g', 8), h = QString::number(height, 'g', 8);
    QString svg = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"%1\" "
                                 "height=\"%2\" viewBox=\"0 0 %1 %2\">\n"
                                 " <path fill=\"#000000\" d=\"%3\"/>\n"
                                 "</svg>\n")
                      .arg(w, h, pathData(path));
    return svg.toUtf8();
}

// Qt sizes an SVG item by its width and height rounded to whole units: the box
// grows right and down to whole units, so the anchors stay where they are.
QRectF wholeUnits(const QRectF &box)
{
    return QRectF(box.topLeft(), QSizeF(qCeil(box.width() - 1e-6), qCeil(box.height() - 1e-6)));
}

double distance(const QPointF &a, const QPointF &b)
{
    return qSqrt(QPointF::dotProduct(a - b, a - b));
}

// The points of a polyline from `first` to `last` that keep it within
// `tolerance` of the original (Douglas and Peucker), `first` not included.
void keepPoints(const QPolygonF &line, int first, int last, double tolerance, QPolygonF *kept)
{
    const QPointF a = line.at(first), b = line.at(last);
    const QPointF chord = b - a;
    const double length = distance(a, b);
    int farthest = -1;
    double most = tolerance;
    for (int i = first + 1; i < last; ++i) {
        const QPointF d = line.at(i) - a;
        const double off =
            length > 0 ? qAbs(chord.x() * d.y() - chord.y() * d.x()) / length : distance(line.at(i), a);
        if (off > most) {
            most = off;
            farthest = i;
        }
    }
    if (farthest < 0) {
        *kept << b;
        return;
    }
    keepPoints(line, first, farthest, tolerance, kept);
    keepPoints(line, farthest, last, tolerance, kept);
}

// A path of straight edges with the points it can do without: a cut flag is
// flattened finely, and every point is a number in every page exported.
QPainterPath thinned(const QPainterPath &path, double tolerance)
{
    QPainterPath thin;
    thin.setFillRule(path.fillRule());
    for (QPolygonF ring : path.toSubpathPolygons()) {
        if (ring.size() > 1 && ring.first() == ring.last())
            ring.removeLast();
        if (ring.size() < 4) {
            thin.addPolygon(ring);
            thin.closeSubpath();
            continue;
        }
        // Split the ring at the point farthest from its start, so that
        // each half is a polyline between two points that stay.
        int far = 0;
        for (int i = 1; i < ring.size(); ++i)
            if (distance(ring.at(i), ring.first()) > distance(ring.at(far), ring.first()))
                far = i;
        ring << ring.first();
        QPolygonF kept;
        kept << ring.first();
        keepPoints(ring, 0, far, tolerance, &kept);
        keepPoints(ring, far, ring.size() - 1, tolerance, &kept);
        kept.removeLast();
        thin.addPolygon(kept);
        thin.closeSubpath();
    }
    return thin;
}

// The font's sixteenth flag is one outline with a hole between its two hooks.
// The hole's lower edge, carried on straight to the dent where the upper
// hook's tip meets the lower hook, parts the two hooks; the lower one keeps the
// strip of stem below the hole. An empty path when the outline is not so made.
QPainterPath flagHook(const QPainterPath &flag, GlyphTable::Hook hook)
{
    // Flattened finely here, so that the cut follows the very edges that the
    // intersection below sees.
    constexpr double fine = 100;
    const QList<QPolygonF> contours = QTransform::fromScale(fine, fine).map(flag).toSubpathPolygons();
    if (contours.size() != 2)
        return QPainterPath();
    auto area = [](const QPolygonF &p) { return p.boundingRect().width() * p.boundingRect().height(); };
    const bool firstIsHole = area(contours.at(0)) < area(contours.at(1));
    const QPolygonF &hole = contours.at(firstIsHole ? 0 : 1);
    const QPolygonF &outer = contours.at(firstIsHole ? 1 : 0);
    QPainterPath flat;
    flat.setFillRule(flag.fillRule());
    for (const QPolygonF &contour : contours) {
        flat.addPolygon(contour);
        flat.closeSubpath();
    }

    QPointF leftmost = hole.first(), lowest = hole.first();
    for (const QPointF &p : hole) {
        if (p.x() < leftmost.x())
            leftmost = p;
        if (p.y() > lowest.y())
            lowest = p;
    }
    // The hole's lower edge: its points below the line from the leftmost to
    // the lowest one, left to right, without the rounded end (flatter than
    // 45 degrees) where the hole turns back up.
    const QPointF span = lowest - leftmost;
    QPolygonF edge;
    for (const QPointF &p : hole) {
        const QPointF d = p - leftmost;
        if (span.x() * d.y() - span.y() * d.x() > 0)
            edge << p;
    }
    std::sort(edge.begin(), edge.end(), [](const QPointF &a, const QPointF &b) { return a.x() < b.x(); });
    edge.prepend(leftmost);
    edge << lowest;
    while (edge.size() > 2) {
        const QPointF d = edge.last() - edge.at(edge.size() - 2);
        if (d.y() >= d.x())
            break;
        edge.removeLast();
    }
    // The dent: the nearest point of the outline, right of and below the
    // edge's end, where the outline turns back to the right.
    const QPointF end = edge.last();
    QPointF dent;
    double nearest = -1;
    for (int i = 0; i < outer.size(); ++i) {
        const QPointF p = outer.at(i);
        const QPointF before = outer.at((i + outer.size() - 1) % outer.size());
        const QPointF after = outer.at((i + 1) % outer.size());
        if (p.x() < before.x() && p.x() <= after.x() && p.x() > end.x() && p.y() > end.y() &&
            (nearest < 0 || distance(p, end) < nearest)) {
            nearest = distance(p, end);
            dent = p;
        }
    }
    if (nearest < 0)
        return QPainterPath();

    const double far = 10 * flat.boundingRect().height();
    QPolygonF side;
    side << QPointF(-far, leftmost.y()) << edge << dent << dent + (dent - end) / distance(dent, end) * far;
    const double beyond = hook == GlyphTable::Hook::Upper ? -far : far;
    side << QPointF(side.last().x(), beyond) << QPointF(-far, beyond);
    QPainterPath region;
    region.addPolygon(side);
    region.closeSubpath();
    return QTransform::fromScale(1 / fine, 1 / fine).map(flat.intersected(region));
}

} // namespace

GlyphWriter::GlyphWriter(const Fonts &fonts) : fonts(fonts) {}

QPainterPath GlyphWriter::musicOutline(const Row &row, double *advance, QString *error) const
{
    const uint cp = row.codePoint;
    const QVector<quint32> indexes = fonts.music.glyphIndexesForString(QString::fromUcs4(&cp, 1));
    if (indexes.size() != 1 || indexes.first() == 0) {
        *error = QStringLiteral("no glyph for U+%1").arg(cp, 4, 16);
        return QPainterPath();
    }
    const QPainterPath path = fonts.music.pathForGlyph(indexes.first());
    // Check the code point against the font's own box for the SMuFL name, so
    // that a wrong code point cannot slip through.
    const QJsonObject box = fonts.boxes.value(row.smuflName).toObject();
    if (box.isEmpty()) {
        *error = QStringLiteral("the font has no glyph named %1").arg(row.smuflName);
        return QPainterPath();
    }
    const QRectF r = path.boundingRect();
    const QJsonArray ne = box.value(QStringLiteral("bBoxNE")).toArray();
    const QJsonArray sw = box.value(QStringLiteral("bBoxSW")).toArray();
    const double got[] = {r.right(), -r.top(), r.left(), -r.bottom()};
    const double want[] = {ne.at(0).toDouble(), ne.at(1).toDouble(), sw.at(0).toDouble(),
                           sw.at(1).toDouble()};
    for (int i = 0; i < 4; ++i) {
        if (qAbs(got[i] / fontUnitsPerSpace - want[i]) > 0.03) {
            *error = QStringLiteral("U+%1 is not %2").arg(cp, 4, 16).arg(row.smuflName);
            return QPainterPath();
        }
    }
    *advance = fonts.music.advancesForGlyphIndexes(indexes).first().x();
    return path;
}

QPainterPath GlyphWriter::textOutline(const Row &row) const
{
    QFont font(fonts.text.value(int(row.textStyle)));
    font.setPixelSize(1000);
    font.setItalic(row.textStyle != GlyphTable::TextStyle::Bold);
    font.setBold(row.textStyle != GlyphTable::TextStyle::Italic);
    font.setKerning(true);
    font.setHintingPreference(QFont::PreferNoHinting);
    QPainterPath path;
    path.addText(0, 0, font, row.text);
    return QTransform::fromScale(row.textEm / 1000, row.textEm / 1000).map(path);
}

QByteArray GlyphWriter::svgFor(const Row &row, QString *error, FontPlacement *placement) const
{
    *placement = FontPlacement();
    if (row.source == Source::Shape) {
        QPainterPath path = row.shape();
        path.setFillRule(Qt::WindingFill);
        return svgDocument(path, row.boxWidth, row.boxHeight);
    }

    // The outline in scene units, its origin on the glyph's staff position.
    QPainterPath outline;
    double advance = 0;
    // Where the font's glyph goes: from font units to the outline's units,
    // and at the end to the SVG's.
    QTransform fromFont;
    if (row.source == Source::Music) {
        outline = musicOutline(row, &advance, error);
        if (outline.isEmpty())
            return QByteArray();
        const double toScene = sceneUnitsPerSpace / fontUnitsPerSpace * row.sizeFactor;
        fromFont = QTransform::fromScale(toScene, toScene);
        outline = fromFont.map(outline);
        advance *= toScene;
    } else {
        outline = textOutline(row);
    }
    const QRectF ink = outline.boundingRect();

    QRectF box; // in scene units around the outline
    double svgPerScene = 1 / row.scale;
    switch (row.fit) {
    case Fit::Staff: {
        box = ink;
        if (row.originBelowTop >= 0)
            box.setTop(qMin(ink.top(), -row.originBelowTop));
        const double room = row.extraWidth;
        if (row.align == Align::Left)
            box.setRight(box.right() + room);
        else if (row.align == Align::Right)
            box.setLeft(box.left() - room);
        else
            box.adjust(-room / 2, 0, room / 2, 0);
        break;
    }
    case Fit::StaffAdvance: {
        // Digits that reach beyond the box are shrunk into it.
        const double half = row.boxHeight / 2;
        const double reach = qMax(-ink.top(), ink.bottom());
        if (reach > half) {
            const double f = half / reach;
            outline = QTransform::fromScale(f, f).map(outline);
            fromFont *= QTransform::fromScale(f, f);
        }
        box = QRectF(0, -half, advance, row.boxHeight);
        // Whole units are added evenly above and below, so the rows stay centred.
        const double h = qCeil(row.boxHeight * svgPerScene - 1e-6) / svgPerScene;
        box.adjust(0, -(h - row.boxHeight) / 2, 0, (h - row.boxHeight) / 2);
        break;
    }
    case Fit::Box: {
        const QRectF target(0, 0, row.boxWidth, row.boxHeight);
        QTransform t;
        t.translate(target.left(), target.top());
        t.scale(target.width() / ink.width(), target.height() / ink.height());
        t.translate(-ink.left(), -ink.top());
        QPainterPath path = t.map(outline);
        path.setFillRule(Qt::WindingFill);
        *placement = FontPlacement{row.codePoint, fromFont * t, QPainterPath()};
        return svgDocument(path, row.boxWidth, row.boxHeight);
    }
    case Fit::FlagHook: {
        QPainterPath piece = flagHook(outline, row.hook);
        if (piece.isEmpty()) {
            *error = QStringLiteral("%1 is not a flag of two hooks").arg(row.smuflName);
            return QByteArray();
        }
        const QRectF pieceInk = piece.boundingRect();
        const double narrowing = qMin(1.0, row.boxWidth / (ink.width() * svgPerScene));
        const double shortening = row.inkHeight > 0 ? row.inkHeight / pieceInk.height() : 1;
        QTransform t;
        t.scale(svgPerScene * narrowing, svgPerScene * shortening);
        t.translate(-ink.left(), -pieceInk.top());
        // A tenth of a unit here is about a hundredth of a scene unit.
        piece = thinned(t.map(piece), 0.1);
        piece.setFillRule(Qt::WindingFill);
        placement->ownOutline = piece;
        return svgDocument(piece, row.boxWidth, row.boxHeight);
    }
    case Fit::Aspect:
        outline = QTransform::fromScale(row.xStretch, 1).map(outline);
        fromFont *= QTransform::fromScale(row.xStretch, 1);
        box = outline.boundingRect();
        svgPerScene = aspectUnitsPerSpace / sceneUnitsPerSpace;
        break;
    }

    QTransform toSvg;
    toSvg.scale(svgPerScene, svgPerScene);
    toSvg.translate(-box.left(), -box.top());
    QPainterPath path = toSvg.map(outline);
    path.setFillRule(Qt::WindingFill);
    if (row.source == Source::Music)
        *placement = FontPlacement{row.codePoint, fromFont * toSvg, QPainterPath()};
    const QRectF svgBox = wholeUnits(QRectF(0, 0, box.width() * svgPerScene, box.height() * svgPerScene));
    return svgDocument(path, svgBox.width(), svgBox.height());
}
