/*
 * Records an SVG picture once as a list of painter paths with their pens, brushes and transforms,
 * then replays that list on other painters. GlyphRecording::of looks the renderer up in a static
 * cache and on a miss renders it through a paint engine that draws nothing and only stores. A
 * picture that needs more than plain paths gets a null result instead of a partial copy. Painting
 * replays the paths, except that on a PDF engine a picture of a single filled path may go out as a
 * font glyph.
 */
#include "score/items/glyphrecording.h"

#include <QHash>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QSize>
#include <QSvgRenderer>
#include <memory>

#include "kit/vectordevicemetrics.h"

namespace NObjects {

// A paint engine that keeps the paths drawn on it with the state they were
// drawn in, and notes anything else it is asked to draw.
class GlyphRecorder : public QPaintEngine
{
public:
    // With AllFeatures claimed, the painter emulates nothing beforehand: paths arrive in their own
    // coordinates, and the transform stays in the engine's state.
    explicit GlyphRecorder(GlyphRecording *target) : QPaintEngine(AllFeatures), picture(target) {}

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    // Nothing to track here, since drawPath reads the current state whenever a path arrives.
    void updateState(const QPaintEngineState &) override {}
    Type type() const override { return User; }

    void drawPath(const QPainterPath &path) override
    {
        // A stroke keeps neither clip nor composition mode, so a path that depends on either makes
        // the whole picture unusable.
        if (state->clipOperation() != Qt::NoClip ||
            state->compositionMode() != QPainter::CompositionMode_SourceOver) {
            complete = false;
            return;
        }
        GlyphRecording::Stroke stroke;
        stroke.path = path;
        stroke.transform = state->transform();
        stroke.pen = state->pen();
        stroke.brush = state->brush();
        stroke.opacity = state->opacity();
        stroke.antialiased = state->renderHints() & QPainter::Antialiasing;
        // A brush or pen drawn in its own coordinates would need its origin.
        if (stroke.brush.style() > Qt::SolidPattern || stroke.pen.brush().style() > Qt::SolidPattern)
            complete = false;
        picture->parts << stroke;
    }
    // Only paths: a vector engine writes a rectangle, an ellipse or a line
    // as one of its own, which a path would not draw quite alike.
    void drawRects(const QRect *, int) override { complete = false; }
    void drawRects(const QRectF *, int) override { complete = false; }
    void drawEllipse(const QRect &) override { complete = false; }
    void drawEllipse(const QRectF &) override { complete = false; }
    void drawLines(const QLine *, int) override { complete = false; }
    void drawLines(const QLineF *, int) override { complete = false; }
    void drawPoints(const QPoint *, int) override { complete = false; }
    void drawPoints(const QPointF *, int) override { complete = false; }
    void drawPolygon(const QPoint *, int, PolygonDrawMode) override { complete = false; }
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override { complete = false; }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override { complete = false; }
    void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override
    {
        complete = false;
    }
    void drawTextItem(const QPointF &, const QTextItem &) override { complete = false; }
    void drawTiledPixmap(const QRectF &, const QPixmap &, const QPointF &) override { complete = false; }

    // Goes from true to false and never back; record reads it once the painter has ended.
    bool complete = true;

private:
    // Not owned: record holds the picture and outlives the recorder.
    GlyphRecording *picture;
};

namespace {

class RecordingDevice : public QPaintDevice
{
public:
    explicit RecordingDevice(GlyphRecorder *engine) : recorder(engine) {}
    QPaintEngine *paintEngine() const override { return recorder; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        return VectorDeviceMetrics::metric(metric, QSize(100000, 100000), 96);
    }

private:
    GlyphRecorder *recorder;
};

// Null when the recorder met something it could not keep. The painter is declared last so that it
// is destroyed before the device and engine it uses.
std::unique_ptr<GlyphRecording> record(QSvgRenderer *renderer, const QRectF &box)
{
    auto picture = std::make_unique<GlyphRecording>();
    GlyphRecorder recorder(picture.get());
    RecordingDevice device(&recorder);
    QPainter painter(&device);
    renderer->render(&painter, box);
    painter.end();
    if (!recorder.complete)
        return nullptr;
    return picture;
}

} // namespace

// The cache owns the result, which stays valid until the renderer is destroyed or signals
// repaintNeeded; callers should ask again rather than keep the pointer.
const GlyphRecording *GlyphRecording::of(QSvgRenderer *renderer)
{
    // A renderer not yet seen has no entry; one that draws more than paths
    // has a null entry, so it is recorded only once either way.
    static QHash<const QSvgRenderer *, std::shared_ptr<GlyphRecording>> pictures;
    // One recording would freeze an animated picture at a single frame.
    if (!renderer || !renderer->isValid() || renderer->animated())
        return nullptr;
    const auto found = pictures.constFind(renderer);
    if (found != pictures.constEnd())
        return found->get();
    const QRectF box(QPointF(0, 0), renderer->defaultSize());
    std::shared_ptr<GlyphRecording> picture = record(renderer, box);
    if (picture)
        picture->box = box;
    pictures.insert(renderer, picture);
    // The key is an address, which a later renderer may be given again, so the entry must go with
    // its renderer. The pointer serves only as a key here and is not followed. Removing an entry
    // already gone does nothing.
    auto forget = [renderer]() { pictures.remove(renderer); };
    QObject::connect(renderer, &QObject::destroyed, forget);
    QObject::connect(renderer, &QSvgRenderer::repaintNeeded, forget);
    return picture.get();
}

void GlyphRecording::paint(QPainter *painter) const
{
    if (painter->paintEngine()->type() == QPaintEngine::Pdf && parts.size() == 1) {
        // The lookup runs once per recording, and a failed one is remembered too. An outlined path
        // or one without a solid fill never becomes a glyph.
        if (!fontGlyphLooked) {
            const Stroke &only = parts.first();
            if (only.pen.style() == Qt::NoPen && only.brush.style() == Qt::SolidPattern)
                fontGlyph = MusicFontGlyphs::forPath(only.path);
            fontGlyphLooked = true;
        }
        if (fontGlyph) {
            paintGlyph(painter, *fontGlyph);
            return;
        }
    }
    paintPaths(painter);
}

void GlyphRecording::paintGlyph(QPainter *painter, const MusicFontGlyphs::Glyph &glyph) const
{
    const Stroke &only = parts.first();
    const QTransform world = painter->worldTransform();
    const QPen pen = painter->pen();
    const qreal opacity = painter->opacity();
    // Transforms apply from left to right: font to path, path to picture, picture to page. With a
    // scale of 0.5, a shift of 3 and a scale of 2, x = 10 becomes 5, then 8, then 16.
    painter->setWorldTransform(glyph.fromFont * only.transform * world);
    // Text is filled with the pen's colour.
    painter->setPen(QPen(only.brush.color()));
    // Opacities multiply: a stroke at 0.5 under a painter at 0.5 is drawn at 0.25.
    if (only.opacity != 1)
        painter->setOpacity(opacity * only.opacity);
    painter->drawGlyphRun(QPointF(0, 0), glyph.run);
    if (only.opacity != 1)
        painter->setOpacity(opacity);
    painter->setWorldTransform(world);
    painter->setPen(pen);
}

void GlyphRecording::paintPaths(QPainter *painter) const
{
    const QTransform world = painter->worldTransform();
    const QPen pen = painter->pen();
    const QBrush brush = painter->brush();
    const qreal opacity = painter->opacity();
    const bool antialiased = painter->testRenderHint(QPainter::Antialiasing);
    for (const Stroke &stroke : parts) {
        // Built from the saved transform each time, so one stroke's transform does not carry into
        // the next.
        painter->setWorldTransform(stroke.transform * world);
        painter->setPen(stroke.pen);
        painter->setBrush(stroke.brush);
        if (stroke.opacity != 1)
            painter->setOpacity(opacity * stroke.opacity);
        if (stroke.antialiased != painter->testRenderHint(QPainter::Antialiasing))
            painter->setRenderHint(QPainter::Antialiasing, stroke.antialiased);
        painter->drawPath(stroke.path);
        // Put back at once, because a following stroke of opacity 1 sets none itself.
        if (stroke.opacity != 1)
            painter->setOpacity(opacity);
    }
    painter->setWorldTransform(world);
    painter->setPen(pen);
    painter->setBrush(brush);
    // The hint carries over from stroke to stroke, so the last one may have left it changed.
    if (antialiased != painter->testRenderHint(QPainter::Antialiasing))
        painter->setRenderHint(QPainter::Antialiasing, antialiased);
}

} // namespace NObjects
