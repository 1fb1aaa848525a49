/*
 * Shows a clef as a child SVG glyph and keeps its box and size in step with type and staff line.
 * Both setters end in updatePosition(), which works out glyphBox; boundingRect(), width and height
 * come from that box. While hidden the clef may have no glyph item, yet its box is computed all
 * the same.
 */
#include "score/items/nclef.h"

#include <QGraphicsSvgItem>

#include "score/itemkind.h"
#include "score/items/nbar.h"
#include "score/items/svgglyphs.h"
#include "score/pitch.h"

namespace NObjects {

NClef::NClef(int type, NPaper *paper, NBar *bar, QGraphicsItem *parent, bool shown)
    : QObject(), QGraphicsItem(parent), paper(paper), bar(bar)
{
    setData(ItemKindKey, KindClef);
    setCacheMode(NoCache);
    // Goes before setType(), which makes the glyph item only if the clef is visible by then.
    setVisible(shown);
    setType(type);
    line = defaultLine(type);
    updatePosition();
}

NClef::~NClef()
{
    delete glyph;
}

NClef::Glyph NClef::glyphFor(int type)
{
    switch (type) {
    case 0:
        return {QStringLiteral(":/clefs/svg/cleftreble.svg"), 0.09f, 37.0f};
    case 1:
        return {QStringLiteral(":/clefs/svg/clefbass.svg"), 1.2f, 7.5f};
    case 2:
        return {QStringLiteral(":/clefs/svg/clefalto.svg"), 0.085f, 16.0f};
    case 3:
        return {QStringLiteral(":/clefs/svg/clefneutral.svg"), 0.18f, 8.0f};
    default:
        return {QString(), 1.0f, 0.0f};
    }
}

int NClef::defaultLine(int type)
{
    return Pitch::defaultLine(type);
}

int NClef::pitchOffsetFor(int type, int line)
{
    return Pitch::clefOffset(type, line);
}

int NClef::pitchOffset() const
{
    return pitchOffsetFor(clefType, line);
}

void NClef::setType(int type)
{
    clefType = type;
    prepareGeometryChange();
    delete glyph;
    // If the clef is hidden now, null makes itemChange() create the new glyph at the next showing.
    glyph = nullptr;
    if (isVisible())
        makeGlyph();
    updatePosition();
}

void NClef::makeGlyph()
{
    const Glyph g = glyphFor(clefType);
    if (g.path.isEmpty())
        return;
    glyph = SvgGlyphs::createItem(g.path, this);
    glyph->setTransform(QTransform::fromScale(g.scale, g.scale));
}

QVariant NClef::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemVisibleHasChanged && value.toBool() && !glyph) {
        makeGlyph();
        updatePosition();
    }
    return QGraphicsItem::itemChange(change, value);
}

void NClef::setLine(int newLine)
{
    line = newLine;
    updatePosition();
}

void NClef::updatePosition()
{
    prepareGeometryChange();
    const Glyph g = glyphFor(clefType);
    if (g.path.isEmpty()) {
        glyphBox = QRectF();
        width = 0;
        height = 0;
        update();
        return;
    }
    const int top = bar ? bar->topLevel : 18;
    const QPointF pos(0, (top - line) * 4 - g.offset);
    if (glyph) {
        glyph->setPos(pos);
        glyphBox = glyph->mapRectToParent(glyph->boundingRect());
    } else {
        glyphBox = SvgGlyphs::placedBox(g.path, g.scale, pos);
    }
    width = glyphBox.width() + 3;
    height = glyphBox.height();
    update();
}

QRectF NClef::boundingRect() const
{
    return glyphBox;
}

} // namespace NObjects
