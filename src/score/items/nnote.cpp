/*
 * Keeps a note head's glyph child, scale and place in step with its state. Choosing a head type
 * loads the glyph, scales it and measures its width; repositioning then turns level and flip into
 * a place and bounds. A new level or flip needs only that last step, while a change of grace size
 * starts again from the glyph.
 */
#include "score/items/nnote.h"

#include <QGraphicsSceneMouseEvent>

#include "score/drawingconstants.h"
#include "score/itemkind.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/npaper.h"
#include "score/qcolorgraphicssvgitem.h"

namespace NObjects {

NNote::NNote(NPaper *paper, NBarSlot *slot) : QObject(), QGraphicsItem(slot), paper(paper), slot(slot)
{
    setData(ItemKindKey, KindNote);
    setCacheMode(NoCache);
    setHeadType(0, 0);
}

NNote::~NNote()
{
    // The glyph leaves its parent's child list as it dies, so the base destructor does not delete
    // it twice.
    delete glyph;
}

QString NNote::glyphPath(int type)
{
    switch (type) {
    case 0:
        return QStringLiteral(":/notes/svg/quarternote.svg");
    case 1:
        return QStringLiteral(":/notes/svg/halfnote.svg");
    case 2:
        return QStringLiteral(":/notes/svg/wholenote.svg");
    default:
        return QStringLiteral(":/rests/svg/rest8.svg");
    }
}

// The voice only picks the colour; the voice field stays as it was.
void NNote::setHeadType(int type, int v)
{
    headType = type;
    const QColor colour = paper ? paper->voiceColor(v) : QColor(0, 0, 0);
    // The head keeps its glyph item: deleting items during a long layout
    // costs the scene a search of its pending lists each time.
    if (glyph) {
        glyph->setFileAndColour(glyphPath(type), colour);
    } else {
        glyph = new QcolorGraphicsSvgItem(glyphPath(type), colour, this);
        glyph->setCacheMode(NoCache);
    }
    const qreal own = glyph->boundingRect().height();
    // Scaling starts from the unscaled height, so repeated calls don't compound: a glyph 16 high
    // gets 0.5, an empty one 0.
    float s = own > 0 ? float(height / own) : 0.0f;
    if (smallHead)
        s *= GraceScale;
    glyph->setTransform(QTransform::fromScale(s * 1.15f, s));
    glyphWidth = float(glyph->mapRectToParent(glyph->boundingRect()).width());
    reposition();
}

void NNote::setLevel(int newLevel)
{
    level = newLevel;
    reposition();
}

void NNote::setFlipped(bool on)
{
    flipped = on;
    reposition();
}

void NNote::setGrace(bool grace, int v)
{
    // An unchanged size returns before the colour is set, even for another voice.
    if (grace == smallHead)
        return;
    smallHead = grace;
    setHeadType(headType, v);
}

void NNote::reposition()
{
    NBar *bar = slot ? slot->bar() : nullptr;
    const int top = bar ? bar->topLevel : 18;
    // Higher levels stand higher: with top 18, level 10 gives y 28 and level 11 gives 24.
    float y = (top - level - 1) * 4.0f;
    if (smallHead)
        y += 1.5f;
    // Must precede the new width, which boundingRect() returns, or the scene's index keeps the old
    // extent.
    prepareGeometryChange();
    setPos(pos().x(), y);
    width = flipped ? glyphWidth + (glyphWidth - 0.75f) : glyphWidth;
    if (glyph)
        glyph->setPos(flipped ? glyphWidth : 0, glyph->pos().y());
    update();
}

QRectF NNote::boundingRect() const
{
    return QRectF(0, 0, width, height);
}

void NNote::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // Ignoring the press also keeps this item from becoming the mouse grabber.
    event->ignore();
}

void NNote::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    event->ignore();
}

} // namespace NObjects
