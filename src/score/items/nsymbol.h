#pragma once

#include <QGraphicsItem>
#include <QObject>

#include "score/itemkind.h"

namespace NObjects {

class NPaper;
class QcolorGraphicsSvgItem;

// One articulation, ornament or navigation glyph hanging on a chord slot or
// a bar. It knows only its type; its owner places it with placeAt.
class NSymbol : public QObject, public QGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)

public:
    NSymbol(NPaper *paper, QGraphicsItem *parent, int type, int voice);
    ~NSymbol() override;

    QcolorGraphicsSvgItem *glyph = nullptr;
    NPaper *paper;
    int symbolType;

    static constexpr int typeCount = 32;
    // Score-format word, glyph resource and glyph scale of a type.
    static QString word(int type);
    static QString glyphPath(int type);
    static float glyphScale(int type);

    // Positions the symbol relative to a staff, keeping it off the lines.
    void placeAt(float width, float x, float y, int topPosition, int bottomLineLevel, int lineCount,
                 bool above, bool centre, bool rightAlign);

    enum { Type = itemType(KindSymbol) };
    int type() const override { return Type; }
    QRectF boundingRect() const override;
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override {}
};

} // namespace NObjects
