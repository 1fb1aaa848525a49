#pragma once

#include <QGraphicsItem>
#include <QList>

#include "score/itemkind.h"

namespace NObjects {

// The brace (type 1) or bracket (type 2) of a staff group at a system's
// left end, from `top` to `bottom` in line coordinates.
class NBracket : public QGraphicsItem
{
public:
    NBracket(float top, float bottom, int type, QGraphicsItem *parent);
    ~NBracket() override;

    float width = 0;
    float height = 0;
    QList<QGraphicsItem *> pieces;

    enum { Type = itemType(KindBracket) };
    int type() const override { return Type; }
    QRectF boundingRect() const override { return QRectF(0, 0, width, height); }
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override {}
};

} // namespace NObjects
