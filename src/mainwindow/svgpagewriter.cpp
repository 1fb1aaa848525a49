/*
 * Turns what a QPainter draws into an SVG document. SvgPageWriter is the paint device and holds
 * the page settings; its SvgPageEngine gathers the document in memory from begin() on and writes
 * it out in end(). State changes are merely recorded by updateState(); the next element passes
 * through openGroups(), which turns them into a clip group with a style group inside, or keeps the
 * open groups if nothing differs. Under an even scale and shift, coordinates are written already
 * mapped to the page, otherwise the style group carries the matrix. The settings must be in place
 * before painting starts, as begin() writes the header from them.
 */
#include "mainwindow/svgpagewriter.h"

#include <QBrush>
#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QIODevice>
#include <QImage>
#include <QLineF>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPen>
#include <QPixmap>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QRegion>
#include <QSizeF>
#include <QString>
#include <QTransform>
#include <QVector>
#include <algorithm>
#include <cmath>

#include "kit/vectordevicemetrics.h"

namespace {

// Appends `value` with at most `decimals` decimals, trailing zeros left out.
void appendNumber(QByteArray &out, qreal value, int decimals)
{
    // Indexed by `decimals`, which must therefore be 0 to 6.
    static const qint64 powers[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    // SVG has no way to write infinity or NaN, so a 0 keeps the document readable.
    if (!std::isfinite(value)) {
        out += '0';
        return;
    }
    const qint64 scale = powers[decimals];
    // Keeps the rounded value well inside qint64 and its digits inside the buffer below. Larger
    // values are written with 15 significant digits, possibly with an exponent.
    if (std::abs(value) * qreal(scale) >= 1e15) {
        out += QByteArray::number(value, 'g', 15);
        return;
    }
    // Rounding comes before the sign is looked at, so -0.001 with two decimals becomes 0 and is
    // written without a minus.
    qint64 units = std::llround(value * qreal(scale));
    if (units < 0) {
        out += '-';
        units = -units;
    }
    char digits[24];
    int length = 0;
    qint64 whole = units / scale;
    do {
        digits[length++] = char('0' + whole % 10);
        whole /= 10;
    } while (whole);
    // The digits were taken from the lowest up.
    std::reverse(digits, digits + length);
    qint64 fraction = units % scale;
    if (fraction) {
        // 12.50 has fraction 50, which shrinks to 5 with one place and gives 12.5. 3.04 has
        // fraction 4 with two places left, and the loop below fills in the leading zero.
        int places = decimals;
        while (fraction % 10 == 0) {
            fraction /= 10;
            --places;
        }
        digits[length++] = '.';
        for (int i = places - 1; i >= 0; --i) {
            digits[length + i] = char('0' + fraction % 10);
            fraction /= 10;
        }
        length += places;
    }
    out.append(digits, length);
}

// Writes #rrggbb; a part of 200 becomes c8. Alpha is left out here, and callers write it as a
// separate opacity attribute.
void appendColour(QByteArray &out, const QColor &colour)
{
    static const char hex[] = "0123456789abcdef";
    const QRgb rgb = colour.rgb();
    const int parts[] = {qRed(rgb), qGreen(rgb), qBlue(rgb)};
    out += '#';
    for (int part : parts) {
        out += hex[part >> 4];
        out += hex[part & 15];
    }
}

// Text for XML content or an attribute, without the control characters
// XML does not allow.
QByteArray escaped(const QString &text)
{
    QString clean;
    clean.reserve(text.size());
    for (const QChar c : text)
        if (c.unicode() >= 0x20 || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            clean += c;
    // Escapes double quotes as well as angle brackets and ampersands, so the result fits the
    // double-quoted attributes used here.
    return clean.toHtmlEscaped().toUtf8();
}

// A transform that only moves and scales alike in both directions: what is
// drawn under it is written in page coordinates, so items need no group.
bool movesAndScales(const QTransform &transform)
{
    // Turned, sheared and projective transforms have a higher type. A mirrored or zero scale is
    // refused too, because lengths and pen widths are multiplied by m11 and must stay positive.
    return transform.type() <= QTransform::TxScale && transform.m11() == transform.m22() &&
           transform.m11() > 0;
}

// Whether `clip` is a rectangle that holds all of `page`: a clip that
// takes nothing away is not written.
bool holdsPage(const QPainterPath &clip, const QRectF &page)
{
    // The cheap test first: a clip whose bounding box leaves part of the page out must be written
    // whatever its shape. The small margin absorbs rounding from mapped coordinates.
    const QRectF box = clip.boundingRect();
    if (!box.adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(page))
        return false;
    const QPolygonF shape = clip.toFillPolygon();
    // A closed rectangle has five points, the first repeated at the end. A longer outline is not
    // taken for one, and its clip is written.
    if (shape.size() > 5)
        return false;
    for (const QPointF &corner : shape)
        if ((corner.x() != box.left() && corner.x() != box.right()) ||
            (corner.y() != box.top() && corner.y() != box.bottom()))
            return false;
    return true;
}

} // namespace

class SvgPageEngine : public QPaintEngine
{
public:
    // By claiming the transform features the engine receives untransformed coordinates and has to
    // apply the transform itself. Features not named, such as gradient brushes, are left to
    // QPainter to emulate.
    explicit SvgPageEngine(SvgPageWriter *target)
        : QPaintEngine(PrimitiveTransform | PixmapTransform | PainterPaths | AlphaBlend | ConstantOpacity |
                       Antialiasing),
          writer(target)
    {
    }

    bool begin(QPaintDevice *) override;
    bool end() override;
    void updateState(const QPaintEngineState &state) override;
    Type type() const override { return SVG; }

    void drawPath(const QPainterPath &path) override;
    void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override;
    void drawRects(const QRectF *rects, int count) override;
    void drawEllipse(const QRectF &rect) override;
    void drawLines(const QLineF *lines, int count) override;
    void drawTextItem(const QPointF &position, const QTextItem &item) override;
    void drawPixmap(const QRectF &target, const QPixmap &pixmap, const QRectF &source) override;
    void drawImage(const QRectF &target, const QImage &image, const QRectF &source,
                   Qt::ImageConversionFlags flags) override;

    using QPaintEngine::drawEllipse;
    using QPaintEngine::drawLines;
    using QPaintEngine::drawPolygon;
    using QPaintEngine::drawRects;

private:
    void beginElement(const char *name);
    void appendPoint(const QPointF &point);
    void appendLength(qreal length);
    void appendPathData(const QPainterPath &path);
    void writeStyle();
    void writeClip();
    void openGroups();
    void closeStyleGroup();
    void closeClipGroup();
    bool stroked() const { return pen.style() != Qt::NoPen; }
    // The page in drawing units, used for the header's view box and to judge whether a clip
    // matters. Without a valid view box it is the size in pixels, starting at 0,0.
    QRectF pageBox() const
    {
        return writer->viewBox.isValid() ? writer->viewBox : QRectF(QPointF(), QSizeF(writer->size));
    }

    // The device that owns this engine, so it outlives it.
    SvgPageWriter *writer;
    // The document so far. The append functions write here, and writeClip() swaps it out for a
    // while to catch path data separately.
    QByteArray out;

    QPen pen;
    QBrush brush;
    qreal opacity = 1;
    QTransform transform;
    bool direct = true; // drawn in page coordinates, scaled by `unit`
    // Stays 1 when not direct, so lengths can be multiplied by it in either case.
    qreal unit = 1;
    int decimals = 2;
    // The painter's switch, while `clipped` tells whether an area has been set. A clip applies
    // only when both are true.
    bool clipEnabled = false;
    bool clipped = false;
    QPainterPath clip; // in page coordinates

    // Raised by updateState() and lowered by writeStyle(), so several state changes between two
    // elements cost one rebuild.
    bool styleChanged = true;
    bool clipChanged = true;
    QByteArray style;        // the attributes the next element needs
    QByteArray writtenStyle; // those of the open group
    bool styleOpen = false;
    int clipId = 0; // the clip the next element needs, 0 for none
    int writtenClip = 0;
    // Maps a clip's path data, fill rule included, to its id, so that an area used again is
    // defined once in the document.
    QHash<QByteArray, int> clipIds;
};

// ---- the device ---------------------------------------------------------------

SvgPageWriter::SvgPageWriter() : engine(new SvgPageEngine(this)) {}

// Defined here, where SvgPageEngine is a complete type, so that the smart pointer can delete it.
SvgPageWriter::~SvgPageWriter() = default;

// The pointer is kept, not the contents: the device must be open for writing when painting begins
// and must last until it ends.
void SvgPageWriter::setOutputDevice(QIODevice *device)
{
    output = device;
}

void SvgPageWriter::setSize(const QSize &pixels)
{
    size = pixels;
}

// Converts pixels to millimetres in the header and point sizes to pixels in text. It must not be
// 0, as begin() divides by it.
void SvgPageWriter::setResolution(int dotsPerInch)
{
    resolution = dotsPerInch;
}

void SvgPageWriter::setViewBox(const QRectF &box)
{
    viewBox = box;
}

void SvgPageWriter::setTitle(const QString &text)
{
    title = text;
}

void SvgPageWriter::setDescription(const QString &text)
{
    description = text;
}

// The same engine serves every painting on this device, which is why begin() resets all of its
// state.
QPaintEngine *SvgPageWriter::paintEngine() const
{
    return engine.get();
}

int SvgPageWriter::metric(PaintDeviceMetric metric) const
{
    return VectorDeviceMetrics::metric(metric, size, resolution);
}

// ---- the document -------------------------------------------------------------

bool SvgPageEngine::begin(QPaintDevice *)
{
    // Refusing here makes QPainter::begin() fail, so nothing is drawn into a document that could
    // not be written.
    if (!writer->output || !writer->output->isWritable())
        return false;
    out.clear();
    out.reserve(1 << 20);
    pen = QPen();
    brush = QBrush();
    opacity = 1;
    transform = QTransform();
    direct = true;
    unit = 1;
    decimals = 2;
    clipEnabled = clipped = false;
    clip = QPainterPath();
    // Makes the first element work out its clip and style even if the painter reports no change
    // before it.
    styleChanged = clipChanged = true;
    writtenStyle.clear();
    styleOpen = false;
    clipId = writtenClip = 0;
    clipIds.clear();

    const QRectF box = pageBox();
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n<svg";
    if (writer->size.isValid()) {
        out += " width=\"";
        // Pixels over dots per inch gives inches, and an inch is 25.4 mm: 2480 pixels at 300 dpi
        // are written as 209.973mm.
        appendNumber(out, writer->size.width() * 25.4 / writer->resolution, 3);
        out += "mm\" height=\"";
        appendNumber(out, writer->size.height() * 25.4 / writer->resolution, 3);
        out += "mm\"";
    }
    out += " viewBox=\"";
    appendNumber(out, box.x(), 3);
    out += ' ';
    appendNumber(out, box.y(), 3);
    out += ' ';
    appendNumber(out, box.width(), 3);
    out += ' ';
    appendNumber(out, box.height(), 3);
    out += "\"\n xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
           "version=\"1.1\">\n<title>";
    out += escaped(writer->title);
    out += "</title>\n<desc>";
    out += escaped(writer->description);
    // The outermost group sets the defaults for the page: even-odd filling and a miter limit of 2.
    // Elements and styles name these attributes only where they differ.
    out += "</desc>\n<g fill-rule=\"evenodd\" stroke-miterlimit=\"2\">\n";
    return true;
}

bool SvgPageEngine::end()
{
    // The style group lies inside the clip group, so it is closed first.
    closeStyleGroup();
    closeClipGroup();
    out += "</g>\n</svg>\n";
    // The whole document goes out in one write, and a short write counts as failure.
    const bool written = writer->output->write(out) == out.size();
    out.clear();
    // Gives the memory back, since the engine stays alive as long as its device.
    out.squeeze();
    clipIds.clear();
    return written;
}

// ---- state --------------------------------------------------------------------

void SvgPageEngine::updateState(const QPaintEngineState &state)
{
    const DirtyFlags flags = state.state();
    if (flags & DirtyPen)
        pen = state.pen();
    if (flags & DirtyBrush)
        brush = state.brush();
    if (flags & DirtyOpacity)
        opacity = state.opacity();
    if (flags & DirtyTransform) {
        transform = state.transform();
        direct = movesAndScales(transform);
        unit = direct ? transform.m11() : 1;
        if (direct) {
            decimals = 2;
        } else {
            // The largest factor by which the matrix can stretch a coordinate. A quarter turn with
            // scale 50 has reach 50, whose logarithm 1.7 rounds up to 2, giving 4 decimals. The
            // rounding error of 0.00005 then grows to just 0.0025 on the page. The tiny minimum
            // keeps the logarithm defined for a zero matrix.
            const qreal reach = std::max(std::abs(transform.m11()) + std::abs(transform.m21()),
                                         std::abs(transform.m12()) + std::abs(transform.m22()));
            decimals = std::clamp(2 + int(std::ceil(std::log10(std::max(reach, 1e-9)))), 2, 6);
        }
    }
    // The transform counts as style because it scales the pen width or is itself written as an
    // attribute.
    if (flags & (DirtyPen | DirtyBrush | DirtyOpacity | DirtyTransform))
        styleChanged = true;

    // A clip is kept in page coordinates, set with the transform of its time.
    if (flags & DirtyClipEnabled) {
        clipEnabled = state.isClipEnabled();
        clipChanged = true;
    }
    if (flags & (DirtyClipPath | DirtyClipRegion)) {
        clipChanged = true;
        // Setting a clip switches clipping on, even if it was off before.
        clipEnabled = true;
        const Qt::ClipOperation operation = state.clipOperation();
        QPainterPath area;
        if (flags & DirtyClipPath) {
            area = state.transform().map(state.clipPath());
        } else {
            QPainterPath region;
            region.addRegion(state.clipRegion());
            area = state.transform().map(region);
        }
        if (operation == Qt::NoClip) {
            clipped = false;
            clip = QPainterPath();
        } else if (operation == Qt::IntersectClip && clipped) {
            // Both areas are in page coordinates, so they can be intersected even if the transform
            // changed between them.
            clip = clip.intersected(area);
        } else {
            // Also reached by an intersection when no clip is set yet: the new area is then the
            // whole result.
            clipped = true;
            clip = area;
        }
    }
}

// The attributes of the group the next element goes into: fill, stroke
// and, under a transform that turns or shears, the transform. The painter's
// opacity goes into each colour's, as every element is painted with it.
void SvgPageEngine::writeStyle()
{
    // Built as text, so that openGroups() can compare it with the open group's attributes. A brush
    // of any style but NoBrush is written as its plain colour.
    style.clear();
    if (brush.style() == Qt::NoBrush) {
        style += " fill=\"none\"";
    } else {
        style += " fill=\"";
        appendColour(style, brush.color());
        style += '"';
        // A colour of alpha 0.5 painted at opacity 0.5 gets 0.25. Full opacity is SVG's default
        // and is left out.
        const qreal alpha = brush.color().alphaF() * opacity;
        if (alpha < 1) {
            style += " fill-opacity=\"";
            appendNumber(style, alpha, 3);
            style += '"';
        }
    }
    if (!stroked()) {
        style += " stroke=\"none\"";
    } else {
        style += " stroke=\"";
        appendColour(style, pen.color());
        style += '"';
        const qreal alpha = pen.color().alphaF() * opacity;
        if (alpha < 1) {
            style += " stroke-opacity=\"";
            appendNumber(style, alpha, 3);
            style += '"';
        }
        // A cosmetic pen is as wide on any scale; the elements say so.
        const qreal width = pen.widthF() == 0 ? 1 : pen.widthF();
        // Direct coordinates are already scaled, so the pen must follow: width 2 at unit 3 is
        // written as 6. Under a matrix the unit is 1 and the group's transform widens the stroke.
        const qreal scale = pen.isCosmetic() ? 1 : unit;
        style += " stroke-width=\"";
        appendNumber(style, width * scale, 4);
        style += '"';
        switch (pen.capStyle()) {
        case Qt::FlatCap:
            style += " stroke-linecap=\"butt\"";
            break;
        case Qt::RoundCap:
            style += " stroke-linecap=\"round\"";
            break;
        default:
            style += " stroke-linecap=\"square\"";
            break;
        }
        switch (pen.joinStyle()) {
        case Qt::MiterJoin:
        case Qt::SvgMiterJoin:
            style += " stroke-linejoin=\"miter\"";
            // The outermost group already sets 2.
            if (pen.miterLimit() != 2) {
                style += " stroke-miterlimit=\"";
                appendNumber(style, pen.miterLimit(), 3);
                style += '"';
            }
            break;
        case Qt::RoundJoin:
            style += " stroke-linejoin=\"round\"";
            break;
        default:
            style += " stroke-linejoin=\"bevel\"";
            break;
        }
        if (pen.style() != Qt::SolidLine) {
            // Qt measures dashes in pen widths, SVG in coordinate units: a dash of 3 with a pen 2
            // wide is written as 6 at scale 1. The offset is converted in the same way.
            const QVector<qreal> dashes = pen.dashPattern();
            style += " stroke-dasharray=\"";
            for (int i = 0; i < dashes.size(); ++i) {
                if (i)
                    style += ',';
                appendNumber(style, dashes.at(i) * width * scale, 4);
            }
            style += '"';
            if (pen.dashOffset() != 0) {
                style += " stroke-dashoffset=\"";
                appendNumber(style, pen.dashOffset() * width * scale, 4);
                style += '"';
            }
        }
    }
    if (!direct) {
        style += " transform=\"matrix(";
        const qreal parts[] = {transform.m11(), transform.m12(), transform.m21(),
                               transform.m22(), transform.dx(),  transform.dy()};
        for (int i = 0; i < 6; ++i) {
            if (i)
                style += ',';
            // The first four factors multiply coordinates, so an error in them grows with distance
            // from the origin; the shift is added once and needs fewer decimals.
            appendNumber(style, parts[i], i < 4 ? 6 : 3);
        }
        style += ")\"";
    }
    styleChanged = false;
}

// The clip the next element needs: none where it holds the whole page.
void SvgPageEngine::writeClip()
{
    clipChanged = false;
    if (!clipEnabled || !clipped || holdsPage(clip, pageBox())) {
        clipId = 0;
        return;
    }
    QByteArray data;
    // appendPathData() maps points through these members and writes to `out`. They are set to
    // plain page coordinates for the clip and put back afterwards, or the next element would be
    // drawn in the wrong place.
    const bool saved = direct;
    const qreal savedUnit = unit;
    const int savedDecimals = decimals;
    const QTransform savedTransform = transform;
    // The clip is in page coordinates whatever the transform.
    direct = true;
    unit = 1;
    decimals = 2;
    transform = QTransform();
    // Lends the local buffer to appendPathData(), and the second swap brings the document back.
    std::swap(out, data);
    appendPathData(clip);
    std::swap(out, data);
    direct = saved;
    unit = savedUnit;
    decimals = savedDecimals;
    transform = savedTransform;
    // Ends the path attribute and begins another, whose closing quote comes from the text written
    // after `data`. As part of the lookup key it also keeps equal outlines with different fill
    // rules apart.
    if (clip.fillRule() == Qt::OddEvenFill)
        data += "\" clip-rule=\"evenodd";
    const auto known = clipIds.constFind(data);
    if (known != clipIds.constEnd()) {
        clipId = known.value();
        return;
    }
    // Numbering starts at 1, since 0 stands for no clip.
    clipId = clipIds.size() + 1;
    clipIds.insert(data, clipId);
    // The definition is written outside the open groups, so they are closed first; openGroups()
    // then opens new ones.
    closeStyleGroup();
    closeClipGroup();
    // In definitions: a reader that knows no clips draws nothing of them.
    out += "<defs><clipPath id=\"c";
    out += QByteArray::number(clipId);
    out += "\"><path d=\"";
    out += data;
    out += "\"/></clipPath></defs>\n";
}

void SvgPageEngine::closeStyleGroup()
{
    if (styleOpen)
        out += "</g>\n";
    styleOpen = false;
}

// Call closeStyleGroup() first: the closing tag ends the innermost group, which would otherwise be
// the style's.
void SvgPageEngine::closeClipGroup()
{
    if (writtenClip)
        out += "</g>\n";
    writtenClip = 0;
}

void SvgPageEngine::openGroups()
{
    // Comes before the comparisons below, because defining a new clip closes the open groups.
    if (clipChanged)
        writeClip();
    if (styleChanged)
        writeStyle();
    // A change of clip ends the style group too, as that is nested in the old clip's group.
    if (clipId != writtenClip) {
        closeStyleGroup();
        closeClipGroup();
        if (clipId) {
            out += "<g clip-path=\"url(#c";
            out += QByteArray::number(clipId);
            out += ")\">\n";
        }
        writtenClip = clipId;
    }
    // State may have changed and changed back between two elements; equal text means that the open
    // group still serves.
    if (styleOpen && style == writtenStyle)
        return;
    closeStyleGroup();
    out += "<g";
    out += style;
    out += ">\n";
    writtenStyle = style;
    styleOpen = true;
}

// ---- elements -----------------------------------------------------------------

void SvgPageEngine::beginElement(const char *name)
{
    // Groups must be open before the tag starts. The tag is left unfinished, and the caller adds
    // its attributes and closes it.
    openGroups();
    out += '<';
    out += name;
    if (stroked() && pen.isCosmetic())
        out += " vector-effect=\"non-scaling-stroke\"";
}

void SvgPageEngine::appendPoint(const QPointF &point)
{
    // With unit 2 and a shift of 10, x = 5 is written as 20. Otherwise the raw value is written
    // and the group's matrix does the mapping.
    if (direct) {
        appendNumber(out, point.x() * unit + transform.dx(), decimals);
        out += ',';
        appendNumber(out, point.y() * unit + transform.dy(), decimals);
    } else {
        appendNumber(out, point.x(), decimals);
        out += ',';
        appendNumber(out, point.y(), decimals);
    }
}

// Scaled but not shifted, as a length has no position.
void SvgPageEngine::appendLength(qreal length)
{
    appendNumber(out, length * unit, decimals);
}

void SvgPageEngine::appendPathData(const QPainterPath &path)
{
    QPointF start;
    QPointF last;
    int drawn = 0; // segments since the subpath's start
    auto close = [&] {
        // A subpath that returns exactly to its start is closed, so the stroke gets a join there
        // instead of two caps. A single segment is left open.
        if (drawn > 1 && last == start)
            out += 'Z';
    };
    const int count = path.elementCount();
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element &element = path.elementAt(i);
        switch (element.type) {
        case QPainterPath::MoveToElement:
            // Finishes the subpath before this one; the last one is finished after the loop.
            close();
            out += 'M';
            start = last = element;
            drawn = 0;
            break;
        case QPainterPath::LineToElement:
            out += 'L';
            last = element;
            ++drawn;
            break;
        case QPainterPath::CurveToElement:
            // A curve takes three elements, two control points and the end point. If they are not
            // all there, the path ends here.
            if (i + 2 >= count)
                return;
            out += 'C';
            appendPoint(element);
            out += ' ';
            appendPoint(path.elementAt(i + 1));
            out += ' ';
            last = path.elementAt(i + 2);
            appendPoint(last);
            // Steps over the two data elements just read, and `continue` skips the shared
            // appendPoint() below, as the points are already written.
            i += 2;
            ++drawn;
            continue;
        case QPainterPath::CurveToDataElement:
            continue;
        }
        appendPoint(element);
    }
    close();
}

void SvgPageEngine::drawPath(const QPainterPath &path)
{
    // A path that would show nothing is dropped before any group is opened for it.
    if (path.isEmpty() || (!stroked() && brush.style() == Qt::NoBrush))
        return;
    beginElement("path");
    if (path.fillRule() == Qt::WindingFill)
        out += " fill-rule=\"nonzero\"";
    out += " d=\"";
    appendPathData(path);
    out += "\"/>\n";
}

void SvgPageEngine::drawPolygon(const QPointF *points, int count, PolygonDrawMode mode)
{
    if (count < 1)
        return;
    const bool line = mode == PolylineMode;
    // A polyline is never filled, so without a pen there is nothing to draw, whatever the brush.
    if (line ? !stroked() : (!stroked() && brush.style() == Qt::NoBrush))
        return;
    beginElement(line ? "polyline" : "polygon");
    // Overrides the group's fill, which comes from the brush; SVG would otherwise fill the area
    // the line encloses.
    if (line)
        out += " fill=\"none\"";
    else if (mode == WindingMode)
        out += " fill-rule=\"nonzero\"";
    out += " points=\"";
    for (int i = 0; i < count; ++i) {
        if (i)
            out += ' ';
        appendPoint(points[i]);
    }
    out += "\"/>\n";
}

void SvgPageEngine::drawRects(const QRectF *rects, int count)
{
    if (!stroked() && brush.style() == Qt::NoBrush)
        return;
    for (int i = 0; i < count; ++i) {
        // SVG allows no negative width or height, so a rectangle given from another corner is
        // turned round first.
        const QRectF rect = rects[i].normalized();
        // SVG draws no rectangle without area; Qt strokes it as a line.
        if (rect.width() <= 0 || rect.height() <= 0) {
            QPainterPath path;
            path.addRect(rects[i]);
            drawPath(path);
            continue;
        }
        beginElement("rect");
        out += " x=\"";
        appendNumber(out, direct ? rect.x() * unit + transform.dx() : rect.x(), decimals);
        out += "\" y=\"";
        appendNumber(out, direct ? rect.y() * unit + transform.dy() : rect.y(), decimals);
        out += "\" width=\"";
        appendLength(rect.width());
        out += "\" height=\"";
        appendLength(rect.height());
        out += "\"/>\n";
    }
}

void SvgPageEngine::drawEllipse(const QRectF &rect)
{
    const QRectF box = rect.normalized();
    if (box.width() <= 0 || box.height() <= 0) {
        // The base class turns a flat ellipse into primitives this engine handles; SVG would draw
        // nothing for a zero radius.
        QPaintEngine::drawEllipse(rect);
        return;
    }
    if (!stroked() && brush.style() == Qt::NoBrush)
        return;
    beginElement("ellipse");
    out += " cx=\"";
    const QPointF centre = box.center();
    appendNumber(out, direct ? centre.x() * unit + transform.dx() : centre.x(), decimals);
    out += "\" cy=\"";
    appendNumber(out, direct ? centre.y() * unit + transform.dy() : centre.y(), decimals);
    out += "\" rx=\"";
    appendLength(box.width() / 2);
    out += "\" ry=\"";
    appendLength(box.height() / 2);
    out += "\"/>\n";
}

void SvgPageEngine::drawLines(const QLineF *lines, int count)
{
    if (!stroked())
        return;
    for (int i = 0; i < count; ++i) {
        const QLineF &line = lines[i];
        // A line without length is a dot of the pen's cap, as Qt draws it.
        if (line.p1() == line.p2()) {
            QPaintEngine::drawLines(&line, 1);
            continue;
        }
        // As a polyline of two points, both ends go through appendPoint() like those of any other
        // shape.
        beginElement("polyline");
        out += " fill=\"none\" points=\"";
        appendPoint(line.p1());
        out += ' ';
        appendPoint(line.p2());
        out += "\"/>\n";
    }
}

// Text as the font's text, in the pen's colour, as QSvgGenerator writes it;
// glyphs without characters are drawn as outlines.
void SvgPageEngine::drawTextItem(const QPointF &position, const QTextItem &item)
{
    if (!stroked())
        return;
    const QString text = item.text();
    if (text.isEmpty()) {
        QPaintEngine::drawTextItem(position, item);
        return;
    }
    // Not beginElement(), as text carries its own fill and stroke and needs no pen attributes.
    openGroups();
    const QFont font = item.font();
    out += "<text fill=\"";
    appendColour(out, pen.color());
    out += '"';
    const qreal alpha = pen.color().alphaF() * opacity;
    if (alpha < 1) {
        out += " fill-opacity=\"";
        appendNumber(out, alpha, 3);
        out += '"';
    }
    // The group's fill and stroke belong to shapes, so text overrides both. Preserving space keeps
    // leading and repeated blanks that XML readers would otherwise collapse.
    out += " stroke=\"none\" xml:space=\"preserve\" x=\"";
    appendNumber(out, direct ? position.x() * unit + transform.dx() : position.x(), decimals);
    out += "\" y=\"";
    appendNumber(out, direct ? position.y() * unit + transform.dy() : position.y(), decimals);
    out += "\" font-family=\"";
    out += escaped(font.family());
    out += "\" font-size=\"";
    // A font set in points has pixel size -1. There are 72 points to the inch, so 12 points at 300
    // dpi make 50 pixels.
    const qreal size =
        font.pixelSize() == -1 ? font.pointSizeF() * writer->resolution / 72 : font.pixelSize();
    appendNumber(out, size * unit, 3);
    int weight = font.weight();
    // Three weights get fixed values, and others are multiplied by ten: 63 is written as 630.
    weight = weight == QFont::Light    ? 100
             : weight == QFont::Normal ? 400
             : weight == QFont::Bold   ? 700
                                       : weight * 10;
    out += "\" font-weight=\"";
    out += QByteArray::number(weight);
    out += "\" font-style=\"";
    out += font.italic() ? "italic" : "normal";
    out += "\">";
    out += escaped(text);
    out += "</text>\n";
}

void SvgPageEngine::drawPixmap(const QRectF &target, const QPixmap &pixmap, const QRectF &source)
{
    drawImage(target, pixmap.toImage(), source, Qt::AutoColor);
}

void SvgPageEngine::drawImage(const QRectF &target, const QImage &image, const QRectF &source,
                              Qt::ImageConversionFlags)
{
    if (image.isNull() || target.isEmpty())
        return;
    // A fractional source grows to the whole pixels that cover it, and that cut-out is then
    // stretched over the target.
    const QImage shown = source == QRectF(image.rect()) ? image : image.copy(source.toAlignedRect());
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // Encoding comes before anything is appended, so an image that cannot be encoded leaves no
    // broken element behind.
    if (!shown.save(&buffer, "PNG"))
        return;
    openGroups();
    out += "<image x=\"";
    appendNumber(out, direct ? target.x() * unit + transform.dx() : target.x(), decimals);
    out += "\" y=\"";
    appendNumber(out, direct ? target.y() * unit + transform.dy() : target.y(), decimals);
    out += "\" width=\"";
    appendLength(target.width());
    out += "\" height=\"";
    appendLength(target.height());
    out += '"';
    // The style group puts the painter's opacity into fill and stroke colours, which do not affect
    // an image, so it is written here again.
    if (opacity < 1) {
        out += " opacity=\"";
        appendNumber(out, opacity, 3);
        out += '"';
    }
    // Without this SVG would keep the image's proportions and leave part of the target empty. The
    // image itself is embedded as base64, so the document needs no other files.
    out += " preserveAspectRatio=\"none\" xlink:href=\"data:image/png;base64,";
    out += png.toBase64();
    out += "\"/>\n";
}
