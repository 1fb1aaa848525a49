#pragma once

#include <QGraphicsItem>
#include <QObject>
#include <QString>

#include "score/itemkind.h"

class QGraphicsSvgItem;

namespace NObjects {

class NPaper;
class NBar;

// The clef of a bar (or its clef change at the bar's end): draws the glyph
// on its staff line and relates staff levels to pitch.
class NClef : public QObject, public QGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)

public:
    struct Glyph
    {
        QString path;
        float scale;
        float offset; // subtracted from the glyph's y
    };

    // A clef made hidden makes its glyph item when first shown: most bars
    // never show theirs.
    NClef(int type, NPaper *paper, NBar *bar, QGraphicsItem *parent, bool shown = true);
    ~NClef() override;

    NPaper *paper;
    NBar *bar;
    float height = 0;
    float width = 0; // glyph width plus 3 units of space
    int clefType = 0;
    int line = 2;
    QGraphicsSvgItem *glyph = nullptr; // null while hidden since made

    void setType(int type);
    void setLine(int line);
    void updatePosition();
    int pitchOffset() const;

    // The clef arithmetic of Pitch, for the items that ask their clef.
    static int defaultLine(int type);
    static int pitchOffsetFor(int type, int line);
    // Null path for a type outside 0 to 3.
    static Glyph glyphFor(int type);

    enum { Type = itemType(KindClef) };
    int type() const override { return Type; }
    QRectF boundingRect() const override;
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override {}

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    // The glyph's place and size in the clef, with or without its item.
    QRectF glyphBox;
    void makeGlyph();
};

} // namespace NObjects
