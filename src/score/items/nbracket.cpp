/*
 * Builds the sign at a staff group's left end from child items, which do the drawing. The
 * constructor adds them once, by type, and sets the size that boundingRect() reports. A type other
 * than 1 or 2 gets no children and a zero size.
 */
#include "score/items/nbracket.h"

#include <QBrush>
#include <QGraphicsRectItem>
#include <QGraphicsSvgItem>
#include <QPen>

#include "score/itemkind.h"
#include "score/items/svgglyphs.h"

namespace NObjects {

NBracket::NBracket(float top, float bottom, int type, QGraphicsItem *parent) : QGraphicsItem(parent)
{
    setData(ItemKindKey, KindBracket);
    setCacheMode(NoCache);
    setPos(0, top);
    if (type == 1) {
        QGraphicsSvgItem *brace =
            SvgGlyphs::createItem(QStringLiteral(":/bracket/svg/curly-bracket.svg"), this);
        const QRectF box = brace->boundingRect();
        // Each axis is stretched on its own; a glyph side of zero keeps scale 1 and so avoids a
        // division by zero.
        const qreal sx = box.width() > 0 ? 15 / box.width() : 1;
        const qreal sy = box.height() > 0 ? (bottom - top) / box.height() : 1;
        brace->setTransform(QTransform::fromScale(sx, sy));
        pieces.append(brace);
        // Without a glyph the bracket still takes its room.
        width = box.isEmpty() ? 15 : float(brace->mapRectToParent(box).width());
        height = box.isEmpty() ? bottom - top : float(brace->mapRectToParent(box).height());
    } else if (type == 2) {
        width = 4;
        height = bottom - top;
        auto *bar = new QGraphicsRectItem(0, -3, 4, height + 6, this);
        bar->setPen(Qt::NoPen);
        bar->setBrush(QBrush(Qt::black));
        pieces.append(bar);
        const qreal s = width / 30;
        QGraphicsSvgItem *upper =
            SvgGlyphs::createItem(QStringLiteral(":/bracket/svg/bracket-corner.svg"), this);
        upper->setTransform(QTransform::fromScale(s, s));
        const qreal scaledHeight = upper->boundingRect().height() * s;
        upper->setPos(0, -2 - scaledHeight);
        QGraphicsSvgItem *lower =
            SvgGlyphs::createItem(QStringLiteral(":/bracket/svg/bracket-corner.svg"), this);
        // The negative scale flips the corner upwards from its origin, so the origin sits one
        // scaled height lower and the corner starts at height + 2.
        lower->setTransform(QTransform::fromScale(s, -s));
        lower->setPos(0, height + 2 + scaledHeight);
        pieces.append(upper);
        pieces.append(lower);
    }
}

NBracket::~NBracket()
{
    // A deleted child leaves its parent's list, so the base destructor does not delete it again.
    qDeleteAll(pieces);
}

} // namespace NObjects
